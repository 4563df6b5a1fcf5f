#include "ui/kit/Forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>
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
    bool event(QEvent* e) override {
        if (PrivateMessageOf(e) == WM_REFRESHHINTS || PrivateMessageOf(e) == WM_PROJECTCHANGED) {
            ++Received()[this];
            return true;
        }
        return Base::event(e);
    }
};

class TInfoPanel : public Counting<QLabel> {
    Q_OBJECT
public:
    using Counting<QLabel>::Counting;
};
class TDerivedInfoPanel : public TInfoPanel {
    Q_OBJECT
public:
    using TInfoPanel::TInfoPanel;
};
using CountingForm = Counting<KForm>;

class FormsTest : public ::testing::Test {
protected:
    FormsTest() {
        TestApplication();
        Received().clear();
    }
};

TEST_F(FormsTest, TheClassBroadcastReachesPanelsOnTheFormAndOnItsFramesOnly) {
    CountingForm form;
    auto* onForm = new TInfoPanel(&form);
    auto* box = new QWidget(&form);  // plain containers don't count as owners
    auto* inBox = new TInfoPanel(box);
    auto* frame = new KFrame(&form);
    auto* onFrame = new TInfoPanel(new QWidget(frame));
    auto* inner = new KFrame(frame);
    auto* onInnerFrame = new TInfoPanel(new QWidget(inner));
    auto* derived = new TDerivedInfoPanel(&form);
    CountingForm unrelated;

    PostToAllForms(WM_REFRESHHINTS, &TInfoPanel::staticMetaObject);
    EXPECT_TRUE(Received().empty());  // posted, not sent
    QCoreApplication::processEvents();

    EXPECT_EQ(Received()[&form], 1);
    EXPECT_EQ(Received()[&unrelated], 1);
    EXPECT_EQ(Received()[onForm], 1);
    EXPECT_EQ(Received()[inBox], 1);
    EXPECT_EQ(Received()[onFrame], 1);
    EXPECT_EQ(Received()[onInnerFrame], 0);
    EXPECT_EQ(Received()[derived], 0);
}

TEST_F(FormsTest, TheListHoldsOnlyLiveForms) {
    const size_t before = LiveForms().size();
    {
        KForm form;
        QWidget notAForm;
        EXPECT_EQ(LiveForms().size(), before + 1);
        EXPECT_EQ(LiveForms().back(), &form);
        EXPECT_TRUE(form.testAttribute(Qt::WA_AlwaysShowToolTips));
    }
    EXPECT_EQ(LiveForms().size(), before);
}

TEST_F(FormsTest, TheModelsBroadcastReachesEveryFormThroughTheEventLoop) {
    CountingForm form;
    InstallFormBroadcastSink();
    BroadcastSink().Post(WM_PROJECTCHANGED);
    SetBroadcastSink(nullptr);
    EXPECT_EQ(Received()[&form], 0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Received()[&form], 1);
}

}  // namespace
}  // namespace kairon

#include "Forms_test.moc"
