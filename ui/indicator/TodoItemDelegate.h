#pragma once
// One to-do item of the indicator's list, 53 pixels high: the title
// word-wrapped, the task's state and type icons, and five priority bars.
#include <QStyledItemDelegate>

namespace kairon {

// Item data: the text is the priority digit (5 - Priority) followed by the
// title; these roles carry the rest.
inline constexpr int kTodoGuidRole = Qt::UserRole;
inline constexpr int kTodoPriorityRole = Qt::UserRole + 1;
inline constexpr int kTodoActiveRole = Qt::UserRole + 2;
inline constexpr int kTodoPublicRole = Qt::UserRole + 3;

inline constexpr int kTodoItemHeight = 53;

class TTodoItemDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws one item into R; EditField for the copy in the closed combo.
    static void DrawItem(QPainter& painter, const QRect& r, const QModelIndex& index,
                         bool selected, bool editField);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace kairon
