// The main window under a real window manager, over a small project with an
// application that has a caption rule; writes screenshots/main-window.png.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/kit/QMListView.h"
#include "ui/testing/MainWindowFixture.h"

namespace kairon {
namespace {

// Every button of the window's bars shows its whole text and sits inside
// the window, and no bar hides buttons behind its extension arrow. The tab
// frame's insides have their own screenshot test.
void ExpectButtonsWhole(TfMain& window) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (window.Tabs()->isAncestorOf(button)) continue;
        EXPECT_FALSE(button->objectName() == QLatin1String("qt_toolbar_ext_button") &&
                     button->isVisible())
            << "a bar is too narrow for its buttons";
        if (!button->isVisible() || button->text().isEmpty()) continue;
        EXPECT_GE(button->width(), button->sizeHint().width())
            << button->text().toStdString() << " is cut";
        const QRect inWindow(button->mapTo(&window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << button->text().toStdString();
    }
}

TEST(MainWindowX11, ShowsTheProjectTreeAndTheChosenApplication) {
    MainWindowFixture f;
    LoadHints(QStringLiteral(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
    f.store.conf.DumbMode = false;
    f.editor->Rules.SetAutoByCaption(true);
    f.tree.Add(kTestSimpleAppID, f.website, "Mail");
    auto window = f.MakeWindow();
    int configDepthInside = -1;
    QTimer::singleShot(0, window.get(), [&] {
        configDepthInside = f.configDepth;
        ASSERT_TRUE(PollUntil(
            [&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
        ASSERT_TRUE(PollUntil([&] {
            return window->Refresher().QueuedCount() == 0 &&
                   window->Tabs()->CurrentElement() == f.editor->GUID;
        }));
        ExpectButtonsWhole(*window);
        ASSERT_TRUE(QDir().mkpath(KAIRON_SCREENSHOT_DIR));
        EXPECT_TRUE(window->grab().save(QStringLiteral(KAIRON_SCREENSHOT_DIR "/main-window.png")));
        window->close();
    });
    window->Execute(f.editor->GUID, TfMain::kNormalMode);
    HintsList.clear();
    EXPECT_EQ(configDepthInside, 1);
    EXPECT_EQ(f.configDepth, 0);
    EXPECT_FALSE(window->isVisible());
}

// After the wizard's Ok in the simple mode and a Yes to the question, the
// pointer glides to "Add project..." and its click asks for the name.
TEST(MainWindowX11, AfterTheWizardThePilotClicksAddProject) {
    MainWindowFixture f;
    f.store.conf.WorkMode = 1;
    f.confirmAnswer = true;
    QCursor::setPos(40, 500);
    TMainWindowHost host = f.Host();
    host.ExecuteConfWizard = [](QWidget*, bool) { return 1; };
    bool asked = false;
    host.AskProjectName = [&]() -> std::optional<QString> {
        asked = true;
        return std::nullopt;
    };
    TfMain window(f.dataMod, f.store.conf, host);
    QPoint buttonCentre;
    QTimer probe;
    const QDeadlineTimer deadline(kPollDeadline);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!asked && !deadline.hasExpired()) return;
        probe.stop();
        for (QToolButton* button : window.findChildren<QToolButton*>())
            if (button->defaultAction() == window.AddProject)
                buttonCentre = button->mapToGlobal(button->rect().center());
        window.close();
    });
    probe.start(20);
    window.Execute({}, TfMain::kFirstRunMode);
    EXPECT_TRUE(asked) << "the pilot did not click \"Add project...\"";
    EXPECT_EQ(f.confirmations,
              std::vector<QString>{QStringLiteral("Do you want to create some projects now ?")});
    EXPECT_LT(QLineF(QCursor::pos(), buttonCentre).length(), 5.0);
}

}  // namespace
}  // namespace kairon
