/*
 * Drives TfViewLog directly, with no window manager. The fixture fixes the clock, records user
 * messages, swaps in a fake settings store and writes a log file into a temporary directory. The
 * Viewer helper replaces the confirmation with a lambda that records each question and returns a
 * fixed answer, so Repair runs with no dialog. The tests check repair under each answer and under
 * a stored answer, an empty log, first-show selection and the kept row count, placement saving on
 * close, and the task panel.
 */
#include "ui/logviewer/ViewLog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>

#include "base/testing/FixedClock.h"
#include "base/testing/RecordingUserMessages.h"
#include "model/Log.h"
#include "model/Tasks.h"
#include "model/testing/LogFixtures.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/logviewer/LogViewModel.h"
#include "ui/testing/ModalDeadline.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// TDateTime counts days, so 60 / kDay is one minute.
constexpr double kDay = 86400.0;
constexpr TDateTime kNow = 45292.5;  // 2024-01-01 12:00

// Its flags default to true, so a recorded false comes from the viewer and not from the default.
struct Asked {
    QString caption, text, key;
    bool yesDefault = true;
    bool stayOnTop = true;
};

class ViewLogTest : public ::testing::Test {
protected:
    ViewLogTest() {
        TestApplication();
        // Written before any viewer is built, so every viewer reads it from the fake store.
        settings.WriteString("VexoHints\\AllHints", "Visible", "0");
    }

    // Each call overwrites the same path, so every loop pass starts from fresh bytes.
    std::unique_ptr<TLog> OpenLogWith(const QByteArray& bytes) {
        WriteFileBytes(LogPath(), bytes);
        return std::make_unique<TLog>(LogPath(), tree.project);
    }
    QString LogPath() const { return dir.filePath("work.log"); }
    // A viewer whose question answers Answer and notes what it was asked.
    std::unique_ptr<TfViewLog> Viewer(TLog& log, int answer) {
        // ConfigMode stays empty, which is fine only because these tests never call Execute, where
        // the hooks are asserted.
        TViewLogHost host;
        host.AskQuestion = [this, answer](const QString& caption, const QString& text,
                                          const QString& key, bool yesDefault, bool stayOnTop) {
            asked.push_back({caption, text, key, yesDefault, stayOnTop});
            return answer;
        };
        return std::make_unique<TfViewLog>(log, std::move(host));
    }

    // installed is declared after settings, so it is destroyed first and never outlives the store
    // it points to.
    QTemporaryDir dir;
    FixedClock clock{kNow};
    RecordingUserMessages messages;
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    LogTestTree tree;
    std::vector<Asked> asked;
};

// Five records, the second and the fourth bad.
TestBytes FiveRecords() {
    // Record two starts one minute after kNow; record four lasts 172801 seconds, one second past
    // 48 hours.
    return TestBytes()
        .Header()
        .Record(kNow - 1, 2, 60)
        .Record(kNow + 60 / kDay, 2, 60)
        .Record(kNow - 0.5, 3, 120)
        .Record(kNow - 0.4, 3, 172801)
        .Record(kNow - 0.3, 1, 30);
}

TEST_F(ViewLogTest, RepairAskedYesEmptiesTheBadRecordsAndKeepsACopy) {
    const QByteArray old = FiveRecords().data();
    const auto log = OpenLogWith(old);
    // Nonzero positions, so reading 0 afterwards proves the reset ran.
    tree.writer->Statistics.LastLogIndex = 4;
    tree.beta->Statistics.LastLogIndex = 3;
    auto viewer = Viewer(*log, TuMsg::kAnswerYes);
    viewer->show();
    // The click goes through the connected signal, not a direct call to Repair.
    viewer->findChild<QPushButton*>("Button2")->click();

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Confirmation");
    EXPECT_EQ(asked[0].text,
              "Before the repair starts, please check your system time settings.\r\n\r\nIf all "
              "is correct, press \"Yes\" to delete the bad records (marked in red): those that "
              "start later than now, or last less than 0 or more than 48 hours.");
    EXPECT_EQ(asked[0].key, "LogViewRep");
    EXPECT_FALSE(asked[0].yesDefault);
    EXPECT_FALSE(asked[0].stayOnTop);
    EXPECT_EQ(messages.Texts(), QStringList{"2 record(s) were marked as deleted."});
    // A 4-byte header and 32-byte records: bytes 36 to 67 and 100 to 131, which are records two
    // and four, become zero, and the rest stay byte for byte.
    const QByteArray expected = old.left(4 + 32) + QByteArray(32, '\0') + old.mid(4 + 64, 32) +
                                QByteArray(32, '\0') + old.mid(4 + 128);
    EXPECT_EQ(ReadFileBytes(LogPath()), expected);
    // The .~rp file holds the bytes from before the repair.
    EXPECT_EQ(ReadFileBytes(LogPath() + ".~rp"), old);
    EXPECT_EQ(tree.writer->Statistics.LastLogIndex, 0);
    EXPECT_EQ(tree.beta->Statistics.LastLogIndex, 0);
    // The emptied rows show as records of no entry; the row count stays.
    TLogViewModel& model = viewer->Model();
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.data(model.index(1, lvcProject), Qt::DisplayRole).toString(), "Unknown app");
    EXPECT_FALSE(model.data(model.index(1, lvcProject), Qt::BackgroundRole).isValid());
}

TEST_F(ViewLogTest, RepairAnsweredOtherwiseChangesNothing) {
    // Each answer other than Yes must leave the file alone and write no .~rp copy.
    for (int answer : {TuMsg::kAnswerNo, TuMsg::kAnswerEscape}) {
        SCOPED_TRACE(answer);
        const QByteArray old = FiveRecords().data();
        const auto log = OpenLogWith(old);
        auto viewer = Viewer(*log, answer);
        viewer->Repair();
        EXPECT_EQ(ReadFileBytes(LogPath()), old);
        EXPECT_FALSE(QFile::exists(LogPath() + ".~rp"));
        EXPECT_TRUE(messages.messages.isEmpty());
    }
}

// With no hook, the standard dialog reads the stored answer, and since Yes is not the default, the
// value stored here must not count as Yes.
TEST_F(ViewLogTest, ARememberedNoIsNeverTakenForYes) {
    // The question dialog itself never stores 7; an edited file can.
    settings.WriteString("Dialogs\\LogViewRep", "DefaultAnswer", "7");
    const QByteArray old = FiveRecords().data();
    const auto log = OpenLogWith(old);
    TfViewLog viewer(*log, {});
    const ModalDeadline deadline;
    viewer.Repair();
    EXPECT_EQ(ReadFileBytes(LogPath()), old);
    EXPECT_FALSE(QFile::exists(LogPath() + ".~rp"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

// The question is still asked on an empty log; only afterwards does the count of 0 give the
// nothing-to-delete message.
TEST_F(ViewLogTest, AnEmptyLogShowsNoRowsAndNeedsNoRepair) {
    const auto log = OpenLogWith(TestBytes().Header().data());
    auto viewer = Viewer(*log, TuMsg::kAnswerYes);
    viewer->show();
    auto* lv = viewer->findChild<QTreeView*>("LV");
    EXPECT_EQ(lv->model()->rowCount(), 0);
    EXPECT_FALSE(lv->selectionModel()->hasSelection());
    viewer->Repair();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(messages.Texts(), QStringList{"This log is ok. Nothing to delete."});
    EXPECT_FALSE(QFile::exists(LogPath() + ".~rp"));
}

TEST_F(ViewLogTest, TheFirstShowSelectsTheLastRowAndTheCountIsKept) {
    const auto log = OpenLogWith(FiveRecords().data());
    auto viewer = Viewer(*log, TuMsg::kAnswerNo);
    viewer->show();
    viewer->activateWindow();
    auto* lv = viewer->findChild<QTreeView*>("LV");
    ASSERT_EQ(lv->model()->rowCount(), 5);
    EXPECT_EQ(lv->selectionModel()->selectedRows(), QModelIndexList{lv->model()->index(4, 0)});
    EXPECT_EQ(lv->currentIndex().row(), 4);
    EXPECT_TRUE(PollUntil([&] { return lv->hasFocus(); }));

    // Appended after the first show, this record must not add a row when the viewer is shown
    // again.
    log->Append([&] {
        TLogRec rec(&tree.project);
        rec.StartTime = kNow - 0.1;
        rec.GUID = TestGuid(2);
        rec.Duration = 5;
        return rec;
    }());
    viewer->hide();
    viewer->show();
    EXPECT_EQ(lv->model()->rowCount(), 5);
    EXPECT_EQ(log->Count(), 6);
}

TEST_F(ViewLogTest, EveryCloseKeepsThePlacement) {
    const auto log = OpenLogWith(FiveRecords().data());
    for (const char* way : {"Close", "Escape"}) {
        SCOPED_TRACE(way);
        // The section is removed each pass, so each way of closing must write the placement again.
        settings.RemoveSection("Forms\\fViewLog");
        auto viewer = Viewer(*log, TuMsg::kAnswerNo);
        viewer->show();
        if (QString(way) == "Close") viewer->findChild<QPushButton*>("Button1")->click();
        else viewer->reject();
        EXPECT_FALSE(viewer->isVisible());
        // Close gives 1 and reject gives 0.
        EXPECT_EQ(viewer->result(), QString(way) == "Close" ? 1 : 0);
        EXPECT_TRUE(settings.Contains("Forms\\fViewLog", "NormPos"));
    }
}

TEST_F(ViewLogTest, TheTaskPanelShowsTheSelectedRecordsTask) {
    TCommentElement* task = tree.alpha->Tasks.AddTask("Draft the plan");
    task->Started = kNow - 1.5;
    task->Finished = kNow - 0.9;
    task->ActionItem = "Write the first chapter";
    // The task spans kNow - 1.5 to kNow - 0.9: record one at kNow - 1 falls inside, records three
    // at kNow - 0.5 and five at kNow - 0.3 do not.
    const auto log = OpenLogWith(FiveRecords().data());  // only row 0 lies in the task
    auto viewer = Viewer(*log, TuMsg::kAnswerNo);
    viewer->show();
    auto* lv = viewer->findChild<QTreeView*>("LV");
    auto* comment = viewer->findChild<QFrame*>("Comment");
    auto* m1 = viewer->findChild<QLabel*>("m1");
    EXPECT_FALSE(comment->isVisible());  // the last row has no task

    // With single selection and row behaviour, making an index current selects its row, which
    // updates the panel.
    lv->setCurrentIndex(lv->model()->index(0, 0));
    EXPECT_TRUE(comment->isVisible());
    EXPECT_EQ(m1->text(), "Write the first chapter");
    lv->setCurrentIndex(lv->model()->index(2, 0));
    EXPECT_FALSE(comment->isVisible());
}

}  // namespace
}  // namespace kairon
