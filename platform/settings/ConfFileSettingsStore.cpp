#include "platform/settings/ConfFileSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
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

SettingsError WriteFailure(const QString& target, const QString& failure) {
    return SettingsError(failure + QStringLiteral(": ") + WriteFailureReason(target));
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
        if (fd < 0) throw WriteFailure(target, failure);
        QFile file;
        const bool written = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) &&
                             file.write(content) == content.size() && file.flush();
        file.close();
        if (!written) {
            // The destructor of an object never made does not run.
            QFile::remove(Name());
            throw WriteFailure(target, failure);
        }
    }
    ~TScratchFile() {
        QFile::remove(Name());
        // QSettings keeps what it read of a file for the next QSettings of
        // its name, shared by all threads, until it finds the file changed.
        // Opened once more, the copy is found gone and forgotten, with the
        // values the save gave it, within the save.
        const QSettings forget(Name(), QSettings::IniFormat);
    }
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

// The keys whose values Bytes does not give back as Settings holds them,
// with those it holds besides. QSettings does not see every failed write (a
// failed final flush is lost), and writes some values in a form that reads
// back as another, so what it wrote is read back, under a name no cached
// copy holds, before it replaces the settings file.
QSet<QString> KeysNotReadBack(const QByteArray& bytes, const QSettings& settings,
                              const QString& target, const QString& failure) {
    const TScratchFile copy(target, bytes, failure);
    const QSettings written(copy.Name(), QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    const QStringList writtenKeys = written.allKeys();
    QSet<QString> lost(writtenKeys.begin(), writtenKeys.end());
    lost.subtract(QSet<QString>(keys.begin(), keys.end()));
    for (const QString& key : keys)
        if (!written.contains(key) || written.value(key) != settings.value(key)) lost.insert(key);
    return lost;
}

QString LeftOutMessage(const QString& target, const QList<int>& leftOut) {
    QStringList lines;
    for (const int line : leftOut) lines.append(QString::number(line));
    return QStringLiteral(
               "The settings were saved to %1 without the lines that could not be read or "
               "written back (%2 %3).")
        .arg(target, lines.size() == 1 ? QStringLiteral("line") : QStringLiteral("lines"),
             lines.join(QStringLiteral(", ")));
}

// The time of the file's last change in milliseconds, or -1 without a file.
qint64 ChangeTime(const QByteArray& path) {
    struct stat info {};
    if (stat(path.constData(), &info) != 0) return -1;
    return qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

// Held by a save from its reading of the file to the rename of its copy, so
// that no save of this process starts from a file another one is changing.
std::mutex gSaveMutex;
// The time of change that the last save gave its file.
qint64 gLastSaveTime = -1;

// Replaces Target with Bytes; under gSaveMutex. QSettings takes a file it
// read before for unchanged while its size and its time of change to the
// millisecond are the same, and the clock that stamps files moves in steps
// of some milliseconds: each save gives its file a later time than the file
// it replaced and than any save before it.
void Replace(const QString& target, const QByteArray& bytes, const QString& failure) {
    const QByteArray path = QFile::encodeName(target);
    const qint64 before = std::max(ChangeTime(path), gLastSaveTime);
    try {
        WriteFileAtomically(target, bytes);
    } catch (const FileWriteError& e) {
        throw SettingsError(failure + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
    gLastSaveTime = ChangeTime(path);
    if (gLastSaveTime > before) return;
    gLastSaveTime = before + 1;
    const timespec times[2] = {{0, UTIME_OMIT},
                               {gLastSaveTime / 1000, (gLastSaveTime % 1000) * 1000000}};
    // At worst a read at once after the save sees the file before it.
    utimensat(AT_FDCWD, path.constData(), times, 0);
}

using TChange = std::function<void(QSettings&)>;

// Writes Settings through QSettings in a scratch copy beside Target and
// returns what it wrote, with the keys that it does not give back as they
// are (KeysNotReadBack).
QByteArray WriteThroughQSettings(const QByteArray& settingsText, const TChange& change,
                                 const QString& target, const QString& failure, QSet<QString>& lost,
                                 QSettings::SettingsMap& lostValues) {
    const TScratchFile scratch(target, settingsText, failure);
    QSettings settings(scratch.Name(), QSettings::IniFormat);
    change(settings);
    settings.sync();
    if (settings.status() == QSettings::AccessError) throw WriteFailure(target, failure);
    const QByteArray bytes = ReadAll(scratch.Name());
    lost = KeysNotReadBack(bytes, settings, target, failure);
    for (const QString& key : lost)
        if (settings.contains(key)) lostValues.insert(key, settings.value(key));
    return bytes;
}

// The keys of Values that QSettings does not give back as they are even
// when each is written on its own, unlike the loss of a write that failed
// unseen (the end of a file cut off).
QSet<QString> KeysThatDoNotComeBack(const QSettings::SettingsMap& values, const QString& target,
                                    const QString& failure) {
    QSet<QString> keys;
    for (auto it = values.begin(); it != values.end(); ++it) {
        QSet<QString> lost;
        QSettings::SettingsMap lostValues;
        WriteThroughQSettings(
            {}, [&](QSettings& settings) { settings.setValue(it.key(), *it); }, target, failure,
            lost, lostValues);
        if (lost.contains(it.key())) keys.insert(it.key());
    }
    return keys;
}

// Changes the settings in one atomic replacement of the file: a copy of it
// without the lines QSettings can't write back (IniLines.h) is changed and
// written by QSettings, read back, and then renamed over the file. The lines
// left out are told once the rest is saved.
void ChangeSettings(const TChange& change) {
    const std::lock_guard lock(gSaveMutex);
    const QString target = CheckedSettingsFilePath();
    const QString failure = QStringLiteral("The settings could not be saved to %1").arg(target);
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) throw WriteFailure(target, failure);
    if (QFileInfo::exists(target) && !QFile(target).open(QIODevice::ReadOnly))
        throw SettingsError(QStringLiteral("Unable to read the settings file '%1'").arg(target));
    const TIniText stored(ReadAll(target));
    QList<int> leftOut = stored.UnwritableLines();
    for (;;) {
        QSet<QString> lost;
        QSettings::SettingsMap lostValues;
        const QByteArray bytes =
            WriteThroughQSettings(stored.Without({leftOut.begin(), leftOut.end()}), change, target,
                                  failure, lost, lostValues);
        if (lost.isEmpty()) {
            Replace(target, bytes, failure);
            // Saved: the lines left out are news, no failure.
            if (!leftOut.isEmpty() && gNotices) gNotices(LeftOutMessage(target, leftOut));
            return;
        }
        // Values of the file that a write does not give back are left out
        // with their lines, and the change is written again; one of the
        // change's own is a failure.
        const QSet<QString> unwritable = KeysThatDoNotComeBack(lostValues, target, failure);
        if (unwritable.isEmpty()) throw WriteFailure(target, failure);
        const qsizetype before = leftOut.size();
        for (const int line : stored.LinesOfKeys(unwritable))
            if (!leftOut.contains(line)) leftOut.append(line);
        if (leftOut.size() == before)
            throw SettingsError(
                failure + QStringLiteral(": the value of '%1' does not read back as it was written")
                              .arg(*std::min_element(unwritable.begin(), unwritable.end())));
        std::sort(leftOut.begin(), leftOut.end());
    }
}

// The INI format reads an unquoted comma as a list separator; the program
// stores no lists, so such a value is a text edited by hand.
QVariant AsStored(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value;
}

void WriteValue(const QString& section, const QString& name, const QVariant& value) {
    const QString key = SettingsKey(section, name);
    ChangeSettings([&](QSettings& settings) { settings.setValue(key, value); });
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
    ChangeSettings([&](QSettings& settings) { settings.remove(group); });
}

SettingsValues ConfFileSettingsStore::ReadValues(const QStringList& keys) const {
    OpenedSettings settings;
    SettingsValues values;
    for (const QString& key : keys)
        if (settings->contains(key)) values.insert(key, AsStored(settings->value(key)));
    return values;
}

void ConfFileSettingsStore::WriteValues(const SettingsValues& values) {
    QList<std::pair<QString, QVariant>> changes;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it->typeId() != QMetaType::QString && it->typeId() != QMetaType::QByteArray)
            throw std::invalid_argument("A setting is stored as text or bytes: '" +
                                        it.key().toStdString() + "'");
        const SettingsKeyParts parts = SplitSettingsKey(it.key());
        changes.append({SettingsKey(parts.section, parts.name), *it});
    }
    ChangeSettings([&](QSettings& settings) {
        for (const auto& [key, value] : changes) settings.setValue(key, value);
    });
}

}  // namespace kairon
