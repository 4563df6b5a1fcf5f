#include "ui/logviewer/LogViewModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <vector>

#include "base/testing/FixedClock.h"
#include "base/testing/RecordingUserMessages.h"
#include "model/Log.h"
#include "model/Tasks.h"
#include "model/testing/LogFixtures.h"
#include "platform/testing/PollUntil.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

constexpr double kDay = 86400.0;
constexpr TDateTime kNow = 45292.5;  // 2024-01-01 12:00
const QColor kWhite(Qt::white);

class LogViewModelTest : public ::testing::Test {
protected:
    LogViewModelTest() {
        TestApplication();
        tree.alpha->Caption = "Alpha";
        tree.writer->Caption = "writer";
        tree.beta->Caption = "Beta";
        tree.loose->Caption = "loose";
    }

    std::unique_ptr<TLog> OpenLogWith(const QByteArray& bytes) {
        const QString name = dir.filePath("work.log");
        WriteFileBytes(name, bytes);
        return std::make_unique<TLog>(name, tree.project);
    }
    static QString Text(const TLogViewModel& model, int row, int column) {
        return model.data(model.index(row, column), Qt::DisplayRole).toString();
    }
    static QVariant Background(const TLogViewModel& model, int row) {
        return model.data(model.index(row, lvcStart), Qt::BackgroundRole);
    }
    // The (first row, first column, last row, last column) of every change
    // the model tells its views.
    using Changes = std::vector<std::vector<int>>;
    static void RecordChanges(TLogViewModel& model, Changes& changes) {
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged,
            [&changes](const QModelIndex& first, const QModelIndex& last) {
                changes.push_back({first.row(), first.column(), last.row(), last.column()});
            });
    }

    QTemporaryDir dir;
    FixedClock clock{kNow};
    RecordingUserMessages messages;
    LogTestTree tree;
};

TEST_F(LogViewModelTest, RowsShowTheirRecordAndAreColouredByTaskAndBadness) {
    // Alpha (entries 1, 2) has two tasks; Beta (3) has none.
    const double hour = 1.0 / 24;
    TCommentElement* first = tree.alpha->Tasks.AddTask("Draft the plan");
    first->Started = kNow - 10 * hour;
    first->Finished = kNow - 8 * hour;
    TCommentElement* second = tree.alpha->Tasks.AddTask("Review it");
    second->Started = kNow - 7.5 * hour;
    second->Finished = kNow - 6 * hour;

    const struct {
        const char* name;
        double start;
        uint8_t k;
        int32_t duration;
        const char* cells[4];  // Start, Project, Application, Duration
        QVariant background;
    } rows[] = {
        {"in a task at row 0",
         kNow - 9.5 * hour,
         2,
         60,
         {"01.01.24 02:30", "Alpha", "writer", "0:01:00"},
         kFirstOfTaskColor},
        {"the same task, a project's own record",
         kNow - 9 * hour,
         1,
         3600,
         {"01.01.24 03:00", "", "Alpha", "1:00:00"},
         kInsideTaskColor},
        {"another task than above",
         kNow - 7 * hour,
         2,
         60,
         {"01.01.24 05:00", "Alpha", "writer", "0:01:00"},
         kFirstOfTaskColor},
        {"no task, no time",
         kNow - 5 * hour,
         3,
         0,
         {"01.01.24 07:00", "", "Beta", "0:00:00"},
         kWhite},
        {"after a task: no task",
         kNow - 5 * hour,
         2,
         0,
         {"01.01.24 07:00", "Alpha", "writer", "0:00:00"},
         kWhite},
        {"two days exactly",
         kNow - 4 * hour,
         3,
         172800,
         {"01.01.24 08:00", "", "Beta", "48:00:00"},
         kWhite},
        {"a second over two days",
         kNow - 3 * hour,
         3,
         172801,
         {"01.01.24 09:00", "", "Beta", "48:00:01"},
         kBadRecordColor},
        {"negative",
         kNow - 2 * hour,
         3,
         -1,
         {"01.01.24 10:00", "", "Beta", "0:00:-01"},
         kBadRecordColor},
        {"a minute ahead",
         kNow + 60 / kDay,
         2,
         10,
         {"01.01.24 12:01", "Alpha", "writer", "0:00:10"},
         kBadRecordColor},
        {"a damaged start", std::nan(""), 3, 10, {"", "", "Beta", "0:00:10"}, kBadRecordColor},
        {"no project above",
         kNow - 1 * hour,
         4,
         10,
         {"01.01.24 11:00", "", "loose", "0:00:10"},
         kWhite},
        {"an entry that is gone", kNow - 1 * hour, 9, 10, {"", "Unknown app", "", ""}, QVariant()},
    };
    TestBytes bytes;
    bytes.Header();
    for (const auto& row : rows) bytes.Record(row.start, row.k, row.duration);
    const auto log = OpenLogWith(bytes.data());
    TLogViewModel model(*log);
    model.SetRowCount(log->Count());
    ASSERT_EQ(model.rowCount(), static_cast<int>(std::size(rows)));

    for (int i = 0; i < model.rowCount(); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Text(model, i, lvcId), QString::number(i));
        for (int column = lvcStart; column <= lvcDuration; ++column)
            EXPECT_EQ(Text(model, i, column).toStdString(), row.cells[column - 1]) << column;
        EXPECT_EQ(Background(model, i), row.background);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(LogViewModelTest, TheTaskTextIsTheActionItemOfTheRecordsTask) {
    TCommentElement* task = tree.alpha->Tasks.AddTask("Draft the plan");
    task->Started = kNow - 1;
    task->Finished = kNow - 0.5;
    task->ActionItem = "Write the first chapter";
    const auto log = OpenLogWith(
        TestBytes().Header().Record(kNow - 0.75, 2, 60).Record(kNow - 0.25, 2, 60).data());
    TLogViewModel model(*log);
    model.SetRowCount(log->Count());
    EXPECT_EQ(model.TaskText(0), "Write the first chapter");
    EXPECT_EQ(model.TaskText(1), QString());
    EXPECT_EQ(model.TaskText(2), QString());
}

TEST_F(LogViewModelTest, RowsOfALogThatShrankAreEmptyAndToldOnce) {
    const auto log = OpenLogWith(TestBytes().Header().Record(kNow - 1, 2, 60).data());
    TLogViewModel model(*log);
    model.SetRowCount(4);
    for (int repaint = 0; repaint < 3; ++repaint) {
        for (int row = 1; row < 4; ++row) {
            EXPECT_EQ(Text(model, row, lvcId), QString::number(row));
            for (int column = lvcStart; column <= lvcDuration; ++column)
                EXPECT_EQ(Text(model, row, column), QString());
            EXPECT_FALSE(Background(model, row).isValid());
        }
    }
    // Told from the event loop, never from inside the paint that asked.
    EXPECT_TRUE(messages.messages.isEmpty());
    ASSERT_TRUE(PollUntil([&] { return !messages.messages.isEmpty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.contains("work.log"))
        << messages.messages[0].text.toStdString();
    EXPECT_EQ(Text(model, 0, lvcApplication).toStdString(), "writer");
}

// The viewer's case: rows 10 to 25 are on screen when another program cuts a
// log of 1,000 records to 10; the next paint measures the log.
TEST_F(LogViewModelTest, RowsPastTheEndOfALogCutWhileShownAreToldChangedAndShowEmpty) {
    TestBytes bytes;
    bytes.Header();
    for (int i = 0; i < 1000; ++i) bytes.Record(kNow - 1 + i * 60 / kDay, 2, 60);
    const auto log = OpenLogWith(bytes.data());
    TLogViewModel model(*log);
    model.SetRowCount(log->Count());
    for (int row = 10; row <= 25; ++row) ASSERT_EQ(Text(model, row, lvcApplication), "writer");
    Changes changes;
    RecordChanges(model, changes);
    model.CheckLogEnd();
    EXPECT_TRUE(changes.empty());

    ASSERT_TRUE(QFile::resize(log->FileName(), 324));
    model.CheckLogEnd();
    EXPECT_EQ(changes, (Changes{{10, 0, 999, lvcCount - 1}}));
    for (int row : {10, 11, 25, 999}) {
        EXPECT_EQ(Text(model, row, lvcId), QString::number(row));
        for (int column = lvcStart; column <= lvcDuration; ++column)
            EXPECT_EQ(Text(model, row, column), QString()) << row << " " << column;
        EXPECT_FALSE(Background(model, row).isValid()) << row;
    }
    for (int row = 0; row < 10; ++row) EXPECT_EQ(Text(model, row, lvcApplication), "writer");
    model.CheckLogEnd();
    EXPECT_EQ(changes.size(), 1u);
    ASSERT_TRUE(PollUntil([&] { return !messages.messages.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.messages.size(), 1);
}

// Records the other program writes again show from the next paint.
TEST_F(LogViewModelTest, RowsOfALogThatGrewBackAreToldChanged) {
    TestBytes bytes;
    bytes.Header();
    for (int i = 0; i < 5; ++i) bytes.Record(kNow - 1 + i * 60 / kDay, 2, 60);
    const auto log = OpenLogWith(bytes.data());
    TLogViewModel model(*log);
    model.SetRowCount(log->Count());
    ASSERT_TRUE(QFile::resize(log->FileName(), kLogHeaderSize + kLogRecordSize));
    model.CheckLogEnd();
    WriteFileBytes(log->FileName(), bytes.data());
    Changes changes;
    RecordChanges(model, changes);
    model.CheckLogEnd();
    EXPECT_EQ(changes, (Changes{{1, 0, 4, lvcCount - 1}}));
    EXPECT_EQ(Text(model, 4, lvcDuration), "0:01:00");
}

}  // namespace
}  // namespace kairon
