/*
 * Fits long text and windows to each other: long runs without a break chance get invisible ones so
 * a wrapped label can split them, and a window's size is taken from what its layout needs, either
 * as its height at a fixed width or as a floor under its minimum size.
 */
#include "ui/kit/TextFit.h"

#include <QFontMetrics>
#include <QLayout>
#include <QWidget>

#include <algorithm>

#include "ui/kit/FormPlacement.h"

namespace kairon {

namespace {
constexpr QChar kZeroWidthSpace{0x200B};

bool IsBreakChance(QChar c) { return c.isSpace() || c == kZeroWidthSpace || c == u'-'; }
}  // namespace

QString WithLineBreakChances(const QString& text) {
    QString result;
    // At most one break is added per kUnbrokenRun characters, so this reserve covers the whole
    // result.
    result.reserve(text.size() + text.size() / kUnbrokenRun);
    int run = 0;
    for (const QChar c : text) {
        // A break goes only before a character that is not itself a break chance, and never before
        // a low surrogate, so a surrogate pair stays whole; with kUnbrokenRun 30, a 65-letter name
        // gets breaks after its 30th and 60th letters.
        if (run == kUnbrokenRun && !IsBreakChance(c) && !c.isLowSurrogate()) {
            result += kZeroWidthSpace;
            run = 0;
        }
        result += c;
        run = IsBreakChance(c) ? 0 : run + 1;
    }
    return result;
}

void FitHeightToText(QWidget& window, QSize minimum) {
    QLayout* layout = window.layout();
    if (layout) layout->invalidate();  // the text may have changed since it was laid out
    // The larger of the two keeps the window at least as tall as the layout's minimum even where
    // its height for this width comes out smaller; without a layout only the given minimum counts.
    const int needed = layout ? std::max(layout->totalHeightForWidth(minimum.width()),
                                         layout->totalMinimumSize().height())
                              : 0;
    window.setFixedSize(minimum.width(), std::max(minimum.height(), needed));
    CenterOnPrimaryScreen(window);
}

int TitleBarWidth(const QWidget& window) {
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    constexpr int kBarSquares = 4;  // the icon, iconify, maximize and close
    // With a bold text height of 16, the four squares add 4 * 2 * 16 = 128 pixels to the title's
    // advance.
    return metrics.horizontalAdvance(window.windowTitle()) + kBarSquares * 2 * metrics.height();
}

void KeepSizeAsMinimum(QWidget& window, QSize size) {
    const QLayout* layout = window.layout();
    // expandedTo takes the larger of the two sizes in each dimension separately.
    window.setMinimumSize(layout ? layout->totalMinimumSize().expandedTo(size) : size);
    window.resize(window.minimumSize());
}

}  // namespace kairon
