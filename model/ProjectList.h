#pragma once
// The project tree flattened for the project choosers: the root, then every
// project (autogroups included) and folder, each directly followed by its
// own subtree. Children come in the reverse of the collection's order,
// which is how the choosers have always listed them.
//
// An entry carries its depth and display name apart, so a name holding a
// comma is never taken for a depth; the "depth,name" strings are only a
// view of them.
#include <QString>
#include <QStringList>
#include <QUuid>

#include <vector>

namespace kairon {

class TProject;

struct TProjectListEntry {
    int Depth = 0;  // 0 for the root
    QString Name;   // GetShowAs
    QUuid GUID;
};

// The root's entry first; empty when the project has no root.
std::vector<TProjectListEntry> FillProjectList(const TProject& project);

// The root's name alone, then "depth,name" for every other entry.
QStringList ProjectListStrings(const std::vector<TProjectListEntry>& entries);

}  // namespace kairon
