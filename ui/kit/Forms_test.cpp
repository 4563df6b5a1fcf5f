/*
 * Tests the form list and broadcasting with a Counting wrapper that records each WM_PROJECTCHANGED
 * private message an object receives, then swallows it. Counts are kept in a static map, and each
 * test's fixture clears it.
 */
#include "ui/kit/Forms.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <map>

#include "model/Broadcast.h"
#include "ui/kit/PrivateMessages.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// Counts the private messages that reach each object.
std::map<const QObject*, int>& Received() {
    static std::map<const QObject*, int> received;
    return received;
}

template <typename Base>
class Counting : public Base {
public:
    using Base::Base;
    // Any other event goes to the base class, so the wrapped widget behaves as usual.
    bool event(QEvent* e) override {
        if (PrivateMessageOf(e) == WM_PROJECTCHANGED) {
            ++Received()[this];
            return true;
        }
        return Base::event(e);
    }
};

using CountingForm = Counting<KForm>;

class FormsTest : public ::testing::Test {
protected:
    FormsTest() {
        TestApplication();
        Received().clear();
    }
};

// The reach onto panels of one class is tested with the real panels.
TEST_F(FormsTest, TheListHoldsOnlyLiveForms) {
    const size_t before = LiveForms().size();
    {
        KForm form;
        QWidget notAForm;
        // The plain QWidget does not join the list.
        EXPECT_EQ(LiveForms().size(), before + 1);
        EXPECT_EQ(LiveForms().back(), &form);
        EXPECT_TRUE(form.testAttribute(Qt::WA_AlwaysShowToolTips));
    }
    // Leaving the scope takes the form out of the list again.
    EXPECT_EQ(LiveForms().size(), before);
}

TEST_F(FormsTest, ADialogIsALiveFormAndItsPanelsGetBroadcasts) {
    const size_t before = LiveForms().size();
    Counting<KDialog> dialog;
    // Counting declares no Q_OBJECT, so its meta-object is exactly QWidget's and it matches the
    // class passed below.
    Counting<QWidget>* panel = new Counting<QWidget>(&dialog);
    // A QDialog that is not a KDialog is not in the list, so neither it nor its panel receives
    // anything.
    Counting<QDialog> plainDialog;
    Counting<QWidget>* plainPanel = new Counting<QWidget>(&plainDialog);
    EXPECT_EQ(LiveForms().size(), before + 1);
    EXPECT_TRUE(IsForm(&dialog));
    EXPECT_FALSE(IsForm(&plainDialog));

    PostToAllForms(WM_PROJECTCHANGED, &QWidget::staticMetaObject);
    // Posting is queued, so the counts appear only after events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(Received()[&dialog], 1);
    EXPECT_EQ(Received()[panel], 1);
    EXPECT_EQ(Received()[&plainDialog], 0);
    EXPECT_EQ(Received()[plainPanel], 0);
}

TEST_F(FormsTest, TheModelsBroadcastReachesEveryFormThroughTheEventLoop) {
    CountingForm form;
    InstallFormBroadcastSink();
    // The message takes two hops, the queued call and then the private message it posts, and the
    // test processes events twice to cover both.
    BroadcastSink().Post(WM_PROJECTCHANGED);
    // Removing the sink right after posting does not cancel the call already queued.
    SetBroadcastSink(nullptr);
    // Nothing arrives before the event loop runs.
    EXPECT_EQ(Received()[&form], 0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Received()[&form], 1);
}

}  // namespace
}  // namespace kairon
