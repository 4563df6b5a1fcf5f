#include "tracking/Deployment.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "tracking/Variables.h"

namespace kairon {

namespace {
QString Checked(const QSettings& file, const QString& key) {
    const QString value = file.value(key).toString().trimmed();
    static const QRegularExpression plain(QStringLiteral("^[^\\s\\-][^\\s]*$"));
    return plain.match(value).hasMatch() ? value : QString();
}
}  // namespace

TDeployment ReadDeployment(const QString& file) {
    if (!QFileInfo(file).isFile()) return {};
    const QSettings ini(file, QSettings::IniFormat);
    return {Checked(ini, QStringLiteral("Site/Host")),
            Checked(ini, QStringLiteral("Mail/BugAddress")),
            Checked(ini, QStringLiteral("Mail/InfoAddress")),
            Checked(ini, QStringLiteral("Mail/AppsAddress")),
            Checked(ini, QStringLiteral("Mail/SupportAddress"))};
}

TDeployment ShippedDeployment() {
    return ReadDeployment(Folders.ShippedData + QStringLiteral("deployment.ini"));
}

}  // namespace kairon
