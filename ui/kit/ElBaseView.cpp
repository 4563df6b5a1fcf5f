/*
 * Builds a tree of categories from a category file and fills each category with the matching
 * library elements only when it is first expanded. LoadCategories clears the tree, reads and
 * parses the file, then inserts the nodes recursively. CategoryExpanding, run from itemExpanded,
 * adds element items that carry the element's ID under Qt::UserRole, and ElementOf maps that ID
 * back through the library.
 */
#include "ui/kit/ElBaseView.h"

#include <QFile>
#include <QHeaderView>

#include "base/FileErrors.h"
#include "model/CategoryFile.h"
#include "model/ElementLibrary.h"
#include "platform/RegularFile.h"
#include "ui/kit/Icons.h"
#include "ui/kit/TreeHelpers.h"

namespace kairon {

namespace {

QByteArray ReadCategoryFile(const QString& fileName) {
    QFile file(fileName);
    QString reason;
    // A failure throws EFOpenError with the reason that OpenRegularFileForReading gave.
    if (!OpenRegularFileForReading(file, reason)) throw EFOpenError(fileName, reason);
    return file.readAll();
}

void AddCategories(const std::vector<TCategoryNode>& nodes, QTreeWidgetItem* parent,
                   QTreeWidget& tree) {
    for (const TCategoryNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, node.Text);
        item->setIcon(0, CategoryIcon());
        // Every category shows an expand button even with no children yet, so itemExpanded can
        // fire and fill it.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        AddCategories(node.Children, item, tree);
    }
}

}  // namespace

TElBaseView::TElBaseView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    header()->hide();
    setEditTriggers(NoEditTriggers);
    // The chosen category stays marked while the focus is elsewhere.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
    // itemExpanded covers the keyboard as well as the button.
    connect(this, &QTreeWidget::itemExpanded, this, &TElBaseView::CategoryExpanding);
}

void TElBaseView::SetCategories(const QString& fileName) {
    // An empty name is stored but loads nothing and leaves the current tree as it is.
    categories_ = fileName;
    if (!fileName.isEmpty()) LoadCategories();
}

void TElBaseView::LoadCategories() {
    // A file that fails leaves an empty tree, never a half-loaded one.
    clear();
    const std::vector<TCategoryNode> nodes = ParseCategoryFile(ReadCategoryFile(categories_));
    setUpdatesEnabled(false);
    AddCategories(nodes, nullptr, *this);
    setUpdatesEnabled(true);
}

const TElement* TElBaseView::ElementOf(const QTreeWidgetItem* item) const {
    const QVariant id = item ? item->data(0, Qt::UserRole) : QVariant();
    if (!library_ || !id.isValid()) return nullptr;
    return library_->FindByID(id.toInt());
}

void TElBaseView::CategoryExpanding(QTreeWidgetItem* node) {
    // A category that has sub-categories, or one already filled, is left alone, so a second
    // expansion adds nothing.
    if (node->childCount() > 0) return;
    const QString path = GetNodePath(node);
    // Without a library the loop never runs, and the category ends up a leaf.
    for (int i = 0; library_ && i < library_->Count(); ++i) {
        const TElement& element = library_->Items(i);
        if (!element.InCategory(path)) continue;
        auto* item = new QTreeWidgetItem(node);
        item->setText(0, element.GetName());
        item->setData(0, Qt::UserRole, element.ID);
        item->setIcon(0, ApplicationIcon());
    }
    // When no element was found, the expand button is dropped and the node, which is already
    // expanded at this point, is collapsed again.
    if (node->childCount() > 0) return;
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    collapseItem(node);
}

}  // namespace kairon
