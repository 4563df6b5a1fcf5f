#pragma once
// How dark and how heavy the text painted into an image is, right of a
// column: a switched-off entry is painted grey, the current one bold.
#include <QImage>

#include <algorithm>

namespace kairon {

// The darkest grey level (0 black, 255 white) at or right of column From.
inline int DarkestGray(const QImage& image, int from) {
    int darkest = 255;
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// The sum of every pixel's darkness at or right of column From: bold text
// holds more of it than the same text in a normal weight.
inline int InkRightOf(const QImage& image, int from) {
    int ink = 0;
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

}  // namespace kairon
