// The question dialog and the to-do editor under a real window manager:
// every text whole, nothing overlapping; writes screenshots/question-dialog.png,
// screenshots/todo-editor.png, screenshots/new-application.png,
// screenshots/autogroups.png and, with their title bars,
// screenshots/name-prompt-*.png.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

#include "model/StringCodec.h"
#include "model/Tasks.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/dialogs/PrjGroups.h"
#include "ui/dialogs/Teacher.h"
#include "ui/dialogs/TodoEditor.h"
#include "ui/kit/MessageBoxMessages.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/operations/ProjectPrompt.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/ModalDeadline.h"
#include "ui/testing/PointerClicks.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

// Shows the window and polls until the window system reports it exposed. The ASSERT here ends only
// this helper on a timeout, so the calling test carries on and later checks report what is wrong.
void ShowAndWait(QWidget& window) {
    window.show();
    ASSERT_TRUE(
        PollUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
}

// Creates the screenshot directory in the build tree if needed, then saves a grab of the window's
// client area under the given file name. A failed save is only an EXPECT, so later checks still
// run.
void SaveShot(QWidget& window, const char* name) {
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    EXPECT_TRUE(window.grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/") + name));
}

// The question dialog shows the whole question, however long the names in
// it: it grows with the text, and only a text taller than half the screen
// scrolls, which the keyboard can then reach.
TEST(DialogsScreenshot, QuestionDialog) {
    TestApplication();
    // "Website relaunch " has 17 characters, and 7 repeats make 119, so left(120) keeps all of
    // them, ending in a blank.
    const QString longProject = QString("Website relaunch ").repeated(7).left(120);
    // "Fix the login form " has 19 characters, and 4 repeats make 76; left(60) cuts that to 60,
    // ending in the middle of a word.
    const QString longTask = QString("Fix the login form ").repeated(4).left(60);
    // Each case pairs a screenshot name with the question text and whether the text box is
    // expected to need a vertical scroll bar.
    const struct {
        const char* name;
        QString text;
        bool scrolls;
    } cases[] = {
        {"question-dialog.png",
         "Do you really want to finish the to-do item \"Fix the login form\" with the flag "
         "\"Success\"?",
         false},
        {"question-dialog-repair.png",
         "Before the repair starts, please check your system time settings.\r\n\r\nIf all is "
         "correct, press \"Yes\" to delete the bad records (marked in red): those that start "
         "later than now, or last less than 0 or more than 48 hours.",
         false},
        {"question-dialog-long.png",
         "A to-do item is already started.\r\n\r\nDo you really want to finish it (\"" + longTask +
             "\") and start the selected to-do item \"" + longTask + "\" now?",
         false},
        {"question-dialog-unbroken.png",
         "The following programs' descriptions will be stored in \"" + QString(300, 'x') +
             ".abe\": Writer\nChess. Continue?",
         false},
        {"question-dialog-send.png",
         "The following programs' descriptions will be handed to your mail program to send to "
         "the TMPR developers, as an attachment kept in \"/home/user/.cache/Quenmark/Kairon/"
         "outbox/\" for a week: " +
             longProject + ". Continue?",
         false},
        {"question-dialog-huge.png", QStringList(200, longProject).join("\n"), true},
    };
    // Half the usable screen height, the cap on the text box's height checked below.
    const int halfScreen = QGuiApplication::primaryScreen()->availableGeometry().height() / 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog for each case, so no size left over from an earlier text affects the next
        // one.
        TuMsg dialog;
        dialog.setWindowTitle("Finish the to-do item");
        dialog.SetText(c.text);
        ShowAndWait(dialog);
        // Looked up by object name, because the test reads the inner text box's scroll bars.
        auto* text = dialog.findChild<QPlainTextEdit*>("lMsg");
        // The text box must itself be visible before its scroll bar ranges are read.
        ASSERT_TRUE(PollUntil([&] { return text->isVisible(); }));
        // A horizontal maximum of 0 means every line wraps inside the box, including the
        // 300-character word without blanks.
        EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0) << "a line runs out of the box";
        // Only the case with 200 repeated lines should exceed the height cap and scroll
        // vertically. Every other text must fit without a scroll bar.
        EXPECT_EQ(text->verticalScrollBar()->maximum() > 0, c.scrolls);
        EXPECT_GE(dialog.width(), 369);
        EXPECT_GE(dialog.height(), 139);
        // The text box may be as tall as half the screen, but at least 81 pixels are always
        // allowed, even on a screen whose half is smaller.
        EXPECT_LE(text->height(), std::max(halfScreen, 81));
        // Tab focus lets the user reach the scrolled text and move through it with the keyboard.
        EXPECT_TRUE(text->focusPolicy() & Qt::TabFocus) << "the keyboard cannot scroll";
        ExpectWholeAndApart(dialog);
        SaveShot(dialog, c.name);
    }
}

// An error box names a file or project however long its name; a name
// without a blank breaks inside the box instead of running past it.
TEST(DialogsScreenshot, ErrorBoxWithLongNames) {
    TestApplication();
    const struct {
        const char* shot;
        QString name;
    } cases[] = {
        {"error-box-long.png", QString("Website relaunch ").repeated(8).left(120)},
        {"error-box-unbroken.png", QString(300, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        // Set only after the box has been checked and shot, so a box that never appears fails the
        // test after Show returns.
        bool checked = false;
        // A zero timer fires once Show has entered its modal loop, so the lambda can inspect the
        // box while Show is still blocked.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            const bool shown = PollUntil([&] {
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box != nullptr && box->windowHandle() && box->windowHandle()->isExposed();
            });
            // If no exposed box turns up, the lambda closes whatever modal box exists so Show
            // returns instead of hanging. The flag then stays false.
            if (!shown) {
                if (box) box->close();
                return;
            }
            ExpectWholeAndApart(*box);
            SaveShot(*box, c.shot);
            checked = true;
            // Closing the box ends Show's modal loop and lets the loop move on to the next case.
            box->close();
        });
        // The long name is set inside a long path, so the box has to fit both the path and the
        // name.
        MessageBoxMessages().Show(MessageKind::Error, "Tempiro Desk Chronicle",
                                  "Cannot open file \"/home/user/.local/share/Quenmark/Kairon/"
                                  "Projects/" +
                                      c.name + ".tpr\". It is not a regular file.");
        EXPECT_TRUE(checked) << "no error box";
    }
}

// Each name prompt says what the name is for; the autogroup manager's
// must not ask for a project. Its title shows whole in the window manager's
// title bar: as wide as the title in bold beside the bar's icon and three
// buttons, squares of the bar's height.
TEST(DialogsScreenshot, NamePromptsSayWhatTheyName) {
    TestApplication();
    const struct {
        const char* name;
        // Each factory takes a parent widget and returns a prompt object. Calling that object runs
        // the input dialog and yields an optional name.
        TProjectNamePrompt (*make)(QWidget*);
        const char* title;
        const char* prompt;
    } cases[] = {
        {"project", ProjectNameInputBox, "Create a new project", "Enter a new project name:"},
        {"autogroup", AutogroupNameInputBox, "Create a new autogroup",
         "Enter a new autogroup name:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString title;
        QString prompt;
        // This runs inside the prompt's modal loop and records the title and label so they can be
        // compared after the prompt returns.
        QTimer::singleShot(0, [&] {
            QInputDialog* box = nullptr;
            const bool shown = PollUntil([&] {
                box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                return box != nullptr && box->windowHandle() && box->windowHandle()->isExposed();
            });
            ASSERT_TRUE(shown) << "no input box";
            title = box->windowTitle();
            prompt = box->labelText();
            ExpectWholeAndApart(*box);
            EXPECT_GE(box->width(), 200);
            // The window manager's frame extents, read in the order left, right, top, bottom, as
            // the adjustment below uses them.
            QList<int> frame;
            // Polled because the frame is known only after the window manager has decorated the
            // window.
            EXPECT_TRUE(PollUntil([&] { return !(frame = FrameExtents(*box)).isEmpty(); }))
                << "no title bar";
            // Zeros keep the indexing below in range when no frame was reported.
            if (frame.isEmpty()) frame = {0, 0, 0, 0};
            QFont bold = box->font();
            bold.setBold(true);
            // The top extent stands for the bar height, and four squares of it make room for the
            // icon and the three buttons. For example, with a 30-pixel bar and a 150-pixel bold
            // title, the outer width must be at least 270.
            EXPECT_GE(frame[0] + box->width() + frame[1],
                      QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 4 * frame[2])
                << "the title is cut";
            // The dialog's rectangle grown by the frame on every side gives the outer window in
            // screen coordinates.
            const QRect framed = box->geometry().adjusted(-frame[0], -frame[2], frame[1], frame[3]);
            ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
            // Grabbing from the screen's root window at that rectangle puts the title bar drawn by
            // the window manager into the shot.
            EXPECT_TRUE(box->screen()
                            ->grabWindow(0, framed.x(), framed.y(), framed.width(), framed.height())
                            .save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/name-prompt-%1.png")
                                      .arg(QString::fromUtf8(c.name))));
            // Rejecting the prompt makes it return no value, which is what the check after the
            // call expects.
            box->reject();
        });
        EXPECT_FALSE(c.make(nullptr)().has_value());
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(prompt, c.prompt);
    }
}

// The fixture's names, and the long ones a user may give: a 120-character
// project and a 60-character task.
const QString kLongProject = QString("Website relaunch for the customer ").repeated(4).left(120);
const QString kLongTask = QString("Fix the login form ").repeated(4).left(60);

TEST(DialogsScreenshot, TodoEditor) {
    TestApplication();
    for (const bool longNames : {false, true}) {
        SCOPED_TRACE(longNames ? "long names" : "fixture names");
        // A fake settings store is installed for this iteration only and removed when the scope
        // ends.
        FakeSettingsStore settings;
        ScopedSettingsStore installed{settings};
        TestTree tree;
        TPrjElement* project =
            tree.Add(kProjectElementID, tree.root, longNames ? kLongProject : "Website");
        TCommentElement* task = project->Tasks.Add();
        task->ActionItem = longNames ? kLongTask : "Fix the login form";
        task->Category = "Web";
        task->Description = "The form rejects passwords with a blank.";
        task->Start();
        // Loads the hints shipped in the source tree into the global hints list. It is cleared at
        // the end of the iteration so the next run starts empty.
        LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
        TfComment editor({[&] { return &tree.project; }, {}, {}});
        // Execute loads and shows modally; the shot is taken from inside the loop.
        QTimer::singleShot(0, &editor, [&] {
            ASSERT_TRUE(PollUntil(
                [&] { return editor.windowHandle() && editor.windowHandle()->isExposed(); }));
            ExpectWholeAndApart(editor);
            SaveShot(editor, longNames ? "todo-editor-long.png" : "todo-editor.png");
            // Cancel closes the editor and lets Execute return.
            editor.findChild<QAbstractButton*>("Cancel")->click();
        });
        editor.Execute(*task, *project);
        HintsList.clear();
    }
}

TEST(DialogsScreenshot, NewApplication) {
    TestApplication();
    for (const bool longNames : {false, true}) {
        SCOPED_TRACE(longNames ? "long names" : "fixture names");
        TestConfStore store;
        store.conf.ShowTeacher = true;
        TestTree tree;
        TPrjElement* project =
            tree.Add(kProjectElementID, tree.root, longNames ? kLongProject : "Website");
        tree.Add(kProjectElementID, tree.root, "Quarterly report");
        TPrjElement* entry = tree.Add(kTestSimpleAppID, project);
        // A 60-character executable name tests how the layout copes with a long file name.
        entry->ExeName = longNames ? QString(60, 'w') : QString("writer");
        tree.project.SetCurrentProject(project);
        LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
        TTeacherHost host;
        host.ListSource = {[&] { return &tree.project; }, [] { return true; }};
        TTeacher dialog(tree.project, store.conf, host);
        // The dialog is filled from the entry and shown without Execute, so the test takes the
        // shot without a modal loop.
        dialog.FillControls(*entry);
        ShowAndWait(dialog);
        ExpectWholeAndApart(dialog);
        SaveShot(dialog, longNames ? "new-application-long.png" : "new-application.png");
        HintsList.clear();
    }
}

// The window manager's stacking order, bottom first.
QList<WId> StackingOrder() {
    // Runs xprop on the root window to read the stacking list.
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"});
    // Gives up after 30 seconds. An empty result makes the caller's poll try again.
    if (!xprop.waitForFinished(30000)) return {};
    QList<WId> windows;
    const QByteArray out = xprop.readAllStandardOutput();
    // The window ids follow the '#' in xprop's output.
    const qsizetype list = out.indexOf('#');
    if (list < 0) return {};
    for (const QByteArray& id : out.mid(list + 1).split(','))
        windows << id.trimmed().toULongLong(nullptr, 16);
    return windows;
}

// The new-application window stays above every other; the box that refuses
// a name too long for the project file, raised from it, stands above it all
// the same, where its text can be read.
TEST(DialogsX11, TheTooLongNameBoxStandsAboveTheNewApplicationWindow) {
    TestApplication();
    TestConfStore store;
    store.conf.ShowTeacher = true;
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "Website");
    TPrjElement* entry = tree.Add(kTestSimpleAppID, project);
    entry->ExeName = QStringLiteral("writer");
    tree.project.SetCurrentProject(project);
    MessageBoxMessages boxes;
    ScopedUserMessages installed(boxes);
    TTeacherHost host;
    host.ListSource = {[&] { return &tree.project; }, [] { return true; }};
    TTeacher dialog(tree.project, store.conf, host);

    bool boxSeen = false;
    bool boxAbove = false;
    ModalDeadline deadline;  // a box left open fails the test, never hangs it
    // Runs inside Execute's modal loop. Both clicks below happen there, and the second one closes
    // the dialog.
    QTimer::singleShot(0, [&] {
        QPushButton& ok = *dialog.AssociateButton();
        const bool exposed =
            PollUntil([&] { return dialog.windowHandle() && dialog.windowHandle()->isExposed(); });
        EXPECT_TRUE(exposed);
        // Three bytes a character in the file.
        const QString name(kMaxStoredStringBytes / 3 + 1, QChar(0x20AC));
        EXPECT_FALSE(FitsStoredString(name));
        if (exposed) {
            // Queued before the click, so this runs inside the modal loop of the box that the
            // click opens.
            QTimer::singleShot(0, [&] {
                QMessageBox* box = nullptr;
                // Waits until a message box is the active modal widget and the window system
                // reports it exposed.
                boxSeen = PollUntil([&] {
                    box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    return box != nullptr && box->windowHandle() &&
                           box->windowHandle()->isExposed();
                });
                if (box == nullptr) return;
                // Later in the bottom-first list means higher in the stack. The poll allows for
                // the window manager restacking after the box appears.
                boxAbove = PollUntil([&] {
                    const QList<WId> order = StackingOrder();
                    const qsizetype boxAt = order.indexOf(box->winId());
                    const qsizetype dialogAt = order.indexOf(dialog.winId());
                    return boxAt >= 0 && dialogAt >= 0 && boxAt > dialogAt;
                });
                // Closing the box returns control to the click handler, which must leave the
                // dialog open.
                box->close();
            });
            dialog.AppName()->setText(name);
            LeftClick(ok, ok.rect().center());  // refused: the box comes and goes
            EXPECT_TRUE(dialog.isVisible());
        }
        // An accepted name ends Execute. This step also runs when the dialog was never exposed, so
        // the test still returns.
        dialog.AppName()->setText(QStringLiteral("Writer"));
        LeftClick(ok, ok.rect().center());
    });
    dialog.Execute(*entry);
    EXPECT_TRUE(boxSeen) << "no box for the long name";
    EXPECT_TRUE(boxAbove) << "the box stayed below the window it came from";
    // The accepted name becomes the entry's caption.
    EXPECT_EQ(entry->Caption, "Writer");
}

// Every command of the autogroup manager has its own button at the window's
// smallest size, with either name chosen; Delete answers a real click.
TEST(DialogsScreenshot, Autogroups) {
    TestApplication();
    // Application categories are backslash paths. An autogroup's categories below name such path
    // prefixes, separated by commas.
    const auto library = TElementLibrary::FromElements({
        MakeTestElement(kRootElementID, kKindRoot, "Root"),
        MakeTestElement(kFolderElementID, kKindFolder, "Folder"),
        MakeTestElement(kProjectElementID, kKindProject, "Project"),
        MakeTestElement(1501, kKindSimpleApp, "Office\\Text\\Writer"),
        MakeTestElement(1502, kKindSimpleApp, "Office\\Spreadsheets\\Calc"),
        MakeTestElement(1503, kKindSimpleApp, "Graphics\\Viewer"),
        MakeTestElement(1504, kKindSimpleApp, "Development\\Editors\\Code"),
        MakeTestElement(1505, kKindSimpleApp, "Games\\Chess"),
        MakeTestElement(kUnknownElementID, kKindSimpleApp, "Unknown application"),
    });
    for (const bool longNames : {false, true}) {
        SCOPED_TRACE(longNames ? "long names" : "fixture names");
        TestConfStore store;
        store.conf.UseAutogroups = true;
        TProject project(*library);
        project.AddElement(library->FindByID(kRootElementID), nullptr);
        TPrjElement* folder = project.GetAutoGroupsFolder();
        TPrjElement* chosen = nullptr;
        // Three autogroups, one of which has the 120-character name.
        for (const auto& [name, categories] :
             {std::pair{QString("Office work"), "Office\\Text,Office\\Spreadsheets"},
              std::pair{QString("Leisure"), "Games"}, std::pair{kLongProject, "Graphics"}}) {
            TPrjElement* group =
                project.AddElement(library->FindByID(kProjectElementID), folder, {name, {}, {}});
            group->IsAutogroup = true;
            group->Categories = categories;
            // The group that is filled into the dialog and later deleted: the long-named one in
            // the long-name run, "Office work" otherwise.
            if (name == (longNames ? kLongProject : QString("Office work"))) chosen = group;
        }
        LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
        TPrjGroupsHost host;
        host.ListSource = {[&] { return &project; }, [] { return true; }};
        QString asked;
        // Records the question and answers no, so nothing is deleted and the next iteration starts
        // from the same tree.
        host.DeleteQuestion = [&](const QString&, const QString& text) {
            asked = text;
            return false;
        };
        TfPrjGroups dialog(project, store.conf, host);
        dialog.FillControls(chosen);
        dialog.FillAvailable();
        // Both trees are expanded fully so the shot shows every item.
        dialog.Associated()->expandAll();
        dialog.Available()->expandAll();
        ShowAndWait(dialog);
        // The minimum size is the harshest layout. The poll waits for the window manager to apply
        // the resize.
        dialog.resize(dialog.minimumSize());
        ASSERT_TRUE(PollUntil([&] { return dialog.size() == dialog.minimumSize(); }));
        ExpectWholeAndApart(dialog);
        SaveShot(dialog, longNames ? "autogroups-long.png" : "autogroups.png");

        // The toolbar's button for the Delete action, which must stay visible at the minimum size.
        QWidget* deleteButton =
            dialog.findChild<QToolBar*>("ToolBar1")->widgetForAction(dialog.Delete());
        ASSERT_TRUE(deleteButton != nullptr && deleteButton->isVisible()) << "Delete is hidden";
        LeftClick(*deleteButton, deleteButton->rect().center());
        // A real click reaches the host's delete question, and the question must name the chosen
        // group.
        EXPECT_TRUE(asked.contains(chosen->Caption)) << asked.toStdString();
        HintsList.clear();
    }
}

}  // namespace
}  // namespace kairon
