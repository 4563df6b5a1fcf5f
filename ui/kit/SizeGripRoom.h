#pragma once
// A window with a size grip keeps its bottom row's last widget clear of the
// grip, which sits in the window's corner and reaches past the layout's
// margin: a click on that widget's corner would resize the window instead.
class QBoxLayout;
class QWidget;

namespace kairon {

// Puts room for Window's size grip at the end of LastRow, the bottom row of
// Window's layout. Nothing happens when Window has no grip or no layout.
void KeepClearOfSizeGrip(QBoxLayout& lastRow, const QWidget& window);

}  // namespace kairon
