#pragma once
// Opening documents and starting programs, without a shell in between.
// The program installs the launcher in use; tests install a recording one.
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace kairon {

// What became of a program run for a short while.
struct TBriefRun {
    enum class Outcome {
        NotStarted,    // not found on PATH, or it could not be executed
        Finished,      // it ended within the wait; ExitCode is its code
        StillRunning,  // still running after the wait; left to run on
    };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = 0;
};

class IProgramLauncher {
public:
    virtual ~IProgramLauncher() = default;
    // Hands Url to the desktop's handler for its scheme or file type,
    // without waiting for it. OnFailure runs once, on the calling thread,
    // when there is no handler, it could not be started or it failed:
    // before the call returns when that shows at once, else from the
    // thread's event loop, however long the handler takes to fail.
    virtual void OpenUrl(const QUrl& url, std::function<void()> onFailure) = 0;
    // Starts Program with Args, detached from this process. False when it
    // could not be started.
    virtual bool StartDetached(const QString& program, const QStringList& args) = 0;
    // Starts Program (looked up on PATH) with Args and waits at most WaitMs
    // for its end. A program still running then is left running on its own:
    // never killed, never waited for, and never a zombie of this process.
    virtual TBriefRun RunBriefly(const QString& program, const QStringList& args, int waitMs) = 0;
};

// The launcher in use. Before one is installed, the desktop's (xdg-open).
IProgramLauncher& ProgramLauncher();
// Installs a launcher (nullptr restores the desktop's). The caller keeps
// ownership and keeps it alive while it is installed.
void SetProgramLauncher(IProgramLauncher* launcher);

}  // namespace kairon
