/*
 * Stands in for the system tray: each setter just stores its argument in a public field for tests
 * to read or set.
 */
#pragma once
// A tray for tests: records every repaint.
#include <QString>
#include <vector>

#include "ui/controller/TrayView.h"

namespace kairon {

class FakeTrayView final : public ITrayView {
public:
    struct Shown {
        QString icon;
        bool animated;
        QString hint;
    };
    bool IsAvailable() const override { return available; }
    void SetVisible(bool value) override { visible = value; }
    // Each call appends, even one equal to the last, so a test can count repaints.
    void Show(const QString& icon, bool animated, const QString& hint) override {
        shown.push_back({icon, animated, hint});
    }
    void SetMenu(QMenu* value) override { menu = value; }
    // A test can call click to act as the user's click on the tray.
    void SetClickHandler(std::function<void()> handler) override { click = std::move(handler); }

    bool available = true;
    bool visible = false;
    QMenu* menu = nullptr;
    std::function<void()> click;
    std::vector<Shown> shown;
};

}  // namespace kairon
