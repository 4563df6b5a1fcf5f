#include "platform/settings/ConfFileSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <optional>
#include <stdexcept>

#include "platform/AtomicFile.h"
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

private:
    QSettings settings_;
};

// A file beside the settings file, removed with the object.
class TScratchFile {
public:
    // A copy of Content, or a SettingsError naming Failure.
    TScratchFile(const QString& target, const QByteArray& content, const QString& failure) {
        const int fd = CreateFileBeside(target, name_);
        if (fd < 0)
            throw SettingsError(failure + QStringLiteral(": ") + WriteFailureReason(target));
        QFile file;
        const bool written = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) &&
                             file.write(content) == content.size() && file.flush();
        file.close();
        if (!written)
            throw SettingsError(failure + QStringLiteral(": ") + WriteFailureReason(target));
    }
    ~TScratchFile() { QFile::remove(Name()); }
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;
    QString Name() const { return QFile::decodeName(name_); }

private:
    QByteArray name_;
};

QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether Bytes read back as exactly the values Settings holds. QSettings
// does not see every failed write (a failed final flush is lost), so what
// it wrote is read back, under a name no cached copy holds, before it
// replaces the settings file.
bool ReadsBackAs(const QByteArray& bytes, const QSettings& settings, const QString& target,
                 const QString& failure) {
    const TScratchFile copy(target, bytes, failure);
    const QSettings written(copy.Name(), QSettings::IniFormat);
    if (written.status() != QSettings::NoError || written.allKeys() != settings.allKeys())
        return false;
    for (const QString& key : settings.allKeys())
        if (written.value(key) != settings.value(key)) return false;
    return true;
}

// Changes the settings in one atomic replacement of the file: QSettings
// writes a copy, which is checked and then renamed over the file.
class ChangedSettings {
public:
    explicit ChangedSettings(const QString& failure)
        : target_(SettingsFilePath()),
          failure_(failure),
          scratch_(WithFolder(target_, failure), ReadAll(target_), failure) {
        if (QFileInfo::exists(target_) && !QFile(target_).open(QIODevice::ReadOnly))
            throw SettingsError(QStringLiteral("Unable to read the settings file '%1'").arg(target_));
        settings_.emplace(scratch_.Name(), QSettings::IniFormat);
        if (settings_->status() != QSettings::NoError)
            throw SettingsError(QStringLiteral("Unable to read the settings file '%1'").arg(target_));
    }
    // Before the scratch file goes: QSettings writes pending changes when
    // it is destroyed.
    ~ChangedSettings() { settings_.reset(); }
    QSettings* operator->() { return &*settings_; }

    void Commit() {
        settings_->sync();
        const QByteArray bytes = ReadAll(scratch_.Name());
        if (settings_->status() != QSettings::NoError ||
            !ReadsBackAs(bytes, *settings_, target_, failure_))
            throw SettingsError(failure_ + QStringLiteral(": ") + WriteFailureReason(target_));
        try {
            WriteFileAtomically(target_, bytes);
        } catch (const FileWriteError& e) {
            throw SettingsError(failure_ + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        }
    }

private:
    static const QString& WithFolder(const QString& target, const QString& failure) {
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw SettingsError(failure + QStringLiteral(": ") + WriteFailureReason(target));
        return target;
    }

    const QString target_;
    const QString failure_;
    const TScratchFile scratch_;
    std::optional<QSettings> settings_;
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
    ChangedSettings settings(QStringLiteral("Failed to set data for '%1'").arg(name));
    settings->setValue(key, value);
    settings.Commit();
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
    ChangedSettings settings(QStringLiteral("Failed to delete the section '%1'").arg(section));
    settings->remove(group);
    settings.Commit();
}

SettingsValues ConfFileSettingsStore::ReadValues(const QStringList& keys) const {
    OpenedSettings settings;
    SettingsValues values;
    for (const QString& key : keys)
        if (settings->contains(key)) values.insert(key, AsStored(settings->value(key)));
    return values;
}

void ConfFileSettingsStore::WriteValues(const SettingsValues& values) {
    ChangedSettings settings(
        QStringLiteral("Unable to save the settings to '%1'").arg(SettingsFilePath()));
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it->typeId() != QMetaType::QString && it->typeId() != QMetaType::QByteArray)
            throw std::invalid_argument("A setting is stored as text or bytes: '" +
                                        it.key().toStdString() + "'");
        const SettingsKeyParts parts = SplitSettingsKey(it.key());
        settings->setValue(SettingsKey(parts.section, parts.name), *it);
    }
    settings.Commit();
}

}  // namespace kairon
