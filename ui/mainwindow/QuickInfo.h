#pragma once
// The usage figures of one element for the "Quick info" sheet: a worker of
// the lowest priority computes them from the activity log over the element and its
// descendants, and BuildQuickInfo turns them into the sheet's texts.
//
// Threads. The worker runs one job at a time; a request made while one runs
// replaces a queued one. A job owns everything it reads: the interface
// thread takes, at the request, a snapshot of which entries count
// (model/CountedEntries.h), a copy of the element's statistics block and a
// read handle of its own on the log file (model/LogFileReader.h). So the
// worker never takes the tree's TrackingLock, which the tracking tick and
// the activity thread need at once, and a worker that a busy machine starves
// for seconds keeps nobody waiting: Stop and the destructor only tell it to
// give up, which it sees at its next record, and return at once; the thread
// of a destroyed worker ends by itself.
// The result travels to the interface thread as a value, never by a
// blocking call: the worker leaves it under the worker's lock, and the
// interface thread picks it up on a short timer that runs only while a job
// is outstanding (a call posted from the worker would hand memory over
// through Qt's own locks, which the thread checker cannot follow). There
// the copy is written back into the element when the element still
// resolves and no entry changed project since the snapshot
// (TProject::Recounts); after such a change the job is asked again.
//
// Results of jobs before a Stop are discarded; the owner calls Stop before
// the open project closes.
//
// The busy cursor shows from a request to its result, failure or Stop.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "model/LogFigures.h"

namespace kairon {

class ILogRecords;
class TCountedEntries;
class TDynamicData;
class TLog;
class TProject;

// One of today's records of the element or a descendant.
struct TQuickInfoRecord {
    TDateTime Start = 0;
    QString Name;  // the display name of the record's element
    int32_t Seconds = 0;
};

struct TQuickInfoRow {
    QString Start;
    QString Name;
    QString Duration;
};

// The sheet's texts; bars range 0 to 100.
struct TQuickInfo {
    QString Total, Today, Yesterday, Average;
    QString FirstUse, LastUse, Records, BuildTime;
    int TodayBar = 0;
    int YesterdayBar = 0;
    int AverageBar = 0;
    std::vector<TQuickInfoRow> Rows;
};

// The sheet of Figures with Today's records (newest first; the figures'
// TodayList named). Today's and yesterday's bars measure against the
// seven-day average (1 when it is 0), clamped to 0..100; the average's own
// bar is full, or empty when the average is 0. Without records of today the
// list holds one row " - no records found - ".
TQuickInfo BuildQuickInfo(const TLogFigures& figures,
                          const std::vector<TQuickInfoRecord>& today = {});

// The open project and its log as the worker sees them; read on the
// interface thread when a job is requested and when its result arrives.
struct TQuickInfoSource {
    std::function<TProject*()> Project;
    std::function<TLog*()> Log;
};

class TqInfo final : public QObject {
    Q_OBJECT
public:
    explicit TqInfo(TQuickInfoSource source, QObject* parent = nullptr);
    // Stops, and lets the thread end by itself.
    ~TqInfo() override;

    // Computes Element's figures; replaces a job not yet started. Nothing
    // happens without an open project and log, for an element the project
    // lacks, or when the log file can't be opened for reading.
    void Request(const QUuid& element);
    // Drops the queued job and tells the running one to give up, without
    // waiting for it; their results are discarded.
    void Stop();

signals:
    // On the interface thread, after the figures were written back into
    // the element; not for a job whose element no longer resolves or that
    // failed.
    void Ready(const QUuid& element, const TQuickInfo& info);

private:
    // One of today's records as the worker read it; named on delivery.
    struct TodayRecord {
        TDateTime Start = 0;
        QUuid Entry;
        int32_t Seconds = 0;
    };
    struct Job {
        QUuid Element;
        // Compared on delivery, never used by the worker.
        TProject* Project = nullptr;
        TLog* Log = nullptr;
        uint64_t Generation = 0;
        uint64_t Recounts = 0;  // the project's at the snapshot
        TDateTime Now = 0;
        std::shared_ptr<const TCountedEntries> Entries;
        std::shared_ptr<const ILogRecords> Records;
        std::shared_ptr<TDynamicData> Block;  // the worker's copy
        std::shared_ptr<std::atomic<bool>> Cancel;
    };
    struct Outcome {
        bool Ok = false;
        TLogFigures Figures;
        std::vector<TodayRecord> Today;  // newest first
    };
    struct Finished {
        Job Done;
        Outcome Result;
    };
    // What the worker's thread shares with the object; the thread keeps it
    // alive after the object is gone.
    struct Shared {
        std::mutex Mutex;  // guards Queued, Done, Running and Quit
        std::condition_variable Changed;
        std::optional<Job> Queued;
        std::vector<Finished> Done;
        std::shared_ptr<std::atomic<bool>> Running;  // the running job's cancel flag
        bool Quit = false;
    };

    static void Run(const std::shared_ptr<Shared>& shared);
    static Outcome Compute(const Job& job);
    // A request waits for the worker.
    bool JobQueued() const;
    // Delivers the finished jobs; on the interface thread's timer.
    void PickUp();
    void Deliver(const Finished& finished);
    void JobEnded();

    TQuickInfoSource source_;
    // Interface thread only.
    uint64_t generation_ = 0;
    int outstanding_ = 0;

    QTimer* pickUp_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace kairon

Q_DECLARE_METATYPE(kairon::TQuickInfo)
