#include "tracking/ProjectLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "base/Assert.h"
#include "base/Clock.h"
#include "base/FileCopy.h"
#include "base/FileErrors.h"
#include "base/FileNames.h"
#include "base/ProcessLibrary.h"
#include "base/RegistryValues.h"
#include "base/UserMessages.h"
#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/LogFileReader.h"
#include "model/Project.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "platform/settings/SettingsError.h"
#include "tracking/ConfStore.h"
#include "tracking/LogPurge.h"
#include "tracking/ProductInfo.h"

namespace kairon {

namespace {

const QString kLoaderSection = QStringLiteral("Parameters\\ProjectLoader");
const QString kLastLoaded = QStringLiteral("LastLoaded");
const QString kProgramCaption = QString::fromLatin1(kProductName);
const QString kOldProjectFile = QStringLiteral("my projects.tpj");
const QString kOldLogFile = QStringLiteral("applog.alg");
const QString kConvertedName = QStringLiteral("My Projects");

[[noreturn]] void NoProjectLoaded() {
    throw EProjectLoader(QStringLiteral("No project loaded."));
}

// The name of the file in Folder that equals Name without regard to case,
// or empty; names are compared as the old platform did.
QString FindWithoutCase(const QString& folder, const QString& name) {
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& file : files)
        if (QString::compare(file, name, Qt::CaseInsensitive) == 0) return file;
    return {};
}

QString LogOf(const QString& path) { return path + QStringLiteral(".log"); }

// Where a log that a new project would empty is kept: beside it, under a
// name no earlier copy holds.
QString LogAsideName(const QString& path) {
    return FreeFileName(path + QStringLiteral(".log.damaged"));
}

// Returns where the log went; empty when there was none.
QString KeepLogAside(const QString& path) {
    if (!QFileInfo::exists(LogOf(path))) return {};
    const QString aside = LogAsideName(path);
    MoveFileKeepingTime(LogOf(path), aside);
    return aside;
}

bool LogHasRecords(const QString& path) { return QFileInfo(LogOf(path)).size() > kLogHeaderSize; }

// Whether Name is one LogAsideName gives for the log named Log.
bool IsKeptAsideName(const QString& name, const QString& log) {
    const QString kept = log + QStringLiteral(".damaged");
    if (name == kept) return true;
    if (!name.startsWith(kept + u'.')) return false;
    bool number = false;
    name.sliced(kept.size() + 1).toUInt(&number);
    return number;
}

// A log kept aside and the whole records it holds.
struct TKeptLog {
    QString file;
    int records = 0;
};

// The logs kept aside for Path that hold records, in the order of their
// names.
std::vector<TKeptLog> LogsKeptAside(const QString& path) {
    const QFileInfo log(LogOf(path));
    const QDir folder = log.absoluteDir();
    std::vector<TKeptLog> found;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!IsKeptAsideName(name, log.fileName())) continue;
        const QString file = folder.filePath(name);
        try {
            const int records = TLogFileReader(file).Count();
            if (records > 0) found.push_back({file, records});
        } catch (const EFOpenError&) {
            // Unreadable: there is nothing the program could tell of it.
        }
    }
    return found;
}

// A start after a new project replaced this one's files, after a failure
// that could not put the log back, or after a run killed half-way through
// either, finds records beside the log rather than in it. Each start names
// the files that hold records, whatever the log holds now, until the user
// moves or deletes them; Found says what the start found.
void TellLogsKeptAside(const QString& path, const QString& found) {
    const std::vector<TKeptLog> kept = LogsKeptAside(path);
    if (kept.empty()) return;
    QStringList lines{found};
    for (const TKeptLog& log : kept)
        lines.append(
            log.records == 1
                ? QStringLiteral("%1 (1 record)").arg(log.file)
                : QStringLiteral("%1 (%2 records)").arg(log.file, QString::number(log.records)));
    lines.append(
        QStringLiteral("The program does not read these files, so the log viewer and the "
                       "reports leave their records out. Keep them as a copy, or delete "
                       "them once you no longer need them; each start tells of them while "
                       "they are there."));
    UserMessages().Show(MessageKind::Warning, kProgramCaption, lines.join(u'\n'));
}

// Every file the program names after a project must fit in a file name of
// its folder, or every save of the project fails. The longest of them is
// the scratch copy of the weekly backup.
void CheckNameFits(const QString& path) {
    const QFileInfo info(path);
    const QByteArray longest =
        QFile::encodeName(info.fileName() + QStringLiteral(".tpr.weekly.saving-XXXXXX"));
    const long limit = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    if (longest.size() > (limit > 0 ? limit : NAME_MAX))
        throw EProjectLoader(
            QStringLiteral("The name \"%1\" is too long for a project file.\nPlease choose a "
                           "shorter name.")
                .arg(info.fileName()));
}

}  // namespace

TProjectLoader::TProjectLoader(std::unique_ptr<TElementLibrary> library, TConfStore& conf,
                               const QString& projectsFolder, TProjectLoaderParts parts)
    : library_(std::move(library)),
      conf_(conf),
      projectsFolder_(projectsFolder),
      parts_(std::move(parts)) {
    KAIRON_ASSERT(library_ != nullptr, "TProjectLoader: no element library");
    KAIRON_ASSERT(projectsFolder_.endsWith(u'/'), "TProjectLoader: projects folder without \"/\"");
    SetElementLibrary(library_.get());
}

TProjectLoader::~TProjectLoader() {
    try {
        if (IsLoaded())
            WriteRegistryValue(kProgramKeyPath, kLoaderSection, fileName_, kLastLoaded);
    } catch (const SettingsError&) {
        // The settings are saved once more at the end of the run, which tells
        // the user when their file cannot be written; telling it twice helps
        // nobody.
    } catch (const std::exception& e) {
        UserMessages().Show(MessageKind::Error, kProgramCaption, QString::fromStdString(e.what()));
    }
    try {
        CloseProjectObjects();
    } catch (const std::exception& e) {
        UserMessages().Show(MessageKind::Error, kProgramCaption, QString::fromStdString(e.what()));
    }
    if (ElementLibrary() == library_.get()) SetElementLibrary(nullptr);
}

void TProjectLoader::OpenStartupProject() {
    QString path;
    if (HasOldFiles()) {
        path = ConvertOldFiles();
        UserMessages().Show(MessageKind::Information, kProgramCaption,
                            QStringLiteral("Your project files were converted to a new format.\nTo "
                                           "open a project file, click \"File\\Project "
                                           "files\\Open...\" menu item."));
    } else {
        path = GetLastLoaded();
    }
    const bool createNew = !ProjectExists(path);
    // At start there is nobody to ask yet; the records are kept all the same.
    QString found;
    if (createNew && LogHasRecords(path)) {
        KeepLogAside(path);
        found = QStringLiteral(
                    "The project file \"%1.tpr\" does not exist; a new project was "
                    "created. The records of its log were kept aside in:")
                    .arg(path);
    } else if (LogHasRecords(path)) {
        found = QStringLiteral("Earlier records of the log \"%1\" were kept aside in:")
                    .arg(LogOf(path));
    } else {
        found = QStringLiteral(
                    "The log \"%1\" holds no records. Its earlier records were kept "
                    "aside in:")
                    .arg(LogOf(path));
    }
    TellLogsKeptAside(path, found);
    Open(path, createNew);
}

void TProjectLoader::Open(const QString& path, bool createNew) {
    OpenProject(path, createNew, true);
}

void TProjectLoader::OpenProject(const QString& path, bool createNew, bool appendOpenRecord) {
    if (!createNew && !ProjectExists(path)) {
        const QString file = path + QStringLiteral(".tpr");
        QString reason;
        if (!IsRegularFileOrMissing(file, reason))
            throw EProjectLoader(QStringLiteral("Cannot open file \"%1\". %2").arg(file, reason));
        throw EProjectLoader(QStringLiteral("File \"%1\" does not exist.").arg(path));
    }
    if (createNew) {
        CheckNameFits(path);
        if (!MayCreateOver(path)) return;
    }
    if (IsLoaded()) Save();
    std::unique_ptr<TProject> project;
    if (createNew) project = NewProjectOver(path, appendOpenRecord);
    fileName_.clear();
    CloseProjectObjects(appendOpenRecord);

    if (!project) {
        project = std::make_unique<TProject>(*library_);
        if (TProject::AutoRecover(path, conf_.AutoBkpFolder, conf_.AutoBackup)) {
            project->LoadFromFile(path);
            RestoreInterruptedPurge(path);
        } else {
            // The damaged file was moved aside; its log is kept too, since
            // the new project starts with an empty one.
            KeepLogAside(path);
            UserMessages().Show(MessageKind::Warning,
                                QStringLiteral("The automatic recovery failed."),
                                QStringLiteral("Unable to recover the project file from a backup. "
                                               "A new one was created."));
            createNew = true;
            project = NewProjectFile(path);
        }
    }
    PurgeIfDue(path, *project);

    AttachTracking(*project, path, createNew);
    project_ = std::move(project);
    fileName_ = path;
    if (parts_.ProjectReloaded) parts_.ProjectReloaded();
}

bool TProjectLoader::MayCreateOver(const QString& path) {
    const bool fileExists = ProjectExists(path);
    const bool records = LogHasRecords(path);
    if (!fileExists && !records) return true;
    QString text =
        fileExists
            ? QStringLiteral("Project file \"%1\" already exists.\nDo you want to overwrite it?")
                  .arg(path)
            : QStringLiteral(
                  "The log \"%1\" already holds records, but its project file does "
                  "not exist.\nDo you want to create the new project \"%2\"?")
                  .arg(LogOf(path), path);
    if (records)
        text += QStringLiteral(" The records of \"%1\" are kept in \"%2\".")
                    .arg(LogOf(path), LogAsideName(path));
    return Ask(text);
}

std::unique_ptr<TProject> TProjectLoader::NewProjectOver(const QString& path,
                                                         bool appendOpenRecord) {
    // The open record of a project replaced by itself belongs with the
    // records it follows, so it is appended before the log is kept aside.
    const bool ownLog = log_ && QFileInfo(log_->FileName()).absoluteFilePath() ==
                                    QFileInfo(LogOf(path)).absoluteFilePath();
    if (ownLog) DetachTracking(appendOpenRecord);
    QString aside;
    // Whatever fails, the loaded project goes on tracking into its own log.
    auto restore = qScopeGuard([&] {
        const bool logBack =
            aside.isEmpty() || ::rename(QFile::encodeName(aside).constData(),
                                        QFile::encodeName(LogOf(path)).constData()) == 0;
        if (!logBack) {
            const QString reason = FileErrorReason(errno);
            UserMessages().Show(MessageKind::Error, kProgramCaption,
                                QStringLiteral("The records of \"%1\" stay in \"%2\": %3")
                                    .arg(LogOf(path), aside, reason));
        }
        if (!ownLog) return;
        // Tracking goes on into a new empty log, which the statistics
        // count from its start.
        if (!logBack) ResetLogPositions(*project_);
        try {
            AttachTracking(*project_, fileName_, false);
        } catch (const std::exception& e) {
            UserMessages().Show(MessageKind::Error, kProgramCaption,
                                QString::fromStdString(e.what()));
        }
    });
    // A new project never empties a log that holds records. It is kept
    // aside before the new file takes the old one's place, so a run killed
    // in between leaves the records beside the log, where a start finds them.
    if (LogHasRecords(path)) aside = KeepLogAside(path);
    auto project = NewProjectFile(path);
    restore.dismiss();
    return project;
}

std::unique_ptr<TProject> TProjectLoader::NewProjectFile(const QString& path) {
    auto project = std::make_unique<TProject>(*library_);
    project->SetFileName(path);
    project->Name = RemoveFileExt(path);
    project->AddElement(library_->FindByID(kRootElementID), nullptr);
    WriteProjectFile(*project, path);
    return project;
}

void TProjectLoader::AttachTracking(TProject& project, const QString& path, bool truncateLog) {
    auto log = std::make_unique<TLog>(LogOf(path), project);
    if (truncateLog) log->Truncate();
    std::unique_ptr<IProjectFinder> finder;
    if (parts_.MakeFinder) finder = parts_.MakeFinder(project, *log);
    std::unique_ptr<IActivityThread> thread;
    if (parts_.MakeActivityThread) thread = parts_.MakeActivityThread(project, *log);

    log_ = std::move(log);
    finder_ = std::move(finder);
    activityThread_ = std::move(thread);
    if (activityThread_ && !(parts_.IsClosing && parts_.IsClosing())) activityThread_->Start();
}

void TProjectLoader::PurgeIfDue(const QString& path, TProject& project) {
    const int today = static_cast<int>(std::floor(Now()));
    if (std::abs(int64_t{today} - conf_.LastTruncDate) < conf_.TruncEveryDays) return;
    if (parts_.PurgeWindow) parts_.PurgeWindow(true);
    {
        const auto closeWindow = qScopeGuard([&] {
            if (parts_.PurgeWindow) parts_.PurgeWindow(false);
        });
        PurgeLogFile(path, project, conf_.MaxLogSize);
        if (conf_.MaxLogSize > 0) ResetLogPositions(project);
    }
    conf_.LastTruncDate = today;
}

void TProjectLoader::Save() {
    if (!IsLoaded()) NoProjectLoaded();
    SaveAs(fileName_);
}

void TProjectLoader::SaveProjectFile() {
    if (!IsLoaded() || !project_) NoProjectLoaded();
    project_->SaveToFile(fileName_);
}

void TProjectLoader::SaveAs(const QString& path) {
    if (!project_) NoProjectLoaded();
    WriteProjectFile(*project_, path);
    fileName_ = path;
}

void TProjectLoader::WriteProjectFile(TProject& project, const QString& path) const {
    if (conf_.AutoBackup) {
        TProject::RotateBackups(path, conf_.AutoBkpFolder, conf_.AutoBkpCount);
        if (conf_.AutoBkpDaily) TProject::PeriodicBackup(path, conf_.AutoBkpFolder, 1);
        if (conf_.AutoBkpWeekly) TProject::PeriodicBackup(path, conf_.AutoBkpFolder, 7);
    }
    project.SaveToFile(path);
}

void TProjectLoader::SaveAsWithLog(const QString& path) {
    if (!IsLoaded() || !project_) NoProjectLoaded();
    if (path == fileName_) {
        Save();
        return;
    }
    const QString oldPath = fileName_;
    const QString newLog = path + QStringLiteral(".log");
    DetachTracking(true);
    // The copy is made under a leftover's name first, so a failure before
    // the project file is written leaves no log of the new name behind,
    // and a killed run leaves nothing a start would not remove.
    QByteArray copy;
    const int fd = CreateFileBeside(newLog, copy);
    auto restore = qScopeGuard([&] {
        if (!copy.isEmpty()) ::unlink(copy.constData());
        fileName_ = oldPath;
        try {
            AttachTracking(*project_, oldPath, false);
        } catch (const std::exception& e) {
            // The old log could not open again either: the project stays
            // loaded without tracking, and the user is told why.
            UserMessages().Show(MessageKind::Error, kProgramCaption,
                                QString::fromStdString(e.what()));
        }
    });
    if (fd < 0) {
        copy.clear();
        throw FileWriteError(newLog, QStringLiteral("create"),
                             QString::fromLocal8Bit(strerror(errno)));
    }
    ::close(fd);
    CopyFileKeepingTime(oldPath + QStringLiteral(".log"), QFile::decodeName(copy));
    SaveAs(path);
    if (::rename(copy.constData(), QFile::encodeName(newLog).constData()) != 0)
        throw FileWriteError(newLog, QStringLiteral("rename"),
                             QString::fromLocal8Bit(strerror(errno)));
    copy.clear();  // it is the new log now
    AttachTracking(*project_, path, false);
    restore.dismiss();
}

void TProjectLoader::ClearProject() {
    if (!IsLoaded()) NoProjectLoaded();
    const QString path = fileName_;
    DeleteProjectFiles(path);
    // The log is gone, so the open record has nowhere to go.
    OpenProject(path, true, false);
}

void TProjectLoader::DetachTracking(bool appendOpenRecord) {
    // Background readers of the log or the tree stop before either goes.
    if (project_ && parts_.ProjectClosing) parts_.ProjectClosing();
    activityThread_.reset();  // stops the thread and waits for it
    if (finder_ && appendOpenRecord) finder_->FlushOpenRecord();
    finder_.reset();
    log_.reset();
}

void TProjectLoader::CloseProjectObjects(bool appendOpenRecord) {
    DetachTracking(appendOpenRecord);
    project_.reset();
}

QString TProjectLoader::GetLastLoaded() const {
    const QString last = ReadRegistryValue(kProgramKeyPath, kLoaderSection, QString(), kLastLoaded);
    if (last.isEmpty() || !ProjectExists(last)) return projectsFolder_ + QStringLiteral("default");
    return last;
}

QString TProjectLoader::GetDisplayName() const {
    const QString name = QFileInfo(fileName_).fileName();
    if (QString::compare(fileName_, projectsFolder_ + name, Qt::CaseInsensitive) == 0) return name;
    return fileName_;
}

bool TProjectLoader::ProjectExists(const QString& path) {
    return QFileInfo(path + QStringLiteral(".tpr")).isFile();
}

bool TProjectLoader::HasOldFiles() const {
    return !FindWithoutCase(projectsFolder_, kOldProjectFile).isEmpty() &&
           !FindWithoutCase(projectsFolder_, kOldLogFile).isEmpty();
}

QString TProjectLoader::ConvertOldFiles() const {
    const QString log = FindWithoutCase(projectsFolder_, kOldLogFile);
    if (!log.isEmpty())
        QFile::rename(projectsFolder_ + log, projectsFolder_ + kConvertedName + ".log");
    const QString project = FindWithoutCase(projectsFolder_, kOldProjectFile);
    if (!project.isEmpty())
        QFile::rename(projectsFolder_ + project, projectsFolder_ + kConvertedName + ".tpr");
    return projectsFolder_ + kConvertedName;
}

void TProjectLoader::DeleteProjectFiles(const QString& path) {
    QFile::remove(path + QStringLiteral(".tpr"));
    QFile::remove(path + QStringLiteral(".log"));
}

bool TProjectLoader::Ask(const QString& text) const {
    return parts_.Ask && parts_.Ask(kProgramCaption, text);
}

}  // namespace kairon
