#include "tracking/ProgramFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <kairon/BuildInfo.h>

#include "base/FileNames.h"
#include "platform/AtomicFile.h"
#include "platform/UserDataFolder.h"

namespace kairon {

namespace {

QString ShippedDataFolder(const QString& executableFolder) {
    const QString besideProgram = QDir::cleanPath(executableFolder + "/../share/kairon");
    if (QFileInfo(besideProgram).isDir()) return AddTrailingSeparator(besideProgram);
    return AddTrailingSeparator(QString::fromUtf8(buildinfo::kDataInstallDir));
}

bool CopyFileAtomically(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) return false;
    if (target.write(source.readAll()) != source.size()) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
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

int SeedTemplates(const ProgramFolders& folders) {
    const QString shipped = folders.ShippedData + "Templates";
    int copied = 0;
    QDirIterator it(shipped, QDir::Files);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const QString target = folders.Templates + file.fileName();
        if (QFileInfo::exists(target)) continue;
        if (CopyFileAtomically(file.absoluteFilePath(), target)) ++copied;
    }
    return copied;
}

}  // namespace kairon
