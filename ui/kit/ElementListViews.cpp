/*
 * Draws and fills the lists that show project elements. IconPlan picks an element's pictures
 * bottom first, and DrawElementIcons paints them at one point, greyed through Picture when the
 * element is disabled. TProjectListDelegate paints chooser rows and resolves each row's GUID
 * through the source's project at every paint, so a stale entry draws its name without icons; it
 * hands a tooltip to ShowWholeItemText only when the painted name was cut. ShowProjectList and
 * FillApplicationList store the GUID in item data for that lookup, and for choosers also the
 * depth.
 */
#include "ui/kit/ElementListViews.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QListWidget>
#include <QPainter>
#include <QTreeWidget>

#include "base/ReadingOrder.h"
#include "model/Element.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "ui/kit/ElidedItemDelegate.h"
#include "ui/kit/Icons.h"
#include "ui/kit/ListViewState.h"
#include "ui/kit/UpdatesSuspended.h"

namespace kairon {
namespace {

// An application list sorts its names as a person reads them.
class TReadingOrderItem final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        // Without a tree, the first column is compared.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return LessAsRead(text(column), other.text(column));
    }
};

constexpr int kIconSize = 16;
constexpr int kProjectListRowHeight = 18;
constexpr int kDepthIndent = 10;
constexpr int kTextOffset = 20;
const QColor kGrey(0x80, 0x80, 0x80);

// The rule overlay, the later test winning as the lists have always shown it.
int RuleOverlay(const TuseElementRules& rules) {
    // The checks run in this order and each later hit replaces the earlier one. An element with
    // both work and caption rules therefore gets a caption overlay: auto, work and caption
    // together give piAutoByCaption.
    int slot = -1;
    if (rules.IsAutoByWork()) slot = piAutoByWork;
    if (rules.IsManualByWork()) slot = piByWork;
    if (rules.IsAutoByCaption()) slot = piAutoByCaption;
    if (rules.IsManualByCaption()) slot = piByCaption;
    return slot;
}

QPixmap Picture(int slot, bool blended) {
    QPixmap pixmap = PrjListIcon(slot).pixmap(QSize(kIconSize, kIconSize));
    if (blended && !pixmap.isNull()) {
        // Half grey over the picture's own pixels; transparent ones stay so.
        QPainter painter(&pixmap);
        // SourceAtop keeps each pixel's alpha. At alpha 128, each opaque channel ends about
        // halfway between its own value and 0x80; black, for example, becomes about 0x40.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(pixmap.rect(), QColor(kGrey.red(), kGrey.green(), kGrey.blue(), 128));
    }
    return pixmap;
}

// Where a project list entry's name goes in Rect.
QRect NameArea(const QRect& rect, const QModelIndex& index) {
    const int depth = index.data(kElementDepthRole).toInt();  // 0 without the role
    // At depth 2 the name starts 2 * 10 + 20 = 40 pixels from the left and 2 below the top.
    return rect.adjusted(depth * kDepthIndent + kTextOffset, 2, 0, 0);
}

bool IsHiddenUnknown(const TPrjElement& element) {
    // An element of the unknown application is hidden only while its shown name is still its
    // executable name and it has no rules; either a caption or a rule makes it show.
    return element.ElementID == kUnknownElementID && element.GetShowAs() == element.ExeName &&
           !element.Rules.HasRules();
}

}  // namespace

int ElementKindIcon(const TPrjElement& element) {
    // The first matching test wins.
    if (element.IsSimpleApp()) return piSimpleApp;
    if (element.IsWorkspaceApp()) return piWorkspaceApp;
    if (element.IsFolder()) return piFolder;
    if (element.IsRoot()) return piRoot;
    if (element.IsProject()) return element.IsAutogroup ? piAutogroup : piProject;
    return -1;
}

TIconPlan IconPlan(const TPrjElement& element, bool vexo, const TPrjElement* current) {
    TIconPlan plan;
    plan.Blended = !element.Enabled;
    // The order is bottom first: the kind, then the rule overlay (Vexo only), then the current
    // mark and, with Vexo, the completed mark. The last two apply only to user projects.
    if (const int kind = ElementKindIcon(element); kind >= 0) plan.Slots.push_back(kind);
    if (vexo)
        if (const int rule = RuleOverlay(element.Rules); rule >= 0) plan.Slots.push_back(rule);
    if (element.IsUserProject()) {
        // The current project is compared by address, so it must be the same element object that
        // the project holds.
        if (&element == current) plan.Slots.push_back(piCurrentProject);
        if (vexo && element.Completed) plan.Slots.push_back(piCompletedProject);
    }
    return plan;
}

void DrawElementIcons(const TPrjElement& element, bool vexo, const TPrjElement* current,
                      QPainter& painter, const QPoint& point) {
    const TIconPlan plan = IconPlan(element, vexo, current);
    // Every picture goes to the same point, each later one drawn over the earlier ones.
    for (const int slot : plan.Slots) painter.drawPixmap(point, Picture(slot, plan.Blended));
}

TProjectListDelegate::TProjectListDelegate(TElementListSource source, QObject* parent)
    : QStyledItemDelegate(parent), source_(std::move(source)) {}

QFont TProjectListDelegate::NameFont(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const TProject* project = source_.Project ? source_.Project() : nullptr;
    const TPrjElement* element =
        project ? project->FindByGUID(index.data(kElementGuidRole).toUuid()) : nullptr;
    QFont font = option.font;
    // A non-null element implies a project, so the dereference runs only when there is one; an
    // unresolved GUID gives the plain font.
    font.setBold(element != nullptr && element == project->CurrentProject());
    return font;
}

bool TProjectListDelegate::NameFits(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    // Uses the same font as paint and the full, unelided width of the name, so a tooltip is
    // offered exactly when paint cuts the name.
    return QFontMetrics(NameFont(option, index))
               .horizontalAdvance(index.data(Qt::DisplayRole).toString()) <=
           NameArea(option.rect, index).width();
}

void TProjectListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const bool selected = item.state.testFlag(QStyle::State_Selected);
    TProject* project = source_.Project ? source_.Project() : nullptr;
    const TPrjElement* element =
        project ? project->FindByGUID(index.data(kElementGuidRole).toUuid()) : nullptr;
    const TPrjElement* current = project ? project->CurrentProject() : nullptr;

    painter->save();
    painter->fillRect(item.rect, selected ? item.palette.highlight() : item.palette.base());
    const QFont font = NameFont(item, index);
    painter->setFont(font);
    // The disabled grey wins over the selection colour.
    painter->setPen(element != nullptr && !element->Enabled ? kGrey
                    : selected                              ? item.palette.highlightedText().color()
                                                            : item.palette.text().color());
    const QRect nameArea = NameArea(item.rect, index);
    painter->drawText(nameArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(),
                                                    Qt::ElideRight, nameArea.width()));
    if (element != nullptr) {
        const bool vexo = source_.Vexo && source_.Vexo();
        // The icon's left is nameArea.left - 20 + 1, which is depth * 10 + 1 from the row's left.
        // An entry whose GUID no longer resolves gets no icons.
        const QPoint iconAt(nameArea.left() - kTextOffset + 1, item.rect.top() + 1);
        DrawElementIcons(*element, vexo, current, *painter, iconAt);
    }
    painter->restore();
}

bool TProjectListDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Only a tooltip over a valid index whose name is cut goes to ShowWholeItemText; every other
    // case takes the base behaviour.
    if (event->type() != QEvent::ToolTip || !index.isValid() || NameFits(option, index))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    return ShowWholeItemText(event, view, index);
}

QSize TProjectListDelegate::WholeRowSize(const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    // The width is the base width plus 20 for the icon column; the height is always 18.
    return {QStyledItemDelegate::sizeHint(option, index).width() + kTextOffset,
            kProjectListRowHeight};
}

QSize TProjectListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    // The delegate's parent object is passed on as the list that the row is fitted to.
    return FitRowToList(WholeRowSize(option, index), parent());
}

void ShowProjectList(QComboBox& box, const std::vector<TProjectListEntry>& entries) {
    const TUpdatesSuspended bracket(box);
    box.clear();
    for (const TProjectListEntry& entry : entries) {
        box.addItem(entry.Name);
        // The item just added is the last one, so its index is count - 1.
        box.setItemData(box.count() - 1, entry.GUID, kElementGuidRole);
        box.setItemData(box.count() - 1, entry.Depth, kElementDepthRole);
    }
}

void ShowProjectList(QListWidget& list, const std::vector<TProjectListEntry>& entries) {
    const TUpdatesSuspended bracket(list);
    list.clear();
    for (const TProjectListEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.Name, &list);
        item->setData(kElementGuidRole, entry.GUID);
        item->setData(kElementDepthRole, entry.Depth);
    }
}

void FillApplicationList(const TPrjElement* parent, const TProject& project, QTreeWidget& items,
                         bool hideUnknown) {
    const TUpdatesSuspended bracket(items);
    if (parent == nullptr) return;
    // The items that stay are the same objects afterwards, so they keep
    // their selection and focus without being restored by caption (two
    // children may share a name).
    for (int i = items.topLevelItemCount() - 1; i >= 0; --i) {
        // The loop runs backwards, so a deletion never shifts an item that is still to be checked.
        const TPrjElement* element =
            project.FindByGUID(items.topLevelItem(i)->data(0, kElementGuidRole).toUuid());
        // An item is deleted whether or not it is selected.
        if (element == nullptr || element->Parent != parent ||
            (hideUnknown && IsHiddenUnknown(*element)))
            delete items.topLevelItem(i);
    }
    for (int i = 0; i < project.Count(); ++i) {
        const TPrjElement* element = project.Items(i);
        if (element->Parent != parent || (hideUnknown && IsHiddenUnknown(*element))) continue;
        // Elements that are already listed keep their item. New ones are appended, so they follow
        // the kept items, in collection order.
        QTreeWidgetItem* item = FindItemByData(items, element->GUID);
        if (item == nullptr) {
            item = new TReadingOrderItem(&items);
            item->setData(0, kElementGuidRole, element->GUID);
        }
        // Every kept or new item gets its element's current display name, and its own icon is
        // cleared.
        item->setText(0, element->GetShowAs());
        item->setIcon(0, QIcon());
    }
}

}  // namespace kairon
