// The real program's main window on a virtual display with a window
// manager: "Main window..." in the indicator's menu and a double click on
// the indicator's title strip open it, a project
// added there is saved below the root, a minimise closes it, a project
// without user projects opens it by itself with the configuration wizard at
// the first start (where Yes to the first steps lets the pointer click "Add
// project..."), and typing into it is credited to nothing.
#include <QFile>
#include <QSettings>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/Clock.h"
#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/MinimiseWindow.h"
#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/AccessibleParts.h"
#include "tests/testing/ControllerMenu.h"
#include "tests/testing/KaironSandbox.h"
#include "tests/testing/MainWindowMenu.h"

namespace kairon {
namespace {

const QString kMainTitle = QString::fromLatin1(kMainWindowTitle);
const QString kNewProjectTitle = QStringLiteral("^Create a new project$");

class MainWindowTest : public ::testing::Test {
protected:
    void StartAndFindIndicator() {
        ASSERT_TRUE(desktop.Start()) << "no accessibility bus";
        desktop.Serve(sandbox);
        ASSERT_TRUE(sandbox.Start()) << "the start-up project was not opened";
        indicator = WaitForWindow(sandbox, QStringLiteral("^Tempiro Desk Chronicle$"));
        ASSERT_NE(indicator, 0u) << "no visible indicator window";
    }

    std::unique_ptr<TProject> SavedProject() const {
        auto project = std::make_unique<TProject>(*library);
        project->LoadFromFile(sandbox.ProjectPath());
        return project;
    }

    // Removes the note that the first-run window was dismissed.
    void ForgetTheFirstRun() {
        QFile settings(sandbox.Path("config/Quenmark/Kairon.conf"));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        QByteArray text = settings.readAll();
        settings.close();
        ASSERT_TRUE(text.contains("ConfWizard\\CloseWin=1\n"));
        text.replace("ConfWizard\\CloseWin=1\n", "");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(settings.write(text), text.size());
    }

    AccessibleDesktop desktop;
    KaironSandbox sandbox;
    WindowId indicator = 0;
    const std::unique_ptr<TElementLibrary> library =
        std::make_unique<TElementLibrary>(BuildTreePath(KAIRON_FIXTURE_LIBRARY));
};

// Ctrl+U asks for a name; the project is added below the root and saved.
// While the window is open the indicator is out of the topmost layer.
TEST_F(MainWindowTest, AProjectAddedInTheMainWindowIsSavedBelowTheRoot) {
    ASSERT_TRUE(sandbox.Prepare());
    StartAndFindIndicator();
    ASSERT_TRUE(PollUntil([&] { return StaysOnTop(indicator); }));
    const WindowId window = OpenMainWindow(desktop, sandbox);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(PollUntil([&] { return !StaysOnTop(indicator); }))
        << "the indicator stayed in the topmost layer";

    ASSERT_TRUE(Activate(window));
    ASSERT_TRUE(Xdotool({"key", "ctrl+u"}));
    const WindowId prompt = WaitForWindow(sandbox, kNewProjectTitle);
    ASSERT_NE(prompt, 0u) << "Ctrl+U asked for no name";
    ASSERT_TRUE(Activate(prompt));
    ASSERT_TRUE(Xdotool({"type", "--delay", "20", "Garden"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kNewProjectTitle));
    ASSERT_TRUE(Activate(window));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kMainTitle)) << "Esc did not close the main window";
    EXPECT_TRUE(PollUntil([&] { return StaysOnTop(indicator); }))
        << "the indicator did not regain the topmost layer";

    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(sandbox.Messages(), QString());
    const auto project = SavedProject();
    const TPrjElement* garden = project->FindByCaption(QStringLiteral("Garden"));
    ASSERT_NE(garden, nullptr) << "the new project was not saved";
    EXPECT_TRUE(garden->IsUserProject());
    EXPECT_EQ(garden->Parent, project->GetRoot());
}

// A double click on the indicator's title strip opens the window too.
TEST_F(MainWindowTest, AMinimiseClosesTheMainWindow) {
    ASSERT_TRUE(sandbox.Prepare());
    StartAndFindIndicator();
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::Label, kIndicatorGrip, 2))
        << DescribeParts(desktop, sandbox, PartRole::Label, kIndicatorGrip).toStdString();
    const WindowId window = WaitForMainWindow(sandbox);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(MinimiseWindow(window)) << "the window manager never minimised the main window";
    EXPECT_TRUE(WaitForWindowGone(sandbox, kMainTitle)) << "the minimised main window came back";
    EXPECT_TRUE(PollUntil([&] { return StaysOnTop(indicator); }))
        << "the indicator did not regain the topmost layer";
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(sandbox.Messages(), QString());
}

// A project without user projects, and no note that the first-run window
// was dismissed: the main window opens by itself and runs the configuration
// wizard; its Ok saves the choice and offers the first steps, whose window
// comes back in Question.
class FirstStartTest : public MainWindowTest {
protected:
    void StartUpToTheOffer() {
        ASSERT_TRUE(sandbox.Prepare());
        ForgetTheFirstRun();
        StartAndFindIndicator();
        window = WaitForMainWindow(sandbox);
        ASSERT_NE(window, 0u);
        const QString wizardTitle =
            QStringLiteral("^Tempiro Desk Chronicle -- Configuration wizard$");
        const WindowId wizard = WaitForWindow(sandbox, wizardTitle);
        ASSERT_NE(wizard, 0u) << "the wizard did not show";
        ASSERT_TRUE(Activate(wizard));
        ASSERT_TRUE(Xdotool({"key", "Return"}));  // Ok has the focus
        ASSERT_TRUE(WaitForWindowGone(sandbox, wizardTitle)) << "Ok did not close the wizard";
        question = WaitForWindow(sandbox, kQuestionTitle);
        ASSERT_NE(question, 0u) << "no offer of first steps";
    }

    // Answers the offer with Key and waits for its window to go.
    void Answer(const char* key) {
        ASSERT_TRUE(Activate(question));
        ASSERT_TRUE(Xdotool({"key", key}));
        ASSERT_TRUE(WaitForWindowGone(sandbox, kQuestionTitle));
    }

    void CloseAndEnd() {
        ASSERT_TRUE(Activate(window));
        ASSERT_TRUE(Xdotool({"key", "Escape"}));
        EXPECT_TRUE(WaitForWindowGone(sandbox, kMainTitle));
        EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
        EXPECT_EQ(sandbox.Messages(), QString());
    }

    const QString kQuestionTitle = QStringLiteral("^Tempiro Desk Chronicle [0-9.]+ Pro$");
    WindowId window = 0;
    WindowId question = 0;
};

// No declines the first steps; the wizard's choice is kept and it will not
// show again.
TEST_F(FirstStartTest, TheWizardsChoiceIsSavedAndNoDeclinesTheFirstSteps) {
    StartUpToTheOffer();
    Answer("Escape");  // No
    CloseAndEnd();

    QSettings settings(sandbox.Path("config/Quenmark/Kairon.conf"), QSettings::IniFormat);
    EXPECT_TRUE(settings.value("Main/UseAutogroups").toBool()) << "the wizard's choice was lost";
    EXPECT_EQ(settings.value("Main/WorkMode").toInt(), 1);
    EXPECT_TRUE(settings.value("Parameters/ConfWizard/CloseWin").toBool())
        << "the wizard would show again";
}

// The window manager shows each title as the program gives it, with no
// product name appended: small dialogs' titles would otherwise be cut.
TEST_F(MainWindowTest, WindowsCarryTheirOwnTitles) {
    ASSERT_TRUE(sandbox.Prepare());
    StartAndFindIndicator();
    const WindowId window = OpenMainWindow(desktop, sandbox);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(WindowTitle(window), "Tempiro Desk Chronicle 1.0 Pro -- [default]");
    ASSERT_TRUE(Activate(window));
    ASSERT_TRUE(Xdotool({"key", "ctrl+u"}));
    const WindowId prompt = WaitForWindow(sandbox, kNewProjectTitle);
    ASSERT_NE(prompt, 0u) << "Ctrl+U asked for no name";
    EXPECT_EQ(WindowTitle(prompt), "Create a new project");
}

// Yes: the pointer glides to "Add project..." and clicks it, and the name
// typed into the prompt becomes a project.
TEST_F(FirstStartTest, YesLetsThePointerClickAddProject) {
    StartUpToTheOffer();
    Answer("Return");  // Yes
    const WindowId prompt = WaitForWindow(sandbox, kNewProjectTitle);
    ASSERT_NE(prompt, 0u) << "the pointer did not click \"Add project...\"";
    ASSERT_TRUE(Activate(prompt));
    ASSERT_TRUE(Xdotool({"type", "--delay", "20", "Garden"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kNewProjectTitle));
    CloseAndEnd();

    const auto project = SavedProject();
    const TPrjElement* garden = project->FindByCaption(QStringLiteral("Garden"));
    ASSERT_NE(garden, nullptr) << "the new project was not saved";
    EXPECT_TRUE(garden->IsUserProject());
}

// Keys typed into the main window are no work on an application: no record
// covers the time it was in front, while the editor before it got one.
TEST_F(MainWindowTest, TypingInTheMainWindowCreditsNothing) {
    ASSERT_TRUE(sandbox.Prepare());
    TestWindowProcess editor;
    ASSERT_TRUE(editor.Start(kProbeEditorArguments)) << editor.ErrorText().toStdString();
    StartAndFindIndicator();
    ASSERT_TRUE(Activate(editor.Windows().at(0)));
    ASSERT_TRUE(TypeFor(2));
    const WindowId window = OpenMainWindow(desktop, sandbox);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(Activate(window));
    const TDateTime typingStart = Now();
    ASSERT_TRUE(TypeFor(4));
    const TDateTime typingEnd = Now();
    ASSERT_TRUE(Activate(window));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kMainTitle));
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";

    auto project = SavedProject();
    TLog log(sandbox.ProjectPath(), *project);
    ASSERT_GE(log.Count(), 1) << "the editor got no record";
    const TDateTime slack = 1.0 / 86400;
    for (int i = 0; i < log.Count(); ++i) {
        const TLogRec rec = log.Read(i);
        const TDateTime end = rec.StartTime + rec.Duration / 86400.0;
        EXPECT_FALSE(rec.Duration > 0 && end > typingStart + slack &&
                     rec.StartTime < typingEnd - slack)
            << "record " << i << " of " << rec.Duration << " s covers the main window's time";
    }
}

}  // namespace
}  // namespace kairon
