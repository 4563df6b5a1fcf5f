/*
 * Tests the autogroups dialog TfPrjGroups against a project built from a small category library
 * and a scripted host whose callbacks count calls, record file-dialog titles and questions, and
 * return answers the test sets beforehand. Each test adds autogroups with comma-separated category
 * strings, opens the dialog through Open, acts through the Execute methods, drag-and-drop or real
 * clicks, and then checks tree paths, combo texts and the elements' Categories. The expectations
 * show that Categories holds only leaf categories, while both trees also show the inner nodes
 * above them.
 */
#include "ui/dialogs/PrjGroups.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/BinaryStream.h"
#include "base/FileErrors.h"
#include "base/testing/RecordingUserMessages.h"
#include "model/Autogroups.h"
#include "model/testing/ByteBuilder.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/PollUntil.h"
#include "ui/kit/TreeHelpers.h"
#include "ui/testing/PointerClicks.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

// Failures show texts, not bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kairon {
namespace {

// The categories "A\B", "A\C" and "Dev", in library order.
std::unique_ptr<TElementLibrary> CategoryLibrary() {
    return TElementLibrary::FromElements({
        MakeTestElement(kRootElementID, kKindRoot, "Root"),
        MakeTestElement(kFolderElementID, kKindFolder, "Folder"),
        MakeTestElement(kProjectElementID, kKindProject, "Project"),
        MakeTestElement(1501, kKindSimpleApp, "A\\B\\One"),
        MakeTestElement(1502, kKindSimpleApp, "A\\C\\Two"),
        MakeTestElement(1503, kKindSimpleApp, "Dev\\Three"),
        MakeTestElement(kUnknownElementID, kKindSimpleApp, "Unknown application"),
    });
}

// Every item of Tree as its path, in tree order.
QStringList Paths(const QTreeWidget& tree) {
    // Each top-level item is listed first, followed by the descendants that CollectChildNodes
    // appends; the expected lists rely on that order, e.g. {"A", "A\\B", "A\\C"}.
    QStringList paths;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        std::vector<QTreeWidgetItem*> nodes{tree.topLevelItem(i)};
        CollectChildNodes(nodes.front(), nodes);
        for (const QTreeWidgetItem* node : nodes) paths.append(GetNodePath(node));
    }
    return paths;
}

QStringList ComboTexts(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) texts.append(box.itemText(i));
    return texts;
}

void Select(QTreeWidget& tree, const QString& path) {
    QTreeWidgetItem* item = FindTreeNodeByPath(path, tree, {}, false);
    // An ASSERT in a void helper returns only from the helper, so a missing path is reported but
    // the test goes on.
    ASSERT_NE(item, nullptr) << path.toStdString();
    tree.setCurrentItem(item);
}

// The arguments of one AskQuestion call, kept in call order in asked.
struct Question {
    QString caption, text, key;
    bool yesDefault, stayOnTop;
};

class PrjGroupsTest : public ::testing::Test {
protected:
    PrjGroupsTest() { TestApplication(); }

    // Builds an autogroup directly in the project under the autogroups folder, without going
    // through the dialog; categories is stored verbatim, empty fields included.
    TPrjElement* Autogroup(const QString& caption, const QString& categories) {
        TPrjElement* node = project.AddElement(library->FindByID(kProjectElementID), folder);
        node->Caption = caption;
        node->IsAutogroup = true;
        node->Categories = categories;
        return node;
    }

    // Every callback writes into a fixture field, so a test scripts the host by setting newName,
    // chosenFile or answer before acting, and reads configMode, rebuilds, prompts,
    // fileDialogTitles and asked afterwards.
    TPrjGroupsHost Host() {
        TPrjGroupsHost host;
        host.ListSource = {[this] { return &project; }, [] { return true; }};
        // configMode counts up on entry and down on leave, so it is 1 inside the mode and 0 once
        // the mode is left as often as it was entered.
        host.ConfigMode = {[this] { ++configMode; }, [this] { --configMode; }};
        // An empty newName stands for a cancelled prompt and yields nullptr. The element is
        // created under root, yet the AddNew tests find it under the autogroups folder, so
        // placement is left to the dialog.
        host.CreateProjectByPrompt = [this]() -> TPrjElement* {
            ++prompts;
            if (newName.isEmpty()) return nullptr;
            TPrjElement* node =
                project.AddElement(library->FindByID(kProjectElementID), root, {newName, {}, {}});
            return node;
        };
        host.RebuildProjectButtons = [this] { ++rebuilds; };
        // No dialog is shown: only the title is recorded and chosenFile is returned, empty unless
        // the test set it.
        host.RunFileDialog = [this](QFileDialog& dialog) {
            fileDialogTitles.append(dialog.windowTitle());
            return chosenFile;
        };
        // The recorded question is answered with answer; with 7, as in the template-reading test,
        // no file dialog follows.
        host.AskQuestion = [this](const QString& caption, const QString& text, const QString& key,
                                  bool yesDefault, bool stayOnTop) {
            asked.push_back({caption, text, key, yesDefault, stayOnTop});
            return answer;
        };
        // Every delete is confirmed without asking.
        host.DeleteQuestion = [](const QString&, const QString&) { return true; };
        host.AutoGrpFolder = files.path();
        return host;
    }

    // The same fill order is used for every dialog opened here; no modal loop runs, so the tests
    // call the Execute methods directly.
    std::unique_ptr<TfPrjGroups> Open(TPrjElement* preselected = nullptr) {
        auto dialog = std::make_unique<TfPrjGroups>(project, store.conf, Host());
        dialog->FillControls(preselected);
        dialog->FillAvailable();
        return dialog;
    }

    TestConfStore store;
    QTemporaryDir files;
    // The declaration order is load-bearing: the library must exist before the project, and root
    // before GetAutoGroupsFolder is asked for the folder.
    std::unique_ptr<TElementLibrary> library = CategoryLibrary();
    TProject project{*library};
    TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
    TPrjElement* folder = project.GetAutoGroupsFolder();
    int configMode = 0;
    int rebuilds = 0;
    int prompts = 0;
    QString newName;
    QString chosenFile;
    QStringList fileDialogTitles;
    std::vector<Question> asked;
    int answer = 6;
};

// Selecting the inner node "A" moves the whole branch, but only the leaves "A\\B" and "A\\C" are
// stored; on removal the branch is appended after "Dev" in Available.
TEST_F(PrjGroupsTest, AnInnerNodeMovesWithItsBranchAndOnlyLeavesAreStored) {
    TPrjElement* games = Autogroup("Games", "");
    auto dialog = Open();
    Select(*dialog->Available(), "A");
    dialog->AddExecute();
    EXPECT_EQ(Paths(*dialog->Associated()), QStringList({"A", "A\\B", "A\\C"}));
    EXPECT_EQ(games->Categories, "A\\B,A\\C");
    EXPECT_EQ(Paths(*dialog->Available()), QStringList({"Dev"}));

    Select(*dialog->Associated(), "A");
    dialog->RemoveExecute();
    EXPECT_TRUE(Paths(*dialog->Associated()).isEmpty());
    EXPECT_EQ(games->Categories, "");
    EXPECT_EQ(Paths(*dialog->Available()), QStringList({"Dev", "A", "A\\B", "A\\C"}));
}

// A drop of the partner tree's drag, as the toolkit delivers it.
bool Drop(QTreeWidget& from, QTreeWidget& onto, const QString& path) {
    QTreeWidgetItem* item = FindTreeNodeByPath(path, from, {}, false);
    // No QDrag takes ownership of the data here, so the unique_ptr frees it after both events.
    std::unique_ptr<QMimeData> data(from.model()->mimeData({from.indexFromItem(item)}));
    const QPointF at(5, 5);
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(onto.viewport(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(onto.viewport(), &drop);
    return drop.isAccepted();
}

TEST_F(PrjGroupsTest, DropsComeOnlyFromThePartnerWhileAnAutogroupIsSelected) {
    TPrjElement* games = Autogroup("Games", "");
    auto dialog = Open();
    Select(*dialog->Available(), "A");
    ASSERT_TRUE(Drop(*dialog->Available(), *dialog->Associated(), "A"));
    EXPECT_EQ(games->Categories, "A\\B,A\\C");
    EXPECT_EQ(Paths(*dialog->Available()), QStringList({"Dev"}));

    // A tree of another widget carries the same kind of data.
    QTreeWidget stranger;
    // The stranger tree holds the same "Dev" path; its drop must be refused because its source is
    // not the dialog's partner tree.
    EnsureTreePath("Dev", stranger, {});
    Select(*dialog->Available(), "Dev");
    EXPECT_FALSE(Drop(stranger, *dialog->Associated(), "Dev"));
    EXPECT_EQ(games->Categories, "A\\B,A\\C");

    Select(*dialog->Associated(), "A");
    ASSERT_TRUE(Drop(*dialog->Associated(), *dialog->Available(), "A"));
    EXPECT_EQ(games->Categories, "");

    // With no autogroup current, a drop from the partner is refused too and Associated stays
    // empty.
    dialog->Autogroups()->setCurrentIndex(-1);
    Select(*dialog->Available(), "Dev");
    EXPECT_FALSE(Drop(*dialog->Available(), *dialog->Associated(), "Dev"));
    EXPECT_TRUE(Paths(*dialog->Associated()).isEmpty());
}

TEST_F(PrjGroupsTest, EmptyFieldsLoseNoCategory) {
    // "A,,B" contains an empty field; the dialog shows two categories, and rewriting Categories
    // after an Add drops the empty field while keeping the others in order.
    TPrjElement* mixed = Autogroup("Mixed", "A,,B");
    auto dialog = Open();
    EXPECT_EQ(Paths(*dialog->Associated()), QStringList({"A", "B"}));
    Select(*dialog->Available(), "Dev");
    dialog->AddExecute();
    EXPECT_EQ(mixed->Categories, "A,B,Dev");
    Select(*dialog->Associated(), "Dev");
    dialog->RemoveExecute();
    EXPECT_EQ(mixed->Categories, "A,B");

    // The raw string is restored and ShowAssociated reloads it, so the template is saved from a
    // string that still holds the empty field.
    mixed->Categories = "A,,B";
    dialog->ShowAssociated();
    chosenFile = files.filePath("kept.tap");
    dialog->SaveAsTemplateExecute();
    project.RemoveAllAutogroups();
    project.ReadAutogroupTemplate(chosenFile);
    ASSERT_EQ(project.GetAutogroups().size(), 1u);
    // The template read back holds only "A,B": the empty field is dropped on the way through the
    // template.
    EXPECT_EQ(project.GetAutogroups()[0].Node->Categories, "A,B");
}

TEST_F(PrjGroupsTest, DeleteBringsTheCategoriesBack) {
    Autogroup("Games", "Dev");
    Autogroup("Office", "A\\B");
    auto dialog = Open();
    // "Dev" and "A\\B" are each held by one autogroup, so neither shows in Available.
    EXPECT_EQ(Paths(*dialog->Available()), QStringList({"A", "A\\C"}));
    // Without a preselection the first autogroup, Games, is current, so Games is deleted and "Dev"
    // returns at the end of Available.
    dialog->DeleteExecute();
    EXPECT_EQ(ComboTexts(*dialog->Autogroups()), QStringList({"Office"}));
    EXPECT_EQ(Paths(*dialog->Available()), QStringList({"A", "A\\C", "Dev"}));
    EXPECT_EQ(Paths(*dialog->Associated()), QStringList({"A", "A\\B"}));
}

TEST_F(PrjGroupsTest, ABusyApplicationStopsADeleteAndTheDialogShowsWhatIsLeft) {
    struct Case {
        const char* name;
        std::function<void(TfPrjGroups&)> run;
        QStringList left;
    };
    // Open(busy) makes Busy current, so Delete reaches Busy and throws, leaving both autogroups,
    // while RemoveAll has already removed Free when Busy throws.
    const Case cases[] = {
        {"Delete", [](TfPrjGroups& d) { d.DeleteExecute(); }, {"Free", "Busy"}},
        {"RemoveAll", [](TfPrjGroups& d) { d.RemoveAllExecute(); }, {"Busy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh set of autogroups and a new dialog.
        project.RemoveAllAutogroups();
        Autogroup("Free", "A\\B");
        TPrjElement* busy = Autogroup("Busy", "Dev");
        TPrjElement* app = project.AddElement(library->FindByID(1503), busy);
        // A second, unlocked copy of the same application is added beside the locked one.
        project.AddElement(library->FindByID(1503), busy);
        app->Lock();
        auto dialog = Open(busy);
        EXPECT_THROW(c.run(*dialog), EPrjElementError);
        EXPECT_EQ(ComboTexts(*dialog->Autogroups()), c.left);
        // Every entry left in the combo must still name a live element by its GUID.
        for (int i = 0; i < dialog->Autogroups()->count(); ++i)
            EXPECT_NE(
                project.FindByGUID(dialog->Autogroups()->itemData(i, kElementGuidRole).toUuid()),
                nullptr);
        // Unlocked so that RemoveAllAutogroups at the start of the next case can remove Busy.
        app->Unlock();
    }
}

TEST_F(PrjGroupsTest, RemoveAllEmptiesTheListAndFreesEveryCategory) {
    {
        auto dialog = Open();
        EXPECT_FALSE(dialog->RemoveAll()->isEnabled());
    }
    Autogroup("Games", "Dev");
    Autogroup("Office", "A\\B,A\\C");
    auto dialog = Open();
    EXPECT_TRUE(dialog->RemoveAll()->isEnabled());
    dialog->RemoveAllExecute();
    EXPECT_EQ(dialog->Autogroups()->count(), 0);
    EXPECT_FALSE(dialog->RemoveAll()->isEnabled());
    EXPECT_FALSE(dialog->Delete()->isEnabled());
    QStringList available = Paths(*dialog->Available());
    // Sorted, because the test fixes which categories return, not their order.
    available.sort();
    EXPECT_EQ(available, QStringList({"A", "A\\B", "A\\C", "Dev"}));
    EXPECT_TRUE(project.GetAutogroups().empty());
}

TEST_F(PrjGroupsTest, ReadingATemplateAsksFirstWhenAutogroupsWouldBeLost) {
    {
        auto dialog = Open();
        // With no autogroups nothing can be lost, so the file dialog opens without a question.
        dialog->ReadFromTemplateExecute();
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(fileDialogTitles, QStringList({"Read Autogroups from Template"}));
    }
    Autogroup("Games", "Dev");
    fileDialogTitles.clear();
    answer = 7;
    auto dialog = Open();
    // With answer 7 the read stops after the question: no file dialog opens and Games stays.
    dialog->ReadFromTemplateExecute();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Warning!");
    EXPECT_EQ(asked[0].text,
              "If you press \"Yes\" then you will lose ALL tracked information in ALL "
              "autogroups.\r\n\r\nDo you really want to continue?");
    EXPECT_EQ(asked[0].key, "PrjGrpReadTmpl");
    EXPECT_TRUE(asked[0].yesDefault);
    EXPECT_FALSE(asked[0].stayOnTop);
    EXPECT_TRUE(fileDialogTitles.isEmpty());
    EXPECT_EQ(ComboTexts(*dialog->Autogroups()), QStringList({"Games"}));
}

TEST_F(PrjGroupsTest, ATemplateRoundTripsAndABrokenOneChangesNothing) {
    Autogroup("Games", "Dev");
    Autogroup("Office", "A\\B,A\\C");
    auto dialog = Open();
    chosenFile = files.filePath("all.tap");
    dialog->SaveAsTemplateExecute();
    EXPECT_EQ(fileDialogTitles, QStringList({"Save Autogroups as Template"}));
    dialog->RemoveAllExecute();
    // No autogroups are left after RemoveAll, so no question is asked and the file read is
    // chosenFile, all.tap.
    dialog->ReadFromTemplateExecute();
    EXPECT_EQ(ComboTexts(*dialog->Autogroups()), QStringList({"Games", "Office"}));
    // Read-back autogroups go into the autogroups folder.
    for (const TAutogroupItem& item : project.GetAutogroups()) EXPECT_EQ(item.Node->Parent, folder);
    EXPECT_EQ(project.GetAutogroups()[1].Node->Categories, "A\\B,A\\C");

    // Cut inside the second pair: the file is refused whole.
    QFile whole(chosenFile);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    chosenFile = files.filePath("cut.tap");
    QFile cut(chosenFile);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Dropping the last three bytes cuts into the final pair of strings.
    cut.write(bytes.left(bytes.size() - 3));
    cut.close();
    // answer is still 6 here, so the question asked goes on to the file, whose read throws
    // EFDamagedError before anything is replaced.
    EXPECT_THROW(dialog->ReadFromTemplateExecute(), EFDamagedError);
    EXPECT_EQ(ComboTexts(*dialog->Autogroups()), QStringList({"Games", "Office"}));
    EXPECT_EQ(project.GetAutogroups()[0].Node->Categories, "Dev");
}

TEST_F(PrjGroupsTest, ANonAutogroupPreselectsNothing) {
    Autogroup("Games", "Dev");
    TPrjElement* plain = project.AddElement(library->FindByID(kProjectElementID), root);
    // A preselected element that is not an autogroup selects no entry, so Add, Remove and Delete
    // are disabled; RemoveAll stays enabled because an autogroup exists.
    auto dialog = Open(plain);
    EXPECT_EQ(dialog->Autogroups()->currentIndex(), -1);
    EXPECT_TRUE(Paths(*dialog->Associated()).isEmpty());
    EXPECT_FALSE(dialog->Add()->isEnabled());
    EXPECT_FALSE(dialog->Remove()->isEnabled());
    EXPECT_FALSE(dialog->Delete()->isEnabled());
    EXPECT_TRUE(dialog->RemoveAll()->isEnabled());
}

TEST_F(PrjGroupsTest, AddNewMakesASelectedEmptyAutogroupBesideTheOthers) {
    TPrjElement* office = Autogroup("Office", "A\\B");
    auto dialog = Open(office);
    const QStringList available = Paths(*dialog->Available());
    newName.clear();
    // An empty name makes the prompt return nullptr, so the count stays at 1 and nothing is
    // rebuilt.
    dialog->AddNewExecute();
    EXPECT_EQ(dialog->Autogroups()->count(), 1);

    newName = "Games";
    dialog->AddNewExecute();
    TPrjElement* games = dialog->SelectedAutogroup();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->Caption, "Games");
    EXPECT_TRUE(games->IsAutogroup);
    EXPECT_EQ(games->Parent, folder);
    EXPECT_TRUE(Paths(*dialog->Associated()).isEmpty());
    // The new autogroup has no categories, so Available is the same as before it was added.
    EXPECT_EQ(Paths(*dialog->Available()), available);
    EXPECT_EQ(office->Categories, "A\\B");
    // Only the successful add rebuilds the project buttons.
    EXPECT_EQ(rebuilds, 1);
}

// "Add new..." adds autogroups up to the most a template holds; past it the
// user is told why at the click, and asked for no name.
TEST_F(PrjGroupsTest, AddNewPastTheMostATemplateHoldsIsRefusedWithAMessage) {
    ByteBuilder oneLess;
    // Each template pair is a name followed by its categories, here "G0" "Dev", "G1" "Dev" and so
    // on, one pair fewer than kMaxAutogroups.
    for (int i = 0; i < kMaxAutogroups - 1; ++i)
        oneLess.Str(QString("G%1").arg(i).toUtf8()).Str("Dev");
    QFile file(files.filePath("many.tap"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(oneLess.bytes);
    file.close();
    // The read returns the number of autogroups it added.
    ASSERT_EQ(project.ReadAutogroupTemplate(file.fileName()), kMaxAutogroups - 1);
    RecordingUserMessages messages;
    auto dialog = Open();
    dialog->show();
    // The button is clicked through the toolbar so that the refusal message is raised on the click
    // path; the ASSERT inside returns only from the lambda.
    const auto clickAddNew = [&dialog] {
        QWidget* button =
            dialog->findChild<QToolBar*>("ToolBar1")->widgetForAction(dialog->AddNew());
        ASSERT_NE(button, nullptr);
        LeftClick(*button, button->rect().center());
    };

    newName = "Last";
    clickAddNew();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(dialog->Autogroups()->count(), kMaxAutogroups);
    EXPECT_EQ(dialog->Autogroups()->currentText(), "Last");
    EXPECT_TRUE(messages.messages.isEmpty());

    newName = "One more";
    clickAddNew();
    // prompts stays at 1: the refusal comes before any name is asked for.
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(project.GetAutogroups().size(), size_t{kMaxAutogroups});
    EXPECT_EQ(dialog->Autogroups()->count(), kMaxAutogroups);
    EXPECT_EQ(messages.Texts(),
              QStringList({"No autogroup was added: the project holds 20000 autogroups, the most "
                           "a template can hold. Delete an autogroup before you add a new one."}));
}

// A project the user named "Auto Groups" is theirs: a new autogroup goes to
// the autogroups' folder, and deleting the project leaves it there.
TEST_F(PrjGroupsTest, AddNewFilesIntoTheAutogroupsFolderNotAProjectOfThatName) {
    // The autogroups folder is deleted so that a user project of the same caption is the only
    // "Auto Groups" under root.
    project.DeleteElement(folder);
    TPrjElement* users = project.AddElement(library->FindByID(kProjectElementID), root,
                                            {QStringLiteral("Auto Groups"), {}, {}});
    project.AddElement(library->FindByID(1501), users);
    auto dialog = Open();
    newName = "Games";
    dialog->AddNewExecute();
    TPrjElement* games = dialog->SelectedAutogroup();
    ASSERT_NE(games, nullptr);
    // The new autogroup must not be filed into the user's project, but into a folder created under
    // root.
    ASSERT_NE(games->Parent, users);
    EXPECT_TRUE(games->Parent->IsFolder());
    EXPECT_EQ(games->Parent->Parent, root);

    const QUuid kept = games->GUID;
    project.DeleteElement(users);
    // Deleting the user's project leaves the autogroup alive.
    EXPECT_EQ(project.FindByGUID(kept), games);
}

TEST_F(PrjGroupsTest, EveryCloseTakesUseAutogroupsFromTheBox) {
    const std::pair<const char*, std::function<void(TfPrjGroups&)>> ways[] = {
        {"Ok", [](TfPrjGroups& d) { d.findChild<QAbstractButton*>("Button4")->click(); }},
        {"Esc",
         [](TfPrjGroups& d) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &press);
         }},
        {"close box", [](TfPrjGroups& d) { d.close(); }},
    };
    for (const auto& way : ways) {
        const char* name = way.first;
        const auto& close = way.second;
        SCOPED_TRACE(name);
        // Reset in each iteration, because the previous way ended with the box ticked.
        store.conf.UseAutogroups = false;
        TfPrjGroups dialog(project, store.conf, Host());
        int modeWhileOpen = -1;
        const QDeadlineTimer deadline(kPollDeadline);
        QTimer user;
        user.start(5);
        // Runs inside ShowFor's modal loop, polling every 5 ms until the dialog is visible; it
        // stops itself first so it acts only once.
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (!dialog.isVisible()) return;
            user.stop();
            modeWhileOpen = configMode;
            dialog.UseAutogroups()->setChecked(true);
            close(dialog);
        });
        QTimer guard;
        guard.start(100);
        // Ends a dialog left open past kPollDeadline, so a failing way cannot block the test run.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (deadline.hasExpired() && dialog.isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog.done(TfPrjGroups::kOk);
            }
        });
        dialog.ShowFor(nullptr);
        // The configuration mode is held only while the dialog is open and is left on every way of
        // closing.
        EXPECT_EQ(modeWhileOpen, 1);
        EXPECT_EQ(configMode, 0);
        EXPECT_TRUE(store.conf.UseAutogroups);
        EXPECT_FALSE(dialog.isVisible());
    }
}

}  // namespace
}  // namespace kairon
