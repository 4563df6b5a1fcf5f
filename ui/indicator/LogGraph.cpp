/*
 * Draws a history of up to 1000 int64 values as one-pixel-high horizontal bars, one row every
 * BetweenSpace pixels. Layout turns the width, ValueMin and ValueMax into a scale and a full bar
 * length, and turns the height into a row count. There is no resize handler, so EnsureLayout
 * redoes the layout whenever the size differs from the last laid-out one, before rows are shifted,
 * counted or painted. paintEvent then maps each row's value to a bar that starts at the shared
 * column w - BarLength.
 */
#include "ui/indicator/LogGraph.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace kairon {

namespace {

// Nearest integer, halves to the even neighbour.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

TLogGraph::TLogGraph(QWidget* parent)
    : QWidget(parent),
      colorBg_(palette().color(QPalette::Button)),
      colorText_(palette().color(QPalette::WindowText)) {
    resize(88, 65);
    Layout();
}

void TLogGraph::Layout() {
    setMaximumHeight(kMaxValues * betweenSpace_);
    // One column share per value from ValueMin to ValueMax inclusive: a width of 36 over 0..104
    // gives 36 / 105 ≈ 0.343 pixels per unit.
    scale_ = double(width()) / (valueMax_ - valueMin_ + 1);
    // The full bar length, used for zero values and for the start column: (104 + 1) * 0.343 - 1 =
    // 35, so with width 36 the bars start at x = 1.
    barLength_ = RoundHalfEven((valueMax_ + 1) * scale_ - 1);
    // For example 65 / 3 = 21 rows, capped at kMaxValues, the size of values_.
    valuesCount_ = std::min(height() / betweenSpace_, kMaxValues);
    // Remembered so that EnsureLayout can tell when a resize has made this layout stale.
    laidOutSize_ = size();
}

void TLogGraph::EnsureLayout() {
    if (size() != laidOutSize_) Layout();
}

void TLogGraph::AddValue(int64_t value) {
    EnsureLayout();
    // A zero-height graph has no rows, and without this return the store below would write to
    // index -1.
    if (valuesCount_ == 0) return;
    // Moves rows 1..count-1 up one and drops row 0; rows past the current count are untouched.
    // Rows 1,2,3,4,5 plus 6 become 2,3,4,5,6.
    std::move(values_.begin() + 1, values_.begin() + valuesCount_, values_.begin());
    values_[static_cast<size_t>(valuesCount_ - 1)] = value;
    update();
}

void TLogGraph::SetValue(int index, int64_t value) {
    // at() throws std::out_of_range outside 0..999. An index past the current row count is stored
    // but is not drawn until the height grows.
    int64_t& stored = values_.at(static_cast<size_t>(index));
    if (stored == value) return;
    stored = value;
    update();
}

void TLogGraph::SetValueMax(int value) {
    valueMax_ = value;
    Layout();
    update();
}

void TLogGraph::SetValueMin(int value) {
    valueMin_ = value;
    Layout();
    update();
}

void TLogGraph::SetBetweenSpace(int value) {
    // Zero would divide by zero in Layout's row count. Values outside 1..255 keep the old spacing.
    if (value <= 0 || value > 255) return;
    betweenSpace_ = value;
    Layout();
    update();
}

void TLogGraph::SetColorBg(const QColor& color) {
    colorBg_ = color;
    update();
}

void TLogGraph::SetColorFg(const QColor& color) {
    colorFg_ = color;
    update();
}

void TLogGraph::SetBevel(TBevelCut bevel) {
    bevel_ = bevel;
    Layout();
    update();
}

void TLogGraph::SetViewStyle(TViewStyle style) {
    viewStyle_ = style;
    update();
}

void TLogGraph::SetImage(QLabel* image) {
    image_ = image;
    update();
}

void TLogGraph::SetColorText(const QColor& color) {
    colorText_ = color;
    update();
}

void TLogGraph::SetDescString(const QString& text) {
    descString_ = text;
    if (viewStyle_ == TViewStyle::vsLabels) update();
}

void TLogGraph::SetAfterString(const QString& text) {
    afterString_ = text;
    update();
}

void TLogGraph::SetDispUpper(bool value) {
    dispUpper_ = value;
    update();
}

void TLogGraph::SetDispAfter(bool value) {
    dispAfter_ = value;
    update();
}

void TLogGraph::SetDivisor(int value) {
    divisor_ = value;
    update();
}

void TLogGraph::SetLinePen(const QPen& pen) {
    linePen_ = pen;
    update();
}

void TLogGraph::SetLinePos(int value) {
    linePos_ = value;
    update();
}

void TLogGraph::SetShowLine(bool value) {
    showLine_ = value;
    update();
}

void TLogGraph::PaintBackground(QPainter& painter) {
    // image_ is a QPointer, so a deleted label reads as null and the ColorBg fill is used.
    const QPixmap picture = image_ ? image_->pixmap() : QPixmap();
    // Both positions are relative to the shared parent, so image_->pos() - pos() puts under each
    // graph pixel the picture pixel it covers. Areas that the pixmap does not reach get no ColorBg
    // fill.
    if (picture.isNull()) painter.fillRect(rect(), colorBg_);
    else painter.drawPixmap(image_->pos() - pos(), picture);
}

void TLogGraph::paintEvent(QPaintEvent*) {
    EnsureLayout();
    // In vsLabels no painter is opened, so whatever lies under the widget stays visible.
    if (viewStyle_ != TViewStyle::vsGraph) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int w = width();
    PaintBackground(painter);

    const int start = w - barLength_;
    // With a bevel, the first row sits one pixel down.
    int y = bevel_ == TBevelCut::bvNone ? 0 : 1;
    for (int i = 0; i < valuesCount_; ++i, y += betweenSpace_) {
        const int64_t v = values_[static_cast<size_t>(i)];
        int length = barLength_;
        // Zero keeps the full length, so end equals start and the value draws as one dot.
        if (v != 0) {
            const int64_t clamped = std::clamp<int64_t>(v, valueMin_, valueMax_);
            // This is the distance from the right edge. For 50 in 0..104, round(54 * 0.343) = 19,
            // so end = 17 and the bar covers x 1..16. A value of 104 or more gives 0 and fills to
            // the right edge.
            length = RoundHalfEven(double(valueMax_ - clamped) * scale_);
            // Without a bevel the bar ends one pixel further right, so 50 reaches x 17.
            if (bevel_ == TBevelCut::bvNone) --length;
        }
        const int end = w - length;  // excluded
        // A value at or near ValueMin can give a length above BarLength, which makes end < start.
        // The span then runs from end + 1 up to start.
        if (end > start)
            painter.fillRect(start, y, end - start, 1, colorFg_);
        else if (end < start)
            painter.fillRect(end + 1, y, start - end, 1, colorFg_);
        else
            painter.fillRect(start, y, 1, 1, colorFg_);
    }
}

}  // namespace kairon
