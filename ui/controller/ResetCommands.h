#pragma once
// The controller's commands that undo the user's earlier choices: every
// silenced question asks again, every closed hint panel shows again, and
// the dialogs and the indicator go back to their default places.
#include <functional>

#include "ui/controller/CommandDialogs.h"
#include "ui/kit/ConfigModeHooks.h"

namespace kairon {

class TConfStore;
class TDataMod;

struct TResetCommandsHost {
    // The confirmations of the first two commands, inside ConfigMode.
    std::function<bool(const QString& text)> YesNo;
    TConfigModeHooks ConfigMode;
    std::function<bool()> IndicatorExists;
    // Moves the indicator to its stored place, whatever the start's
    // "-nopos" said (the user asks for it now), and applies its settings.
    std::function<void()> PlaceIndicator;
};

void ProvideResetCommands(TDataMod& dataMod, TConfStore& conf, TResetCommandsHost host);

}  // namespace kairon
