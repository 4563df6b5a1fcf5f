#pragma once
// The real program's main window as a user reaches it: opened from the
// indicator's menu, its menus opened with a click on their titles in the
// menu bar and walked with the arrow keys. Submenu entries are always
// enabled, so a walk that counts only submenus and the entries before its
// target stays valid whatever commands the running program enables.
#include <QStringList>

#include "platform/WindowSystem.h"
#include "tests/testing/AccessibleParts.h"
#include "tests/testing/KaironSandbox.h"

namespace kairon {

// The main window's caption: the program's title, then the project file's name.
inline constexpr char kMainWindowTitle[] = "^Tempiro Desk Chronicle .* -- \\[";

// The menus of the main window's menu bar, left to right.
enum class TMainMenu { File, View, Reports, Config, Help };

// Opens the main window from the indicator's menu and waits until it shows;
// 0 when it did not open.
WindowId OpenMainWindow(const AccessibleDesktop& desktop, const KaironSandbox& sandbox);
// The visible main window once it shows; 0 when it did not.
WindowId WaitForMainWindow(const KaironSandbox& sandbox);
// Opens Menu of the main window Window and presses Keys (xdotool names),
// starting with the menu's first entry active.
bool RunMainMenu(const AccessibleDesktop& desktop, const KaironSandbox& sandbox, WindowId window,
                 TMainMenu menu, const QStringList& keys);
}  // namespace kairon
