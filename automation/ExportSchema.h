#pragma once
// The fixed schema of the export database: its three tables and their
// fields. Every table and field name the database layer writes into a
// statement comes from here.
#include <QString>

#include <vector>

namespace kairon {

enum class TFieldType {
    AutoIncrement,  // INTEGER PRIMARY KEY AUTOINCREMENT
    Integer,
    Boolean,        // INTEGER 0 or 1
    Text,           // TEXT; the size is recorded, not enforced
    Memo,           // TEXT
    Date,           // TEXT "yyyy-MM-dd hh:mm:ss", local time
};

struct TFieldDef {
    QString Name;
    TFieldType Type;
    int Size = 0;
    bool Required = false;
};

struct TTableDef {
    QString Name;
    std::vector<TFieldDef> Fields;
    QString PrimaryKey;

    // The index of field Name (compared without case), or -1.
    int FieldIndex(const QString& name) const;
    // CREATE TABLE for this table.
    QString CreateSql() const;
};

extern const QString kLogTableName;       // "tbLog"
extern const QString kInternalTableName;  // "tbInternal"
extern const QString kTodoTableName;      // "tbTodo"

// The definition of one of the three tables; nullptr for any other name.
const TTableDef* FindTableDef(const QString& name);
// The three tables in the order they are created: tbLog, tbInternal, tbTodo.
const std::vector<TTableDef>& ExportTables();

}  // namespace kairon
