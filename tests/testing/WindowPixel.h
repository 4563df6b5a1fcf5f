#pragma once
// Reads what a window shows on the X display of the environment.
#include "platform/WindowSystem.h"

namespace kairon {

// The colour (0xRRGGBB) of the window's pixel at X, Y; 0 when it cannot be
// read.
unsigned long WindowPixel(WindowId window, int x, int y);

}  // namespace kairon
