/*
 * Tests the export end to end against a real SQLite file in a temporary folder, using a fixture
 * log source and a fixed clock. Each test writes log bytes, opens them in the source, runs
 * ConvertToMDB and reads the file back through a separate connection. Several tests run the export
 * twice to check what a second run adds, refuses or leaves unchanged byte for byte.
 */
#include "automation/LogExport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "automation/ExportSession.h"
#include "automation/SqliteDatabase.h"
#include "automation/SqliteStatement.h"
#include "base/testing/FixedClock.h"
#include "model/Tasks.h"
#include "model/testing/LogSourceFixture.h"

namespace kairon {
namespace {

constexpr double kDay0 = 45292.25;  // 2024-01-01 06:00

class LogExportTest : public ::testing::Test {
protected:
    // Two tasks, so every successful export leaves two tbTodo rows; only the first task has a
    // start date.
    LogExportTest() {
        task = source.tree.alpha->Tasks.Add();
        task->Category = "Design";
        task->ActionItem = "Sketch";
        task->Started = kDay0 - 1;
        other = source.tree.beta->Tasks.Add();
        other->ActionItem = "Later";
    }
    QString Target() const { return dir.filePath("out"); }
    QString TargetFile() const { return Target() + ".sqlite"; }
    // Records 0..Count-1 of the writer (below Alpha), one hour apart.
    static TestBytes Records(int count) {
        TestBytes bytes;
        bytes.Header();
        // Durations identify records: record i lasts 100 + i, so record 5 lasts 105.
        for (int i = 0; i < count; ++i) bytes.Record(kDay0 + i / 24.0, 2, 100 + i);
        return bytes;
    }
    TExportResult Export() { return TLogExport(source).ConvertToMDB(Target()); }
    // Each query opens its own connection, and a query with no row gives an invalid QVariant.
    QVariant Query(const QString& sql) {
        TSqliteDatabase db(TargetFile());
        auto q = db.Prepare(sql);
        return q->Step() ? q->Column(0) : QVariant();
    }
    qlonglong Rows(const char* table) { return Query(QString("SELECT count(*) FROM %1").arg(table)).toLongLong(); }
    QString Var(const char* name) {
        return Query(QString("SELECT value FROM tbInternal WHERE variable = '%1'").arg(name)).toString();
    }
    void Execute(const QString& sql) { TSqliteDatabase(TargetFile()).Execute(sql); }
    QByteArray FileBytes() { return ReadFileBytes(TargetFile()); }

    QTemporaryDir dir;
    // Fixes Now(), so BuildDate is known in advance.
    FixedClock clock{45300.5};
    TestLogSource source;
    TCommentElement* task;
    TCommentElement* other;
};

TEST_F(LogExportTest, ANewFileGetsTheTablesEveryRecordWithAnEntryAndEveryTask) {
    TestBytes bytes = Records(3);
    bytes.Record(kDay0 + 1, 9, 5);      // deleted entry: not exported
    bytes.Record(kDay0 + 2, 4, 7);      // no project above
    source.OpenWith(bytes.data());

    const TExportResult result = Export();
    EXPECT_EQ(result.Converted, -1) << result.Error.toStdString();
    EXPECT_EQ(result.SkippedRows, 0);
    // Three records plus the one without a project; the deleted entry's record is skipped.
    EXPECT_EQ(Rows("tbLog"), 4);
    EXPECT_EQ(Rows("tbTodo"), 2);
    // This is the index of the last written record, not a count of rows.
    EXPECT_EQ(Var("LastLogItemsCount"), "4");
    EXPECT_EQ(Var("LastLogItemDate"), QString::number(static_cast<qlonglong>((kDay0 + 2) * 10000)));
    EXPECT_EQ(Var("BuildDate"), "01.09.2024 12:00:00");

    EXPECT_EQ(Query("SELECT Project || '|' || Application || '|' || ShowAs || '|' || StartTime || '|' "
                    "|| Duration || '|' || TodoTask FROM tbLog ORDER BY id_itemlog LIMIT 1")
                  .toString(),
              QString("%1|Writer|%2|2024-01-01 06:00:00|100|%3")
                  .arg(source.tree.alpha->GetShowAs(), source.tree.writer->GetShowAs())
                  .arg(TodoKey(*task)));
    EXPECT_FALSE(Query("SELECT Project FROM tbLog WHERE Duration = 7").isValid());
    EXPECT_FALSE(Query("SELECT TodoTask FROM tbLog WHERE Duration = 7").isValid());
    EXPECT_EQ(Query(QString("SELECT ActionItem || '|' || Category || '|' || ParentProject || '|' || "
                            "Started FROM tbTodo WHERE id_todo = %1")
                        .arg(TodoKey(*task)))
                  .toString(),
              QString("Sketch|Design|%1|2023-12-31 06:00:00").arg(source.tree.alpha->GetShowAs()));
    // The other task's zero Started leaves the column NULL.
    EXPECT_FALSE(Query(QString("SELECT Started FROM tbTodo WHERE id_todo = %1").arg(TodoKey(*other))).isValid());

    // An outside reader sees the same file.
    QProcess shell;
    // Needs the sqlite3 command-line shell on the path.
    shell.start("sqlite3", {TargetFile(), "SELECT count(*) FROM tbLog; SELECT count(*) FROM tbTodo;"});
    ASSERT_TRUE(shell.waitForFinished(30000));
    EXPECT_EQ(shell.readAllStandardOutput(), "4\n2\n");
}

TEST_F(LogExportTest, RunsAgainAddOnlyNewRecordsAndUpdateTasksInPlace) {
    source.OpenWith(Records(5).data());
    ASSERT_EQ(Export().Converted, -1);

    task->ActionItem = "Sketch again";
    task->Started = 0;  // a zero keeps what the row holds
    ASSERT_EQ(Export().Converted, -1);
    // The same five records again add nothing, since the remembered index is already 4.
    EXPECT_EQ(Rows("tbLog"), 5);
    EXPECT_EQ(Rows("tbTodo"), 2);
    EXPECT_EQ(Query(QString("SELECT ActionItem || '|' || Started FROM tbTodo WHERE id_todo = %1")
                        .arg(TodoKey(*task)))
                  .toString(),
              "Sketch again|2023-12-31 06:00:00");

    source.OpenWith(Records(15).data());
    ASSERT_EQ(Export().Converted, -1);
    EXPECT_EQ(Rows("tbLog"), 15);
    // Rows after the fifth are records 5 to 14, so the smallest duration is 105.
    EXPECT_EQ(Query("SELECT min(Duration) FROM tbLog WHERE id_itemlog > 5").toInt(), 105);
    // Records 0 to 14 were written, so the remembered index is 14.
    EXPECT_EQ(Var("LastLogItemsCount"), "14");
}

TEST_F(LogExportTest, RecordsOfDeletedEntriesDoNotMoveTheRememberedIndex) {
    TestBytes bytes = Records(3);
    bytes.Record(kDay0 + 1, 9, 5).Record(kDay0 + 2, 9, 5);
    source.OpenWith(bytes.data());
    ASSERT_EQ(Export().Converted, -1);
    // The two deleted entries at indexes 3 and 4 leave the remembered index at 2.
    EXPECT_EQ(Var("LastLogItemsCount"), "2");
    EXPECT_EQ(Rows("tbLog"), 3);
}

TEST_F(LogExportTest, ADatabaseThatNoLongerFitsTheLogIsRefusedAndNothingWritten) {
    source.OpenWith(Records(10).data());
    ASSERT_EQ(Export().Converted, -1);
    const QByteArray before = FileBytes();

    const struct {
        const char* what;
        QByteArray log;
    } cases[] = {
        {"purged", Records(5).data()},
        {"rewritten", [] {
             TestBytes b;
             b.Header();
             // Twelve records, but record 9 starts at a different time than the remembered stamp.
             for (int i = 0; i < 12; ++i) b.Record(kDay0 + 5 + i, 2, 1);
             return b.data();
         }()},
    };
    for (const auto& c : cases) {
        source.OpenWith(c.log);
        // A changed task must not reach the refused file either.
        task->ActionItem = "changed";
        const TExportResult result = Export();
        EXPECT_EQ(result.Converted, 0) << c.what;
        // "out" is the file name of the name given, without the added extension.
        EXPECT_EQ(result.Error, "Unable to update out database.\nPlease specify another name.") << c.what;
        EXPECT_EQ(FileBytes(), before) << c.what;
    }
}

TEST_F(LogExportTest, ARememberedPositionThatIsNotANumberIsRefused) {
    source.OpenWith(Records(4).data());
    ASSERT_EQ(Export().Converted, -1);
    // Breaks the remembered position so that it is no longer a number.
    Execute("UPDATE tbInternal SET value = 'x3' WHERE variable = 'LastLogItemsCount'");
    const QByteArray before = FileBytes();
    const TExportResult result = Export();
    EXPECT_EQ(result.Converted, 0);
    EXPECT_TRUE(result.Error.startsWith("Unable to update out database."));
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(LogExportTest, ARowThatFailsIsSkippedAndCountedAndTheExportGoesOn) {
    source.OpenWith(Records(2).data());
    ASSERT_EQ(Export().Converted, -1);
    // Odd durations fail, and the second run writes records 2 to 7, with durations 102 to 107.
    Execute("CREATE TRIGGER refuse BEFORE INSERT ON tbLog WHEN NEW.Duration % 2 = 1 "
            "BEGIN SELECT RAISE(ABORT, 'odd'); END");
    source.OpenWith(Records(8).data());
    const TExportResult result = Export();
    EXPECT_EQ(result.Converted, -1);
    EXPECT_EQ(result.SkippedRows, 3);  // 103, 105, 107
    // Two rows from the first run and three of the six new ones.
    EXPECT_EQ(Rows("tbLog"), 5);
    // Skipped rows still advance the remembered index to the last record.
    EXPECT_EQ(Var("LastLogItemsCount"), "7");
}

TEST_F(LogExportTest, AFailedExportLeavesTheDatabaseAsItWas) {
    source.OpenWith(Records(2).data());
    ASSERT_EQ(Export().Converted, -1);
    // The second run updates both existing tasks, so the trigger fails the task export and the
    // whole run rolls back.
    Execute("CREATE TRIGGER refuse BEFORE UPDATE ON tbTodo BEGIN SELECT RAISE(ABORT, 'no tasks'); END");
    const QByteArray before = FileBytes();
    source.OpenWith(Records(6).data());
    const TExportResult result = Export();
    EXPECT_EQ(result.Converted, 0);
    // The error text is the trigger's message.
    EXPECT_EQ(result.Error, "no tasks");
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(LogExportTest, AFileThatIsNotADatabaseIsRefusedUnchanged) {
    source.OpenWith(Records(2).data());
    // Bytes that are not an SQLite database: opening fails and the existing file is left
    // untouched.
    const QByteArray jet = QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(4000, '\7');
    WriteFileBytes(TargetFile(), jet);
    const TExportResult result = Export();
    EXPECT_EQ(result.Converted, 0);
    EXPECT_TRUE(result.Error.startsWith("Unable to open connection with the SQLite database"));
    EXPECT_EQ(FileBytes(), jet);
}

TEST_F(LogExportTest, TheExtensionIsAddedOnlyWhenMissing) {
    EXPECT_EQ(ExportDatabaseFileName("/a/x"), "/a/x.sqlite");
    EXPECT_EQ(ExportDatabaseFileName("/a/x.sqlite"), "/a/x.sqlite");
    // Another extension is kept here, because stripping it is RequestedExportFileName's job.
    EXPECT_EQ(ExportDatabaseFileName("/a/x.mdb"), "/a/x.mdb.sqlite");
    source.OpenWith(Records(1).data());
    // Passing the full file name does not add a second extension.
    ASSERT_EQ(TLogExport(source).ConvertToMDB(TargetFile()).Converted, -1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.sqlite"});
}

// An export command's own extension gives way; a dot in a folder's name is
// no extension.
TEST(RequestedExportFileName, TheGivenExtensionGivesWayToTheDatabases) {
    const struct {
        const char* given;
        const char* written;
    } cases[] = {{"/a/out.db", "/a/out.sqlite"},
                 {"/a/out", "/a/out.sqlite"},
                 {"/a/out.sqlite", "/a/out.sqlite"},
                 {"/a/out.tar.db", "/a/out.tar.sqlite"},
                 {"/a.b/out", "/a.b/out.sqlite"}};
    // A dot in a folder name is no extension: "/a.b/out" keeps its folder.
    for (const auto& c : cases) EXPECT_EQ(RequestedExportFileName(c.given), c.written) << c.given;
}

TEST_F(LogExportTest, WithoutAnOpenProjectNothingIsCreated) {
    const TExportResult result = Export();
    EXPECT_EQ(result.Converted, 0);
    EXPECT_FALSE(result.Error.isEmpty());
    // The file is opened before the missing project is found, and it is removed because this run
    // created it.
    EXPECT_FALSE(QFile::exists(TargetFile()));
}

TEST_F(LogExportTest, ASecondExportWhileOneRunsIsRefused) {
    source.OpenWith(Records(3).data());
    TExportResult nested;
    bool tried = false;
    // The callback runs inside the outer export, so its first call tries a nested export while the
    // guard is held.
    TLogExport outer(source, [&](int, int, int, const QString&) {
        if (tried) return;
        tried = true;
        nested = TLogExport(source).ConvertToMDB(dir.filePath("nested"));
    });
    EXPECT_EQ(outer.ConvertToMDB(Target()).Converted, -1);
    EXPECT_EQ(nested.Converted, 0);
    EXPECT_EQ(nested.Error, kSecondExportSessionText);
    // The refused export never touched its file.
    EXPECT_FALSE(QFile::exists(dir.filePath("nested.sqlite")));
    // The guard is released once the outer export returns.
    EXPECT_FALSE(TExportSession::Running());
}

TEST_F(LogExportTest, ProgressIsReportedEveryFiftyRecords) {
    source.OpenWith(Records(120).data());
    std::vector<int> logPositions;
    QString caption;
    TLogExport exporter(source, [&](int, int max, int position, const QString& text) {
        if (!text.isEmpty()) caption = text;
        if (caption == "Exporting data to LOG table..." && max == 119) logPositions.push_back(position);
    });
    ASSERT_EQ(exporter.ConvertToMDB(Target()).Converted, -1);
    // Two zeros come first: the report before the loop and the one at index 0. Then come every
    // 50th index and the end.
    EXPECT_EQ(logPositions, (std::vector<int>{0, 0, 50, 100, 119}));
    // The last caption shown is the one sent after the commit.
    EXPECT_EQ(caption, "Finishing...");
}

}  // namespace
}  // namespace kairon
