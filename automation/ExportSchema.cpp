/*
 * Holds the three export tables as static definitions and turns each one into a CREATE TABLE
 * statement. MakeTables builds the list once, and ExportTables keeps it for the program's life.
 * FindTableDef and FieldIndex look tables and fields up by name without regard to case. They
 * return pointers and indexes into that list.
 */
#include "automation/ExportSchema.h"

#include <QStringList>

#include "automation/SqliteDatabase.h"

namespace kairon {

const QString kLogTableName = QStringLiteral("tbLog");
const QString kInternalTableName = QStringLiteral("tbInternal");
const QString kTodoTableName = QStringLiteral("tbTodo");

namespace {

// A field's Size never reaches the SQL. An AutoIncrement field returns early, so it carries its
// own PRIMARY KEY and is never marked NOT NULL.
QString ColumnSql(const TFieldDef& field, const QString& primaryKey) {
    QString sql = QuoteIdentifier(field.Name);
    switch (field.Type) {
    case TFieldType::AutoIncrement:
        return sql + " INTEGER PRIMARY KEY AUTOINCREMENT";
    case TFieldType::Integer:
    case TFieldType::Boolean:
        sql += " INTEGER";
        break;
    case TFieldType::Text:
    case TFieldType::Memo:
    case TFieldType::Date:
        sql += " TEXT";
        break;
    }
    // The table's key field gets PRIMARY KEY after its type, so id_todo, which is Integer and
    // required, becomes INTEGER PRIMARY KEY NOT NULL.
    if (field.Name == primaryKey) sql += " PRIMARY KEY";
    if (field.Required) sql += " NOT NULL";
    return sql;
}

std::vector<TTableDef> MakeTables() {
    using T = TFieldType;
    return {
        {kLogTableName,
         {{"id_itemlog", T::AutoIncrement, 0, true},
          {"Project", T::Text, 100},
          {"Application", T::Text, 100},
          {"ShowAs", T::Memo},
          {"Workspace", T::Memo},
          {"StartTime", T::Date},
          {"Duration", T::Integer},
          {"TodoTask", T::Integer}},
         "id_itemlog"},
        {kInternalTableName,
         {{"variable", T::Text, 50, true}, {"value", T::Memo}},
         "variable"},
        {kTodoTableName,
         {{"id_todo", T::Integer, 0, true},
          {"Started", T::Date},
          {"Finished", T::Date},
          {"Category", T::Memo},
          {"ActionItem", T::Memo},
          {"Type", T::Integer},
          {"Priority", T::Integer},
          {"Success", T::Boolean},
          {"Description", T::Memo},
          {"ParentProject", T::Text, 80}},
         "id_todo"},
    };
}

}  // namespace

int TTableDef::FieldIndex(const QString& name) const {
    for (size_t i = 0; i < Fields.size(); ++i) {
        if (Fields[i].Name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    return -1;
}

QString TTableDef::CreateSql() const {
    QStringList columns;
    for (const TFieldDef& field : Fields) columns << ColumnSql(field, PrimaryKey);
    return "CREATE TABLE " + QuoteIdentifier(Name) + " (" + columns.join(", ") + ")";
}

const std::vector<TTableDef>& ExportTables() {
    // Built on the first call and shared by every later one; the pointers FindTableDef returns
    // point into this vector and stay valid.
    static const std::vector<TTableDef> tables = MakeTables();
    return tables;
}

const TTableDef* FindTableDef(const QString& name) {
    for (const TTableDef& table : ExportTables()) {
        if (table.Name.compare(name, Qt::CaseInsensitive) == 0) return &table;
    }
    return nullptr;
}

}  // namespace kairon
