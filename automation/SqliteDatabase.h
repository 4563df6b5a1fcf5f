#pragma once
// One open SQLite database file.
#include <QString>

#include <cstdint>
#include <memory>

struct sqlite3;

namespace kairon {

class TSqliteStatement;

class TSqliteDatabase {
public:
    // Opens FileName for reading and writing, creating it only when it does
    // not exist, and reads its schema once, so that a file that is not an
    // SQLite database is refused here, unchanged. The name is always a path
    // (never a URI nor ":memory:"). ESqliteError on failure.
    explicit TSqliteDatabase(const QString& fileName);
    ~TSqliteDatabase();
    TSqliteDatabase(const TSqliteDatabase&) = delete;
    TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

    const QString& FileName() const { return fileName_; }
    sqlite3* Handle() const { return db_; }
    // True when a table has Name, compared without regard to case.
    bool TableExists(const QString& name) const;
    // Runs a statement of the program's own fixed text, without values.
    void Execute(const QString& sql);
    std::unique_ptr<TSqliteStatement> Prepare(const QString& sql) const;
    // The rowid of the last row inserted through this connection.
    int64_t LastInsertRowId() const;

    // One write transaction; a rollback leaves the file as it was before
    // Begin.
    void Begin();
    void Commit();
    void Rollback();
    // False once SQLite has ended the transaction itself after an error.
    bool InTransaction() const;

private:
    QString fileName_;
    sqlite3* db_ = nullptr;
};

// Double quotes around an identifier of the fixed schema.
QString QuoteIdentifier(const QString& name);

}  // namespace kairon
