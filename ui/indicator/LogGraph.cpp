#include "ui/indicator/LogGraph.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kairon {

namespace {

// Nearest integer, halves to the even neighbour.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

TLogGraph::TLogGraph(QWidget* parent) : QWidget(parent), colorBg_(palette().color(QPalette::Button)) {
    resize(88, 65);
    Layout();
}

void TLogGraph::Layout() {
    setMaximumHeight(kMaxValues * betweenSpace_);
    scale_ = double(width()) / (valueMax_ - valueMin_ + 1);
    barLength_ = RoundHalfEven((valueMax_ + 1) * scale_ - 1);
    valuesCount_ = std::min(height() / betweenSpace_, kMaxValues);
    laidOutSize_ = size();
}

void TLogGraph::EnsureLayout() {
    if (size() != laidOutSize_) Layout();
}

void TLogGraph::AddValue(int64_t value) {
    EnsureLayout();
    if (valuesCount_ == 0) return;
    std::move(values_.begin() + 1, values_.begin() + valuesCount_, values_.begin());
    values_[static_cast<size_t>(valuesCount_ - 1)] = value;
    update();
}

void TLogGraph::SetValue(int index, int64_t value) {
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

void TLogGraph::paintEvent(QPaintEvent*) {
    EnsureLayout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int w = width();
    painter.fillRect(0, 0, w, height(), colorBg_);
    if (viewStyle_ != TViewStyle::vsGraph) return;

    const int start = w - barLength_;
    int y = bevel_ == TBevelCut::bvNone ? 0 : 1;
    for (int i = 0; i < valuesCount_; ++i, y += betweenSpace_) {
        const int64_t v = values_[static_cast<size_t>(i)];
        int length = barLength_;
        if (v != 0) {
            const int64_t clamped = std::clamp<int64_t>(v, valueMin_, valueMax_);
            length = RoundHalfEven(double(valueMax_ - clamped) * scale_);
            if (bevel_ == TBevelCut::bvNone) --length;
        }
        const int end = w - length;  // excluded
        if (end > start)
            painter.fillRect(start, y, end - start, 1, colorFg_);
        else if (end < start)
            painter.fillRect(end + 1, y, start - end, 1, colorFg_);
        else
            painter.fillRect(start, y, 1, 1, colorFg_);
    }
}

}  // namespace kairon
