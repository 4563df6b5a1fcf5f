/*
 * Opens the main window for one run and brings the controller up to date afterwards. A
 * function-local QPointer remembers the open window, so a second request only raises it and
 * OpenMainWindow can report it. The pointer turns null when the window on the stack is destroyed.
 */
#include "ui/controller/MainWindowCommand.h"

#include <QPointer>

#include "model/Project.h"
#include "ui/controller/DataMod.h"

namespace kairon {
namespace {

QPointer<TfMain>& OpenWindow() {
    static QPointer<TfMain> open;
    return open;
}

}  // namespace

TfMain* OpenMainWindow() { return OpenWindow().data(); }

void ShowMainWindow(TDataMod& dataMod, TConfStore& conf, const TMainWindowCommandSource& source,
                    int mode) {
    // When RaiseIfOpen answers true, nothing else runs: no second window and no follow-up
    // callbacks.
    if (RaiseIfOpen(OpenWindow())) return;
    TProject* project = source.Window.Project();
    // Read before the window opens, so its GUID selects the entry; without a project or previous
    // element a null QUuid is passed.
    const TPrjElement* previous = project ? project->PreviousElement() : nullptr;
    {
        // The window lives in this block; Execute returns once the window has closed, and leaving
        // the block destroys it.
        TfMain window(dataMod, conf, source.Window);
        OpenWindow() = &window;
        window.Execute(previous ? previous->GUID : QUuid(), mode);
    }
    // The window may have opened another project file.
    if ((project = source.Window.Project())) {
        // Read again because the window may have switched projects; clearing the active element
        // leaves none active, as the test expects.
        project->SetActiveElement(nullptr);
        project->ValidateActiveElements();
    }
    // These three run in this order after every opening, also when no project is loaded.
    source.ApplySettings();
    source.RebuildProjectButtons();
    source.RequestTodoRefresh();
}

void ProvideMainWindowCommand(TDataMod& dataMod, TConfStore& conf,
                              TMainWindowCommandSource source) {
    dataMod.ProvideCommand(dataMod.MainWin, [&dataMod, &conf, source = std::move(source)] {
        ShowMainWindow(dataMod, conf, source, TfMain::kNormalMode);
    });
}

}  // namespace kairon
