#pragma once
// The project tree as the windows list it: the project choosers (a combo
// box or list box of projects and folders, indented by depth) and the list
// of one element's children, each entry with the element's icons: its kind,
// then overlays for its activation rules and its state.
//
// A list entry keeps its element's GUID, never a pointer: the tree may
// change or be freed between two paints, and IDs are reused after a delete.
// Every paint resolves the GUID in the open project; one that no longer
// resolves draws no icon and no state.
#include <QStyledItemDelegate>
#include <QUuid>

#include <functional>
#include <vector>

#include "model/ProjectList.h"

class QComboBox;
class QListWidget;
class QPainter;
class QPoint;
class QTreeWidget;

namespace kairon {

class TPrjElement;
class TProject;

// Item data of an entry that stands for an element.
inline constexpr int kElementGuidRole = Qt::UserRole;       // QUuid
inline constexpr int kElementDepthRole = Qt::UserRole + 1;  // int; project lists only

// The pictures of PrjListIcon.
enum TPrjListIconSlot : int {
    piAutogroup = 2,
    piProject = 3,
    piFolder = 4,
    piSimpleApp = 5,
    piWorkspaceApp = 6,
    piAutoByWork = 7,
    piByWork = 8,
    piAutoByCaption = 9,
    piRoot = 10,
    piCurrentProject = 11,
    piCompletedProject = 12,
    piByCaption = 13,
};

// The kind picture of Element, or -1 when it is of no listed kind.
int ElementKindIcon(const TPrjElement& element);

// What DrawElementIcons draws, bottom first.
struct TIconPlan {
    std::vector<int> Slots;
    bool Blended = false;  // greyed: the element is disabled
};
// Vexo: the Vexo functions are on (DumbMode off); the rule overlays and
// the completed mark are part of them. Current: the current project.
TIconPlan IconPlan(const TPrjElement& element, bool vexo, const TPrjElement* current);
// Draws the plan's pictures with their top-left corner at Point.
void DrawElementIcons(const TPrjElement& element, bool vexo, const TPrjElement* current,
                      QPainter& painter, const QPoint& point);

// Where a list finds, at each paint, the open project (nullptr when none is
// open) and whether the Vexo functions are on.
struct TElementListSource {
    std::function<TProject*()> Project;
    std::function<bool()> Vexo;
};

// Draws the entries of a project chooser: indented by depth x 10, the icons
// at the left, the name 20 pixels right of them; grey for a disabled
// element, bold for the current project. Rows are 18 pixels high. An entry
// without a depth is drawn at depth 0. A name longer than its row ends in
// an ellipsis, and the row's tooltip gives it whole; in a list a row is no
// wider than the list (FitRowToList).
class TProjectListDelegate : public QStyledItemDelegate {
public:
    TProjectListDelegate(TElementListSource source, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The size of Index's row with its name whole, however wide its list.
    QSize WholeRowSize(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Whether Index's name shows whole in Option's rectangle.
    bool NameFits(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    QFont NameFont(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    TElementListSource source_;
};

// Replaces the entries of a project chooser with Entries (FillProjectList).
void ShowProjectList(QComboBox& box, const std::vector<TProjectListEntry>& entries);
void ShowProjectList(QListWidget& list, const std::vector<TProjectListEntry>& entries);

// Brings the top-level items of Items in line with the children of Parent,
// in collection order for the new ones: items whose element is gone, has
// moved to another parent or is hidden are removed; the others are kept
// with their selection and focus, and get the element's display name.
// With HideUnknown, an element of the unknown application stays hidden
// until the user has given it a caption or an activation rule. Nothing
// happens when Parent is nullptr.
void FillApplicationList(const TPrjElement* parent, const TProject& project, QTreeWidget& items,
                         bool hideUnknown);

}  // namespace kairon
