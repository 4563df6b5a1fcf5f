#pragma once
// Where a top-level window is. Qt keeps two ideas of it, the widget's and
// its native window's; mapToGlobal (and so every menu and box placed over a
// widget of the window) and every resize go by the native one.
//
// On X11 Qt takes a window's place from the server's notice of a move or
// resize, and asks the server where the window is only when it handles that
// notice. A notice of a move or resize made before the window manager has
// mapped the window may be handled after the manager has put the window into
// its frame but before it moved the frame into place: Qt then reads the
// frame's first place, the screen's top left. The manager sends no later
// notice, since to it the window is where it asked to be. Until something
// moves the window again, its menus open off their buttons, boxes centred
// over it are pushed into the screen's corner, and its next resize takes it
// to the corner. Interface thread only; a check asks the X server (once per
// map, and for a report that differs from the window's place).
#include <QPoint>

#include <functional>
#include <optional>

class QWidget;

namespace kairon {

// Where Window belongs, or nothing for no place of its own.
using TWindowPlace = std::function<std::optional<QPoint>()>;

// From now on, each time the window manager has mapped Window (shown it,
// also again after a hide), the window and both of Qt's ideas of where its
// inside is are put at Place; without one, at the widget's idea when the
// native window's differs from it (a resize made by that idea may have moved
// the window), else at the place the X server has. And each later report
// that differs from Place (without one, from the widget's idea) while the X
// server has the window there is set right. A maximised, minimised or
// full-screen window is left alone. A second call replaces the first one's
// Place.
void KeepPlaceAtEachMap(QWidget& window, TWindowPlace place = {});

// Moves Window's inside to Place: both of Qt's ideas, and so the server's.
void MoveWindowTo(QWidget& window, QPoint place);

}  // namespace kairon
