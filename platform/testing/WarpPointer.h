#pragma once
// Moves the pointer of the environment's X display the way a program that
// places it does: a warp request, which no input device makes (unlike
// xdotool's moves, which go through XTEST's device).
namespace kairon {

// True when the server took the warp to X, Y of the root window.
bool WarpPointer(int x, int y);

}  // namespace kairon
