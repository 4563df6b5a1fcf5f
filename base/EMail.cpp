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
// xdg-email: "a required tool could not be found", that is no mail program.
constexpr int kNoMailProgram = 3;

TBriefRun RunXdgEmail(const QString& address, const QString& subject, const QString& body,
                      const QString& attachmentPath) {
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                     QStringLiteral("--body"), body};
    if (!attachmentPath.isEmpty()) args << QStringLiteral("--attach") << attachmentPath;
    args << address;
    return ProgramLauncher().RunBriefly(QStringLiteral("xdg-email"), args, kMailWaitMs);
}

bool Handed(const TBriefRun& run) {
    return run.outcome == TBriefRun::Outcome::StillRunning ||
           (run.outcome == TBriefRun::Outcome::Finished && run.exitCode == 0);
}

}  // namespace

bool SendMail(const QString& name, const QString& address, const QString& subject,
              const QString& body, const QString& mailtoBody, bool showError) {
    const TBriefRun run = RunXdgEmail(address, subject, body, {});
    if (Handed(run)) return true;
    if (run.outcome == TBriefRun::Outcome::NotStarted || run.exitCode == kNoMailProgram) {
        OpenTarget(MailtoUrl(address, subject, mailtoBody.isEmpty() ? body : mailtoBody));
        return false;
    }
    if (showError) {
        UserMessages().Show(
            MessageKind::Error, QStringLiteral("Error"),
            QStringLiteral("Unable to open mail client (%1).\nMessage to \"%2\" was not created.")
                .arg(QString::number(run.exitCode), name));
    }
    return false;
}

bool SendMailSilent(const QString&, const QString& address, const QString& subject,
                    const QString& body, const QString& attachmentPath) {
    return Handed(RunXdgEmail(address, subject, body, attachmentPath));
}

}  // namespace kairon
