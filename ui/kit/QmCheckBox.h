#pragma once
// A check box whose caption wraps over as many lines as the width needs:
// the box at the top left, the caption top-aligned from x = 20. Its height
// follows the caption (AdjustHeight) whenever the caption, the font or the
// width changes, and layouts get the same figure from heightForWidth.
#include <QCheckBox>

namespace kairon {

class TqmCheckBox final : public QCheckBox {
    Q_OBJECT
public:
    explicit TqmCheckBox(QWidget* parent = nullptr);
    explicit TqmCheckBox(const QString& caption, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    // Without a parent, nothing; otherwise the height becomes the wrapped
    // caption's height in the width less 20, plus 2, and at least 16.
    void AdjustHeight();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Any point of the control, so a click on any caption line toggles it.
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace kairon
