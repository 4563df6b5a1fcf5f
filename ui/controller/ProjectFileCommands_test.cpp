/*
 * Tests the project-file commands that ProvideProjectFileCommands attaches to TDataMod's open,
 * save, save-as, new and clear actions, running them against a real TProjectLoader over a
 * temporary projects folder. The fixture replaces every dialog with a lambda. Each lambda records
 * the question, caption or start folder in asked and returns a scripted answer, typed name or
 * chosen path, so a test can check both what the user was asked and what changed on disk.
 * ElementsChangedCounter counts the WM_ELEMENTSCHANGED private messages that reach a form, which
 * shows whether a command told the interface that the project changed. The constructor creates the
 * folder and turns off purge and backups before the loader opens project a.
 */
#include "ui/controller/ProjectFileCommands.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <optional>

#include "base/Clock.h"
#include "base/testing/RecordingUserMessages.h"
#include "model/Log.h"
#include "model/Project.h"
#include "model/testing/LogFixtures.h"
#include "model/testing/TreeTestLibrary.h"
#include "tracking/ProjectLoader.h"
#include "ui/controller/DataMod.h"
#include "ui/kit/Forms.h"
#include "ui/kit/PrivateMessages.h"
#include "ui/testing/FakeTrayView.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

class ElementsChangedCounter : public KForm {
public:
    // Counts only WM_ELEMENTSCHANGED and still passes every event to KForm, so the form's normal
    // handling is unchanged.
    bool event(QEvent* e) override {
        if (PrivateMessageOf(e) == WM_ELEMENTSCHANGED) ++count;
        return KForm::event(e);
    }
    // Processes pending events first. Posted messages reach the form only through the event loop,
    // so a count read before that would miss them.
    int Delivered() {
        QCoreApplication::processEvents();
        return count;
    }
    // Public so that a test looping over cases can reset it to 0 before each case.
    int count = 0;
};

class ProjectFileCommandsTest : public ::testing::Test {
protected:
    ProjectFileCommandsTest() {
        QDir().mkpath(Projects());
        store.conf.LastTruncDate = static_cast<int32_t>(std::floor(Now()));  // no purge
        store.conf.AutoBackup = false;
        TProjectLoaderParts parts;
        // The loader's own questions go through the same YesNo, so they land in asked after the
        // command's questions; the New-over-existing test relies on this order.
        parts.Ask = [this](const QString&, const QString& text) { return YesNo(text); };
        loader = std::make_unique<TProjectLoader>(MakeTreeTestLibrary(), store.conf, Projects(),
                                                  std::move(parts));
        // Every test starts with project a loaded.
        loader->Open(A(), true);
        ProvideProjectFileCommands(dataMod, Host());
    }

    // The lambdas read the fixture's fields when they are called, not when they are built, so a
    // test sets answer, typed or chosen just before it triggers an action.
    TProjectFileHost Host() {
        TProjectFileHost host;
        host.Loader = [this] { return loader.get(); };
        host.Dialogs.YesNo = [this](const QString& text) { return YesNo(text); };
        // Also records the tray state while the name dialog is up. The New tests expect
        // tsMenuSelected there.
        host.Dialogs.Input = [this](const QString& caption, const QString&) {
            asked.push_back(caption);
            trayStateInDialog = dataMod.TrayState();
            return typed;
        };
        // The open and save dialogs record the folder they start in and return chosen; the tests
        // use an empty chosen as a cancel.
        host.Dialogs.OpenProject = [this](const QString& folder) {
            asked.push_back("open in " + folder);
            return chosen;
        };
        host.Dialogs.SaveProject = [this](const QString& folder) {
            asked.push_back("save in " + folder);
            return chosen;
        };
        host.ConfigMode = {[this] { dataMod.EnterConfigMode(); },
                           [this] { dataMod.LeaveConfigMode(); }};
        host.ProjectsFolder = Projects();
        // Returns true only for the widget mainWindow points at. While mainWindow is null, only a
        // null modal passes.
        host.MayReplaceUnder = [this](const QWidget* modal) { return modal == mainWindow; };
        return host;
    }

    bool YesNo(const QString& text) {
        asked.push_back(text);
        return answer;
    }

    // Ends in a slash, so names are appended directly. A() has no extension, which is the form
    // FileName() reports.
    QString Projects() const { return store.folder.path() + "/Projects/"; }
    QString A() const { return Projects() + "a"; }
    // Includes hidden files and sorts by name, so a stray or leftover file shows up in
    // comparisons.
    QStringList ProjectFiles() const {
        return QDir(Projects()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QMap<QString, QByteArray> FileContents() const {
        QMap<QString, QByteArray> contents;
        for (const QString& file : ProjectFiles())
            contents[file] = ReadFileBytes(Projects() + file);
        return contents;
    }
    int Records(const QString& log) const {
        // Assumes 32-byte records after the header. For example, a header plus 32 bytes gives 1
        // record.
        return static_cast<int>((QFileInfo(log).size() - kLogHeaderSize) / 32);
    }

    QApplication& app = TestApplication();
    TestConfStore store;
    FakeTrayView tray;
    TDataMod dataMod{store.conf, tray};
    RecordingUserMessages messages;
    ElementsChangedCounter form;
    std::unique_ptr<TProjectLoader> loader;
    QStringList asked;
    bool answer = true;
    std::optional<QString> typed;
    QString chosen;
    // Starts at tsNone, so a test can tell whether the name dialog ever ran.
    TTrackingState trayStateInDialog = tsNone;
    const QWidget* mainWindow = nullptr;
};

// With chosen empty, the only entry in asked is the open dialog's folder, the project pointer is
// unchanged and no message is posted.
TEST_F(ProjectFileCommandsTest, ACancelledOpenChangesAndPostsNothing) {
    TProject* before = loader->Project();
    dataMod.ActionOpenPrjFile->trigger();
    EXPECT_EQ(asked, QStringList{"open in " + Projects()});
    EXPECT_EQ(loader->Project(), before);
    EXPECT_EQ(form.Delivered(), 0);
}

TEST_F(ProjectFileCommandsTest, OpenLoadsTheChosenProject) {
    // Saves a copy as b and reopens a, so b.tpr exists while a is the loaded project.
    loader->SaveAs(Projects() + "b");
    loader->Open(A(), false);
    chosen = Projects() + "b.tpr";
    dataMod.ActionOpenPrjFile->trigger();
    EXPECT_EQ(loader->FileName(), Projects() + "b");
    EXPECT_EQ(form.Delivered(), 1);
}

TEST_F(ProjectFileCommandsTest, AFailedOpenKeepsThePreviousProjectTracked) {
    // A project whose log can't be opened fails after the loader closed a.
    loader->SaveAs(Projects() + "broken");
    loader->Open(A(), false);
    // A directory named broken.log cannot be opened as a log file.
    ASSERT_TRUE(QDir().mkpath(Projects() + "broken.log"));
    chosen = Projects() + "broken.tpr";

    dataMod.ActionOpenPrjFile->trigger();

    // a is loaded again and its log is tracked; the failure gives one error message and one posted
    // change.
    EXPECT_EQ(loader->FileName(), A());
    ASSERT_NE(loader->Log(), nullptr);
    EXPECT_EQ(loader->Log()->FileName(), A() + ".log");
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(form.Delivered(), 1);
}

// Every case, even a cancel, must leave the folder byte for byte as it was and deliver exactly one
// change message.
TEST_F(ProjectFileCommandsTest, SaveAsAlwaysPostsAndAsksBeforeReplacing) {
    WriteFileBytes(Projects() + "b.tpr", "keep me");
    WriteFileBytes(Projects() + "b.log", "keep my log");
    WriteFileBytes(Projects() + "c.log", "keep this log");
    const QString replaceB =
        "\"b.tpr\" already exists.\nDo you want to replace it and its log \"b.log\"?";
    struct Case {
        const char* name;
        QString chosen;
        QStringList questions;
    };
    // The file written is the chosen name with ".tpr" for its extension.
    const Case cases[] = {
        {"a cancel", "", {}},
        {"No to replacing", Projects() + "b.tpr", {replaceB}},
        {"an extension in capitals", Projects() + "b.TPR", {replaceB}},
        {"another extension", Projects() + "b.txt", {replaceB}},
        {"a log without its project file",
         Projects() + "c.tpr",
         {"\"c.log\" already exists.\nDo you want to replace it?"}},
    };
    const QMap<QString, QByteArray> before = FileContents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        form.count = 0;
        chosen = c.chosen;
        // Refuses every replace question, so no case may write anything.
        answer = false;
        dataMod.ActionSavePrjFileAs->trigger();
        // mid(1) drops the save dialog's folder entry and leaves only the replace questions.
        EXPECT_EQ(asked.mid(1), c.questions);
        EXPECT_EQ(loader->FileName(), A());
        EXPECT_EQ(FileContents(), before);
        EXPECT_EQ(form.Delivered(), 1);
    }
}

TEST_F(ProjectFileCommandsTest, SaveAsTakesTheLogAlong) {
    // A one-minute record for the root is appended so the test can see that the log moves with the
    // project.
    TLogRec rec(loader->Project());
    rec.StartTime = Now() - 1;
    rec.GUID = loader->Project()->GetRoot()->GUID;
    rec.Duration = 60;
    loader->Log()->Append(rec);
    chosen = Projects() + "b.tpr";
    dataMod.ActionSavePrjFileAs->trigger();
    EXPECT_EQ(loader->FileName(), Projects() + "b");
    EXPECT_EQ(Records(Projects() + "b.log"), 1);
    EXPECT_EQ(loader->Log()->FileName(), Projects() + "b.log");
}

TEST_F(ProjectFileCommandsTest, ClearAsksAndEmptiesOnlyOnYes) {
    const int fresh = loader->Project()->Count();
    // Adds one element, so Count goes from fresh to fresh + 1 and clearing must bring it back to
    // fresh.
    TPrjElement* work = loader->Project()->AddElement(loader->Library().FindByID(kProjectElementID),
                                                      loader->Project()->GetRoot());
    TLogRec rec(loader->Project());
    rec.StartTime = Now() - 1;
    rec.GUID = work->GUID;
    rec.Duration = 60;
    loader->Log()->Append(rec);

    // On No, neither the element nor the log record is removed, and nothing is posted.
    answer = false;
    dataMod.ActionClearPrjFile->trigger();
    EXPECT_EQ(asked, QStringList{"Do you want to clear the current project file?"});
    EXPECT_EQ(loader->Project()->Count(), fresh + 1);
    EXPECT_EQ(Records(A() + ".log"), 1);
    EXPECT_EQ(form.Delivered(), 0);

    answer = true;
    dataMod.ActionClearPrjFile->trigger();
    EXPECT_EQ(loader->Project()->Count(), fresh);
    // A cleared log keeps only its header.
    EXPECT_EQ(QFileInfo(A() + ".log").size(), kLogHeaderSize);
    EXPECT_EQ(form.Delivered(), 1);
}

TEST_F(ProjectFileCommandsTest, SaveTellsThatTheProjectWasStored) {
    // Removes a.tpr first, so ProjectExists proves that the save wrote it.
    QFile::remove(A() + ".tpr");
    dataMod.ActionSavePrjFile->trigger();
    EXPECT_TRUE(TProjectLoader::ProjectExists(A()));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, "Project was stored");
}

TEST_F(ProjectFileCommandsTest, NewNamesStayPlainFilesOfTheProjectsFolder) {
    struct Case {
        const char* typed;
        QString loaded;  // empty: the loaded project stays a
        bool warned;
    };
    // Blank names are ignored silently. Names with separators, "..", control characters or nothing
    // but the extension are warned about. A ".TPR" extension is stripped, so "beta.TPR" loads
    // beta.
    const Case cases[] = {
        {"", {}, false},           {"   ", {}, false},
        {"a/b", {}, true},         {"..", {}, true},
        {"x\\y", {}, true},        {"tab\tname", {}, true},
        {"../x", {}, true},        {".tpr", {}, true},
        {"alpha", "alpha", false}, {"beta.TPR", "beta", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Reopens a in each case, so a project made by an earlier case does not carry over.
        loader->Open(A(), false);
        messages.messages.clear();
        typed = QString::fromUtf8(c.typed);
        const QStringList before = ProjectFiles();

        dataMod.ActionNewPrjFile->trigger();

        EXPECT_EQ(trayStateInDialog, tsMenuSelected);
        // Configuration mode is left again after the command, whatever the outcome.
        EXPECT_EQ(dataMod.ConfigMode(), 0);
        EXPECT_EQ(loader->FileName(), c.loaded.isEmpty() ? A() : Projects() + c.loaded);
        if (c.warned) {
            ASSERT_EQ(messages.messages.size(), 1);
            EXPECT_EQ(messages.messages[0].text,
                      QStringLiteral("Invalid project file name: \"%1\"").arg(*typed));
        } else {
            EXPECT_TRUE(messages.messages.isEmpty());
        }
        if (c.loaded.isEmpty()) {
            EXPECT_EQ(ProjectFiles(), before);
        }
        // Nothing may be written in the store folder itself, which checks that names like "../x"
        // do not escape the projects folder.
        EXPECT_EQ(QDir(store.folder.path()).entryList(QDir::Files), QStringList{});
    }
}

TEST_F(ProjectFileCommandsTest, NewOverAnExistingFileAsksTheLoadersQuestion) {
    loader->SaveAs(Projects() + "b");
    loader->Open(A(), false);
    const QByteArray kept = ReadFileBytes(Projects() + "b.tpr");
    typed = "b";
    answer = false;
    dataMod.ActionNewPrjFile->trigger();
    // asked[0] is the name dialog's caption and asked[1] is the loader's own existing-file
    // question. On No, b.tpr stays byte for byte.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].startsWith("Project file \"" + Projects() + "b\" already exists."));
    EXPECT_EQ(loader->FileName(), A());
    EXPECT_EQ(ReadFileBytes(Projects() + "b.tpr"), kept);
}

// A log with records is never emptied for a new project without the
// user's word, and on Yes its records are kept aside; a new project whose
// first save fails leaves the records where they were.
TEST_F(ProjectFileCommandsTest, NewOverALogWithRecordsNamesItAndKeepsItAside) {
    // A log header followed by two records, written under the target name before each case.
    const QByteArray records =
        TestBytes().Header().Record(Now() - 2, 2, 60).Record(Now() - 1, 2, 60).data();
    struct Case {
        const char* name;
        const char* typed;
        bool projectFile;
        bool answer;
        bool saveFails;
    };
    const Case cases[] = {
        {"a log without its project file, No", "default", false, false, false},
        {"a log without its project file, Yes", "default", false, true, false},
        {"an existing project, No", "default", true, false, false},
        {"an existing project, Yes", "default", true, true, false},
        {"the open project, its first save failing, Yes", "a", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = Projects() + c.typed;
        // Removes files left by earlier cases, so each case starts from its own setup.
        for (const QString& file : ProjectFiles())
            if (file.startsWith("default")) QFile::remove(Projects() + file);
        // Cases with a project file first save the target as a project, then reopen a.
        if (c.projectFile) loader->SaveAs(target);
        loader->Open(A(), false);
        WriteFileBytes(target + ".log", records);
        // The backups come first: a folder that can't be made fails the save.
        store.conf.AutoBackup = c.saveFails;
        // "a.tpr/backups" lies under a file, so the backup folder cannot be created.
        store.conf.AutoBkpFolder = Projects() + (c.saveFails ? "a.tpr/backups" : "");
        const QMap<QString, QByteArray> before = FileContents();
        asked.clear();
        messages.messages.clear();
        typed = c.typed;
        answer = c.answer;

        dataMod.ActionNewPrjFile->trigger();

        // asked holds the name caption and one question, which must name both the log and the
        // .log.damaged file it would move to.
        ASSERT_EQ(asked.size(), 2);
        EXPECT_TRUE(asked[1].contains(target + ".log")) << asked[1].toStdString();
        EXPECT_TRUE(asked[1].contains(target + ".log.damaged")) << asked[1].toStdString();
        // On No, or when the first save fails, a stays loaded with its own log and every file is
        // unchanged. Only the failure reports a message.
        if (!c.answer || c.saveFails) {
            EXPECT_EQ(loader->FileName(), A());
            ASSERT_NE(loader->Log(), nullptr);
            EXPECT_EQ(loader->Log()->FileName(), A() + ".log");
            EXPECT_EQ(FileContents(), before);
            EXPECT_EQ(messages.messages.size(), c.saveFails ? 1 : 0);
        } else {
            // On Yes, the records move to .log.damaged and the new log holds only its header.
            EXPECT_EQ(loader->FileName(), target);
            EXPECT_EQ(ReadFileBytes(target + ".log.damaged"), records);
            EXPECT_EQ(QFileInfo(target + ".log").size(), kLogHeaderSize);
        }
    }
}

TEST_F(ProjectFileCommandsTest, OpenRefusesAFileThatIsNoProjectFile) {
    loader->SaveAs(Projects() + "b");
    loader->Open(A(), false);
    // CASE.TPR is a byte copy of a valid project. Open still refuses it by the capitalised
    // extension, unlike New, which accepts "beta.TPR".
    ASSERT_TRUE(QFile::copy(Projects() + "b.tpr", Projects() + "CASE.TPR"));
    chosen = Projects() + "CASE.TPR";
    TProject* before = loader->Project();

    dataMod.ActionOpenPrjFile->trigger();

    EXPECT_EQ(loader->Project(), before);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text,
              "\"CASE.TPR\" is not a project file: the name of a project file ends in \".tpr\".");
}

TEST_F(ProjectFileCommandsTest, ReplacingCommandsWaitForAModalWindowOtherThanTheMainWindow) {
    QDialog modal;
    modal.setModal(true);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    loader->SaveAs(Projects() + "b");
    chosen = Projects() + "a.tpr";
    const QString before = loader->FileName();

    // None of the four replacing commands runs or asks anything while a modal other than
    // mainWindow is active. Save is not one of them.
    for (QAction* action : {dataMod.ActionOpenPrjFile, dataMod.ActionNewPrjFile,
                            dataMod.ActionClearPrjFile, dataMod.ActionSavePrjFileAs})
        action->trigger();
    EXPECT_EQ(loader->FileName(), before);
    EXPECT_TRUE(asked.isEmpty());

    // A project loaded anew may take the freed one's address, so it is told
    // by its file.
    mainWindow = &modal;
    dataMod.ActionOpenPrjFile->trigger();
    EXPECT_EQ(loader->FileName(), A());
}

}  // namespace
}  // namespace kairon
