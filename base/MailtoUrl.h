#pragma once
// Mail links for the desktop's mail program.
#include <QString>

namespace kairon {

// "mailto:<To>?subject=<Subject>&body=<Body>", each part percent-encoded
// (UTF-8) so that quotes, ";", "&", "#", "?", "%", blanks and line breaks
// keep their meaning as text. "@" and "," of the recipients stay as they are.
QString MailtoUrl(const QString& to, const QString& subject, const QString& body);

}  // namespace kairon
