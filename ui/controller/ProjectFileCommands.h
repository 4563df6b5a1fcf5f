#pragma once
// The controller's project-file commands: open, create, save, save under
// another name (the log moves with the project) and clear. Each opens its
// dialogs inside the host's configuration-mode bracket and tells every form
// when the tree may have changed (WM_ELEMENTSCHANGED).
//
// The windows of the program hold the loaded project and its log, so the
// commands that replace them refuse to run under a modal window: they raise
// it and do nothing more. The tray's menu still works then, since its
// clicks come over D-Bus. A failed open never leaves the program without a
// project: the previous one opens again, or else the default one.
#include <QString>

#include <functional>

#include "ui/controller/CommandDialogs.h"
#include "ui/kit/ConfigModeHooks.h"

class QWidget;

namespace kairon {

class TDataMod;
class TProjectLoader;

struct TProjectFileHost {
    std::function<TProjectLoader*()> Loader;
    TCommandDialogs Dialogs;
    TConfigModeHooks ConfigMode;
    // Ends in "/".
    QString ProjectsFolder;
    // Whether the project may be replaced under this modal window (one that
    // reads the tree again on WM_ELEMENTSCHANGED); empty: under none.
    std::function<bool(const QWidget*)> MayReplaceUnder;
};

void ProvideProjectFileCommands(TDataMod& dataMod, TProjectFileHost host);

}  // namespace kairon
