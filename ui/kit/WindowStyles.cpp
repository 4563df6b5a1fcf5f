#include "ui/kit/WindowStyles.h"

#include <QWidget>

namespace kairon {

namespace {

// Round(percent * 255 / 100), halves to even, in exact integer steps.
int AlphaOfPercent(int percent) {
    const int scaled = percent * 255;
    int alpha = scaled / 100;
    const int remainder = scaled % 100;
    if (remainder > 50 || (remainder == 50 && alpha % 2 != 0)) ++alpha;
    return alpha;
}

}  // namespace

void SetWindowTransparency(QWidget* window, int percent) {
    if (percent > 100) return;
    window->setWindowOpacity(percent == 100 ? 1.0 : AlphaOfPercent(percent) / 255.0);
}

void MakeTopmostToolWindow(QWidget* window) {
    const bool wasVisible = window->isVisible();
    const Qt::WindowFlags kept =
        window->windowFlags() & ~(Qt::WindowType_Mask | Qt::WindowStaysOnBottomHint);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowFlags(kept | Qt::Tool | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus);
    // Changing the flags hides the window (its place is kept).
    if (wasVisible) window->show();
}

}  // namespace kairon
