/*
 * Tests the main window (TfMain) built by MainWindowFixture: each test opens a window, triggers
 * its actions or sends it events, then waits until its queued refreshes have drained before
 * checking the list, the look-in box, the tabs and the project tree. Fixture fields such as
 * chosenTarget, confirmAnswer and newProjectName are set before an action runs, and confirmations
 * and the recorded user messages are checked after it. Some tests build their own TMainWindowHost
 * from Host() to swap single callbacks, such as the move dialog, the conflict question or the
 * configuration wizard.
 */
#include "ui/mainwindow/MainWindow.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>

#include "base/testing/RecordingUserMessages.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/dialogs/MoveTo.h"
#include "ui/kit/ElementListViews.h"
#include "ui/kit/ListViewState.h"
#include "ui/kit/QMListView.h"
#include "ui/mainwindow/PropTabs.h"
#include "ui/testing/MainWindowFixture.h"
#include "ui/testing/ModalDriver.h"
#include "ui/testing/PointerClicks.h"

namespace kairon {
namespace {

// Shared helpers; every check of list contents or selection must come after Settle, because the
// window applies its changes through queued refreshes.
class MainWindowTest : public ::testing::Test, protected MainWindowFixture {
protected:
    // Opens the window and lets its queued refreshes run.
    std::unique_ptr<TfMain> Opened(const TPrjElement* select = nullptr) {
        // With no element given, the window opens on a null GUID.
        auto window = MakeWindow();
        window->Open(select ? select->GUID : QUuid(), TfMain::kNormalMode);
        Settle(*window);
        return window;
    }
    static void Settle(TfMain& window) {
        // EXPECT rather than ASSERT, so a refresh queue that never drains is reported but the
        // calling test still runs its checks.
        EXPECT_TRUE(PollUntil([&] { return window.Refresher().QueuedCount() == 0; }));
    }
    static QStringList ListTexts(const TfMain& window) {
        // Captions of the top-level rows in display order, first column only.
        QStringList texts;
        for (int i = 0; i < window.List()->topLevelItemCount(); ++i)
            texts << window.List()->topLevelItem(i)->text(0);
        return texts;
    }
    static QTreeWidgetItem* Item(const TfMain& window, const TPrjElement* element) {
        // Looks the row up by GUID, not by caption, so same-named elements stay apart; null when
        // the element is not listed.
        return FindItemByData(*window.List(), element->GUID);
    }
    void LookIn(TfMain& window, const TPrjElement* element) {
        window.GoToProject(element->GUID, false);
        Settle(window);
    }
};

TEST_F(MainWindowTest, WithoutAProjectTheListsStayEmptyAndNoActionStateIsRefreshed) {
    // With no project loaded, RefreshAll(1) must fill nothing, queue no refresh and leave the
    // sentinel title unchanged.
    loaded = false;
    auto window = MakeWindow();
    window->setWindowTitle(QStringLiteral("untouched"));
    window->RefreshAll(1);
    EXPECT_EQ(window->LookInBox()->count(), 0);
    EXPECT_EQ(window->List()->topLevelItemCount(), 0);
    EXPECT_EQ(window->Refresher().QueuedCount(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("untouched"));
}

TEST_F(MainWindowTest, OpeningWithAnApplicationInAFolderSelectsItThere) {
    // The writer application sits in the docs folder, so opening on it must look in docs and
    // select its row there.
    auto window = Opened(writer);
    EXPECT_EQ(window->LookInElement(), docs);
    QTreeWidgetItem* item = Item(*window, writer);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(window->List()->currentItem(), item);
    EXPECT_EQ(window->SelectedElement(), writer);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" -- [fixture]")));
    EXPECT_EQ(configDepth, 0);  // Open alone does not bracket; Execute does
}

TEST_F(MainWindowTest, TwoQueuedRefreshesRunOnceWithTheFirstParameter) {
    auto window = Opened(editor);
    ASSERT_EQ(window->SelectedElement(), editor);
    window->Refresher().Post<&TfMain::RefreshAll>(window.get(), 1);  // keeps the selection
    window->Refresher().Post<&TfMain::RefreshAll>(window.get(), 0);  // would clear it
    // The two posts merge into one pending refresh; the editor still being selected afterwards
    // shows the surviving call ran with 1, not 0.
    EXPECT_EQ(window->Refresher().QueuedCount(), 1);
    Settle(*window);
    EXPECT_EQ(window->SelectedElement(), editor);
}

TEST_F(MainWindowTest, TheSubjectsAreSortedExceptUnderTheRoot) {
    // Alpha is added last under website, yet lists first: website's children are sorted by
    // caption.
    tree.Add(kTestSimpleAppID, website, "Alpha");
    auto window = Opened(editor);
    EXPECT_EQ(ListTexts(*window), (QStringList{"Alpha", "Docs", "Editor"}));
    LookIn(*window, tree.root);
    // Under the root the children keep the order def, website, research rather than being sorted.
    QStringList expected;
    for (TPrjElement* child : {def, website, research}) expected << child->GetShowAs();
    EXPECT_EQ(ListTexts(*window), expected);
}

TEST_F(MainWindowTest, DeleteRemovesTheSelectedOfTwoSameNamedApplications) {
    // Two applications share a caption, so the delete must act on the selected element's identity;
    // the GUIDs are copied now because the deleted element cannot be read afterwards.
    TPrjElement* first = tree.Add(kTestSimpleAppID, website, "Twin");
    TPrjElement* second = tree.Add(kTestSimpleAppID, website, "Twin");
    const QUuid firstGuid = first->GUID;
    const QUuid secondGuid = second->GUID;
    auto window = Opened(second);
    window->RefreshAll(1);
    Settle(*window);
    ASSERT_EQ(window->SelectedElement(), second);
    ASSERT_TRUE(window->Delete->isEnabled());
    window->Delete->trigger();
    Settle(*window);
    EXPECT_NE(project->FindByGUID(firstGuid), nullptr);
    EXPECT_EQ(project->FindByGUID(secondGuid), nullptr);
    EXPECT_EQ(ListTexts(*window).count(QStringLiteral("Twin")), 1);
}

TEST_F(MainWindowTest, AddingApplicationsToACompletedProjectWarnsAndChangesNothing) {
    RecordingUserMessages messages;
    // The completed target makes the add stop before any confirmation is asked, so the window
    // stays open and the current project stays website.
    research->Completed = true;
    chosenTarget = research;
    confirmAnswer = true;
    auto window = Opened(editor);
    window->AddApplication->trigger();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("The project \"Research\" is marked as \"Completed\" or as "
                             "\"Disabled\". The operation was canceled."));
    EXPECT_TRUE(confirmations.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(project->GetCurrentProject(), website);
}

TEST_F(MainWindowTest, AddingApplicationsToAnOpenProjectClosesAndMakesItCurrent) {
    LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
    // HintsList is global; the guard empties it on every exit so later tests do not see these
    // hints.
    const auto unload = qScopeGuard([] { HintsList.clear(); });
    // The caption holds printf and Qt placeholders and markup; the confirmation must show it as
    // written, with none of them replaced.
    research->Caption = QStringLiteral("R %s %1 <b>");
    chosenTarget = research;
    confirmAnswer = true;
    auto window = Opened(editor);
    window->AddApplication->trigger();
    ASSERT_EQ(confirmations.size(), 1u);
    EXPECT_TRUE(confirmations[0].contains(QStringLiteral("\"R %s %1 <b>\" becomes")))
        << confirmations[0].toStdString();
    // After the confirmation the window closes asynchronously, so hiding is polled.
    EXPECT_TRUE(PollUntil([&] { return !window->isVisible(); }));
    EXPECT_EQ(project->GetCurrentProject(), research);
}

TEST_F(MainWindowTest, AddProjectPutsTheNamedProjectBelowTheRootAndLooksInIt) {
    auto window = Opened();
    newProjectName = QStringLiteral("Garden");
    window->AddProject->trigger();
    Settle(*window);
    TPrjElement* garden = project->FindByCaption(QStringLiteral("Garden"));
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(garden->Parent, tree.root);
    EXPECT_TRUE(garden->IsUserProject());
    EXPECT_EQ(window->LookInElement(), garden);
    // Adding a project rebuilds the project buttons exactly once.
    EXPECT_EQ(projectButtonRebuilds, 1);

    // An empty name stands for a cancelled prompt: the project count must not change.
    newProjectName = QString();
    const int count = project->Count();
    window->AddProject->trigger();
    EXPECT_EQ(project->Count(), count);
}

TEST_F(MainWindowTest, LookInActionsFollowTheChosenElement) {
    // Disabling research makes its row cover the checked state of the disable action.
    research->Enabled = false;
    auto window = Opened();
    struct Case {
        const char* name;
        TPrjElement* lookIn;
        bool deleteOn, disableOn, disableChecked, levelUpOn;
    };
    // Expected enabled states per look-in element: the root allows none of the actions, and the
    // default project allows only going a level up.
    const Case cases[] = {
        {"root", tree.root, false, false, false, false},
        {"default project", def, false, false, false, true},
        {"disabled project", research, true, true, true, true},
        {"folder", docs, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookIn(*window, c.lookIn);
        ASSERT_EQ(window->LookInElement(), c.lookIn);
        EXPECT_EQ(window->liDelete->isEnabled(), c.deleteOn);
        EXPECT_EQ(window->liDisableEl->isEnabled(), c.disableOn);
        EXPECT_EQ(window->liDisableEl->isChecked(), c.disableChecked);
        EXPECT_EQ(window->LevelUp->isEnabled(), c.levelUpOn);
    }
}

TEST_F(MainWindowTest, AMinimiseOrEscClosesTheWindow) {
    // Both ways must close the window through Closed exactly once, hide it and leave no minimised
    // state behind.
    for (bool minimise : {true, false}) {
        SCOPED_TRACE(minimise ? "minimise" : "Esc");
        auto window = Opened();
        int closed = 0;
        QObject::connect(window.get(), &TfMain::Closed, [&] { ++closed; });
        if (minimise) {
            window->setWindowState(Qt::WindowMinimized);
        } else {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(window.get(), &esc);
        }
        EXPECT_TRUE(PollUntil([&] { return closed == 1; }));
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
    }
}

TEST_F(MainWindowTest, AForeignDragIsNotTakenAndItsDropMovesNothing) {
    auto window = Opened(editor);
    // A drop target row for research is set up by hand so the drop has a real project under it.
    window->DropList()->addItem(QStringLiteral("Research"));
    QListWidgetItem* entry = window->DropList()->item(0);
    entry->setData(kElementGuidRole, research->GUID);
    window->DropPanel()->show();
    const QPoint at = window->DropList()->visualItemRect(entry).center();
    QMimeData mime;
    // The payload uses Qt's generic item-model drag format, not the window's own, so the list must
    // refuse it.
    mime.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("x"));
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(window->DropList()->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->DropList()->viewport(), &drop);
    // The refused drop leaves the editor in website.
    EXPECT_EQ(editor->Parent, website);
}

TEST_F(MainWindowTest, MovingSelectedApplicationsKeepsTheirIdentity) {
    auto window = Opened(editor);
    // The move target comes from the fixture's chooser.
    chosenTarget = research;
    const QUuid guid = editor->GUID;
    ASSERT_TRUE(window->MoveTo->isEnabled());
    window->MoveTo->trigger();
    Settle(*window);
    EXPECT_EQ(editor->Parent, research);
    EXPECT_EQ(editor->GUID, guid);
    // The list still looks in website, so the moved editor has no row there.
    EXPECT_EQ(Item(*window, editor), nullptr);
}

// The parameter picks between a plain move (false) and a merge into a same-named application
// already in the target (true).
class MainWindowMoveTest : public MainWindowTest, public testing::WithParamInterface<bool> {
protected:
    static QWidget* BottomBarButton(TfMain& window, QAction* action) {
        // widgetForAction finds the button a tool bar made for the action; the first bar holding
        // one wins.
        for (QToolBar* bar : window.findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(action)) return button;
        return nullptr;
    }
};

// The user's path: "Move to..." on the list's bar, a double click on the
// target project. The tab frame then shows the application at its new place,
// or nothing once a merge into its twin there has deleted it.
TEST_P(MainWindowMoveTest, TheTabsFollowAnApplicationMovedWithTheMouse) {
    const bool merge = GetParam();
    store.conf.DumbMode = false;
    // Only the merge case puts a twin named Editor into research, so that the move meets a
    // conflict.
    TPrjElement* twin = merge ? tree.Add(kTestWorkspaceAppID, research, "Editor") : nullptr;
    TMainWindowHost host = Host();
    // An empty chooser lets the real move dialog run, which the ModalDriver below then operates.
    host.ChooseMoveTarget = {};
    // Every conflict is answered with a merge.
    host.Questions.ChooseConflictAction = [](const QString&) { return int(ccMerge); };
    TfMain window(dataMod, store.conf, host);
    window.Open(editor->GUID, TfMain::kNormalMode);
    TfrPropTabs& tabs = *window.Tabs();
    // The tabs load the element asynchronously; the move starts only once they show the editor.
    ASSERT_TRUE(PollUntil([&] { return tabs.PageElement() == editor->GUID; }));
    Settle(window);
    ModalDriver<TfMoveTo> driver([&](TfMoveTo& dialog) {
        auto* list = dialog.findChild<QListWidget*>("unList");
        // Double-clicks the research row, found by its GUID, to choose it as the target.
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (item->data(kElementGuidRole).toUuid() == research->GUID)
                LeftDoubleClick(*list->viewport(), list->visualItemRect(item).center());
        }
    });
    QWidget* moveTo = BottomBarButton(window, window.MoveTo);
    ASSERT_NE(moveTo, nullptr);

    LeftClick(*moveTo, moveTo->rect().center());

    // The dialog must have been shown exactly once by the click.
    ASSERT_EQ(driver.seen, 1);
    const auto* rules = tabs.findChild<QLabel*>("prl3");
    const auto* notSelected = tabs.findChild<QLabel*>("NotSelectedPanel");
    // After a merge the editor is gone, so the tabs fall back to the Properties page with the
    // not-selected panel showing and no element.
    if (merge) {
        ASSERT_FALSE(project->Contains(editor));
        ASSERT_TRUE(project->Contains(twin));
        EXPECT_TRUE(PollUntil([&] {
            return tabs.Pages()->tabText(0) == "Properties" && !notSelected->isHidden();
        })) << tabs.Pages()->tabText(0).toStdString();
        EXPECT_TRUE(tabs.PageElement().isNull());
    } else {
        // After a plain move the tabs keep the editor, and the rules label names its new project.
        ASSERT_EQ(editor->Parent, research);
        EXPECT_TRUE(PollUntil([&] { return rules->text().endsWith("in project \"Research\"."); }))
            << rules->text().toStdString();
        EXPECT_EQ(tabs.Pages()->tabText(0), "Editor");
        EXPECT_TRUE(notSelected->isHidden());
    }
}

// Names the instances Move and Merge after their parameter.
INSTANTIATE_TEST_SUITE_P(Cases, MainWindowMoveTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Merge" : "Move");
                         });

TEST_F(MainWindowTest, AReloadForgetsTheShownElementAndListsTheNewTree) {
    auto window = Opened(editor);
    window->Tabs()->ShowElement(editor->GUID);
    // A second tree stands for the reloaded project; the fixture is pointed at it and the old tree
    // is emptied before ProjectReloaded runs.
    TestTree other;
    TPrjElement* garden = other.Add(kProjectElementID, other.root, "Garden");
    log.reset();
    project = &other.project;
    tree.project.Clear();
    window->ProjectReloaded();
    Settle(*window);
    // The element shown before the reload must be forgotten, and the look-in box must list the new
    // tree, starting at its root.
    EXPECT_TRUE(window->Tabs()->CurrentElement().isNull());
    EXPECT_GE(window->LookInBox()->findData(garden->GUID, kElementGuidRole), 0);
    EXPECT_EQ(window->LookInElement(), other.root);
}

TEST_F(MainWindowTest, TheFirstRunOffersTheNextStepOfTheChosenMode) {
    struct Case {
        const char* name;
        bool wizard;
        int wizardResult;
        uint8_t workMode;
        std::vector<QString> asked;
    };
    // Wizard result 1 leads to a question chosen by WorkMode (1 asks about projects, 0 about
    // autogroups); result 2 asks nothing; without a wizard callback the action is disabled and
    // nothing is asked.
    const Case cases[] = {
        {"simple mode", true, 1, 1, {"Do you want to create some projects now?"}},
        {"advanced mode", true, 1, 0, {"Do you want to create some autogroups now?"}},
        {"wizard cancelled", true, 2, 1, {}},
        {"no wizard yet", false, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases, so earlier questions are cleared first.
        confirmations.clear();
        store.conf.WorkMode = c.workMode;
        std::vector<bool> forced;
        TMainWindowHost host = Host();
        if (c.wizard)
            host.ExecuteConfWizard = [&](QWidget*, bool force) {
                forced.push_back(force);
                return c.wizardResult;
            };
        TfMain window(dataMod, store.conf, host);
        EXPECT_EQ(window.ConfWizard->isEnabled(), c.wizard);
        window.Open({}, TfMain::kFirstRunMode);
        Settle(window);
        EXPECT_TRUE(PollUntil([&] { return !c.wizard || !forced.empty(); }));
        // The first-run mode runs the wizard once, unforced.
        EXPECT_EQ(forced, c.wizard ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(confirmations, c.asked);
        window.ConfWizard->trigger();  // the menu's run is forced
        if (c.wizard) {
            EXPECT_EQ(forced.back(), true);
        }
    }
}

// The normal mode must not run the wizard, even when the host provides one.
TEST_F(MainWindowTest, TheNormalModeRunsNoWizard) {
    bool ran = false;
    TMainWindowHost host = Host();
    host.ExecuteConfWizard = [&](QWidget*, bool) {
        ran = true;
        return 1;
    };
    TfMain window(dataMod, store.conf, host);
    window.Open({}, TfMain::kNormalMode);
    Settle(window);
    // One more event pass so that a deferred wizard start would have run before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace kairon
