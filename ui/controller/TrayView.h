#pragma once
// The tray icon as the controller sees it. The desktop may have no tray (no
// StatusNotifier or XEmbed host); then the view is unavailable and every
// command stays reachable through the indicator's context menu.
#include <QString>

#include <functional>

class QMenu;

namespace kairon {

class ITrayView {
public:
    virtual ~ITrayView() = default;
    virtual bool IsAvailable() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Repaints the icon: a still picture by name, or the animation frames,
    // with its hint.
    virtual void Show(const QString& iconName, bool animated, const QString& hint) = 0;
    virtual void SetMenu(QMenu* menu) = 0;
    // Called on a plain click of the icon.
    virtual void SetClickHandler(std::function<void()> handler) = 0;
};

}  // namespace kairon
