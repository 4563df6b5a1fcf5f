#pragma once
// A desktop panel's tray on a test's own session bus: the program started on
// that bus shows its tray icon there, and the test clicks the icon the way
// a panel does, with the item's D-Bus method Activate.
#include <QProcess>
#include <QString>

namespace kairon {

class PanelTray {
public:
    // Starts the tray on the bus at BusAddress; false when it did not come.
    bool Start(const QString& busAddress);
    ~PanelTray();

    // Waits until a program registered its tray icon; false when none did
    // by the deadline.
    bool WaitForItem();
    // Clicks the icon. True when the call was answered within Seconds
    // (a panel gives up after 25 s).
    bool Activate(int seconds);

private:
    QString busAddress_;
    QProcess host_;
    QString item_;  // the icon's bus name
};

}  // namespace kairon
