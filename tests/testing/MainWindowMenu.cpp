#include "tests/testing/MainWindowMenu.h"

#include "platform/testing/PollUntil.h"
#include "tests/testing/ControllerMenu.h"

namespace kairon {

WindowId WaitForMainWindow(const KaironSandbox& sandbox) {
    return WaitForWindow(sandbox, QString::fromLatin1(kMainWindowTitle));
}

WindowId OpenMainWindow(const KaironSandbox& sandbox) {
    const WindowId indicator = WaitForWindow(sandbox, QStringLiteral("^Tempiro Desk Chronicle$"));
    if (indicator == 0) return 0;
    if (!RunControllerMenu(sandbox, indicator, {60, 30},
                           ControllerMenuKeys(TControllerMenuEntry::MainWindow)))
        return 0;
    return WaitForMainWindow(sandbox);
}

bool RunMainMenu(const KaironSandbox& sandbox, WindowId window, TMainMenu menu,
                 const QStringList& keys) {
    if (!Activate(window)) return false;
    // "File" is the menu bar's first title, at the window's top left. The
    // window manager's frame is left out of the place given to xdotool.
    const int windowsBefore = VisibleWindowCount(sandbox.ProcessId());
    if (!Xdotool({"mousemove", "--window", QString::number(window), "--sync", "14", "10"}) ||
        !Xdotool({"click", "1"}))
        return false;
    if (!PollUntil([&] { return VisibleWindowCount(sandbox.ProcessId()) > windowsBefore; }))
        return false;
    // The clicked menu opens with no entry active; a menu reached with
    // Right opens with its first entry active.
    QStringList walk{QStringLiteral("Down")};
    if (menu != TMainMenu::File) {
        walk.clear();
        for (int i = 0; i < static_cast<int>(menu); ++i) walk << QStringLiteral("Right");
    }
    walk << keys;
    return Xdotool(QStringList{"key", "--delay", "60"} << walk);
}

}  // namespace kairon
