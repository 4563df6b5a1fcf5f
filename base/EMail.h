#pragma once
// Handing mails to the user's mail program (xdg-email, through the
// installed program launcher). Interface thread only: each call waits up to
// a second for xdg-email.
//
// xdg-email takes addresses only, so Name never reaches it; and a value
// starting with "-" would become an option, so Address must be a plain
// address from the program's own settings, never typed text.
#include <QString>

#include <optional>

#include "platform/ProgramLauncher.h"

namespace kairon {

// Opens a new message to Address with Subject and Body in the mail program.
// True when xdg-email ended with 0, or still runs after a second (it runs
// for as long as a mail program it started itself). When it cannot be
// started or finds no mail program (code 3), the message goes out as a
// mailto link with MailtoBody (Body when that is empty) and the result is
// false. Any other end, and a link that no program opens (told from the
// event loop when late), shows "Unable to open mail client: <why>." (base/
// OpenTarget.h's words) when ShowError is set, and gives false.
bool SendMail(const QString& name, const QString& address, const QString& subject,
              const QString& body, const QString& mailtoBody, bool showError);

// The same message with AttachmentPath attached when it is not empty; no
// box, no link. Nothing when the mail program took it, else why not. Linux has no way to send
// without the mail program's new-message window, which opens for the user to send. The attachment
// is read by the mail program after the call, so the caller keeps the file until the program ends.
std::optional<TOpenFailure> SendMailSilent(const QString& name, const QString& address,
                                           const QString& subject, const QString& body,
                                           const QString& attachmentPath);

}  // namespace kairon
