#pragma once
// Holds the repaints of a widget back while its entries change, on every
// path; the earlier state comes back, so brackets may nest.
#include <QWidget>

namespace kairon {

class TUpdatesSuspended {
public:
    explicit TUpdatesSuspended(QWidget& widget)
        : widget_(widget), wasEnabled_(widget.updatesEnabled()) {
        widget_.setUpdatesEnabled(false);
    }
    ~TUpdatesSuspended() { widget_.setUpdatesEnabled(wasEnabled_); }
    TUpdatesSuspended(const TUpdatesSuspended&) = delete;
    TUpdatesSuspended& operator=(const TUpdatesSuspended&) = delete;

private:
    QWidget& widget_;
    bool wasEnabled_;
};

}  // namespace kairon
