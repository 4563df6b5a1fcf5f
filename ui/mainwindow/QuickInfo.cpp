#include "ui/mainwindow/QuickInfo.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/Durations.h"
#include "base/FixedFormats.h"
#include "model/Log.h"
#include "model/LogInfo.h"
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

TQuickInfo BuildQuickInfo(const TQuickInfoFigures& f) {
    TQuickInfo info;
    info.FirstUse = UseText(f.FirstUse);
    info.LastUse = UseText(f.LastUse);
    info.Total = SecondsToStr(f.TotalSeconds, true);
    info.Today = SecondsToStr(f.TodaySeconds, true);
    info.Yesterday = SecondsToStr(f.YesterdaySeconds, true);
    info.Average = SecondsToStr(f.AveragePerDay, true);
    info.Records = QString::number(f.RecordCount);
    info.BuildTime = QStringLiteral("%1ms").arg(f.ElapsedMs);
    info.TodayBar = Bar(f.TodaySeconds, f.AveragePerDay);
    info.YesterdayBar = Bar(f.YesterdaySeconds, f.AveragePerDay);
    // The other bars are measured against the average: its own bar is full
    // when there is one, and empty beside an average of nothing.
    info.AverageBar = f.AveragePerDay > 0 ? 100 : 0;
    for (const TQuickInfoRecord& r : f.Today)
        info.Rows.push_back({FormatShortTime(r.Start), r.Name, SecondsToStr(r.Seconds, true)});
    if (info.Rows.empty())
        info.Rows.push_back({QString(), QStringLiteral(" - no records found - "), QString()});
    return info;
}

struct TqInfo::Outcome {
    bool Ok = false;
    TQuickInfoFigures Figures;
    TDynamicData Block;
};

TqInfo::TqInfo(TQuickInfoSource source, QObject* parent)
    : QObject(parent), source_(std::move(source)), pickUp_(new QTimer(this)) {
    qRegisterMetaType<TQuickInfo>();
    pickUp_->setInterval(kPickUpMs);
    connect(pickUp_, &QTimer::timeout, this, &TqInfo::PickUp);
    // A plain thread: QThread's own end and join go through locks the thread
    // checker cannot see.
    thread_ = std::thread([this] {
        LowerCurrentThreadPriority();
        Run();
    });
}

TqInfo::~TqInfo() {
    Stop();
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TqInfo::Request(const QUuid& element) {
    TProject* project = source_.Project ? source_.Project() : nullptr;
    TLog* log = source_.Log ? source_.Log() : nullptr;
    if (element.isNull() || project == nullptr || log == nullptr) return;
    bool replaced = false;
    {
        std::lock_guard lock(mutex_);
        replaced = queued_.has_value();
        queued_ = Job{element, project, log, generation_};
    }
    changed_.notify_all();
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
    std::unique_lock lock(mutex_);
    queued_.reset();
    cancel_ = true;
    changed_.wait(lock, [this] { return !running_; });
    cancel_ = false;
    finished_.clear();
}

void TqInfo::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quit_ || queued_.has_value(); });
        if (quit_) return;
        const Job job = *queued_;
        queued_.reset();
        running_ = true;
        lock.unlock();
        std::shared_ptr<Outcome> outcome = Compute(job);
        lock.lock();
        finished_.push_back({job, std::move(outcome)});
        running_ = false;
        changed_.notify_all();
    }
}

std::shared_ptr<TqInfo::Outcome> TqInfo::Compute(const Job& job) {
    auto outcome = std::make_shared<Outcome>();
    try {
        std::lock_guard tree(job.Project->TrackingLock());
        TPrjElement* element = job.Project->FindByGUID(job.Element);
        if (element == nullptr) return outcome;
        outcome->Block.AssignComputed(element->Statistics);
        TLogInfo& info = job.Log->Info();
        info.Compute(element, outcome->Block);
        const TLogFigures figures = info.Figures();
        TQuickInfoFigures& f = outcome->Figures;
        f.TotalSeconds = figures.TotalSeconds;
        f.TodaySeconds = figures.TodaySeconds;
        f.YesterdaySeconds = figures.YesterdaySeconds;
        f.AveragePerDay = outcome->Block.Days.AveragePerDay();
        f.RecordCount = figures.RecordCount;
        f.ElapsedMs = figures.Elapsed;
        f.FirstUse = figures.FirstUse;
        f.LastUse = figures.LastUse;
        for (const int index : figures.TodayList) {
            if (cancel_) return outcome;
            const TLogRec rec = job.Log->Read(index);
            if (const TPrjElement* owner = rec.GetElement())
                f.Today.push_back({rec.StartTime, owner->GetShowAs(), rec.Duration});
        }
        outcome->Ok = true;
    } catch (const std::exception&) {
        // A failed computation shows nothing; the sheet keeps what it had.
    }
    return outcome;
}

void TqInfo::PickUp() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    for (const Finished& f : finished) Deliver(f.Done, *f.Result);
}

void TqInfo::Deliver(const Job& job, const Outcome& outcome) {
    if (job.Generation != generation_) return;
    JobEnded();
    if (!outcome.Ok) return;
    TProject* project = source_.Project ? source_.Project() : nullptr;
    if (project != job.Project) return;
    {
        std::lock_guard tree(project->TrackingLock());
        TPrjElement* element = project->FindByGUID(job.Element);
        if (element == nullptr) return;
        element->Statistics.AssignComputed(outcome.Block);
    }
    emit Ready(job.Element, BuildQuickInfo(outcome.Figures));
}

void TqInfo::JobEnded() {
    if (outstanding_ > 0 && --outstanding_ == 0) {
        pickUp_->stop();
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace kairon
