/*
 * Builds a mailto link from a percent-encoded recipient, subject and body.
 */
#include "base/MailtoUrl.h"

#include <QUrl>

namespace kairon {

QString MailtoUrl(const QString& to, const QString& subject, const QString& body) {
    const auto encode = [](const QString& text, const QByteArray& keep = {}) {
        // The encoded bytes are ASCII, so Latin-1 decoding keeps them unchanged.
        return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
    };
    return QStringLiteral("mailto:") + encode(to, "@,") + QStringLiteral("?subject=") +
           encode(subject) + QStringLiteral("&body=") + encode(body);
}

}  // namespace kairon
