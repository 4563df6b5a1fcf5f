#include "ui/mainwindow/QuickInfo.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>

#include "base/Clock.h"
#include "base/Durations.h"
#include "base/FixedFormats.h"
#include "model/CountedEntries.h"
#include "model/Log.h"
#include "model/LogFileReader.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "model/Statistics.h"
#include "platform/ThreadPriority.h"

namespace kairon {

namespace {

QString UseText(TDateTime value) {
    return value == 0 ? QStringLiteral("--") : DateTimeToStrDef(QString(), value);
}

// How often the interface thread looks for a finished job while one is
// outstanding: short against a computation, long against an idle loop.
constexpr int kPickUpMs = 15;

int Bar(int32_t seconds, int32_t average) {
    const double measure = average == 0 ? 1.0 : average;
    const double percent = std::trunc(seconds / measure * 100.0);
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

}  // namespace

TQuickInfo BuildQuickInfo(const TLogFigures& f, const std::vector<TQuickInfoRecord>& today) {
    TQuickInfo info;
    info.FirstUse = UseText(f.FirstUse);
    info.LastUse = UseText(f.LastUse);
    info.Total = SecondsToStr(f.TotalSeconds, true);
    info.Today = SecondsToStr(f.TodaySeconds, true);
    info.Yesterday = SecondsToStr(f.YesterdaySeconds, true);
    info.Average = SecondsToStr(f.AveragePerDay, true);
    info.Records = QString::number(f.RecordCount);
    info.BuildTime = QStringLiteral("%1ms").arg(f.Elapsed);
    info.TodayBar = Bar(f.TodaySeconds, f.AveragePerDay);
    info.YesterdayBar = Bar(f.YesterdaySeconds, f.AveragePerDay);
    // The other bars are measured against the average: its own bar is full
    // when there is one, and empty beside an average of nothing.
    info.AverageBar = f.AveragePerDay > 0 ? 100 : 0;
    for (const TQuickInfoRecord& r : today)
        info.Rows.push_back({FormatShortTime(r.Start), r.Name, SecondsToStr(r.Seconds, true)});
    if (info.Rows.empty())
        info.Rows.push_back({QString(), QStringLiteral(" - no records found - "), QString()});
    return info;
}

TqInfo::TqInfo(TQuickInfoSource source, QObject* parent)
    : QObject(parent),
      source_(std::move(source)),
      pickUp_(new QTimer(this)),
      shared_(std::make_shared<Shared>()) {
    qRegisterMetaType<TQuickInfo>();
    pickUp_->setInterval(kPickUpMs);
    connect(pickUp_, &QTimer::timeout, this, &TqInfo::PickUp);
    // A plain thread: QThread's own end goes through locks the thread
    // checker cannot see. It holds what it shares with this object, so it
    // may end after it.
    std::thread([shared = shared_] {
        LowerCurrentThreadPriority();
        Run(shared);
    }).detach();
}

TqInfo::~TqInfo() {
    Stop();
    {
        std::lock_guard lock(shared_->Mutex);
        shared_->Quit = true;
    }
    shared_->Changed.notify_all();
}

void TqInfo::Request(const QUuid& element) {
    TProject* project = source_.Project ? source_.Project() : nullptr;
    TLog* log = source_.Log ? source_.Log() : nullptr;
    if (element.isNull() || project == nullptr || log == nullptr) return;
    const TPrjElement* entry = project->FindByGUID(element);
    if (entry == nullptr) return;
    Job job{element, project, log, generation_, project->Recounts(), Now()};
    try {
        job.Records = std::make_shared<TLogFileReader>(log->FileName());
    } catch (const std::exception&) {
        return;  // the sheet keeps what it had, as after a failed computation
    }
    job.Entries = std::make_shared<const TCountedEntries>(*project, *entry);
    job.Block = std::make_shared<TDynamicData>();
    job.Block->AssignComputed(entry->Statistics);
    job.Cancel = std::make_shared<std::atomic<bool>>(false);
    bool replaced = false;
    {
        std::lock_guard lock(shared_->Mutex);
        replaced = shared_->Queued.has_value();
        shared_->Queued = std::move(job);
    }
    shared_->Changed.notify_all();
    if (replaced) return;
    if (outstanding_++ == 0) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        pickUp_->start();
    }
}

void TqInfo::Stop() {
    ++generation_;
    if (outstanding_ > 0) QGuiApplication::restoreOverrideCursor();
    outstanding_ = 0;
    pickUp_->stop();
    std::lock_guard lock(shared_->Mutex);
    shared_->Queued.reset();
    if (shared_->Running) shared_->Running->store(true);
    shared_->Done.clear();
}

void TqInfo::Run(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->Mutex);
    for (;;) {
        shared->Changed.wait(lock, [&] { return shared->Quit || shared->Queued.has_value(); });
        if (shared->Quit) return;
        Job job = std::move(*shared->Queued);
        shared->Queued.reset();
        shared->Running = job.Cancel;
        lock.unlock();
        Outcome outcome = Compute(job);
        lock.lock();
        shared->Running.reset();
        if (!job.Cancel->load()) shared->Done.push_back({std::move(job), std::move(outcome)});
    }
}

TqInfo::Outcome TqInfo::Compute(const Job& job) {
    Outcome outcome;
    try {
        std::optional<TLogFigures> figures =
            ComputeLogFigures(*job.Records, *job.Entries, job.Now, *job.Block, job.Cancel.get());
        if (!figures) return outcome;
        for (const int index : figures->TodayList) {
            if (job.Cancel->load()) return outcome;
            const TLogRec rec = job.Records->ReadAsStored(index);
            outcome.Today.push_back({rec.StartTime, rec.GUID, rec.Duration});
        }
        outcome.Figures = std::move(*figures);
        outcome.Ok = true;
    } catch (const std::exception&) {
        // A failed computation shows nothing; the sheet keeps what it had.
    }
    return outcome;
}

bool TqInfo::JobQueued() const {
    std::lock_guard lock(shared_->Mutex);
    return shared_->Queued.has_value();
}

void TqInfo::PickUp() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(shared_->Mutex);
        finished.swap(shared_->Done);
    }
    for (const Finished& f : finished) Deliver(f);
}

void TqInfo::Deliver(const Finished& finished) {
    const Job& job = finished.Done;
    if (job.Generation != generation_) return;
    const auto ended = qScopeGuard([this] { JobEnded(); });
    if (!finished.Result.Ok) return;
    TProject* project = source_.Project ? source_.Project() : nullptr;
    TLog* log = source_.Log ? source_.Log() : nullptr;
    if (project != job.Project || log != job.Log) return;
    // An entry changed project after the snapshot: the job may have counted
    // its records for the wrong side. Asked again before this one ends, so
    // the cursor stays busy, unless a later request waits: its snapshot is
    // newer, and it is what the sheet shows next.
    if (project->Recounts() != job.Recounts) {
        if (!JobQueued()) Request(job.Element);
        return;
    }
    TPrjElement* element = project->FindByGUID(job.Element);
    if (element == nullptr) return;
    // No other thread reads the computed figures of a block: the interface
    // thread writes them without the tracking lock.
    element->Statistics.AssignComputed(*job.Block);

    std::vector<TQuickInfoRecord> today;
    for (const TodayRecord& r : finished.Result.Today)
        if (const TPrjElement* owner = project->FindByGUID(r.Entry))
            today.push_back({r.Start, owner->GetShowAs(), r.Seconds});
    emit Ready(job.Element, BuildQuickInfo(finished.Result.Figures, today));
}

void TqInfo::JobEnded() {
    if (outstanding_ > 0 && --outstanding_ == 0) {
        pickUp_->stop();
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace kairon
