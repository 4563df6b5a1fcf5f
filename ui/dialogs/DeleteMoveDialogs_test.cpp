/*
 * Checks the delete question, the move-to dialog and the conflict dialog without a window manager.
 * Each modal dialog is driven from a ModalDriver callback that runs while it is open and reads its
 * widgets by object name. Parameterised tables list the selections or move targets together with
 * the expected caption, text or Ok state. ConflictingMoves builds two projects with twin
 * applications and a log in a temporary folder. It checks what the replace question says, which
 * choice the next question opens on, and how a shared answer carries through a batch.
 */
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "base/testing/RecordingUserMessages.h"
#include "model/Log.h"
#include "model/LogRec.h"
#include "model/testing/TreeTestLibrary.h"
#include "ui/dialogs/DelMsg.h"
#include "ui/dialogs/MoveTo.h"
#include "ui/dialogs/OperationQuestionBoxes.h"
#include "ui/dialogs/RepMessage.h"
#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/ElementListViews.h"
#include "ui/testing/ModalDriver.h"
#include "ui/testing/PointerClicks.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// Sends the press and release straight to the widget at its centre, so no window has to be shown.
// After the release the button state is NoButton, as it is when a real button is let go.
void Click(QWidget& widget) {
    const QPointF at = widget.rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// The controller's pair, counting.
struct CountingControllerMode {
    CountingControllerMode() {
        // The pair is global, and both lambdas capture this; they count how often the mode is
        // entered minus how often it is left.
        ControllerConfigMode() = {[this] { ++depth; }, [this] { --depth; }};
    }
    // Resets the pair so that no later test calls lambdas holding this destroyed object.
    ~CountingControllerMode() { ControllerConfigMode() = {}; }
    int depth = 0;
};

// root, folder F, project P, autogroup G, applications A1 and A2 in P.
struct DeleteFixture {
    DeleteFixture() {
        // Items are added in the order root, F, P, G, A1, A2, so rows 0 to 5 of the list match
        // that order until another item is inserted in front.
        for (TPrjElement* element : {tree.root, f, p, g, a1, a2}) AddItem(element->GUID);
    }
    void AddItem(const QUuid& guid) {
        auto* item = new QTreeWidgetItem(&list);
        item->setData(0, kElementGuidRole, guid);
    }
    TestTree tree;
    TPrjElement* f = tree.Add(kFolderElementID, tree.root, "Archive");
    TPrjElement* p = tree.Add(kProjectElementID, tree.root, "Website");
    TPrjElement* g = tree.Autogroup("Pictures", "Graphics");
    TPrjElement* a1 = tree.Add(kTestSimpleAppID, p, "Writer");
    TPrjElement* a2 = tree.Add(kTestWorkspaceAppID, p, "Code");
    QTreeWidget list;
};

struct DeleteCase {
    const char* name;
    // Row 6 does not exist in the fixture; the test maps it onto the gone item it inserts first.
    std::vector<int> rows;  // of root, F, P, G, A1, A2; 6: an item whose element is gone
    // When caption is null, text is not read.
    const char* caption;    // nullptr: the message instead of a question
    const char* text;
};

class ConfirmDeleteSelectedTest : public testing::TestWithParam<DeleteCase> {};

TEST_P(ConfirmDeleteSelectedTest, AsksTheRightQuestion) {
    TestApplication();
    const DeleteCase& c = GetParam();
    DeleteFixture fixture;
    // The gone element's item comes first in the list.
    auto* gone = new QTreeWidgetItem;
    // A fresh GUID matches no element of the project, so FindByGUID gives null for this item.
    gone->setData(0, kElementGuidRole, QUuid::createUuid());
    fixture.list.insertTopLevelItem(0, gone);
    // Multi-selection lets several items be selected together, as a user could select them.
    fixture.list.setSelectionMode(QAbstractItemView::MultiSelection);
    // The gone item at 0 shifts every fixture row down by one. For example, case {6, 1} selects
    // top-level item 0 (gone) and item 2 (folder F).
    for (int row : c.rows) fixture.list.topLevelItem(row == 6 ? 0 : row + 1)->setSelected(true);
    RecordingUserMessages messages;
    std::vector<std::pair<QString, QString>> asked;

    const bool result = TfDelMsg::ConfirmDeleteSelected(
        fixture.list, fixture.tree.project, [&](const QString& caption, const QString& text) {
            asked.emplace_back(caption, text);
            // Always answering Yes shows that ConfirmDeleteSelected returns the answer it got for
            // its one question.
            return true;
        });

    if (c.caption == nullptr) {
        EXPECT_FALSE(result);
        EXPECT_TRUE(asked.empty());
        // The nothing-selected path reports through UserMessages and never reaches the question
        // callback.
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_EQ(messages.messages[0].caption, "Tempiro Desk Chronicle");
        EXPECT_EQ(messages.messages[0].text, "No items selected.");
        return;
    }
    EXPECT_TRUE(result);
    EXPECT_TRUE(messages.messages.isEmpty());
    // Exactly one question per call, even for several selected items.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, QString::fromUtf8(c.caption));
    EXPECT_EQ(asked[0].second, QString::fromUtf8(c.text));
}

// The Autogroup case expects project wording, because ConfirmDeleteElement only tells folders
// apart. ProjectAndApplication expects the multiple-item text whatever the kinds are.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfirmDeleteSelectedTest,
    testing::Values(
        DeleteCase{"NothingSelected", {}, nullptr, nullptr},
        DeleteCase{"OnlyGoneItem", {6}, nullptr, nullptr},
        DeleteCase{"TwoApplications",
                   {4, 5},
                   "Confirm Multiple Item Delete",
                   "Are you sure you want to delete these 2 items?"},
        DeleteCase{"Folder",
                   {1},
                   "Confirm Folder Delete",
                   "Are you sure you want to remove the folder \"Archive\" and all its contents?"},
        DeleteCase{"Project",
                   {2},
                   "Confirm Project Delete",
                   "Are you sure you want to remove the project \"Website\" and all its contents?"},
        DeleteCase{
            "Autogroup",
            {3},
            "Confirm Project Delete",
            "Are you sure you want to remove the project \"Pictures\" and all its contents?"},
        DeleteCase{"Application",
                   {4},
                   "Confirm Association Delete",
                   "Are you sure you want to remove the association \"Writer\"?"},
        DeleteCase{"ProjectAndApplication",
                   {2, 4},
                   "Confirm Multiple Item Delete",
                   "Are you sure you want to delete these 2 items?"},
        DeleteCase{"GoneItemThenFolder",
                   {6, 1},
                   "Confirm Folder Delete",
                   "Are you sure you want to remove the folder \"Archive\" and all its contents?"}),
    [](const testing::TestParamInfo<DeleteCase>& info) { return info.param.name; });

TEST(ConfirmDeleteAutogroups, NoneRaisesAndSomeAreCounted) {
    TestApplication();
    DeleteFixture fixture;
    // Removing G leaves the fixture with no autogroups, so the call below must throw.
    fixture.tree.project.DeleteElement(fixture.g);
    // Fails the test if it is ever called, proving the throw comes before any question.
    const auto never = [](const QString&, const QString&) -> bool {
        ADD_FAILURE() << "asked";
        return false;
    };
    try {
        TfDelMsg::ConfirmDeleteAutogroups(fixture.tree.project, never);
        // Reached only if nothing was thrown.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Nothing to delete");
    }

    // Three autogroups make the count 3 in the text.
    for (const char* name : {"A", "B", "C"}) fixture.tree.Autogroup(name, "Graphics");
    QString caption;
    QString text;
    // The callback's No comes back as false.
    EXPECT_FALSE(TfDelMsg::ConfirmDeleteAutogroups(fixture.tree.project,
                                                   [&](const QString& c, const QString& t) {
                                                       caption = c;
                                                       text = t;
                                                       return false;
                                                   }));
    EXPECT_EQ(caption, "Confirm Multiple Autogroup Delete");
    EXPECT_EQ(text, "Are you sure you want to remove 3 autogroups and all their contents?");
}

TEST(DeleteQuestion, AnyKeyAnswersNoAndOnlyAClickOnYesDeletes) {
    TestApplication();
    CountingControllerMode mode;
    // Return and Space would click a focused button, Escape would reject, and Tab would move the
    // focus; each must end in No all the same.
    const std::vector<std::pair<Qt::Key, QString>> keys = {{Qt::Key_Return, "\r"},
                                                           {Qt::Key_Space, " "},
                                                           {Qt::Key_Escape, "\x1b"},
                                                           {Qt::Key_A, "a"},
                                                           {Qt::Key_Tab, "\t"}};
    for (const auto& [key, text] : keys) {
        SCOPED_TRACE(static_cast<int>(key));
        // Starting at -1 makes the later checks fail if the callback never ran.
        int depthWhileOpen = -1;
        int result = -1;
        ModalDriver<TfDelMsg> driver([&, key = key, text = text](TfDelMsg& dialog) {
            depthWhileOpen = mode.depth;
            QWidget* yes = dialog.findChild<QPushButton*>("Button1");
            // Focus is put on Yes to show that even a key aimed at Yes answers No.
            yes->setFocus();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            // sendEvent runs the filter at once, so result can be read right after it.
            QApplication::sendEvent(yes, &press);
            result = dialog.result();
            if (dialog.isVisible()) dialog.done(TfDelMsg::kYes);  // so a failure never hangs
        });
        TfDelMsg dialog;
        EXPECT_FALSE(dialog.Execute("Confirm Project Delete", "Delete?"));
        EXPECT_EQ(result, TfDelMsg::kNo);
        // The mode is entered once while the question is open and has been left by the time
        // Execute returns.
        EXPECT_EQ(depthWhileOpen, 1);
        EXPECT_EQ(mode.depth, 0);
    }

    ModalDriver<TfDelMsg> driver(
        [](TfDelMsg& dialog) { Click(*dialog.findChild<QPushButton*>("Button1")); });
    TfDelMsg dialog;
    EXPECT_TRUE(dialog.Execute("Confirm Project Delete", "Delete?"));
    EXPECT_EQ(mode.depth, 0);
}

// The move targets: root, folder F, autogroup G, project P (the source in
// normal mode), another project Q and the default project.
struct MoveFixture {
    MoveFixture() {
        // The default project is fetched first so that it exists among the list targets.
        def = tree.project.GetDefaultProject();
        f = tree.Add(kFolderElementID, tree.root, "Archive");
        g = tree.Autogroup("Pictures", "Graphics");
        p = tree.Add(kProjectElementID, tree.root, "Website");
        q = tree.Add(kProjectElementID, tree.root, "Research");
        off = tree.Add(kProjectElementID, tree.root, "Dormant");
        // A disabled project stays in the list; the mouse cases expect Ok to be enabled for it.
        off->Enabled = false;
    }
    TElementListSource Source() {
        return {[this] { return &tree.project; }, [] { return true; }};
    }
    // Returns -1 when the element has no row.
    static int RowOf(const QListWidget& list, const TPrjElement* element) {
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->data(kElementGuidRole).toUuid() == element->GUID) return row;
        return -1;
    }
    TestTree tree;
    TPrjElement* def;
    TPrjElement* f;
    TPrjElement* g;
    TPrjElement* p;
    TPrjElement* q;
    TPrjElement* off;
};

struct OkCase {
    const char* name;
    bool applications;
    const char* source;  // "P", "G", "Default"
    const char* chosen;  // "Root", "F", "G", "P", "Q", "Off", "Default"
    bool enabled;
};

TPrjElement* Named(MoveFixture& m, const std::string& name) {
    if (name == "Root") return m.tree.root;
    if (name == "F") return m.f;
    if (name == "G") return m.g;
    if (name == "P") return m.p;
    if (name == "Q") return m.q;
    if (name == "Off") return m.off;
    // Any other name, including "Default", gives the default project.
    return m.def;
}

class MoveOkButtonTest : public testing::TestWithParam<OkCase> {};

TEST_P(MoveOkButtonTest, FollowsTheRule) {
    TestApplication();
    const OkCase& c = GetParam();
    MoveFixture m;
    // Starting with the opposite of the expected value makes the test fail if the callback never
    // ran.
    bool enabled = !c.enabled;
    ModalDriver<TfMoveTo> driver([&](TfMoveTo& dialog) {
        auto* list = dialog.findChild<QListWidget*>("unList");
        list->setCurrentRow(MoveFixture::RowOf(*list, Named(m, c.chosen)));
        auto* ok = dialog.findChild<QPushButton*>("btOk");
        enabled = ok->isEnabled();
        // Double click takes the entry only when "Ok" is enabled.
        emit list->itemDoubleClicked(list->currentItem());
        // Cancel closes a dialog the double click left open, so Execute then returns null.
        if (dialog.isVisible()) dialog.done(TfMoveTo::kCancel);
    });
    TfMoveTo dialog(m.Source());
    TPrjElement* source = Named(m, c.source);
    TPrjElement* chosen =
        c.applications ? dialog.ExecuteForApplications(source) : dialog.Execute(source);
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(chosen, c.enabled ? Named(m, c.chosen) : nullptr);
}

// In normal mode only a project other than the source, or the default project, allows Ok. In
// applications mode the source itself is allowed, but the default project and autogroups are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveOkButtonTest,
    testing::Values(OkCase{"RootInNormalMode", false, "P", "Root", false},
                    OkCase{"FolderInNormalMode", false, "P", "F", false},
                    OkCase{"AutogroupInNormalMode", false, "P", "G", false},
                    OkCase{"SourceInNormalMode", false, "P", "P", false},
                    OkCase{"OtherProjectInNormalMode", false, "P", "Q", true},
                    OkCase{"DefaultInNormalMode", false, "P", "Default", true},
                    OkCase{"DefaultInApplicationsMode", true, "P", "Default", false},
                    OkCase{"SourceInApplicationsMode", true, "P", "P", true},
                    OkCase{"AutogroupInApplicationsMode", true, "P", "G", false}),
    [](const testing::TestParamInfo<OkCase>& info) { return info.param.name; });

class MoveByMouseTest : public testing::TestWithParam<OkCase> {};

// The user's path: a click on the row, then a double click on it.
TEST_P(MoveByMouseTest, AClickChoosesAndADoubleClickAccepts) {
    TestApplication();
    const OkCase& c = GetParam();
    MoveFixture m;
    bool enabled = !c.enabled;
    ModalDriver<TfMoveTo> driver([&](TfMoveTo& dialog) {
        auto* list = dialog.findChild<QListWidget*>("unList");
        QListWidgetItem* item = list->item(MoveFixture::RowOf(*list, Named(m, c.chosen)));
        // A single click on the row's centre must make it current before Ok is checked.
        LeftClick(*list->viewport(), list->visualItemRect(item).center());
        enabled = dialog.findChild<QPushButton*>("btOk")->isEnabled();
        // The double click goes to the same point; it accepts only where Ok was enabled.
        LeftDoubleClick(*list->viewport(), list->visualItemRect(item).center());
        if (dialog.isVisible()) dialog.done(TfMoveTo::kCancel);
    });
    TfMoveTo dialog(m.Source());
    TPrjElement* source = Named(m, c.source);
    TPrjElement* chosen =
        c.applications ? dialog.ExecuteForApplications(source) : dialog.Execute(source);
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(chosen, c.enabled ? Named(m, c.chosen) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveByMouseTest,
    testing::Values(OkCase{"OtherProject", false, "P", "Q", true},
                    OkCase{"OwnProject", false, "P", "P", false},
                    OkCase{"DisabledProject", false, "P", "Off", true},
                    OkCase{"OtherProjectForApplications", true, "Default", "Q", true},
                    OkCase{"DefaultForApplications", true, "P", "Default", false}),
    [](const testing::TestParamInfo<OkCase>& info) { return info.param.name; });

TEST(MoveTo, ApplicationsModeOpensOnTheSourceWithOkFollowingTheRule) {
    TestApplication();
    for (const char* sourceName : {"Default", "G"}) {
        SCOPED_TRACE(sourceName);
        MoveFixture m;
        TPrjElement* source = Named(m, sourceName);
        // -2 and -1 differ, so the equality check only passes once the callback has set both.
        int currentRow = -2;
        int sourceRow = -1;
        bool enabled = true;
        ModalDriver<TfMoveTo> driver([&](TfMoveTo& dialog) {
            auto* list = dialog.findChild<QListWidget*>("unList");
            currentRow = list->currentRow();
            sourceRow = MoveFixture::RowOf(*list, source);
            enabled = dialog.findChild<QPushButton*>("btOk")->isEnabled();
            // Closing with Ok while Ok is disabled tests only what the dialog opened on; the
            // returned element is not checked.
            dialog.done(TfMoveTo::kOk);  // as Return on a disabled "Ok" cannot
        });
        TfMoveTo dialog(m.Source());
        dialog.ExecuteForApplications(source);
        // In applications mode the list opens on the source row, both for the default project and
        // for an autogroup.
        EXPECT_EQ(currentRow, sourceRow);
        EXPECT_FALSE(enabled);
    }
}

TEST(MoveTo, NormalModeOpensWithNothingSelected) {
    TestApplication();
    MoveFixture m;
    bool enabled = true;
    int selected = -1;
    ModalDriver<TfMoveTo> driver([&](TfMoveTo& dialog) {
        selected =
            static_cast<int>(dialog.findChild<QListWidget*>("unList")->selectedItems().size());
        enabled = dialog.findChild<QPushButton*>("btOk")->isEnabled();
        dialog.done(TfMoveTo::kOk);
    });
    TfMoveTo dialog(m.Source());
    // With nothing selected, even closing with Ok gives no target.
    EXPECT_EQ(dialog.Execute(m.q), nullptr);
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(enabled);
}

// A to-do task is moved, not copied, and the dialog says so whatever the
// element dialog's words are.
TEST(MoveTo, TheTaskChoiceSpeaksOfTheTask) {
    TestApplication();
    MoveFixture m;
    QString title;
    QString prompt;
    ModalDriver<TfMoveTo> driver([&](TfMoveTo& dialog) {
        title = dialog.windowTitle();
        prompt = dialog.findChild<QLabel*>("lb")->text();
        dialog.done(TfMoveTo::kCancel);
    });
    TfMoveTo dialog(m.Source());
    EXPECT_EQ(dialog.ExecuteForTask(m.p), nullptr);
    EXPECT_EQ(title, "Move selected to-do item to...");
    EXPECT_EQ(prompt,
              "Please choose the project to which you want to move the selected to-do item:");
}

void Answer(TfRepMessage& dialog, int entry, const char* button) {
    // The choice is set before the click, so the button closes the dialog with this entry shown.
    dialog.findChild<QComboBox*>("cbAction")->setCurrentIndex(entry);
    Click(*dialog.findChild<QPushButton*>(button));
}

TEST(ConflictDialog, RemembersTheShownChoiceWhateverClosedIt) {
    TestApplication();
    CountingControllerMode mode;
    int shownAtOpen = -1;
    int depthWhileOpen = -1;
    {
        ModalDriver<TfRepMessage> driver([&](TfRepMessage& dialog) {
            depthWhileOpen = mode.depth;
            Answer(dialog, ccSkipAll, "Button1");  // Cancel
        });
        // Cancel wins over the chosen SkipAll as the answer, yet the choice is still remembered.
        EXPECT_EQ(TfRepMessage::Ask("exists"), ccCancel);
    }
    EXPECT_EQ(depthWhileOpen, 1);
    EXPECT_EQ(mode.depth, 0);
    ModalDriver<TfRepMessage> driver([&](TfRepMessage& dialog) {
        shownAtOpen = dialog.findChild<QComboBox*>("cbAction")->currentIndex();
        Click(*dialog.findChild<QPushButton*>("Button2"));  // Process
    });
    EXPECT_EQ(TfRepMessage::Ask("exists"), ccSkipAll);
    // The second question opens on SkipAll, and Process returns the shown entry.
    EXPECT_EQ(shownAtOpen, ccSkipAll);
}

// A key press as the keyboard delivers it to the widget with the focus; a
// key the widget leaves goes on to its dialog.
void PressKey(QWidget& focus, Qt::Key key) {
    // Both press and release are sent, so a widget that acts on either sees a whole keystroke.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(&focus, &event);
    }
}

// Two projects, "Website" and "Research", each with an application
// "writer" and one "sheet" in workspaces of those names: each of Website's
// applications, moved into Research, meets its twin there. The log starts
// empty.
class ConflictingMoves : public ::testing::Test {
protected:
    // The constructor runs before SetUp, so the tree and the applications exist before the log is
    // truncated.
    ConflictingMoves() {
        for (const char* name : {"writer", "sheet"}) {
            moved.push_back(tree.Add(kTestSimpleAppID, website, QString::fromLatin1(name)));
            twins.push_back(tree.Add(kTestSimpleAppID, research, QString::fromLatin1(name)));
            // Each moved application and its twin share a workspace name, which is what makes them
            // meet in Research.
            moved.back()->WorkspaceName = twins.back()->WorkspaceName = QString::fromLatin1(name);
        }
    }
    void SetUp() override {
        // The temporary folder must exist before the log file inside it can be used.
        ASSERT_TRUE(folder.isValid());
        log.Truncate();
    }

    QApplication& app = TestApplication();
    QTemporaryDir folder;
    TestTree tree;
    TPrjElement* website = tree.Add(kProjectElementID, tree.root, "Website");
    TPrjElement* research = tree.Add(kProjectElementID, tree.root, "Research");
    std::vector<TPrjElement*> moved;
    std::vector<TPrjElement*> twins;
    // Declared after folder and tree, so both are built before the log that uses them.
    TLog log{folder.filePath("project.log"), tree.project};
};

// Replacing deletes the element that was there, and its recorded time with
// it: the question says how much, and the next question never opens on a
// choice that deletes, so that Enter merges. The first move answers
// "Replace" with the keys, the second takes what the box opens on.
TEST_F(ConflictingMoves, SaysWhatReplaceDeletesAndNeverOpensOnIt) {
    const struct {
        TPrjElement* entry;
        int32_t seconds;
    } records[] = {{twins[0], 40},  {twins[0], 30}, {moved[0], 15},
                   {twins[1], 200}, {twins[1], 58}, {moved[1], 12}};
    for (size_t i = 0; i < std::size(records); ++i) {
        TLogRec rec;
        // Each record starts 0.01 after the one before, so the start times are all different and
        // rise in the order the records were appended.
        rec.StartTime = 46000 + 0.01 * static_cast<double>(i);
        rec.GUID = records[i].entry->GUID;
        rec.Duration = records[i].seconds;
        log.Append(rec);
    }
    const QUuid keptTwin = twins[1]->GUID;
    std::vector<QString> texts;
    std::vector<int> shownAtOpen;
    const TOperationQuestions questions = OperationQuestionBoxes();
    for (TPrjElement* element : moved) {
        // One driver for each question: the next dialog may take the place
        // in memory of the one before.
        ModalDriver<TfRepMessage> driver([&](TfRepMessage& dialog) {
            texts.push_back(dialog.findChild<QLabel*>("elCaption")->text());
            auto* actions = dialog.findChild<QComboBox*>("cbAction");
            shownAtOpen.push_back(actions->currentIndex());
            // Only the first question is answered with the keys: Home goes to the first entry,
            // then Down moves one entry on.
            if (texts.size() == 1) {
                actions->setFocus();
                PressKey(*actions, Qt::Key_Home);
                PressKey(*actions, Qt::Key_Down);  // Merge, then Replace
            }
            QWidget* focus = dialog.focusWidget();
            // Return goes to the focused widget, or to the dialog if nothing has focus, and must
            // close the question.
            PressKey(focus != nullptr ? *focus : dialog, Qt::Key_Return);
            if (dialog.isVisible()) {
                ADD_FAILURE() << "Enter left the question open";
                dialog.done(TfRepMessage::kCancel);
            }
        });
        // A fresh answer for each move makes every move ask its own question.
        int answer = kNoAnswerYet;
        MoveElementToProject(tree.project, log, element, research, answer, questions);
    }

    ASSERT_EQ(texts.size(), 2u);
    for (const QString& text : texts)
        EXPECT_TRUE(text.contains("Replace") && text.contains("deleted"));
    EXPECT_TRUE(texts[0].contains("0:01:10")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains("0:04:18")) << texts[1].toStdString();
    // The first move replaced its twin, so moved[0] now sits in Research.
    EXPECT_EQ(moved[0]->Parent, research);
    // The second question opened on Merge even after a Replace, so Enter merged.
    EXPECT_EQ(shownAtOpen[1], ccMerge);
    ASSERT_EQ(tree.project.FindByGUID(keptTwin), twins[1]);
    // After the merge, the record read at 5 (moved[1]'s record) must carry the kept twin's GUID.
    EXPECT_EQ(log.Read(5).GUID, keptTwin) << "merged, not replaced";
}

TEST_F(ConflictingMoves, MergeAllAnswersTheRestOfTheBatch) {
    ModalDriver<TfRepMessage> driver(
        [](TfRepMessage& dialog) { Answer(dialog, ccMergeAll, "Button2"); });

    const TOperationQuestions questions = OperationQuestionBoxes();
    // One answer shared by both moves lets Merge All from the first question settle the second.
    int answer = kNoAnswerYet;
    const QUuid second = moved[1]->GUID;
    EXPECT_EQ(MoveElementToProject(tree.project, log, moved[0], research, answer, questions),
              twins[0]);
    EXPECT_EQ(MoveElementToProject(tree.project, log, moved[1], research, answer, questions),
              twins[1]);
    // The question opened only once for the two moves.
    EXPECT_EQ(driver.seen, 1);
    // The merged element is gone from the project; only its twin remains.
    EXPECT_EQ(tree.project.FindByGUID(second), nullptr);
}

}  // namespace
}  // namespace kairon
