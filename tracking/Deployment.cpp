#include "tracking/Deployment.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "tracking/Variables.h"

namespace kairon {

namespace {

// Dot-separated labels of letters, digits and inner hyphens: a host name or
// an IPv4 address, never an option or a path.
const QString kHostPattern = QStringLiteral(
    "[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*");

QString Checked(const QSettings& file, const QString& key, const QRegularExpression& plain) {
    const QString value = file.value(key).toString().trimmed();
    return plain.match(value).hasMatch() ? value : QString();
}

QString CheckedHost(const QSettings& file, const QString& key) {
    static const QRegularExpression host(
        QStringLiteral("^%1(?::(?:[1-9][0-9]{0,4}))?$").arg(kHostPattern));
    const QString value = Checked(file, key, host);
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    return colon < 0 || value.mid(colon + 1).toInt() <= 65535 ? value : QString();
}

QString CheckedAddress(const QSettings& file, const QString& key) {
    static const QRegularExpression address(
        QStringLiteral("^[A-Za-z0-9_+=.'][A-Za-z0-9_+=.'-]*@%1$").arg(kHostPattern));
    return Checked(file, key, address);
}

}  // namespace

TDeployment ReadDeployment(const QString& file) {
    if (!QFileInfo(file).isFile()) return {};
    const QSettings ini(file, QSettings::IniFormat);
    return {CheckedHost(ini, QStringLiteral("Site/Host")),
            CheckedAddress(ini, QStringLiteral("Mail/BugAddress")),
            CheckedAddress(ini, QStringLiteral("Mail/InfoAddress")),
            CheckedAddress(ini, QStringLiteral("Mail/AppsAddress")),
            CheckedAddress(ini, QStringLiteral("Mail/SupportAddress"))};
}

TDeployment ShippedDeployment() {
    return ReadDeployment(Folders.ShippedData + QStringLiteral("deployment.ini"));
}

}  // namespace kairon
