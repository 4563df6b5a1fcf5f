#pragma once
// Where the X server has a window. Qt's idea of a window's place is the one
// the window asked for, which the window manager may grant only later (or
// never): a pointer aimed by it before then misses the window.
#include <QRect>

#include "platform/WindowSystem.h"

namespace kairon {

// The window's inside on the screen (past the window manager's frame, in
// root window coordinates); an empty rectangle when the window is unknown.
QRect ServerGeometry(WindowId window);

}  // namespace kairon
