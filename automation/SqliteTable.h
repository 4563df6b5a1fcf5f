#pragma once
// A cursor on one table of the fixed schema, with the operations the export
// uses: Locate a row by one field, Insert or Edit a pending row, set and get
// fields by name, Post or Cancel. Field names are checked against the
// table's definition; values are always bound.
#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "automation/ExportSchema.h"

namespace kairon {

class TSqliteDatabase;
class TSqliteStatement;

class TSqliteTable {
public:
    // Table must be one of the fixed tables (ESqliteError otherwise). The
    // database must outlive the cursor.
    TSqliteTable(TSqliteDatabase& db, const QString& table);
    ~TSqliteTable();
    TSqliteTable(const TSqliteTable&) = delete;
    TSqliteTable& operator=(const TSqliteTable&) = delete;

    // Makes the row whose Field equals Value current; false (and no current
    // row) when there is none.
    bool Locate(const QString& field, const QVariant& value);
    // Starts a new row: its unset fields are stored as NULL.
    void Insert();
    // Starts editing the current row: its unset fields keep their values.
    void Edit();
    void SetField(const QString& field, const QVariant& value);
    // The current row's value (NULL as an invalid variant); a pending row
    // gives what was set.
    QVariant GetField(const QString& field) const;
    // Writes the pending row; after an insert the new row becomes current.
    // ESqliteError when it fails: the row stays pending, to be posted again
    // or cancelled.
    void Post();
    // Drops the pending row.
    void Cancel();

private:
    enum class TState { Browse, Inserting, Editing };

    int CheckedField(const QString& field) const;
    TSqliteStatement& LocateStatement(int field);
    TSqliteStatement& InsertStatement();
    void LoadRow(int64_t rowid);
    void ClearPending();

    TSqliteDatabase& db_;
    const TTableDef& def_;
    TState state_ = TState::Browse;
    std::optional<int64_t> rowid_;            // the current row
    std::vector<QVariant> row_;               // its values, field by field
    std::vector<QVariant> pending_;           // fields set since Insert or Edit, by index
    std::vector<char> isSet_;                 // which of them were set
    bool anySet_ = false;
    std::map<int, std::unique_ptr<TSqliteStatement>> locate_;
    std::unique_ptr<TSqliteStatement> insert_;
};

}  // namespace kairon
