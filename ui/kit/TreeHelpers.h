#pragma once
// Paths of tree items: the texts of column 0 from the top down, joined with
// "\" (a tree path, not a file path). An item's data is its Qt::UserRole.
#include <QIcon>
#include <QString>
#include <QVariant>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace kairon {

// The item at Path, its components compared without regard to case; with
// ByData only an item whose data equals Data matches the last component.
// nullptr when any component has no match.
QTreeWidgetItem* FindTreeNodeByPath(const QString& path, QTreeWidget& tree, const QVariant& data,
                                    bool byData);
// The item at Path, adding the missing items of its tail with Icon;
// nullptr for an empty path.
QTreeWidgetItem* EnsureTreePath(const QString& path, QTreeWidget& tree, const QIcon& icon);
// The path of Item; empty for nullptr.
QString GetNodePath(const QTreeWidgetItem* item);
// Appends every descendant of Item, depth first.
void CollectChildNodes(const QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& list);
// Deletes Item, or the highest ancestor reached through parents with this
// one child only, with its subtree.
void DeleteTreeBranch(QTreeWidgetItem* item);

}  // namespace kairon
