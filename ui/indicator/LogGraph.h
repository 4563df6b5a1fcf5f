#pragma once
// A history of values drawn as horizontal bars, one row per value, the
// newest at the bottom. Every bar starts at the same left point; larger
// values give longer bars, and 0 shows as a single dot. The indicator shows
// its ten-minute activity shares with it.
#include <QColor>
#include <QPen>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QPainter;

namespace kairon {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum class TViewStyle { vsGraph, vsLabels };

class TLogGraph final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxValues = 1000;

    explicit TLogGraph(QWidget* parent = nullptr);

    // Shifts every row up by one, dropping the top row, and stores Value in
    // the bottom row. Nothing without rows.
    void AddValue(int64_t value);
    // Stores Value in row Index (0 is the top row) and repaints, only when
    // it differs.
    void SetValue(int index, int64_t value);
    int64_t Value(int index) const { return values_.at(static_cast<size_t>(index)); }

    // Fits the rows to the size: Height div BetweenSpace rows, at most 1000
    // (the height is limited to 1000 rows' worth).
    void Layout();
    int ValuesCount() { EnsureLayout(); return valuesCount_; }
    int BarLength() { EnsureLayout(); return barLength_; }

    int ValueMax() const { return valueMax_; }
    void SetValueMax(int value);
    int ValueMin() const { return valueMin_; }
    void SetValueMin(int value);
    int BetweenSpace() const { return betweenSpace_; }
    // 0 is refused: the old value stays.
    void SetBetweenSpace(int value);
    void SetColorBg(const QColor& color);
    void SetColorFg(const QColor& color);
    void SetBevel(TBevelCut bevel);
    // With vsLabels the graph paints nothing at all, so what lies under it
    // shows through.
    void SetViewStyle(TViewStyle style);
    // A picture placed under the graph: while it holds a pixmap, the part of
    // it that the graph covers is drawn as the background instead of
    // ColorBg. The graph does not own it.
    void SetImage(QLabel* image);

    // Kept for the windows that set them; they change nothing that is drawn.
    QColor ColorText() const { return colorText_; }
    void SetColorText(const QColor& color);
    QString DescString() const { return descString_; }
    void SetDescString(const QString& text);
    QString AfterString() const { return afterString_; }
    void SetAfterString(const QString& text);
    bool DispUpper() const { return dispUpper_; }
    void SetDispUpper(bool value);
    bool DispAfter() const { return dispAfter_; }
    void SetDispAfter(bool value);
    int Divisor() const { return divisor_; }
    void SetDivisor(int value);
    QPen LinePen() const { return linePen_; }
    void SetLinePen(const QPen& pen);
    int LinePos() const { return linePos_; }
    void SetLinePos(int value);
    bool ShowLine() const { return showLine_; }
    void SetShowLine(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays out again when the size changed since the last layout.
    void EnsureLayout();
    void PaintBackground(QPainter& painter);

    std::array<int64_t, kMaxValues> values_{};
    QSize laidOutSize_;
    int valuesCount_ = 0;
    double scale_ = 0;
    int barLength_ = 0;
    int valueMax_ = 100;
    int valueMin_ = -20;
    int betweenSpace_ = 3;
    QColor colorBg_;
    QColor colorFg_{Qt::red};
    TBevelCut bevel_ = TBevelCut::bvRaised;
    TViewStyle viewStyle_ = TViewStyle::vsGraph;
    QPointer<QLabel> image_;
    QColor colorText_;
    QString descString_;
    QString afterString_;
    bool dispUpper_ = true;
    bool dispAfter_ = true;
    int divisor_ = 1;
    QPen linePen_;
    int linePos_ = 0;
    bool showLine_ = false;
};

}  // namespace kairon
