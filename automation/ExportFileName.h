#pragma once
// The name of the database file an export writes. The export commands (the
// tray's and the automation service's) drop the extension of the name they
// are given before the export adds its own, and brindex tells its user the
// file it got: all of them follow these two rules.
#include <QString>

namespace kairon {

// The database file for Name: Name + ".sqlite", unless it already ends so.
QString ExportDatabaseFileName(const QString& name);
// The database file an export command writes for the name it was given:
// its extension gives way to ".sqlite" ("out.db" gives "out.sqlite").
QString RequestedExportFileName(const QString& name);

}  // namespace kairon
