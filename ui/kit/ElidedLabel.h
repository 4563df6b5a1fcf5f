#pragma once
// A one-line label for a name of any length in a window too small to grow
// with it: a name wider than the label ends in an ellipsis, and the label's
// tooltip then gives it whole. text() stays the whole name. Its smallest
// width is the ellipsis alone, so a long name never widens the window.
#include <QLabel>

namespace kairon {

class TElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // Whether the whole text fits in the label's width.
    bool TextFits() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kairon
