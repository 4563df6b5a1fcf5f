#include "ui/kit/DropDownButton.h"

#include <QMenu>
#include <QPainter>
#include <QScreen>

namespace kairon {

namespace {

// The arrow's cell: 16 x 16 at (Width - 18, 4); the triangle in it is 9
// pixels wide at the top and 5 rows high.
constexpr int kCellRightOffset = 18;
constexpr int kCellTop = 4;
constexpr int kCellSize = 16;
constexpr int kArrowWidth = 9;
constexpr int kArrowRows = 5;
// Room the menu needs to the right of the corner before it is moved.
constexpr int kMenuRoom = 150;

}  // namespace

QPoint DropDownMenuPos(QPoint bottomLeft, int buttonWidth, const QRect& screen) {
    const int screenRight = screen.x() + screen.width();
    if (screenRight < bottomLeft.x() + kMenuRoom) bottomLeft.rx() += buttonWidth;
    return bottomLeft;
}

TDropDownButton::TDropDownButton(QWidget* parent) : TDropDownButton(QString(), parent) {}

TDropDownButton::TDropDownButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &TDropDownButton::DropDownClick);
}

void TDropDownButton::DropDownClick() {
    if (!dropDownMenu_) return;
    const QRect screen = this->screen()->geometry();
    dropDownMenu_->popup(DropDownMenuPos(mapToGlobal(QPoint(0, height())), width(), screen));
}

void TDropDownButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    const QColor color =
        isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::ButtonText);
    const int left = width() - kCellRightOffset + (kCellSize - kArrowWidth) / 2;
    const int top = kCellTop + (kCellSize - kArrowRows) / 2;
    // Row by row, so the triangle has the same hard pixels as a bitmap.
    for (int row = 0; row < kArrowRows; ++row)
        painter.fillRect(left + row, top + row, kArrowWidth - 2 * row, 1, color);
}

}  // namespace kairon
