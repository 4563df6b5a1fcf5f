/*
 * Reads one pixel through a display connection opened and closed on each call, keeping only the
 * low 24 bits.
 */
#include "tests/testing/WindowPixel.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kairon {

unsigned long WindowPixel(WindowId window, int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    unsigned long pixel = 0;
    if (XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap)) {
        pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixel;
}

}  // namespace kairon
