#pragma once
// Left-button clicks delivered to a widget as the window system delivers
// them, event by event, at a point the test takes from the widget's own
// geometry (an item's visualItemRect, a button's rect) at the moment of the
// click.
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace kairon {

inline void SendMouse(QWidget& widget, QEvent::Type type, const QPoint& at,
                      Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

inline void LeftClick(QWidget& widget, const QPoint& at) {
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// The second press comes before the double-click event, as from X.
inline void LeftDoubleClick(QWidget& widget, const QPoint& at) {
    LeftClick(widget, at);
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// Opens Pages' page Index by a click on its tab, as the user does.
inline void ClickTab(QTabWidget& pages, int index) {
    QTabBar& bar = *pages.tabBar();
    LeftClick(bar, bar.tabRect(index).center());
}

}  // namespace kairon
