#pragma once
// The indicator's to-do list: a drop-down of owner-drawn items whose closed
// field shows the selected item the same way.
#include "ui/kit/MyCombo.h"

namespace kairon {

class TTodoCombo final : public TMyCombo {
    Q_OBJECT
public:
    explicit TTodoCombo(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kairon
