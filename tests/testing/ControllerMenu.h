#pragma once
// The controller's menu (the tray icon's menu, also the indicator's context
// menu) as its arrow keys see it. Qt's menus step over separators and over
// disabled entries, so a test that reaches an entry by counting presses
// depends on the entries the running program shows: this is the one place
// that knows their order. Every entry has its command, so none is disabled.
#include <QStringList>

#include "tests/testing/AccessibleParts.h"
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

// The fixed label of the indicator's title strip, a Label part: the strip
// takes the indicator's drags, double clicks and context menu (without a
// tray it holds the controller's menu); the texts beside the label change
// with what is tracked.
inline constexpr char kIndicatorGrip[] = "Current : ";

// Opens the controller's menu with a right click on the indicator's title
// strip, waits until the menu shows and presses Keys. Spot picks one of a
// few points across the strip, so that menus opened one after another need
// not be opened where the last one closed. False when a step failed.
bool RunControllerMenu(const AccessibleDesktop& desktop, const KaironSandbox& sandbox,
                       const QStringList& keys, int spot = 0);

}  // namespace kairon
