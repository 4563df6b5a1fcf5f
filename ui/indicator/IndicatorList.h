#pragma once
// The indicator's project buttons: checkable flat buttons, one of them down
// at a time, placed one below the other. A caption wider than its button
// ends in an ellipsis, and the button's tooltip gives it whole.
#include <QButtonGroup>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <vector>

namespace kairon {

class TIndicatorList final : public QWidget {
    Q_OBJECT
public:
    explicit TIndicatorList(QWidget* parent = nullptr);

    QToolButton* AddButton(const QString& caption);
    void Clear();
    // Button i at (5, 5 + 24 i), Width - 10 wide and 20 high.
    void Relayout();
    const std::vector<QToolButton*>& Buttons() const { return buttons_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget inner_;
    QButtonGroup group_;
    std::vector<QToolButton*> buttons_;
    std::vector<QString> captions_;  // one per button
};

}  // namespace kairon
