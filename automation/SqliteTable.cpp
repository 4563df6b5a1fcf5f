/*
 * Gives a record-at-a-time cursor over one table of the fixed schema. Locate finds a row's rowid
 * with a cached statement per field, then loads all its columns into row_. Insert or Edit starts a
 * pending row: SetField collects values in pending_ and isSet_, GetField reads them ahead of row_,
 * and Post writes them as an INSERT or UPDATE. After a successful Post the posted values are
 * folded into row_. Identifiers are always quoted and come only from the table's definition, never
 * from callers.
 */
#include "automation/SqliteTable.h"

#include <QStringList>

#include "automation/SqliteDatabase.h"
#include "automation/SqliteError.h"
#include "automation/SqliteStatement.h"

namespace kairon {

namespace {

const TTableDef& CheckedTable(const QString& name) {
    const TTableDef* def = FindTableDef(name);
    if (def == nullptr) throw ESqliteError("Unknown table: " + name);
    return *def;
}

// Names come in definition order, quoted: fields a and b give "a", "b". SELECT and INSERT both
// rely on this order matching the indices of row_ and pending_.
QString ColumnList(const TTableDef& def) {
    QStringList names;
    for (const TFieldDef& field : def.Fields) names << QuoteIdentifier(field.Name);
    return names.join(", ");
}

}  // namespace

// Both pending_ and isSet_ get one slot per field of the definition, so a field index from
// CheckedField can address them directly.
TSqliteTable::TSqliteTable(TSqliteDatabase& db, const QString& table)
    : db_(db),
      def_(CheckedTable(table)),
      pending_(def_.Fields.size()),
      isSet_(def_.Fields.size(), 0) {}

void TSqliteTable::ClearPending() {
    // Only set slots are reset, and the early return skips the loop when nothing was set.
    if (!anySet_) return;
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (isSet_[i]) pending_[i] = QVariant();
        isSet_[i] = 0;
    }
    anySet_ = false;
}

TSqliteTable::~TSqliteTable() = default;

int TSqliteTable::CheckedField(const QString& field) const {
    const int index = def_.FieldIndex(field);
    if (index < 0) throw ESqliteError("Unknown field " + field + " of table " + def_.Name);
    return index;
}

// Statements are cached in locate_ by field index and prepared on first use, so repeated lookups
// on one field compile once.
TSqliteStatement& TSqliteTable::LocateStatement(int field) {
    auto& statement = locate_[field];
    if (!statement) {
        statement = db_.Prepare("SELECT rowid FROM " + QuoteIdentifier(def_.Name) + " WHERE " +
                                QuoteIdentifier(def_.Fields[field].Name) + " = ? LIMIT 1");
    }
    return *statement;
}

// Built with one "?" per field; parameter i+1 belongs to field i. Fields that Post leaves unbound
// go in as NULL.
TSqliteStatement& TSqliteTable::InsertStatement() {
    if (!insert_) {
        QStringList marks;
        for (size_t i = 0; i < def_.Fields.size(); ++i) marks << "?";
        insert_ = db_.Prepare("INSERT INTO " + QuoteIdentifier(def_.Name) + " (" +
                              ColumnList(def_) + ") VALUES (" + marks.join(", ") + ")");
    }
    return *insert_;
}

void TSqliteTable::LoadRow(int64_t rowid) {
    auto select = db_.Prepare("SELECT " + ColumnList(def_) + " FROM " +
                              QuoteIdentifier(def_.Name) + " WHERE rowid = ?");
    select->Bind(1, QVariant(static_cast<qlonglong>(rowid)));
    // An error here leaves no current row, because Locate has already cleared rowid_ and row_.
    if (!select->Step()) throw ESqliteError("The row is gone from " + def_.Name);
    row_.clear();
    for (size_t i = 0; i < def_.Fields.size(); ++i) row_.push_back(select->Column(static_cast<int>(i)));
    rowid_ = rowid;
}

// Any pending row is dropped first. The rowid is read before the second Reset, since a reset ends
// access to the row. The current row is cleared before loading, so a miss or a failed load leaves
// none.
bool TSqliteTable::Locate(const QString& field, const QVariant& value) {
    Cancel();
    TSqliteStatement& statement = LocateStatement(CheckedField(field));
    statement.Reset();
    statement.Bind(1, value);
    const bool found = statement.Step();
    const int64_t rowid = found ? statement.ColumnInt64(0) : 0;
    statement.Reset();
    rowid_.reset();
    row_.clear();
    if (found) LoadRow(rowid);
    return found;
}

void TSqliteTable::Insert() {
    Cancel();
    state_ = TState::Inserting;
}

void TSqliteTable::Edit() {
    // The check comes before Cancel, so a refused Edit leaves an existing pending row as it was.
    if (!rowid_) throw ESqliteError("No current row to edit in " + def_.Name);
    Cancel();
    state_ = TState::Editing;
}

void TSqliteTable::SetField(const QString& field, const QVariant& value) {
    // The field name is checked before the state, so an unknown name is reported even in Browse.
    const int index = CheckedField(field);
    if (state_ == TState::Browse) throw ESqliteError("The table " + def_.Name + " is not in edit mode");
    pending_[static_cast<size_t>(index)] = value;
    isSet_[static_cast<size_t>(index)] = 1;
    anySet_ = true;
}

QVariant TSqliteTable::GetField(const QString& field) const {
    const int index = CheckedField(field);
    if (isSet_[static_cast<size_t>(index)]) return pending_[static_cast<size_t>(index)];
    // An unset field of a row being inserted reads as NULL, even while row_ still holds the
    // previously current row.
    if (state_ == TState::Inserting || row_.empty()) return {};
    return row_[static_cast<size_t>(index)];
}

void TSqliteTable::Post() {
    if (state_ == TState::Browse) throw ESqliteError("Nothing to post in " + def_.Name);
    // If Step throws, the exception leaves before ClearPending and the state change, which keeps
    // the row pending.
    if (state_ == TState::Inserting) {
        TSqliteStatement& insert = InsertStatement();
        insert.Reset();
        for (size_t i = 0; i < pending_.size(); ++i) {
            if (isSet_[i]) insert.Bind(static_cast<int>(i) + 1, pending_[i]);
        }
        insert.Step();
        insert.Reset();
        rowid_ = db_.LastInsertRowId();
        // row_ is rebuilt from what was sent, not read back: AutoIncrement fields take the new
        // rowid, and the loop below fills in the set fields.
        row_.assign(def_.Fields.size(), QVariant());
        for (size_t i = 0; i < def_.Fields.size(); ++i) {
            if (def_.Fields[i].Type == TFieldType::AutoIncrement)
                row_[i] = QVariant(static_cast<qlonglong>(*rowid_));
        }
    } else if (anySet_) {
        // The SET list holds only the set fields, so the statement is built per Post. Setting only
        // Category gives UPDATE "tbTodo" SET "Category" = ? WHERE rowid = ?, with Category as
        // parameter 1 and the rowid as 2.
        QStringList assignments;
        for (size_t i = 0; i < pending_.size(); ++i) {
            if (isSet_[i]) assignments << QuoteIdentifier(def_.Fields[i].Name) + " = ?";
        }
        auto update = db_.Prepare("UPDATE " + QuoteIdentifier(def_.Name) + " SET " +
                                  assignments.join(", ") + " WHERE rowid = ?");
        int parameter = 1;
        for (size_t i = 0; i < pending_.size(); ++i) {
            if (isSet_[i]) update->Bind(parameter++, pending_[i]);
        }
        update->Bind(parameter, QVariant(static_cast<qlonglong>(*rowid_)));
        update->Step();
    }
    // Set values are moved into row_, and ClearPending then resets the moved-from slots.
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (isSet_[i]) row_[i] = std::move(pending_[i]);
    }
    ClearPending();
    state_ = TState::Browse;
}

void TSqliteTable::Cancel() {
    ClearPending();
    state_ = TState::Browse;
}

}  // namespace kairon
