#pragma once
// A window's place and state, kept under "Forms\<object name>" of the
// program's key in the values "Flags", "ShowCmd" (1 normal, 2 minimised,
// 3 maximised), "PixelsPerInch", "MinMaxPos" and "NormPos" (left, top,
// right, bottom of the normal geometry, "%d,%d,%d,%d"). A saved place is
// applied only at the DPI it was saved at, and is brought onto a screen
// when the screens changed since. A window saved minimised is restored
// normal.
#include <QList>
#include <QRect>

class QWidget;

namespace kairon {

// A failure to store it is told, never raised (StoreWindowState).
void SaveFormPlacement(const QWidget* form);
// False when nothing was applied (no saved place, a different DPI, or a
// damaged value).
bool RestoreFormPlacement(QWidget* form);

// Keeps Window, frame and all, within the free area of its screen: each
// time it is shown, once the window manager has framed it, it is moved into
// that area, and shrunk where it is larger (never below its smallest
// size). Sizes and kept places are those of the window's inside; the frame
// comes on top of them, so a window as large as the screen or placed at its
// edge would reach past it. Interface thread only.
void KeepFrameOnScreen(QWidget& window);

// Moves Form, at its present size, to the middle of the primary screen's
// free area; leaves it where it is when there is no screen.
void CenterOnPrimaryScreen(QWidget& form);

// Rect moved (and shrunk when it is larger) into the area it overlaps most,
// or the nearest one when it overlaps none. Rect as it is without areas.
QRect BringOntoScreen(const QRect& rect, const QList<QRect>& availableAreas);

}  // namespace kairon
