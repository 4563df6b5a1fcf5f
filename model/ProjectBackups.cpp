// Backups of the project file and the recovery of a damaged one from them.
#include <QDir>
#include <QFileInfo>

#include <array>
#include <exception>

#include "base/FileCopy.h"
#include "base/FileNames.h"
#include "base/UserMessages.h"
#include "model/Project.h"
#include "model/ProjectFileErrors.h"

namespace kairon {

namespace {

// The suffixes that recovery searches, in the order that breaks ties.
constexpr std::array<const char*, 12> kRecoverySuffixes{
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "daily", "weekly"};

// Shared title of both messages that end AutoRecover with false, whether recovery could not start
// or found no backup.
const QString kRecoverCaption = QStringLiteral("Unable to recover project file");

// Only the file name of Path is kept, not its folder, and AddTrailingSeparator lets BackupDir come
// with or without a final "/". For example, Path "Projects/work", folder "Backups" and suffix "3"
// give "Backups/work.tpr.3".
QString BackupName(const QString& path, const QString& backupDir, const QString& suffix) {
    return AddTrailingSeparator(backupDir) + QFileInfo(path).fileName() +
           QStringLiteral(".tpr.") + suffix;
}

QString ProjectFileName(const QString& path) { return path + QStringLiteral(".tpr"); }

// mkpath also makes missing parent folders and succeeds when the folder already exists. A failure
// becomes a runtime_error, which the public methods wrap in EProject.
void MakeFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw std::runtime_error(
            QStringLiteral("Cannot create folder \"%1\".").arg(folder).toStdString());
}

// Only periods of 1 and 7 days get names that recovery searches. Any other period, such as 3
// giving "bkp3", is kept but never offered by FindBestBackup.
QString PeriodSuffix(int days) {
    if (days == 1) return QStringLiteral("daily");
    if (days == 7) return QStringLiteral("weekly");
    return QStringLiteral("bkp") + QString::number(days);
}

// Moves the damaged project file into the backup folder, under a name that
// no earlier damaged copy holds; returns that name.
QString SetDamagedFileAside(const QString& path, const QString& backupDir) {
    // The move needs its target folder, and a failure here throws before the damaged file is
    // touched, so it stays where it is.
    MakeFolder(backupDir);
    // FreeFileName keeps earlier damaged copies. The tests show ".tpr.damaged.1" being chosen when
    // ".tpr.damaged" exists.
    const QString aside = FreeFileName(BackupName(path, backupDir, QStringLiteral("damaged")));
    MoveFileKeepingTime(ProjectFileName(path), aside);
    return aside;
}

// The user must learn that the entries and changes made since the backup
// are gone, and where the damaged file is if they want to look at it.
void TellRecovered(const QString& path, const QString& backup, const QString& aside) {
    UserMessages().Show(
        MessageKind::Warning, QStringLiteral("Automatic recovery"),
        QStringLiteral("The project file \"%1\" was damaged. It was replaced by its backup \"%2\" "
                       "of %3; what was changed in the project after that time is lost.\n"
                       "The damaged file was kept as \"%4\".")
            .arg(ProjectFileName(path), backup,
                 QFileInfo(backup).lastModified().toString(QStringLiteral("dd.MM.yy hh:mm")),
                 aside));
}

bool IsSoundBackup(const QString& candidate) {
    // A folder or anything else standing at the name is no candidate.
    if (!QFileInfo(candidate).isFile()) return false;
    try {
        // IsFileDamaged can throw when the copy can't be opened or read. That case is caught below
        // instead of ending the search.
        return !TProject::IsFileDamaged(candidate);
    } catch (const std::exception&) {
        return false;  // an unreadable copy is no use; the others may be
    }
}

}  // namespace

void TProject::RotateBackups(const QString& path, const QString& backupDir, int count) {
    try {
        MakeFolder(backupDir);
        // The first save of a new project has nothing to keep.
        if (!QFileInfo::exists(ProjectFileName(path))) return;
        // Shifting from the top down means each move goes to a slot already emptied or meant to be
        // replaced. For example, count 5 with only generation 2 gives n = 3 skipped, 2 moved to 3,
        // 1 and 0 skipped. With count 1 or 0 the loop does not run and generation 0 is simply
        // replaced.
        for (int n = count - 2; n >= 0; --n) {
            const QString generation = BackupName(path, backupDir, QString::number(n));
            if (!QFileInfo::exists(generation)) continue;
            MoveFileKeepingTime(generation, BackupName(path, backupDir, QString::number(n + 1)));
        }
        // A copy and not a move, so the project file stays in place for the save that follows.
        CopyFileKeepingTime(ProjectFileName(path), BackupName(path, backupDir, QStringLiteral("0")));
    } catch (const std::exception& e) {
        throw EProject(QStringLiteral("Unable to create backup files.\n%1")
                           .arg(QString::fromStdString(e.what())));
    }
}

void TProject::PeriodicBackup(const QString& path, const QString& backupDir, int days) {
    try {
        MakeFolder(backupDir);
        const QString target = BackupName(path, backupDir, PeriodSuffix(days));
        const QFileInfo project(ProjectFileName(path));
        if (!project.exists()) return;
        const QFileInfo copy(target);
        // The copy is kept while its time plus the period reaches the project file's time. With 1
        // day, a copy exactly 86400 seconds older is kept, and one second more refreshes it. The
        // int64 product keeps large periods from overflowing.
        if (copy.exists() && copy.lastModified().toSecsSinceEpoch() + int64_t{days} * 86400 >=
                                 project.lastModified().toSecsSinceEpoch())
            return;
        CopyFileKeepingTime(project.filePath(), target);
    } catch (const std::exception& e) {
        throw EProject(QStringLiteral("Unable to create daily/weekly backup.\n%1")
                           .arg(QString::fromStdString(e.what())));
    }
}

QString TProject::FindBestBackup(const QString& path, const QString& backupDir) {
    QString best;
    QDateTime bestTime;
    for (const char* suffix : kRecoverySuffixes) {
        const QString candidate = BackupName(path, backupDir, QString::fromLatin1(suffix));
        if (!IsSoundBackup(candidate)) continue;
        const QDateTime time = QFileInfo(candidate).lastModified();
        // Strict ">" keeps the earlier suffix on equal times, so the order of kRecoverySuffixes
        // breaks ties. The first sound candidate is taken unconditionally through best.isEmpty().
        if (best.isEmpty() || time > bestTime) {
            best = candidate;
            bestTime = time;
        }
    }
    return best;
}

bool TProject::AutoRecover(const QString& path, const QString& backupDir, bool autoBackup) {
    // A sound file returns before anything is made or moved, so not even the backup folder is
    // created.
    if (!IsFileDamaged(ProjectFileName(path))) return true;
    if (!autoBackup) {
        // Moved aside even though nothing will replace it, so recreating the project file can't
        // write over the damaged one.
        SetDamagedFileAside(path, backupDir);
        UserMessages().Show(
            MessageKind::Warning, kRecoverCaption,
            QStringLiteral("The project file is damaged, but the automatic recovery "
                           "cannot start because the \"Autobackup\" option is "
                           "disabled."));
        return false;
    }
    // Fails before the search and before the move, so an unusable backup folder throws and leaves
    // the damaged file in place.
    MakeFolder(backupDir);
    const QString best = FindBestBackup(path, backupDir);
    const QString aside = SetDamagedFileAside(path, backupDir);
    if (best.isEmpty()) {
        UserMessages().Show(
            MessageKind::Warning, kRecoverCaption,
            QStringLiteral("The project file is damaged, but the automatic recovery cannot recover "
                           "it because no valid backup file was found in the folder \"%1\". Press "
                           "\"Ok\" to recreate the project file.")
                .arg(backupDir));
        return false;
    }
    // A copy, so the chosen backup remains available. Its time is kept, which the message below
    // shows as the point the project goes back to.
    CopyFileKeepingTime(best, ProjectFileName(path));
    TellRecovered(path, best, aside);
    return true;
}

}  // namespace kairon
