#pragma once
// The tray icon on the desktop's system tray, with its animation: the ten
// frames "ICON_COUNTING_0" to "_9", one every 200 ms while a tray shows them.
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include "ui/controller/TrayView.h"

namespace kairon {

class SystemTrayView final : public QObject, public ITrayView {
    Q_OBJECT
public:
    SystemTrayView();

    bool IsAvailable() const override;
    void SetVisible(bool visible) override;
    void Show(const QString& iconName, bool animated, const QString& hint) override;
    void SetMenu(QMenu* menu) override;
    void SetClickHandler(std::function<void()> handler) override;

private:
    void NextFrame();
    void SetPicture(const QIcon& picture);
    void ShowIfWanted();

    QSystemTrayIcon icon_;
    QTimer animation_;
    int frame_ = 0;
    // Whether the controller has enabled the icon.
    bool wanted_ = false;
    std::function<void()> onClick_;
};

}  // namespace kairon
