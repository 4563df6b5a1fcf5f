#include "platform/settings/ConfFileSettingsStore.h"

#include <QSettings>
#include <stdexcept>

#include "platform/UserConfigFolder.h"
#include "platform/settings/SettingsError.h"
#include "platform/settings/SettingsPath.h"

namespace kairon {

namespace {

// Opens the file for one call and fails when it exists but can't be read,
// so an unreadable file is never taken for an empty one.
class OpenedSettings {
public:
    OpenedSettings() : settings_(SettingsFilePath(), QSettings::IniFormat) {
        if (settings_.status() != QSettings::NoError)
            throw SettingsError(
                QStringLiteral("Unable to read the settings file '%1'").arg(settings_.fileName()));
    }
    QSettings* operator->() { return &settings_; }

    void Commit(const QString& failure) {
        settings_.sync();
        if (settings_.status() != QSettings::NoError) throw SettingsError(failure);
    }

private:
    QSettings settings_;
};

void WriteValue(const QString& section, const QString& name, const QVariant& value) {
    const QString key = SettingsKey(section, name);
    OpenedSettings settings;
    settings->setValue(key, value);
    settings.Commit(QStringLiteral("Failed to set data for '%1'").arg(name));
}

}  // namespace

QString SettingsFilePath() {
    return UserConfigFolder() + QStringLiteral("/Quenmark/Kairon.conf");
}

std::optional<QVariant> ConfFileSettingsStore::Read(const QString& section,
                                                    const QString& name) const {
    const QString key = SettingsKey(section, name);
    OpenedSettings settings;
    if (!settings->contains(key)) return std::nullopt;
    return settings->value(key);
}

bool ConfFileSettingsStore::Contains(const QString& section, const QString& name) const {
    const QString key = SettingsKey(section, name);
    OpenedSettings settings;
    return settings->contains(key);
}

void ConfFileSettingsStore::WriteString(const QString& section, const QString& name,
                                        const QString& value) {
    WriteValue(section, name, value);
}

void ConfFileSettingsStore::WriteBytes(const QString& section, const QString& name,
                                       const QByteArray& value) {
    WriteValue(section, name, value);
}

void ConfFileSettingsStore::RemoveSection(const QString& section) {
    const QString group = SettingsGroupPath(section);
    if (group.isEmpty()) throw std::invalid_argument("The settings root can't be removed");
    OpenedSettings settings;
    settings->remove(group);
    settings.Commit(QStringLiteral("Failed to delete the section '%1'").arg(section));
}

}  // namespace kairon
