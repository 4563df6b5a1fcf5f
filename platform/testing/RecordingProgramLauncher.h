#pragma once
// A launcher for tests: records what it was asked to open or start and
// answers with a settable result. Installs itself while it lives.
#include "platform/ProgramLauncher.h"

#include <QList>

namespace kairon {

class RecordingProgramLauncher final : public IProgramLauncher {
public:
    struct StartedProgram {
        QString program;
        QStringList args;
    };

    RecordingProgramLauncher() { SetProgramLauncher(this); }
    ~RecordingProgramLauncher() override { SetProgramLauncher(nullptr); }
    RecordingProgramLauncher(const RecordingProgramLauncher&) = delete;
    RecordingProgramLauncher& operator=(const RecordingProgramLauncher&) = delete;

    // A failure is told at once, with the reason Failure.
    void OpenUrl(const QUrl& url, std::function<void(TOpenFailure)> onFailure) override {
        openedUrls.append(url);
        if (!result) onFailure(failure);
    }
    bool StartDetached(const QString& program, const QStringList& args) override {
        startedPrograms.append({program, args});
        return result;
    }
    TBriefRun RunBriefly(const QString& program, const QStringList& args, int waitMs) override {
        briefRuns.append({program, args});
        briefRunWaits.append(waitMs);
        return briefRunResult;
    }

    bool result = true;  // the answer to every request
    TOpenFailure failure = TOpenFailure::NoProgram;  // why an opening failed
    QList<QUrl> openedUrls;
    QList<StartedProgram> startedPrograms;
    TBriefRun briefRunResult{TBriefRun::Outcome::Finished, 0};  // the answer to every brief run
    QList<StartedProgram> briefRuns;
    QList<int> briefRunWaits;
};

}  // namespace kairon
