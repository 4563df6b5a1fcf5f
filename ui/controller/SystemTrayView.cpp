#include "ui/controller/SystemTrayView.h"

#include "ui/kit/Icons.h"

namespace kairon {

namespace {
constexpr int kAnimationIntervalMs = 200;
}

SystemTrayView::SystemTrayView() {
    animation_.setInterval(kAnimationIntervalMs);
    connect(&animation_, &QTimer::timeout, this, &SystemTrayView::NextFrame);
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger && onClick_) onClick_();
    });
}

bool SystemTrayView::IsAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void SystemTrayView::SetVisible(bool visible) {
    if (IsAvailable()) icon_.setVisible(visible);
}

void SystemTrayView::Show(const QString& iconName, bool animated, const QString& hint) {
    icon_.setToolTip(hint);
    if (animated) {
        NextFrame();
        animation_.start();
    } else {
        animation_.stop();
        icon_.setIcon(TrayIcon(iconName));
    }
}

void SystemTrayView::NextFrame() {
    icon_.setIcon(TrayIcon(QStringLiteral("ICON_COUNTING_%1").arg(frame_)));
    frame_ = (frame_ + 1) % kTrayAnimationFrames;
}

void SystemTrayView::SetMenu(QMenu* menu) { icon_.setContextMenu(menu); }

void SystemTrayView::SetClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }

}  // namespace kairon
