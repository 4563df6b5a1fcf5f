#pragma once
// The tracking tick of one open project. Each Check reads the foreground
// window, applies the project-switching rules (the key rule and the
// automatic deactivation), finds the entry that matches the window and cuts
// the activity log into records whenever that entry changes. An application
// the element library knows but the project lacks gets a new entry.
//
// Records. The open record holds its start time, its entry's GUID and, in
// its duration field, the entry's ActiveSeconds when it began. FlushRecord
// appends it with the seconds counted since; a record without seconds is
// never appended. After an idle edge (FlushRecord(true)) the record that
// goes on in the same entry starts when the entry earns its first second
// again, so no two records of the log overlap. A record the log refuses
// because the local clock went back by at most an hour is moved to start
// where the last record ends and appended; a larger step back loses it, as
// the log's AppendRefused shows. A record the log can't write (a full
// disk) is lost; the user is told of the first such loss of the open
// project only, and tracking goes on.
//
// Threads. Check, BeginRecord and FlushRecord(false) run on the interface
// thread; the activity thread calls FlushRecord(true) at the idle edge. The
// record, its entry and the active entry are used under the project's
// tracking lock, which the public methods take themselves: call them without
// it. An entry deleted while its record is open is noticed under the lock
// and its record dropped (the log could not name the entry any more).
#include <QString>

#include <cstdint>
#include <functional>

#include "base/DateTime.h"
#include "model/ElementDetector.h"
#include "model/ElementMatching.h"
#include "model/LogRec.h"
#include "platform/WindowSystem.h"
#include "tracking/ProjectLoader.h"
#include "tracking/WorkerFaultReport.h"

namespace kairon {

class ICommonArea;
class TConfStore;
class TLog;
class TPrjElement;
class TProject;

// What the finder needs from the rest of the program.
struct TFinderServices {
    IWindowSystem& Windows;
    ICommonArea& Keys;      // the shared key counter
    TConfStore& Conf;       // settings, LastPrjActivTime written back
    uint32_t OwnProcessId;  // our own windows are never tracked
    // True while a modal window of the program is open (configuration mode).
    std::function<bool()> InConfigMode;
    // Asks the user where a new application entry belongs; may move it.
    std::function<void(TPrjElement&)> ShowTeacher;
    // Records the windows of an unknown application while tracing is on;
    // empty while tracing is off.
    std::function<void(TPrjElement&)> CollectUnknownApp;
    // Writes the project file after a new entry was filed, before any
    // record names it, so a crash can't leave records of an entry the file
    // lacks. Empty where nothing is written.
    std::function<void()> SaveNewEntry;
};

class TPrjFinder final : public IProjectFinder {
public:
    TPrjFinder(TProject& project, TLog& log, TFinderServices services);
    TPrjFinder(const TPrjFinder&) = delete;
    TPrjFinder& operator=(const TPrjFinder&) = delete;

    TProject& Project() const { return project_; }
    // The current project was confirmed by the last check (shown by the
    // indicator).
    bool Confirmed() const { return confirmed_; }

    // The tick: runs Check.
    void Update() { Check(); }
    // One tracking step.
    void Check();
    // The next check runs the detection even for an unchanged window.
    void ForgetWindow() { lastWindow_ = 0; }
    // Appends the open record when it has counted seconds. Restart keeps the
    // record going (the idle edge); otherwise the record is closed.
    void FlushRecord(bool restart);
    // Opens a record for the active entry when it is not the record's entry.
    void BeginRecord();
    // The project closes: FlushRecord(false).
    void FlushOpenRecord() override { FlushRecord(false); }

private:
    // Check, adding a new entry only when MayAddEntry (a re-run after an
    // added entry never adds another).
    void CheckPass(bool mayAddEntry);
    void ApplyKeyRule(TDateTime now);
    void ApplyDeactivation(TDateTime now);
    // The steps after the detection.
    void TrackEntry(const TElement* libElement, const QString& subText, const QString& exeName,
                    uint32_t pid, bool mayAddEntry);
    // The new entry for an application the project lacks, filed where the
    // settings say.
    void AddApplicationEntry(const TElement* libElement, const QString& subText,
                             const QString& exeName);

    // With the tracking lock held.
    TPrjElement* RecordEntry();
    void FlushLocked(bool restart);
    void BeginLocked();
    void MoveStartToResumedWork(TPrjElement& entry, TDateTime now);
    void Append(const TLogRec& rec);
    void AppendOrMove(TLogRec rec);
    void CloseRecord();
    bool VexoMode() const;

    TProject& project_;
    TLog& log_;
    TFinderServices services_;
    TElementDetector detector_;
    TCaptionRuleMatcher captionRules_;
    // The interface thread's own.
    WindowId lastWindow_ = 0;
    QString lastCaption_;
    bool confirmed_ = false;
    // Under the tracking lock.
    TPrjElement* recordElement_ = nullptr;
    TLogRec openRecord_;
    bool startOnResumedWork_ = false;
    TDateTime lastAppendedEnd_ = 0;  // of the last record this finder appended
    TWorkerFaultReport lostRecords_{QStringLiteral("Writing the activity log")};
};

}  // namespace kairon
