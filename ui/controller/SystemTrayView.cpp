#include "ui/controller/SystemTrayView.h"

#include "ui/kit/Icons.h"

namespace kairon {

namespace {
constexpr int kAnimationIntervalMs = 200;
// Without a tray nobody sees the frames: the animation only looks, this
// often, whether a tray has come.
constexpr int kTrayLookIntervalMs = 5000;
}

SystemTrayView::SystemTrayView() {
    connect(&animation_, &QTimer::timeout, this, &SystemTrayView::NextFrame);
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger && onClick_) onClick_();
    });
}

bool SystemTrayView::IsAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void SystemTrayView::SetVisible(bool visible) {
    wanted_ = visible;
    ShowIfWanted();
}

// The icon joins the tray with its first picture, never as an empty slot.
// It is shown also while no tray is there: the toolkit docks it when a tray
// comes (a panel that starts after the program).
void SystemTrayView::ShowIfWanted() { icon_.setVisible(wanted_ && !icon_.icon().isNull()); }

void SystemTrayView::SetPicture(const QIcon& picture) {
    const bool first = icon_.icon().isNull();
    icon_.setIcon(picture);
    if (first) ShowIfWanted();
}

void SystemTrayView::Show(const QString& iconName, bool animated, const QString& hint) {
    icon_.setToolTip(hint);
    if (animated) {
        NextFrame();
    } else {
        animation_.stop();
        SetPicture(TrayIcon(iconName));
    }
}

void SystemTrayView::NextFrame() {
    SetPicture(TrayIcon(QStringLiteral("ICON_COUNTING_%1").arg(frame_)));
    const bool shown = IsAvailable();
    if (shown) frame_ = (frame_ + 1) % kTrayAnimationFrames;
    animation_.start(shown ? kAnimationIntervalMs : kTrayLookIntervalMs);
}

void SystemTrayView::SetMenu(QMenu* menu) { icon_.setContextMenu(menu); }

void SystemTrayView::SetClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }

}  // namespace kairon
