/*
 * Registers three commands that undo the user's earlier choices. The first two ask through
 * host.YesNo inside configuration mode and then reset the stored questions, or the hints and the
 * ReadMe window. The third asks through TuMsg under a fixed key, then resets the stored positions
 * and places the indicator. conf is captured by reference and must outlive dataMod's commands;
 * host is copied into each handler.
 */
#include "ui/controller/ResetCommands.h"

#include "tracking/ConfStore.h"
#include "ui/controller/DataMod.h"
#include "ui/dialogs/ReadMe.h"
#include "ui/kit/InfoPanel.h"
#include "ui/kit/QuestionDialog.h"

namespace kairon {

void ProvideResetCommands(TDataMod& dataMod, TConfStore& conf, TResetCommandsHost host) {
    dataMod.ProvideCommand(dataMod.ShowAllQuest, [&conf, host] {
        // Enters configuration mode for the question and leaves it when the scope ends, on No as
        // well as on Yes.
        const TConfigModeScope mode(host.ConfigMode);
        if (host.YesNo(QStringLiteral(
                "Do you want to enable all questions that you have previously disabled ?")))
            conf.EnableAllQuestions();
    });
    dataMod.ProvideCommand(dataMod.ShowAllHints, [host] {
        const TConfigModeScope mode(host.ConfigMode);
        if (!host.YesNo(QStringLiteral(
                "Do you want to enable all Vexo Hints that you have previously closed ?")))
            return;
        TfReadMe::ShowAgain();
        ResetAllHints();
    });
    dataMod.ProvideCommand(dataMod.RestoreIndic, [&conf, host] {
        // Without an indicator, nothing is asked.
        if (!host.IndicatorExists()) return;
        // The key is the one the answers stored so far were kept under.
        const int answer = TuMsg::AskQuestion(
            QStringLiteral("Restore dialogs and indicator positions"),
            QStringLiteral("Do you really want to restore the default positions of the dialogs and "
                           "the indicator window?"),
            QStringLiteral("true"), false, false);
        // Only Yes goes on. Any other answer, including a stored No, leaves the positions alone.
        if (answer != TuMsg::kAnswerYes) return;
        conf.ResetPositions();
        // Runs after ResetPositions, so the indicator is placed at the default position just
        // stored.
        host.PlaceIndicator();
    });
}

}  // namespace kairon
