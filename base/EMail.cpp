/*
 * Builds the xdg-email arguments for a message, runs xdg-email briefly through the program
 * launcher, and maps how it ended to a failure kind. SendMail falls back to a mailto link opened
 * through the desktop when no mail program is found, and shows an error box for other failures
 * when asked. SendMailSilent only returns the failure.
 */
#include "base/EMail.h"

#include <QStringList>

#include "base/MailtoUrl.h"
#include "base/OpenTarget.h"
#include "base/UserMessages.h"
#include "platform/ProgramLauncher.h"

namespace kairon {

namespace {

// A set-up mail program has opened its window by then; xdg-email is never
// waited for longer, since it may run as long as the mail program does.
constexpr int kMailWaitMs = 1000;

TBriefRun RunXdgEmail(const QString& address, const QString& subject, const QString& body,
                      const QString& attachmentPath) {
    // The address goes last, after the optional --attach pair, as the only positional argument.
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                     QStringLiteral("--body"), body};
    if (!attachmentPath.isEmpty()) args << QStringLiteral("--attach") << attachmentPath;
    args << address;
    return ProgramLauncher().RunBriefly(QStringLiteral("xdg-email"), args, kMailWaitMs);
}

// Nothing when the mail program took the message, else why not.
std::optional<TOpenFailure> FailureOf(const TBriefRun& run) {
    // A run still going after the wait counts as handed over; a finished one is judged by its exit
    // code.
    switch (run.outcome) {
        case TBriefRun::Outcome::NotStarted: return TOpenFailure::NoProgram;
        case TBriefRun::Outcome::StillRunning: return std::nullopt;
        case TBriefRun::Outcome::Finished: break;
    }
    return XdgOpenerFailure(run.exitCode);
}

}  // namespace

bool SendMail(const QString& name, const QString& address, const QString& subject,
              const QString& body, const QString& mailtoBody, bool showError) {
    const std::optional<TOpenFailure> failure = FailureOf(RunXdgEmail(address, subject, body, {}));
    if (!failure) return true;
    // Captures Name and ShowError by value because OpenWithDesktop may call this later from the
    // event loop, after SendMail has returned.
    const auto tell = [name, showError](TOpenFailure why) {
        if (!showError) return;
        UserMessages().Show(
            MessageKind::Error, QStringLiteral("Error"),
            QStringLiteral("Unable to open mail client: %1.\nMessage to \"%2\" was not created.")
                .arg(OpenFailureText(why), name));
    };
    if (*failure == TOpenFailure::NoProgram) {
        // MailtoBody takes Body's place in the link only when it is not empty.
        OpenWithDesktop(QUrl(MailtoUrl(address, subject, mailtoBody.isEmpty() ? body : mailtoBody)),
                        tell);
    } else {
        tell(*failure);
    }
    // False even when the link opens, since xdg-email did not take the message.
    return false;
}

std::optional<TOpenFailure> SendMailSilent(const QString&, const QString& address,
                                           const QString& subject, const QString& body,
                                           const QString& attachmentPath) {
    return FailureOf(RunXdgEmail(address, subject, body, attachmentPath));
}

}  // namespace kairon
