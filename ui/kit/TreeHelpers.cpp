/*
 * Finds, creates, names and removes QTreeWidget items by paths of their column-0 texts joined with
 * a backslash. A path is split into its components once and then walked from the top down. At each
 * step only the current parent's children are searched, or the tree's top-level items when the
 * parent is null, for a text that matches without regard to case.
 */
#include "ui/kit/TreeHelpers.h"

#include <QTreeWidget>

#include "base/Tokens.h"

namespace kairon {

namespace {

const QChar kSeparator = u'\\';

// The loop ends only when GetToken gives the separator alone as a one-character string, which it
// takes as the sign that no component is left.
QStringList Components(const QString& path) {
    QStringList parts;
    for (int i = 0;; ++i) {
        const QString part = GetToken(i, path, kSeparator);
        if (part == QString(kSeparator)) break;
        parts.append(part);
    }
    return parts;
}

// A null parent stands for the top level of the tree.
int ChildCount(QTreeWidget& tree, const QTreeWidgetItem* parent) {
    return parent ? parent->childCount() : tree.topLevelItemCount();
}

QTreeWidgetItem* Child(QTreeWidget& tree, const QTreeWidgetItem* parent, int i) {
    return parent ? parent->child(i) : tree.topLevelItem(i);
}

QTreeWidgetItem* FindChild(QTreeWidget& tree, const QTreeWidgetItem* parent, const QString& text,
                           const QVariant* data) {
    for (int i = 0; i < ChildCount(tree, parent); ++i) {
        QTreeWidgetItem* item = Child(tree, parent, i);
        // Siblings are searched in order and the first match wins, so of two siblings that differ
        // only in case, the earlier one is found.
        if (item->text(0).compare(text, Qt::CaseInsensitive) != 0) continue;
        // A name match with other data is skipped and the search goes on among the later siblings.
        if (data && item->data(0, Qt::UserRole) != *data) continue;
        return item;
    }
    return nullptr;
}

}  // namespace

QTreeWidgetItem* FindTreeNodeByPath(const QString& path, QTreeWidget& tree, const QVariant& data,
                                    bool byData) {
    const QStringList parts = Components(path);
    QTreeWidgetItem* parent = nullptr;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // The data is compared only at the last component; the items above it match by text alone.
        const bool last = i == parts.size() - 1;
        parent = FindChild(tree, parent, parts[i], last && byData ? &data : nullptr);
        if (!parent) return nullptr;
    }
    return parent;
}

QTreeWidgetItem* EnsureTreePath(const QString& path, QTreeWidget& tree, const QIcon& icon) {
    // Checked before splitting, so an empty path never adds an item.
    if (path.isEmpty()) return nullptr;
    QTreeWidgetItem* parent = nullptr;
    for (const QString& part : Components(path)) {
        QTreeWidgetItem* item = FindChild(tree, parent, part, nullptr);
        if (!item) {
            // A missing item is appended as its parent's last child, and each later component is
            // then searched for under it.
            item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
            item->setText(0, part);
            item->setIcon(0, icon);
        }
        parent = item;
    }
    return parent;
}

QString GetNodePath(const QTreeWidgetItem* item) {
    QStringList texts;
    // Climbing from the item to the top and prepending puts the top-level text first; a null item
    // gives an empty list and so an empty path.
    for (; item; item = item->parent()) texts.prepend(item->text(0));
    return texts.join(kSeparator);
}

void CollectChildNodes(const QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& list) {
    for (int i = 0; i < item->childCount(); ++i) {
        list.push_back(item->child(i));
        CollectChildNodes(item->child(i), list);
    }
}

void DeleteTreeBranch(QTreeWidgetItem* item) {
    if (!item) return;
    while (item->parent() && item->parent()->childCount() == 1) item = item->parent();
    delete item;
}

}  // namespace kairon
