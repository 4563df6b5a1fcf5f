/*
 * Tests the log viewer's model on logs written byte by byte into a temporary directory, with a
 * fixed clock and a recorder of the messages shown to the user. The cases cover cell texts and row
 * colours, the task text, a log shorter than the row count set, and a log that is cut and grows
 * back while shown. ShownCells behaves as a view that reads a cell again only when it is told the
 * cell changed, which is how a cut stays unseen unless CheckLogEnd reports it.
 */
#include "ui/logviewer/LogViewModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <utility>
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

// Seconds in a day; times are counted in days, so 60 / kDay is one minute.
constexpr double kDay = 86400.0;
constexpr TDateTime kNow = 45292.5;  // 2024-01-01 12:00
// The background of a row that has a record but no task.
const QColor kWhite(Qt::white);

// What a view shows of the model's cells: each as it read it last, read
// again only where the model tells it changed, as a list keeps the pixels of
// the rows it is not told of.
class ShownCells {
public:
    explicit ShownCells(const QAbstractItemModel& model) : model_(model) {
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& first, const QModelIndex& last) {
                             ReadAgain(first.row(), first.column(), last.row(), last.column());
                         });
        // A reset makes the grid anew at the model's new size.
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ReadAll(); });
        ReadAll();
    }
    QString Text(int row, int column) const { return cells_.at(row).at(column).first; }
    // The whole row's background is read from its Start cell.
    QVariant Background(int row) const { return cells_.at(row).at(lvcStart).second; }

private:
    void ReadAll() {
        // One vector of columnCount cells per row; on an empty model the loop in ReadAgain runs
        // over no rows.
        cells_.assign(model_.rowCount(), std::vector<Cell>(model_.columnCount()));
        ReadAgain(0, 0, model_.rowCount() - 1, model_.columnCount() - 1);
    }
    void ReadAgain(int firstRow, int firstColumn, int lastRow, int lastColumn) {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const QModelIndex index = model_.index(row, column);
                // Text and background are read together, as a paint would read them.
                cells_[row][column] = {index.data(Qt::DisplayRole).toString(),
                                       index.data(Qt::BackgroundRole)};
            }
    }

    using Cell = std::pair<QString, QVariant>;
    const QAbstractItemModel& model_;
    std::vector<std::vector<Cell>> cells_;
};

class LogViewModelTest : public ::testing::Test {
protected:
    // The application is made before any model, and the captions give the names that the expected
    // cells show.
    LogViewModelTest() {
        TestApplication();
        tree.alpha->Caption = "Alpha";
        tree.writer->Caption = "writer";
        tree.beta->Caption = "Beta";
        tree.loose->Caption = "loose";
    }

    // Each call writes work.log anew in the temporary directory and opens a TLog over it with the
    // tree's project.
    std::unique_ptr<TLog> OpenLogWith(const QByteArray& bytes) {
        const QString name = dir.filePath("work.log");
        WriteFileBytes(name, bytes);
        return std::make_unique<TLog>(name, tree.project);
    }
    // Reads the model directly, with no view keeping old cells.
    static QString Text(const TLogViewModel& model, int row, int column) {
        return model.data(model.index(row, column), Qt::DisplayRole).toString();
    }
    static QVariant Background(const TLogViewModel& model, int row) {
        return model.data(model.index(row, lvcStart), Qt::BackgroundRole);
    }

    QTemporaryDir dir;
    // The expected colours assume that the current time is kNow: a record a minute later is ahead
    // of it.
    FixedClock clock{kNow};
    // Collects what would be shown to the user, so the tests can check that nothing was told or
    // that one message was.
    RecordingUserMessages messages;
    LogTestTree tree;
};

TEST_F(LogViewModelTest, RowsShowTheirRecordAndAreColouredByTaskAndBadness) {
    // Alpha (entries 1, 2) has two tasks; Beta (3) has none.
    const double hour = 1.0 / 24;
    // The first task runs from 10 to 8 hours before now and the second from 7.5 to 6 hours before
    // now.
    TCommentElement* first = tree.alpha->Tasks.AddTask("Draft the plan");
    first->Started = kNow - 10 * hour;
    first->Finished = kNow - 8 * hour;
    TCommentElement* second = tree.alpha->Tasks.AddTask("Review it");
    second->Started = kNow - 7.5 * hour;
    second->Finished = kNow - 6 * hour;

    // Going by the expected cells, k 1 is Alpha's own record with no project, 2 is writer under
    // Alpha, 3 is Beta, 4 is loose and 9 is no entry at all. Rows at 9.5 and 9 hours before now
    // fall in the first task, the row at 7 hours in the second, and the row at 5 hours after both.
    // A duration of 172800 seconds is still good and 172801 is bad, as are a negative duration, a
    // start ahead of now and a NaN start.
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
    // One record per row of the table, in order, after the header.
    for (const auto& row : rows) bytes.Record(row.start, row.k, row.duration);
    const auto log = OpenLogWith(bytes.data());
    TLogViewModel model(*log);
    // The count comes from the log itself, so every row can be read.
    model.SetRowCount(log->Count());
    ASSERT_EQ(model.rowCount(), static_cast<int>(std::size(rows)));

    for (int i = 0; i < model.rowCount(); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Text(model, i, lvcId), QString::number(i));
        // The expected cells start at lvcStart, hence the index column - 1.
        for (int column = lvcStart; column <= lvcDuration; ++column)
            EXPECT_EQ(Text(model, i, column).toStdString(), row.cells[column - 1]) << column;
        EXPECT_EQ(Background(model, i), row.background);
    }
    // Every row was read without a failure being told.
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(LogViewModelTest, TheTaskTextIsTheActionItemOfTheRecordsTask) {
    TCommentElement* task = tree.alpha->Tasks.AddTask("Draft the plan");
    // The task runs from a day to half a day before now: row 0 at 0.75 days before falls inside
    // it, row 1 at 0.25 days before falls after it, and row 2 is past the table's rows.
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
    // Four rows over a log of one record, so rows 1 to 3 cannot be read.
    model.SetRowCount(4);
    // Three repaints, to show that repeated failures are still told only once.
    for (int repaint = 0; repaint < 3; ++repaint) {
        for (int row = 1; row < 4; ++row) {
            EXPECT_EQ(Text(model, row, lvcId), QString::number(row));
            for (int column = lvcStart; column <= lvcDuration; ++column)
                EXPECT_EQ(Text(model, row, column), QString());
            // An unreadable row has no background at all, not white.
            EXPECT_FALSE(Background(model, row).isValid());
        }
    }
    // Told from the event loop, never from inside the paint that asked.
    EXPECT_TRUE(messages.messages.isEmpty());
    // Waits for the queued message; processEvents then lets in any further queued message before
    // the count is checked.
    ASSERT_TRUE(PollUntil([&] { return !messages.messages.isEmpty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.contains("work.log"))
        << messages.messages[0].text.toStdString();
    // A told failure does not stop the readable row from being read.
    EXPECT_EQ(Text(model, 0, lvcApplication).toStdString(), "writer");
}

// The viewer's case: another program cuts a log of 1,000 records to 10 while
// they are shown; the next paint measures the log, and the rows past the cut
// show empty in a view that reads again only what it is told changed.
TEST_F(LogViewModelTest, RowsPastTheEndOfALogCutWhileShownShowEmpty) {
    TestBytes bytes;
    bytes.Header();
    // 1000 records one minute apart, starting a day before now.
    for (int i = 0; i < 1000; ++i) bytes.Record(kNow - 1 + i * 60 / kDay, 2, 60);
    const auto log = OpenLogWith(bytes.data());
    TLogViewModel model(*log);
    model.SetRowCount(log->Count());
    // Reads all 1000 rows at once, as a view that has painted them all.
    const ShownCells shown(model);
    ASSERT_EQ(shown.Text(999, lvcApplication), "writer");
    // A paint over a log that did not change tells nothing, which would
    // paint again.
    int told = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&told] { ++told; });
    model.CheckLogEnd();
    EXPECT_EQ(told, 0);

    // Cuts the file so that only its first ten records remain, as the rows checked below expect.
    ASSERT_TRUE(QFile::resize(log->FileName(), 324));
    // The readable end falls from 1000 to 10, so rows 10 to 999 are marked changed and ShownCells
    // reads them again as empty.
    model.CheckLogEnd();
    const auto showsEmpty = [&](int row) {
        for (int column = lvcStart; column <= lvcDuration; ++column)
            if (!shown.Text(row, column).isEmpty()) return false;
        return !shown.Background(row).isValid();
    };
    std::vector<int> wrong;  // rows that show what they should not
    for (int row = 0; row < 1000; ++row) {
        // The ID must hold on every row, the cut ones included.
        const bool right =
            shown.Text(row, lvcId) == QString::number(row) &&
            (row < 10 ? shown.Text(row, lvcApplication) == "writer" : showsEmpty(row));
        if (!right) wrong.push_back(row);
    }
    EXPECT_EQ(wrong, std::vector<int>());
    const int toldAtTheCut = told;
    // A second measure of the unchanged log must tell nothing.
    model.CheckLogEnd();
    EXPECT_EQ(told, toldAtTheCut);
    // Reading the rows past the cut failed, and that is told exactly once.
    ASSERT_TRUE(PollUntil([&] { return !messages.messages.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.messages.size(), 1);
}

// Records the other program writes again show from the next paint.
TEST_F(LogViewModelTest, RowsOfALogThatGrewBackShowTheirRecordsAgain) {
    TestBytes bytes;
    bytes.Header();
    for (int i = 0; i < 5; ++i) bytes.Record(kNow - 1 + i * 60 / kDay, 2, 60);
    const auto log = OpenLogWith(bytes.data());
    TLogViewModel model(*log);
    model.SetRowCount(log->Count());
    const ShownCells shown(model);
    // Cuts the log to its header and one record, so rows 1 to 4 show empty.
    ASSERT_TRUE(QFile::resize(log->FileName(), kLogHeaderSize + kLogRecordSize));
    model.CheckLogEnd();
    ASSERT_EQ(shown.Text(4, lvcDuration), QString());
    // Writing all five records back raises the readable end from 1 to 5, so rows 1 to 4 are marked
    // changed and read again.
    WriteFileBytes(log->FileName(), bytes.data());
    model.CheckLogEnd();
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(shown.Text(row, lvcApplication), "writer") << row;
        EXPECT_EQ(shown.Text(row, lvcDuration), "0:01:00") << row;
    }
}

}  // namespace
}  // namespace kairon
