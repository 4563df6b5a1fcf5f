#include "tracking/ProgramFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <kairon/BuildInfo.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

#include "base/FileNames.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "platform/UserDataFolder.h"

namespace kairon {

namespace {

QString ShippedDataFolder(const QString& executableFolder) {
    const QString besideProgram = QDir::cleanPath(executableFolder + "/../share/kairon");
    if (QFileInfo(besideProgram).isDir()) return AddTrailingSeparator(besideProgram);
    return AddTrailingSeparator(QString::fromUtf8(buildinfo::kDataInstallDir));
}

// Creates To with the bytes of From without following anything that stands
// under To: the copy is made under a temporary name beside it and linked to
// To, and link() fails on any name that exists, a dangling link included.
bool CreateCopy(const QString& from, const QString& to) {
    QFile source(from);
    QString reason;
    if (!OpenRegularFileForReading(source, reason)) return false;
    const QByteArray bytes = source.readAll();
    if (bytes.size() != source.size()) return false;
    QByteArray temporary = QFile::encodeName(to) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool written = true;
    for (qsizetype done = 0; written && done < bytes.size();) {
        const ssize_t put =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (put < 0 && errno == EINTR) continue;
        written = put > 0;
        if (written) done += put;
    }
    written = written && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    const bool created =
        written && ::link(temporary.constData(), QFile::encodeName(to).constData()) == 0;
    ::unlink(temporary.constData());
    return created;
}

bool IsLink(const QString& name) {
    struct stat info {};
    return ::lstat(QFile::encodeName(name).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

ProgramFolders LocateProgramFolders(const QString& executableFolder) {
    ProgramFolders f;
    f.Program = AddTrailingSeparator(UserDataFolder() + "/Quenmark/Kairon");
    f.Projects = f.Program + "Projects/";
    f.ElLibs = f.Program + "ElLibs/";
    f.Docs = f.Program + "Docs/";
    f.Templates = f.Program + "Templates/";
    f.AutoGrp = f.Program + "AutoGrp/";
    f.ShippedData = ShippedDataFolder(executableFolder);
    f.Install = AddTrailingSeparator(executableFolder);
    return f;
}

bool CreateProgramFolders(const ProgramFolders& folders) {
    bool allMade = true;
    for (const QString& path : {folders.Projects, folders.ElLibs, folders.Docs, folders.Templates,
                                folders.AutoGrp})
        allMade = QDir().mkpath(path) && allMade;
    return allMade;
}

int RemoveInterruptedSaves(const ProgramFolders& folders, const QString& backupFolder) {
    QStringList written{folders.Projects, folders.ElLibs, folders.AutoGrp};
    if (!backupFolder.isEmpty()) written.append(backupFolder);
    QStringList seen;
    int removed = 0;
    for (const QString& folder : written) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical)) continue;
        seen.append(canonical);
        removed += RemoveAtomicWriteLeftovers(canonical);
    }
    return removed;
}

TSeedResult SeedTemplates(const ProgramFolders& folders) {
    const QString shipped = folders.ShippedData + "Templates";
    TSeedResult result;
    QDirIterator it(shipped, QDir::Files);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const QString target = folders.Templates + file.fileName();
        if (IsLink(target)) {
            result.LinksLeftAlone << target;
            continue;
        }
        if (QFileInfo::exists(target)) continue;
        if (CreateCopy(file.absoluteFilePath(), target)) ++result.Copied;
    }
    return result;
}

}  // namespace kairon
