#pragma once
// A push button that opens its menu below itself and shows a small
// downward triangle near its right edge. The menu is not handed to Qt
// (setMenu), which would place it by a rule of its own.
#include <QPointer>
#include <QPushButton>
#include <QRect>

class QMenu;

namespace kairon {

// Where the menu of a button opens: its bottom-left corner (screen
// coordinates), moved right by the button's width when fewer than 150
// pixels are left to the right edge of the button's screen.
QPoint DropDownMenuPos(QPoint bottomLeft, int buttonWidth, const QRect& screen);

class TDropDownButton final : public QPushButton {
    Q_OBJECT
public:
    explicit TDropDownButton(QWidget* parent = nullptr);
    explicit TDropDownButton(const QString& text, QWidget* parent = nullptr);

    // None at creation; without a menu a click opens nothing. Not owned.
    QMenu* DropDownMenu() const { return dropDownMenu_; }
    void SetDropDownMenu(QMenu* menu) { dropDownMenu_ = menu; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DropDownClick();

    QPointer<QMenu> dropDownMenu_;
};

}  // namespace kairon
