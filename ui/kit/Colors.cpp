/*
 * Converts between QColor and the 0x00BBGGRR integer, so 0x0000FF is pure red.
 */
#include "ui/kit/Colors.h"

namespace kairon {

QColor ColorOfTColor(int32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int32_t TColorOfColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

}  // namespace kairon
