// The About box, the read-me, the error dialog and the configuration wizard
// under a real window manager; write screenshots/about.png, readme.png,
// error-dialog.png, wizard.png and wizard-simple.png.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QDir>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWindow>

#include "platform/testing/BuildTreePath.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/ConfWizard.h"
#include "ui/dialogs/ReadMe.h"
#include "ui/kit/ErrorDialog.h"
#include "ui/kit/InfoPanel.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

void ShowAndShoot(QWidget& window, const char* name) {
    window.show();
    ASSERT_TRUE(
        PollUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    ExpectOnceSettled([&] {
        // Every button shows its whole text inside the window.
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) continue;
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            const QRect inWindow(button->mapTo(&window, QPoint(0, 0)), button->size());
            EXPECT_TRUE(window.rect().contains(inWindow)) << button->text().toStdString();
        }
        // Every wrapped text has the height its lines need, and every text is
        // whole.
        EXPECT_TRUE(WrappedTextsFit(window));
        ExpectTextsWhole(window);
    });
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    EXPECT_TRUE(window.grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/") + name));
}

TEST(StartupDialogsScreenshot, About) {
    TestApplication();
    TAboutHost host;
    host.ConfigMode = {[] {}, [] {}};
    host.Addresses = {
        "tempiro.example.org", "bugs@example.org", "info@example.org", {}, "support@example.org"};
    TfAbout about(host);
    ShowAndShoot(about, "about.png");
}

TEST(StartupDialogsScreenshot, ReadMe) {
    TestApplication();
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
    {
        TfReadMe readMe;
        ShowAndShoot(readMe, "readme.png");
        EXPECT_FALSE(readMe.MainHint1->Caption().isEmpty());
    }
    HintsList.clear();
}

TEST(StartupDialogsScreenshot, ErrorDialog) {
    TestApplication();
    TErrorDialogHost host = DefaultErrorDialogHost();
    host.BugAddress = "bugs@example.org";
    TfErrorHandler dialog(host);
    dialog.fInfo->setPlainText("Error std::logic_error with message \"vector::_M_range_check\"");
    ShowAndShoot(dialog, "error-dialog.png");
}

// Advanced offers the box that turns the vexo functions off; Simple hides it.
TEST(StartupDialogsScreenshot, ConfWizard) {
    TestApplication();
    TestConfStore store;
    for (const auto& [workMode, name] : {std::pair{0, "wizard.png"}, {1, "wizard-simple.png"}}) {
        store.conf.WorkMode = workMode;
        TConfWizardHost host;
        host.RunModal = [name = name](QDialog& dialog) {
            ShowAndShoot(dialog, name);
            return TfConfWizard::kCancel;
        };
        TfConfWizard wizard(store.conf, host);
        wizard.Execute(true);
    }
}

}  // namespace
}  // namespace kairon
