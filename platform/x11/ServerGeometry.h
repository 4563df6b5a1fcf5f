#pragma once
// Where the X server has a window. Qt's idea of a window's place is the one
// the window asked for, which the window manager may grant only later (or
// never), or one it read while the window manager was still framing the
// window: a pointer aimed by it, or a menu placed by it, may miss the window.
// Each call opens a connection of its own to the display of $DISPLAY, so any
// thread may call it; it waits for the server's answer.
#include <QRect>

#include "platform/WindowSystem.h"

namespace kairon {

// The window's inside on the screen (past the window manager's frame, in
// root window coordinates); an empty rectangle when the window or the
// display is unknown.
QRect ServerGeometry(WindowId window);

}  // namespace kairon
