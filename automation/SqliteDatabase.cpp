#include "automation/SqliteDatabase.h"

#include <QFileInfo>

#include <sqlite3.h>

#include "automation/SqliteError.h"
#include "automation/SqliteStatement.h"

namespace kairon {

namespace {

// How long a write waits for another program that holds the file.
constexpr int kBusyTimeoutMs = 5000;

// SQLite reads a name that begins with "file:" as a URI when the library was
// built with URIs on (Debian's is), whatever the open flags say, and ":memory:"
// as no file at all. A name that begins with "/" or "./" is always a path.
QByteArray LiteralPath(const QString& fileName) {
    const QByteArray bytes = fileName.toUtf8();
    return bytes.startsWith('/') ? bytes : "./" + bytes;
}

}  // namespace

TSqliteDatabase::TSqliteDatabase(const QString& fileName) : fileName_(fileName) {
    int flags = SQLITE_OPEN_READWRITE;
    if (!QFileInfo::exists(fileName)) flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(LiteralPath(fileName).constData(), &db_, flags, nullptr);
    try {
        if (rc != SQLITE_OK) {
            throw ESqliteError(db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                                   : QString::fromUtf8(sqlite3_errstr(rc)));
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        Execute("PRAGMA schema_version");
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

TSqliteDatabase::~TSqliteDatabase() { sqlite3_close(db_); }

bool TSqliteDatabase::TableExists(const QString& name) const {
    auto query = Prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
    while (query->Step()) {
        if (query->Column(0).toString().compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

void TSqliteDatabase::Execute(const QString& sql) {
    auto statement = Prepare(sql);
    while (statement->Step()) {
    }
}

std::unique_ptr<TSqliteStatement> TSqliteDatabase::Prepare(const QString& sql) const {
    return std::make_unique<TSqliteStatement>(db_, sql);
}

int64_t TSqliteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

void TSqliteDatabase::Begin() { Execute("BEGIN IMMEDIATE"); }

void TSqliteDatabase::Commit() { Execute("COMMIT"); }

void TSqliteDatabase::Rollback() {
    if (InTransaction()) Execute("ROLLBACK");
}

bool TSqliteDatabase::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

QString QuoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

}  // namespace kairon
