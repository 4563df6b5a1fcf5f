#pragma once
// The controller's menu (the tray icon's menu, also the indicator's context
// menu) as its arrow keys see it. Qt's menus step over separators and over
// disabled entries, so a test that reaches an entry by counting presses
// depends on the entries the running program shows: this is the one place
// that knows their order. Every entry has its command, so none is disabled.
#include <QPoint>
#include <QStringList>

#include "platform/WindowSystem.h"
#include "tests/testing/KaironSandbox.h"

namespace kairon {

// Top to bottom, separators left out: they are never selected.
enum class TControllerMenuEntry {
    Title,  // " - Tempiro Desk Chronicle -"
    MainWindow,
    MakeReport,
    ExportLog,
    Configure,
    Help,
    Feedback,
    About,
    Exit,
};

// The keys (as xdotool names them) that select Entry in the menu just opened
// (no entry active yet) and run it: Up from the bottom, then Return.
QStringList ControllerMenuKeys(TControllerMenuEntry entry);
// The keys that select Entry, a submenu, open it and run its entry at Row
// (0 for the first).
QStringList ControllerSubmenuKeys(TControllerMenuEntry entry, int row);

// Opens the controller's menu with a right click at Point of the indicator
// (from its top left; without a tray its caption area holds the menu),
// waits until the menu shows and presses Keys. False when a step failed.
bool RunControllerMenu(const KaironSandbox& sandbox, WindowId indicator, QPoint point,
                       const QStringList& keys);

}  // namespace kairon
