#pragma once
// The open project of the program. One loader lives for the whole run: it
// owns the element library, and the open project with its activity log and
// the tracking objects the program attaches to it (the project finder and
// the activity thread, made through TProjectLoaderParts). It opens, creates,
// saves, saves under another name and clears project files, purges old
// records from the log, remembers the last project ("LastLoaded" under
// "Parameters\ProjectLoader") and gives the files of an older version their
// current names at first start.
//
// A project is named by its path without extension: the project file is
// Path + ".tpr", the log Path + ".log", the log before the last purge
// Path + ".~lg".
//
// All calls come from the interface thread. Closing the open project stops
// the activity thread before anything it uses is freed: the thread, the
// finder, the log, the project, in that order.
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace kairon {

class TConfStore;
class TElementLibrary;
class TLog;
class TProject;

class EProjectLoader : public std::runtime_error {
public:
    explicit EProjectLoader(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The project finder of the open project, as the loader sees it.
class IProjectFinder {
public:
    virtual ~IProjectFinder() = default;
    // Appends the record that is still open. Called when the project closes,
    // after the activity thread has ended and before the finder is freed;
    // not when the log is about to be deleted (ClearProject).
    virtual void FlushOpenRecord() = 0;
};

// The activity thread of the open project. Made not running; freeing it
// stops it and waits until it has ended.
class IActivityThread {
public:
    virtual ~IActivityThread() = default;
    virtual void Start() = 0;
};

// What the program attaches to the loader. Every member may be empty.
struct TProjectLoaderParts {
    // Made for each opened project, once its log is open.
    std::function<std::unique_ptr<IProjectFinder>(TProject&, TLog&)> MakeFinder;
    std::function<std::unique_ptr<IActivityThread>(TProject&, TLog&)> MakeActivityThread;
    // Asks a Yes/No question; true for Yes. Empty: every answer is No.
    std::function<bool(const QString& caption, const QString& text)> Ask;
    // Shows the waiting window of the log purge (true) and frees it (false).
    std::function<void(bool shown)> PurgeWindow;
    // Told after every open.
    std::function<void()> ProjectReloaded;
    // Told first when the open project closes or its log is replaced, while
    // both still exist: background readers of them stop here.
    std::function<void()> ProjectClosing;
    // True once the program is ending: the activity thread is then not started.
    std::function<bool()> IsClosing;
};

class TProjectLoader {
public:
    // Library is owned for the whole run and published process-wide
    // (base/ProcessLibrary.h) while the loader lives; Conf (the settings)
    // and the folder of projects (ending in "/") are the program's.
    TProjectLoader(std::unique_ptr<TElementLibrary> library, TConfStore& conf,
                   const QString& projectsFolder, TProjectLoaderParts parts);
    // Writes "LastLoaded" when a project is loaded, and closes it (its open
    // record is appended) without saving it.
    ~TProjectLoader();
    TProjectLoader(const TProjectLoader&) = delete;
    TProjectLoader& operator=(const TProjectLoader&) = delete;

    TElementLibrary& Library() const { return *library_; }
    // nullptr while no project is loaded.
    TProject* Project() const { return project_.get(); }
    TLog* Log() const { return log_.get(); }
    IProjectFinder* Finder() const { return finder_.get(); }
    IActivityThread* ActivityThread() const { return activityThread_.get(); }
    // The loaded project's path without extension; empty when none is loaded.
    const QString& FileName() const { return fileName_; }
    bool IsLoaded() const { return !fileName_.isEmpty(); }

    // Opens the older version's files when they are there (renaming them,
    // and telling the user), else the last project; a missing project file
    // is created new, a log with records of its name having been kept
    // aside (Path + ".log.damaged"). Tells the user once, while any log
    // kept aside for the project (Path + ".log.damaged", or with ".N"
    // added) holds records, which files they are and how many records each
    // holds, whatever the log itself holds.
    void OpenStartupProject();
    // Opens Path's project file, or creates an empty project under Path.
    // EProjectLoader "File "..." does not exist." when it is missing and
    // CreateNew is false. Creating: EProjectLoader when the name is too long
    // for the files named after it; asks before replacing an existing file
    // or a log with records, which is kept aside as Path + ".log.damaged"
    // (No changes nothing). Saves the loaded project first. A new project's
    // file is written before the loaded project closes: when it fails, the
    // log is put back and the loaded project stays open and tracked (when
    // the log can't be put back, the user is told where its records stay
    // and the tracking goes on into a new empty log). A
    // damaged file is replaced by its newest sound backup; without one the
    // user is told and a new project is made, the damaged file and the log
    // having been kept aside (ProjectBackups.cpp, and Path + ".log.damaged").
    // An open that fails after the old project was closed leaves nothing
    // loaded.
    void Open(const QString& path, bool createNew);
    // EProjectLoader "No project loaded." when none is loaded.
    void Save();
    // Writes the open project's file alone, without the backups of Save
    // (a new entry must reach the file at once; taking backups each time
    // would push the older generations out).
    void SaveProjectFile();
    // Makes the backups (when AutoBackup is on), writes the project file and
    // makes Path the loaded name. A failed backup raises before the file is
    // written.
    void SaveAs(const QString& path);
    // Saves the open project under Path and moves its tracking there: the
    // log goes on as Path + ".log", a copy of the loaded one (replacing any
    // log of that name), so that its history stays beside the project. The
    // old files are left as they are; Path equal to the loaded name is a
    // plain Save. On failure the new log is not made, the tracking goes on
    // under the old name and the error passes on.
    void SaveAsWithLog(const QString& path);
    // Deletes the loaded project's files and opens its path as a new empty
    // project. EProjectLoader "No project loaded." when none is loaded.
    void ClearProject();

    // "LastLoaded", or the projects folder + "default" when it is empty or
    // its project file is gone.
    QString GetLastLoaded() const;
    // The file name alone for a project in the projects folder, else the
    // full path.
    QString GetDisplayName() const;
    static bool ProjectExists(const QString& path);
    // Both "my projects.tpj" and "applog.alg" are in the projects folder
    // (names compared without case).
    bool HasOldFiles() const;
    // Renames them to "My Projects.tpr" and "My Projects.log", ignoring
    // failures, and returns the projects folder + "My Projects".
    QString ConvertOldFiles() const;
    static void DeleteProjectFiles(const QString& path);
    // Detaches the tracking (see below), then frees the project.
    void CloseProjectObjects(bool appendOpenRecord = true);

private:
    // Opens Path's log for Project (emptied when TruncateLog) and makes the
    // finder and the activity thread on it; the thread starts unless the
    // program is ending.
    void AttachTracking(TProject& project, const QString& path, bool truncateLog);
    // Tells ProjectClosing, stops the activity thread, appends the open
    // record (unless AppendOpenRecord is false), then frees the finder and
    // the log.
    void DetachTracking(bool appendOpenRecord);
    void OpenProject(const QString& path, bool createNew, bool appendOpenRecord);
    // Whether a new project may replace Path's files: asks when the project
    // file exists or the log holds records.
    bool MayCreateOver(const QString& path);
    // Writes the new project's file, Path's log with records having been
    // kept aside first. A failure puts the log back and leaves the loaded
    // project tracked into its own log.
    std::unique_ptr<TProject> NewProjectOver(const QString& path, bool appendOpenRecord);
    // An empty project named after Path, its file written.
    std::unique_ptr<TProject> NewProjectFile(const QString& path);
    // Makes the backups (when AutoBackup is on) and writes Project to Path.
    void WriteProjectFile(TProject& project, const QString& path) const;
    // Every TruncEveryDays days: removes the old records from Path's log
    // (LogPurge.h), read with the entries of Project, the project being
    // opened, before its log is opened.
    void PurgeIfDue(const QString& path, TProject& project);
    bool Ask(const QString& text) const;

    std::unique_ptr<TElementLibrary> library_;
    TConfStore& conf_;
    const QString projectsFolder_;
    TProjectLoaderParts parts_;
    std::unique_ptr<TProject> project_;
    std::unique_ptr<TLog> log_;
    std::unique_ptr<IProjectFinder> finder_;
    std::unique_ptr<IActivityThread> activityThread_;
    QString fileName_;
};

}  // namespace kairon
