/*
 * Drives the main window the way a user does: it opens from the controller menu's main-window
 * entry, and one of its menus opens with a click on the title in the menu bar before keys walk it.
 * RunMainMenu needs the window already found, by OpenMainWindow or WaitForMainWindow.
 */
#include "tests/testing/MainWindowMenu.h"

#include "platform/testing/PollUntil.h"
#include "tests/testing/ControllerMenu.h"

namespace kairon {

WindowId WaitForMainWindow(const KaironSandbox& sandbox) {
    return WaitForWindow(sandbox, QString::fromLatin1(kMainWindowTitle));
}

WindowId OpenMainWindow(const AccessibleDesktop& desktop, const KaironSandbox& sandbox) {
    if (!RunControllerMenu(desktop, sandbox, ControllerMenuKeys(TControllerMenuEntry::MainWindow)))
        return 0;
    return WaitForMainWindow(sandbox);
}

bool RunMainMenu(const AccessibleDesktop& desktop, const KaironSandbox& sandbox, WindowId window,
                 TMainMenu menu, const QStringList& keys) {
    // Indexed by the enum's value, so the order must follow TMainMenu from left to right.
    static const char* const kTitles[] = {"File", "View", "Reports", "Config", "Help"};
    if (!Activate(window)) return false;
    const int windowsBefore = VisibleWindowCount(sandbox.ProcessId());
    if (!ClickPart(desktop, sandbox, PartRole::MenuItem,
                   QString::fromLatin1(kTitles[static_cast<int>(menu)])))
        return false;
    // An opened menu shows as one more visible window of the process, so counting before the click
    // tells its popup from windows already open.
    if (!PollUntil([&] { return VisibleWindowCount(sandbox.ProcessId()) > windowsBefore; }))
        return false;
    // The clicked menu opens with no entry active.
    return Xdotool(QStringList{"key", "--delay", "60", "Down"} << keys);
}

}  // namespace kairon
