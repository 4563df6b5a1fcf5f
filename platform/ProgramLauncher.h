#pragma once
// Opening documents and starting programs, without a shell in between.
// The program installs the launcher in use; tests install a recording one.
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace kairon {

// Why the desktop did not open a URL or hand over a mail.
enum class TOpenFailure {
    Missing,        // the file is not there
    NoProgram,      // no opener, or none set up for the target's kind
    ProgramFailed,  // the program that took it ended with an error, or crashed
};

// What an exit code of the desktop's openers (xdg-open, xdg-email; 128 +
// the signal for one a signal ended) tells: nothing for 0, else its failure.
std::optional<TOpenFailure> XdgOpenerFailure(int exitCode);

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
    // without waiting for it. Interface thread only. OnFailure runs once,
    // with the reason, when the file is missing, there is no handler or it
    // could not be started, or it failed: before the call returns when that
    // shows at once, else from the event loop, however long the handler
    // takes to fail.
    virtual void OpenUrl(const QUrl& url, std::function<void(TOpenFailure)> onFailure) = 0;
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
