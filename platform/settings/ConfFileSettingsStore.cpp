#include "platform/settings/ConfFileSettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>

#include "platform/UserConfigFolder.h"
#include "platform/settings/SettingsError.h"
#include "platform/settings/SettingsPath.h"

namespace kairon {

namespace {

// QSettings tells no reason, so the likely one is read from the file and
// its folder.
QString WriteFailureReason(const QString& fileName) {
    const QFileInfo file(fileName);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("its folder '%1' is missing or no folder").arg(folder.filePath());
    if (file.exists() && !file.isFile()) return QStringLiteral("it is not a regular file");
    if (!folder.isWritable()) return QStringLiteral("its folder is not writable");
    if (file.exists() && !file.isWritable()) return QStringLiteral("it is not writable");
    return QStringLiteral("the file system refused the write");
}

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
        if (settings_.status() != QSettings::NoError)
            throw SettingsError(failure + QStringLiteral(": ") +
                                WriteFailureReason(settings_.fileName()));
    }

private:
    QSettings settings_;
};

// The INI format reads an unquoted comma as a list separator; the program
// stores no lists, so such a value is a text edited by hand.
QVariant AsStored(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value;
}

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
    return AsStored(settings->value(key));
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

SettingsValues ConfFileSettingsStore::ReadValues(const QStringList& keys) const {
    OpenedSettings settings;
    SettingsValues values;
    for (const QString& key : keys)
        if (settings->contains(key)) values.insert(key, AsStored(settings->value(key)));
    return values;
}

void ConfFileSettingsStore::WriteValues(const SettingsValues& values) {
    OpenedSettings settings;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it->typeId() != QMetaType::QString && it->typeId() != QMetaType::QByteArray)
            throw std::invalid_argument("A setting is stored as text or bytes: '" +
                                        it.key().toStdString() + "'");
        const SettingsKeyParts parts = SplitSettingsKey(it.key());
        settings->setValue(SettingsKey(parts.section, parts.name), *it);
    }
    settings.Commit(QStringLiteral("Unable to save the settings to '%1'").arg(SettingsFilePath()));
}

}  // namespace kairon
