/*
 * Wraps one SQLite prepared statement, compiled against a connection whose handle it borrows and
 * does not close. Callers bind values, step through result rows, read columns as variants and
 * reset for another run. Each failure is raised as ESqliteError, carrying the connection's latest
 * error text.
 */
#include "automation/SqliteStatement.h"

#include <sqlite3.h>

#include "automation/SqliteError.h"

namespace kairon {

namespace {

QString ErrorText(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

}  // namespace

TSqliteStatement::TSqliteStatement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray text = sql.toUtf8();
    // The full UTF-8 byte length is passed, so the text does not need a terminating zero.
    if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt_,
                           nullptr) != SQLITE_OK) {
        // The message is taken first, while it still describes the failed prepare.
        const QString message = ErrorText(db_);
        sqlite3_finalize(stmt_);
        throw ESqliteError(message);
    }
}

TSqliteStatement::~TSqliteStatement() { sqlite3_finalize(stmt_); }

void TSqliteStatement::Bind(int index, const QVariant& value) {
    int rc;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        // Any other type, such as QString, is bound as its toString() text. SQLITE_TRANSIENT makes
        // SQLite copy the bytes, because the local array is gone once the block ends.
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK) throw ESqliteError(ErrorText(db_));
}

bool TSqliteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The message is read before the reset, which leaves the statement ready to step again.
    const QString message = ErrorText(db_);
    sqlite3_reset(stmt_);
    throw ESqliteError(message);
}

QVariant TSqliteStatement::Column(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, index));
    case SQLITE_NULL:
        return QVariant();
    // A BLOB also lands here and is read as text. The byte count is asked for after the text, so
    // it measures the UTF-8 form.
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, index)));
    }
    }
}

int64_t TSqliteStatement::ColumnInt64(int index) const { return sqlite3_column_int64(stmt_, index); }

// Clearing the bindings makes every parameter NULL until it is bound again; the cached insert in
// TSqliteTable::Post depends on this for fields left unset.
void TSqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

}  // namespace kairon
