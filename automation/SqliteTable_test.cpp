/*
 * Tests the database, statement and table cursor against a file in a fresh temporary folder. Each
 * fixture test creates every export table before it runs. The tests cover name checks without
 * regard to case, the edit and insert cycles, how a pending row survives a failed Post, and text
 * that round-trips verbatim. They also check that file names stay literal paths and that a foreign
 * file is left untouched.
 */
#include "automation/SqliteTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "automation/SqliteDatabase.h"
#include "automation/SqliteError.h"
#include "automation/SqliteStatement.h"

namespace kairon {
namespace {

class SqliteTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TSqliteDatabase>(dir.filePath("t.sqlite"));
        for (const TTableDef& table : ExportTables()) db->Execute(table.CreateSql());
    }
    int64_t RowCount(const char* table) {
        // The table name is formatted straight into the text, so this helper is used only with
        // fixed schema names.
        auto q = db->Prepare(QString("SELECT count(*) FROM %1").arg(table));
        q->Step();
        return q->ColumnInt64(0);
    }

    QTemporaryDir dir;
    std::unique_ptr<TSqliteDatabase> db;
};

TEST_F(SqliteTableTest, TableExistsIgnoresCase) {
    EXPECT_TRUE(db->TableExists("tbLog"));
    EXPECT_TRUE(db->TableExists("TBLOG"));
    EXPECT_TRUE(db->TableExists("tbinternal"));
    EXPECT_FALSE(db->TableExists("tbLogs"));
}

TEST_F(SqliteTableTest, EditAndPostUpdateTheLocatedRowInPlace) {
    TSqliteTable todo(*db, "tbTodo");
    todo.Insert();
    todo.SetField("id_todo", 7);
    todo.SetField("Category", "old");
    todo.SetField("Started", "2024-01-01 10:00:00");
    todo.Post();
    todo.Insert();
    todo.SetField("id_todo", 8);
    todo.Post();

    // Row 8 set only id_todo, so Locate must find row 7 among two rows and Edit must update it
    // rather than add a third.
    ASSERT_TRUE(todo.Locate("id_todo", 7));
    todo.Edit();
    todo.SetField("Category", "new");
    todo.Post();

    TSqliteTable again(*db, "tbTodo");
    // The field name is given in another case, and the test expects it to match.
    ASSERT_TRUE(again.Locate("ID_TODO", 7));
    EXPECT_EQ(again.GetField("Category").toString(), "new");
    EXPECT_EQ(again.GetField("Started").toString(), "2024-01-01 10:00:00");  // unset: kept
    EXPECT_FALSE(again.GetField("Finished").isValid());                       // NULL
    EXPECT_EQ(RowCount("tbTodo"), 2);
    EXPECT_FALSE(again.Locate("id_todo", 9));
}

TEST_F(SqliteTableTest, InsertThenCancelLeavesNoRow) {
    TSqliteTable log(*db, "tbLog");
    log.Insert();
    log.SetField("Duration", 5);
    log.Cancel();
    EXPECT_EQ(RowCount("tbLog"), 0);
    // After Cancel the cursor is back in Browse, so Post has nothing to write and throws.
    EXPECT_THROW(log.Post(), ESqliteError);
}

TEST_F(SqliteTableTest, TextsWithQuotesAndSqlRoundTripVerbatim) {
    // The text mixes quotes, SQL and non-ASCII characters. Because it is bound, it is stored as
    // data; the TableExists check afterwards confirms that no statement inside it ran.
    const QString nasty = "'); DROP TABLE tbLog;-- \"quoted\" O'Brien \u00e9\u4e2d";
    TSqliteTable internal(*db, "tbInternal");
    internal.Insert();
    internal.SetField("variable", nasty);
    internal.SetField("value", nasty);
    internal.Post();

    ASSERT_TRUE(internal.Locate("variable", nasty));
    EXPECT_EQ(internal.GetField("value").toString(), nasty);
    EXPECT_TRUE(db->TableExists("tbLog"));
}

TEST_F(SqliteTableTest, NamesOutsideTheSchemaAreRefused) {
    // sqlite_master is a real table but not one of the fixed schema, so the constructor refuses
    // it.
    EXPECT_THROW(TSqliteTable(*db, "sqlite_master"), ESqliteError);
    TSqliteTable log(*db, "tbLog");
    log.Insert();
    // A field name containing SQL is refused by the name check before it could reach any statement
    // text.
    EXPECT_THROW(log.SetField("Duration = 1; --", 1), ESqliteError);
    EXPECT_THROW(log.Locate("nope", 1), ESqliteError);
}

TEST_F(SqliteTableTest, AFailedPostKeepsTheRowPendingUntilCancelled) {
    TSqliteTable internal(*db, "tbInternal");
    internal.Insert();
    internal.SetField("value", "no key");  // variable is required
    EXPECT_THROW(internal.Post(), ESqliteError);
    internal.Cancel();
    EXPECT_EQ(RowCount("tbInternal"), 0);
}

TEST(SqliteDatabaseTest, AFileThatIsNotADatabaseIsRefusedUnchanged) {
    QTemporaryDir dir;
    const QString name = dir.filePath("old.sqlite");
    // The header text is followed by filler bytes, making a file that is not an SQLite database.
    const QByteArray bytes = QByteArray("Standard Jet DB") + QByteArray(2000, '\x5a');
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The schema read in the constructor is what fails. Afterwards the file must hold the same
    // bytes, and no other file, such as a journal, may be left in the folder.
    EXPECT_THROW(TSqliteDatabase db(name), ESqliteError);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.sqlite"});
}

TEST(SqliteDatabaseTest, NamesAreFilesNeverUris) {
    QTemporaryDir dir;
    const QString cwd = QDir::currentPath();
    // The names are relative and are opened as "./name", so the current folder is set to the
    // temporary one.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString names[] = {
        "file:a?mode=memory&x=.sqlite",  // a URI: a database in memory
        "file:b?x=.sqlite",              // a URI: the file "b"
        ":memory:",
    };
    for (const QString& name : names) {
        {
            TSqliteDatabase db(name);
            db.Execute("CREATE TABLE t (x INTEGER)");
        }
        // Each name, URI-like or ":memory:", must exist as a file with exactly that name.
        EXPECT_TRUE(QFileInfo(dir.path() + "/" + name).isFile()) << name.toStdString();
    }
    QDir::setCurrent(cwd);
    QStringList expected(std::begin(names), std::end(names));
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
}

}  // namespace
}  // namespace kairon
