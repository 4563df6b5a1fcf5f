#pragma once
// Colours as the settings keep them: one integer 0x00BBGGRR (red in the
// lowest byte), the layout the program's settings files have always used.
#include <QColor>

#include <cstdint>

namespace kairon {

QColor ColorOfTColor(int32_t bgr);
// The alpha channel is dropped.
int32_t TColorOfColor(const QColor& color);

}  // namespace kairon
