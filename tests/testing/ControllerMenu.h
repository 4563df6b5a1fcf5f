#pragma once
// The controller's menu (the tray icon's menu, also the indicator's context
// menu) as its arrow keys see it. Qt's menus step over separators and over
// disabled entries, so a test that reaches an entry by counting presses must
// count only the entries the running program enables: this is the one place
// that knows the order and which entries are enabled. An entry that gets its
// command is switched on here, and every test keeps reaching its entry.
#include <QStringList>

namespace kairon {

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
// (no entry active yet) and run it: Up from the bottom over the enabled
// entries, then Return. Empty for an entry the program keeps disabled.
QStringList ControllerMenuKeys(TControllerMenuEntry entry);

}  // namespace kairon
