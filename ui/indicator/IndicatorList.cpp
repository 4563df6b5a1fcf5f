#include "ui/indicator/IndicatorList.h"

namespace kairon {

namespace {
constexpr int kButtonPitch = 24;
constexpr int kButtonHeight = 20;
constexpr int kMargin = 5;
}  // namespace

TIndicatorList::TIndicatorList(QWidget* parent) : QWidget(parent), inner_(this) {
    group_.setExclusive(true);
}

QToolButton* TIndicatorList::AddButton() {
    auto* button = new QToolButton(&inner_);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    group_.addButton(button);
    buttons_.push_back(button);
    button->show();
    Relayout();
    return button;
}

void TIndicatorList::Clear() {
    for (QToolButton* button : buttons_) {
        group_.removeButton(button);
        button->hide();
        button->deleteLater();
    }
    buttons_.clear();
    Relayout();
}

void TIndicatorList::Relayout() {
    inner_.setGeometry(0, 0, width(), height());
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setGeometry(kMargin, kMargin + kButtonPitch * static_cast<int>(i),
                                 width() - 2 * kMargin, kButtonHeight);
}

void TIndicatorList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

}  // namespace kairon
