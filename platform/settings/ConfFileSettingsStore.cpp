#include "platform/settings/ConfFileSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "platform/UserConfigFolder.h"
#include "platform/settings/IniLines.h"
#include "platform/settings/SettingsError.h"
#include "platform/settings/SettingsPath.h"

namespace kairon {

namespace {

std::function<void(const QString&)> gNotices;

// QSettings opens the file itself, and would wait for good on a FIFO.
QString CheckedSettingsFilePath() {
    const QString path = SettingsFilePath();
    QString reason;
    if (!IsRegularFileOrMissing(path, reason))
        throw SettingsError(
            QStringLiteral("Unable to read the settings file '%1'. %2").arg(path, reason));
    return path;
}

QString SystemReason(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

// QSettings tells only that the write failed. The system's reason is found
// by asking for what the write needs: the nearest existing folder on the
// way to the file must be a folder we may write in, and the file, when it
// exists, a file we may write.
QString WriteFailureReason(const QString& file) {
    QString folder = QFileInfo(file).absolutePath();
    struct stat info {};
    while (stat(QFile::encodeName(folder).constData(), &info) != 0) {
        if (errno != ENOENT || folder == QDir::rootPath()) return SystemReason(errno);
        folder = QFileInfo(folder).absolutePath();
    }
    if (!S_ISDIR(info.st_mode)) return SystemReason(ENOTDIR);
    if (access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) return SystemReason(errno);
    const QByteArray name = QFile::encodeName(file);
    if (access(name.constData(), F_OK) == 0 && access(name.constData(), W_OK) != 0)
        return SystemReason(errno);
    return QStringLiteral("the file system refused the write");
}

// Opens the file for one call and fails when it exists but can't be read,
// so an unreadable file is never taken for an empty one.
class OpenedSettings {
public:
    OpenedSettings() : settings_(CheckedSettingsFilePath(), QSettings::IniFormat) {
        // A line it cannot parse leaves the other values readable; the next
        // save leaves the line out and tells where it was.
        if (settings_.status() == QSettings::AccessError)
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
        if (!written) {
            // The destructor of an object never made does not run.
            QFile::remove(Name());
            throw SettingsError(failure + QStringLiteral(": ") + WriteFailureReason(target));
        }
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
    ChangedSettings()
        : target_(CheckedSettingsFilePath()),
          failure_(QStringLiteral("The settings could not be saved to %1").arg(target_)),
          stored_(ReadAll(WithFolder(target_, failure_))),
          scratch_(target_, WithoutNamelessSections(stored_), failure_),
          unreadable_(UnreadableIniLines(stored_)) {
        if (QFileInfo::exists(target_) && !QFile(target_).open(QIODevice::ReadOnly))
            throw SettingsError(
                QStringLiteral("Unable to read the settings file '%1'").arg(target_));
        settings_.emplace(scratch_.Name(), QSettings::IniFormat);
        if (settings_->status() != QSettings::NoError)
            throw SettingsError(
                QStringLiteral("Unable to read the settings file '%1'").arg(target_));
    }
    // Before the scratch file goes: QSettings writes pending changes when
    // it is destroyed.
    ~ChangedSettings() { settings_.reset(); }
    QSettings* operator->() { return &*settings_; }

    void Commit() {
        settings_->sync();
        const QByteArray bytes = ReadAll(scratch_.Name());
        // QSettings writes back what it could read; the lines it could not
        // read are told once the rest is saved.
        const bool readable =
            settings_->status() == QSettings::NoError ||
            (settings_->status() == QSettings::FormatError && !unreadable_.isEmpty());
        if (!readable || !ReadsBackAs(bytes, *settings_, target_, failure_))
            throw SettingsError(failure_ + QStringLiteral(": ") + WriteFailureReason(target_));
        try {
            WriteFileAtomically(target_, bytes);
        } catch (const FileWriteError& e) {
            throw SettingsError(failure_ + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        }
        // Saved: the lines left out are news, no failure.
        if (!unreadable_.isEmpty() && gNotices) gNotices(LeftOutMessage());
    }

private:
    static const QString& WithFolder(const QString& target, const QString& failure) {
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw SettingsError(failure + QStringLiteral(": ") + WriteFailureReason(target));
        return target;
    }

    QString LeftOutMessage() const {
        QStringList lines;
        for (const int line : unreadable_) lines.append(QString::number(line));
        return QStringLiteral(
                   "The settings were saved to %1 without the lines that could not "
                   "be read (%2 %3).")
            .arg(target_, lines.size() == 1 ? QStringLiteral("line") : QStringLiteral("lines"),
                 lines.join(QStringLiteral(", ")));
    }

    const QString target_;
    const QString failure_;
    const QByteArray stored_;
    const TScratchFile scratch_;
    const QList<int> unreadable_;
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
    ChangedSettings settings;
    settings->setValue(key, value);
    settings.Commit();
}

}  // namespace

void SetSettingsNotices(std::function<void(const QString& text)> notices) {
    gNotices = std::move(notices);
}

bool IsSettingsSaveLeftover(const QString& name) {
    // QSettings writes the scratch copy "<file>.saving-XXXXXX" under the
    // lock "<copy>.lock", through a copy of its own "<copy>.XXXXXX".
    for (qsizetype dot = name.indexOf(u'.'); dot > 0; dot = name.indexOf(u'.', dot + 1))
        if (IsAtomicWriteLeftover(name.first(dot))) return true;
    return IsAtomicWriteLeftover(name);
}

int RemoveSettingsLeftovers() {
    return RemoveLeftoverFiles(QFileInfo(SettingsFilePath()).absolutePath(),
                               IsSettingsSaveLeftover);
}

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
    ChangedSettings settings;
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
    ChangedSettings settings;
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
