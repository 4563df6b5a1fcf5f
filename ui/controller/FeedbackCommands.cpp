/*
 * Builds the three feedback mails from fixed templates and binds each to its controller action.
 * Template picks the subject, body lines and short text for a kind, and FeedbackMail fills the
 * version and system into both texts. For each kind with a nonempty address,
 * ProvideFeedbackCommands registers a command that enters the configuration mode through
 * TConfigModeScope, builds the mail and hands it to SendMail.
 */
#include "ui/controller/FeedbackCommands.h"

#include <QStringList>

#include "base/EMail.h"
#include "base/SystemVersionText.h"
#include "tracking/Deployment.h"
#include "tracking/ProductInfo.h"
#include "ui/controller/DataMod.h"
#include "ui/kit/ConfigModeHooks.h"

namespace kairon {

namespace {

// Raw texts of one kind: the lines are joined with newlines into the full body, while shortText
// already carries its own line breaks; both use %1 for the version and %2 for the system.
struct TMailTemplate {
    const char* subject;
    QStringList lines;
    const char* shortText;
};

// Suggestions breaks out of the switch to the final return, which also serves any value outside
// the enum, so every path yields a template.
TMailTemplate Template(TFeedbackKind kind) {
    switch (kind) {
        case TFeedbackKind::BugReport:
            return {"TMPR - bug report",
                    {"Hello TMPR developers, ", "", "  I'm using %1", "  under %2",
                     "  and would like to report a bug", "",
                     "  The bug description:", "    < please put description here >", "",
                     "  Steps to reproduce the bug:", "", "    < please put steps here >"},
                    "  <bug description>\n===============\n  I'm using %1\n  under %2\n"};
        case TFeedbackKind::InformationRequest:
            return {"TMPR - information request",
                    {"Hello TMPR developers, ", "", "  I'm using %1", "  under %2",
                     "  and would like to obtain some more information about your program"},
                    "  I'm using %1\n  under %2\n"};
        case TFeedbackKind::Suggestions: break;
    }
    return {"TMPR - suggestions",
            {"Hello TMPR developers,", "  I'm using %1", "  under %2",
             "  There are some features I would like to see in your program:",
             "    < please put your suggestions here >"},
            "<suggestions>\n===============\n  I'm using %1\n  under %2\n"};
}

}  // namespace

TFeedbackMail FeedbackMail(TFeedbackKind kind, const QString& versionTitle,
                           const QString& systemText) {
    const TMailTemplate mail = Template(kind);
    // Both values in one pass: a "%1" inside the system's text (it comes
    // from the release file) must not be filled in again.
    return {QString::fromLatin1(mail.subject),
            (mail.lines.join(u'\n') + QStringLiteral("\n\n")).arg(versionTitle, systemText),
            QString::fromLatin1(mail.shortText).arg(versionTitle, systemText)};
}

void ProvideFeedbackCommands(TDataMod& dataMod, const TDeployment& deployment) {
    // An empty address returns before ProvideCommand, so that action gets no command and stays
    // disabled. The address is copied into the command because the command is stored past this
    // call.
    const auto provide = [&dataMod](QAction* action, const QString& address, TFeedbackKind kind) {
        if (address.isEmpty()) return;
        dataMod.ProvideCommand(action, [&dataMod, address, kind] {
            const TConfigModeHooks hooks{[&dataMod] { dataMod.EnterConfigMode(); },
                                         [&dataMod] { dataMod.LeaveConfigMode(); }};
            // The scope holds the configuration mode from before the texts are built until
            // SendMail returns; the test sees depth 1 during the mail program's run and 0
            // afterwards.
            const TConfigModeScope mode(hooks);
            const TFeedbackMail mail =
                FeedbackMail(kind, GetVersionTitle(), GetWindowsVersionText());
            SendMail(QStringLiteral("TMPR Developers"), address, mail.Subject, mail.Text,
                     mail.ShortText, true);
        });
    };
    provide(dataMod.fbBugReport, deployment.BugAddress, TFeedbackKind::BugReport);
    provide(dataMod.fbInformationRequest, deployment.InfoAddress,
            TFeedbackKind::InformationRequest);
    // Suggestions shares the information address, so a deployment without InfoAddress disables
    // both of these actions.
    provide(dataMod.fbSuggestions, deployment.InfoAddress, TFeedbackKind::Suggestions);
}

}  // namespace kairon
