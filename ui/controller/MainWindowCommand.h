#pragma once
// The controller's "Main window..." command and the first run's opening of
// the main window: one window at a time, made for one opening and freed
// afterwards; then the tracker looks at the window in front anew and the
// indicator catches up with what the user changed.
#include <functional>

#include "ui/mainwindow/MainWindow.h"

namespace kairon {

class TConfStore;
class TDataMod;

struct TMainWindowCommandSource {
    TMainWindowHost Window;
    std::function<void()> ApplySettings = [] {};
    std::function<void()> RebuildProjectButtons = [] {};
    std::function<void()> RequestTodoRefresh = [] {};
};

// Opens the main window in Mode (TfMain::kNormalMode or kFirstRunMode) with
// the entry matched before the program's own window came to the front, and
// returns once it has closed. Asked again while one is open, it brings that
// one to the front.
void ShowMainWindow(TDataMod& dataMod, TConfStore& conf, const TMainWindowCommandSource& source,
                    int mode);

// MainWin runs ShowMainWindow in the normal mode.
void ProvideMainWindowCommand(TDataMod& dataMod, TConfStore& conf, TMainWindowCommandSource source);

// The open main window; nullptr when none is open.
TfMain* OpenMainWindow();

}  // namespace kairon
