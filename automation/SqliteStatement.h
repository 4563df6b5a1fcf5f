#pragma once
// One prepared statement. Values are always bound, never written into the
// statement's text.
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace kairon {

class TSqliteStatement {
public:
    // ESqliteError when Sql does not compile.
    TSqliteStatement(sqlite3* db, const QString& sql);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    // Binds Value to parameter Index (from 1): a null or invalid variant as
    // NULL, integers and booleans as INTEGER, doubles as REAL, everything
    // else as UTF-8 TEXT.
    void Bind(int index, const QVariant& value);
    // True while a row is available; ESqliteError on failure.
    bool Step();
    // Column Index (from 0) of the current row.
    QVariant Column(int index) const;
    int64_t ColumnInt64(int index) const;
    // Ready to run again; the bindings are cleared.
    void Reset();

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace kairon
