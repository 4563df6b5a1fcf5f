#pragma once
// Asks the window manager to minimise a window, as a click on the minimise
// button of its frame does, and asks again while the window stays on the
// screen: a request the manager did not act on is repeated, as a user clicks
// again when a click did nothing. The window's leaving is seen from its
// unmapping, so a window that its program maps again at once has still left,
// and what the caller checks next finds it back.
#include "platform/WindowSystem.h"

namespace kairon {

// True when Window left the screen (the manager minimised it, or its
// program closed it) before the usual deadline.
bool MinimiseWindow(WindowId window);

}  // namespace kairon
