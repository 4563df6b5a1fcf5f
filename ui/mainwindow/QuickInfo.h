#pragma once
// The usage figures of one element for the "Quick info" sheet: a worker of
// the lowest priority computes them from the activity log over the element and its
// descendants, and BuildQuickInfo turns them into the sheet's texts.
//
// Threads. The worker runs one job at a time; a request made while one runs
// replaces a queued one (every job computes into the log's one TLogInfo).
// It resolves the element by GUID and reads the log and the tree under the
// project's TrackingLock, so the element stays alive and the tree whole
// while it computes, and it computes into a private copy of the element's
// statistics block: the interface thread may be saving the tree meanwhile.
// The result travels to the interface thread as a value, never by a
// blocking call, since that thread may be waiting for the worker in Stop:
// the worker leaves it under the worker's lock, and the interface thread
// picks it up on a short timer that runs only while a job is outstanding (a
// call posted from the worker would hand memory over through Qt's own
// locks, which the thread checker cannot follow). There the copy is written
// back into the element, under the tracking lock, when the element still
// resolves.
//
// The open project and log must outlive the jobs that use them: Stop, which
// the owner calls before the project closes, drops the queued job and waits
// for the running one; results of jobs before a Stop are discarded.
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
#include <thread>
#include <vector>

#include "base/DateTime.h"

namespace kairon {

class TDynamicData;
class TLog;
class TProject;

// One of today's records of the element or a descendant.
struct TQuickInfoRecord {
    TDateTime Start = 0;
    QString Name;  // the display name of the record's element
    int32_t Seconds = 0;
};

// What one computation found.
struct TQuickInfoFigures {
    int32_t TotalSeconds = 0;
    int32_t TodaySeconds = 0;
    int32_t YesterdaySeconds = 0;
    int32_t AveragePerDay = 0;  // over the last seven days
    int32_t RecordCount = 0;
    int32_t ElapsedMs = 0;
    TDateTime FirstUse = 0;  // 0 when unknown
    TDateTime LastUse = 0;
    std::vector<TQuickInfoRecord> Today;  // newest first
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

// Today's and yesterday's bars measure against the seven-day average (1
// when it is 0), clamped to 0..100; the average's own bar is full, or empty
// when the average is 0. Without records of today the list holds
// one row " - no records found - ".
TQuickInfo BuildQuickInfo(const TQuickInfoFigures& figures);

// The open project and its log as the worker sees them; read on the
// interface thread when a job is requested.
struct TQuickInfoSource {
    std::function<TProject*()> Project;
    std::function<TLog*()> Log;
};

class TqInfo final : public QObject {
    Q_OBJECT
public:
    explicit TqInfo(TQuickInfoSource source, QObject* parent = nullptr);
    // Stops, then ends the thread.
    ~TqInfo() override;

    // Computes Element's figures; replaces a job not yet started. Nothing
    // happens without an open project and log.
    void Request(const QUuid& element);
    // Drops the queued job, tells the running one to stop making rows and
    // waits for it; its result is discarded.
    void Stop();

signals:
    // On the interface thread, after the figures were written back into
    // the element; not for a job whose element no longer resolves or that
    // failed.
    void Ready(const QUuid& element, const TQuickInfo& info);

private:
    struct Job {
        QUuid Element;
        TProject* Project = nullptr;
        TLog* Log = nullptr;
        uint64_t Generation = 0;
    };
    struct Outcome;

    struct Finished {
        Job Done;
        std::shared_ptr<Outcome> Result;
    };

    void Run();
    std::shared_ptr<Outcome> Compute(const Job& job);
    // Delivers the finished jobs; on the interface thread's timer.
    void PickUp();
    void Deliver(const Job& job, const Outcome& outcome);
    void JobEnded();

    TQuickInfoSource source_;
    // Interface thread only.
    uint64_t generation_ = 0;
    int outstanding_ = 0;

    QTimer* pickUp_;

    std::mutex mutex_;  // guards queued_, finished_, running_ and quit_
    std::condition_variable changed_;
    std::optional<Job> queued_;
    std::vector<Finished> finished_;
    bool running_ = false;
    bool quit_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

}  // namespace kairon

Q_DECLARE_METATYPE(kairon::TQuickInfo)
