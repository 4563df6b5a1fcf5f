#include "tracking/PrjFinder.h"

#include <QLocale>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>

#include "base/Assert.h"
#include "base/Clock.h"
#include "base/SystemHelpers.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/ipc/CommonArea.h"
#include "tracking/AutogroupFiling.h"
#include "tracking/ConfStore.h"
#include "tracking/LostRecords.h"

namespace kairon {
namespace {

// The largest step back of the local clock whose records are moved rather
// than lost: the end of daylight saving time.
constexpr int64_t kClockStepBackMs = 3600 * 1000;
// How far the seconds credited to a record may run ahead of the clock: the
// activity thread credits whole seconds and carries the fractions over.
constexpr int32_t kCreditLeadSeconds = 3;

}  // namespace

TPrjFinder::TPrjFinder(TProject& project, TLog& log, TFinderServices services)
    : project_(project),
      log_(log),
      services_(std::move(services)),
      detector_(project.GetLibrary(), services_.OwnProcessId, static_cast<uint32_t>(getuid())),
      captionRules_(services_.Windows),
      openRecord_(&project) {}

bool TPrjFinder::VexoMode() const { return !services_.Conf.DumbMode; }

void TPrjFinder::Check() { CheckPass(true); }

void TPrjFinder::CheckPass(bool mayAddEntry) {
    if (services_.InConfigMode && services_.InConfigMode()) return;
    const TDateTime now = Now();
    {
        const std::lock_guard lock(project_.TrackingLock());
        if (TPrjElement* entry = RecordEntry()) MoveStartToResumedWork(*entry, now);
    }

    const WindowId window = services_.Windows.ForegroundWindow();
    const QString caption = GetWindowCaptionText(services_.Windows, window);
    // Whatever happens below, this window is the one seen last.
    struct RememberWindow {
        TPrjFinder& finder;
        WindowId window;
        const QString& caption;
        ~RememberWindow() {
            finder.lastWindow_ = window;
            finder.lastCaption_ = caption;
        }
    } remember{*this, window, caption};

    if (confirmed_) services_.Conf.SetLastPrjActivTime(now);
    ApplyKeyRule(now);
    ApplyDeactivation(now);
    if (window == lastWindow_ && caption == lastCaption_) return;

    QString subText;
    QString exeName;
    uint32_t pid = 0;
    const TElement* libElement = detector_.Detect(services_.Windows, subText, exeName, pid);
    TrackEntry(libElement, subText, exeName, pid, mayAddEntry);
}

void TPrjFinder::ApplyKeyRule(TDateTime now) {
    if (!VexoMode()) return;
    TPrjElement* active = project_.ActiveElement();
    if (active == nullptr || !active->Rules.HasRules()) return;
    // An entry outside every project has no project to confirm or switch to.
    TPrjElement* entryProject = active->GetProject();
    if (entryProject == nullptr) return;
    const TConfStore& conf = services_.Conf;
    const int32_t threshold = conf.DelayPrjSwitching ? conf.DelayPrjSwtKeys : 0;
    if (services_.Keys.KeyCount() <= threshold) return;
    if (project_.GetCurrentProject() == entryProject) {
        services_.Conf.SetLastPrjActivTime(now);
        confirmed_ = true;
    } else if (active->Rules.IsAutoActivating()) {
        project_.SetCurrentProject(entryProject);
    }
}

void TPrjFinder::ApplyDeactivation(TDateTime now) {
    TConfStore& conf = services_.Conf;
    if (!VexoMode()) {
        conf.SetLastPrjActivTime(now);
        return;
    }
    if (!conf.AutoDeactivate) return;
    const TDateTime elapsed = now - conf.LastPrjActivTime;
    if (!std::isfinite(elapsed)) return;
    const int64_t minutes = DaysToMilliseconds(elapsed) / 60000;
    if (minutes < conf.AutoDeactivateTimer) return;
    if (project_.HasNoAutoActivation(project_.GetCurrentProject())) return;
    project_.SetCurrentProject(project_.GetDefaultProject());
}

void TPrjFinder::TrackEntry(const TElement* libElement, const QString& subText,
                            const QString& exeName, uint32_t pid, bool mayAddEntry) {
    TPrjElement* best =
        project_.FindBestElement(libElement, subText, exeName, pid, VexoMode(), captionRules_);
    project_.CheckDefaultProject();
    project_.SetActiveElement(best);

    if (!VexoMode()) {
        confirmed_ = true;
    } else {
        confirmed_ = false;
        if (best != nullptr && best->Rules.AutoActivate) services_.Keys.ResetKeyCount();
    }

    {
        const std::lock_guard lock(project_.TrackingLock());
        if (project_.ActiveElement() != RecordEntry()) FlushLocked(false);
    }

    TPrjElement* active = project_.ActiveElement();
    if (active == nullptr) {
        if (libElement == nullptr || !mayAddEntry) return;
        AddApplicationEntry(libElement, subText, exeName);
        ForgetWindow();
        CheckPass(false);
        return;
    }
    if (services_.CollectUnknownApp && active->Element != nullptr && active->Element->IsUnknown())
        services_.CollectUnknownApp(*active);
    BeginRecord();
}

void TPrjFinder::AddApplicationEntry(const TElement* libElement, const QString& subText,
                                     const QString& exeName) {
    const TConfStore& conf = services_.Conf;
    TPrjElement* current = project_.GetCurrentProject();
    TPrjElement* parent =
        VexoMode() && current->Completed ? project_.GetDefaultProject() : current;
    TPrjElement* entry =
        project_.AddElement(libElement, parent, TEntryTexts{{}, subText, QLocale().toLower(exeName)});
    KAIRON_ASSERT(entry != nullptr, "TPrjFinder: the new entry was not added");
    KAIRON_ASSERT(entry->GetProject() != nullptr, "TPrjFinder: the new entry has no project");

    if (conf.UseAutogroups &&
        (!conf.autoGrpOnOtherApp || current->IsAutogroup || current->IsDefaultProject() ||
         current->Completed)) {
        ApplyAutoGroup(project_, *entry);
    }
    if (VexoMode() && conf.ShowTeacher && services_.ShowTeacher) services_.ShowTeacher(*entry);
    if (services_.SaveNewEntry) services_.SaveNewEntry();
}

void TPrjFinder::FlushRecord(bool restart) {
    const std::lock_guard lock(project_.TrackingLock());
    FlushLocked(restart);
}

void TPrjFinder::BeginRecord() {
    const std::lock_guard lock(project_.TrackingLock());
    BeginLocked();
}

TPrjElement* TPrjFinder::RecordEntry() {
    if (recordElement_ == nullptr) return nullptr;
    // Deleted meanwhile (or its place taken by another entry): the record
    // can no longer name its entry, so it is dropped.
    if (!project_.Contains(recordElement_) || recordElement_->GUID != openRecord_.GUID)
        CloseRecord();
    return recordElement_;
}

void TPrjFinder::FlushLocked(bool restart) {
    if (TPrjElement* entry = RecordEntry()) {
        const TDateTime now = Now();
        MoveStartToResumedWork(*entry, now);
        const int32_t counted = entry->Statistics.ActiveSeconds.load();
        const int32_t seconds = counted - openRecord_.Duration;
        if (seconds > 0) {
            TLogRec rec = openRecord_;
            rec.Duration = seconds;
            Append(rec);
            TPrjElement* active = project_.ActiveElement();
            if (restart && active != nullptr) {
                openRecord_.Duration = active->Statistics.ActiveSeconds.load();
                startOnResumedWork_ = true;
            } else {
                CloseRecord();
            }
        } else if (seconds < 0) {
            // The counter was reset: count from its new value.
            openRecord_.Duration = counted;
        }
    }
    if (restart) BeginLocked();
}

void TPrjFinder::BeginLocked() {
    TPrjElement* active = project_.ActiveElement();
    if (active != nullptr && active != RecordEntry()) {
        // Never before the end of the record just appended, which its
        // credited seconds may have carried a little past the clock.
        const TDateTime now = Now();
        const bool shortLead =
            lastAppendedEnd_ > now && lastAppendedEnd_ - now <= SecondsToDays(kCreditLeadSeconds);
        openRecord_.StartTime = shortLead ? lastAppendedEnd_ : now;
        openRecord_.GUID = active->GUID;
        openRecord_.Duration = active->Statistics.ActiveSeconds.load();
        startOnResumedWork_ = false;
    }
    recordElement_ = active;
}

void TPrjFinder::MoveStartToResumedWork(TPrjElement& entry, TDateTime now) {
    if (!startOnResumedWork_) return;
    const int32_t seconds = entry.Statistics.ActiveSeconds.load() - openRecord_.Duration;
    if (seconds <= 0) return;
    // Never before the end of the record appended at the idle edge.
    openRecord_.StartTime = std::max(now - SecondsToDays(seconds), lastAppendedEnd_);
    startOnResumedWork_ = false;
}

void TPrjFinder::Append(const TLogRec& rec) {
    try {
        AppendOrMove(rec);
    } catch (const std::exception& e) {
        const QString reason = QString::fromUtf8(e.what());
        NoteLostRecord(reason);
        lostRecords_.Report(QStringLiteral("a record was lost. ") + reason);
    }
}

void TPrjFinder::AppendOrMove(TLogRec rec) {
    log_.Append(rec);
    lastAppendedEnd_ = rec.StartTime + SecondsToDays(rec.Duration);
    if (!log_.AppendRefused()) return;
    const int count = log_.Count();
    if (count == 0) return;
    const TLogRec last = log_.Read(count - 1);
    const TDateTime end = rec.StartTime + SecondsToDays(rec.Duration);
    if (DaysToMilliseconds(last.StartTime - end) > kClockStepBackMs) return;
    rec.StartTime = last.StartTime + SecondsToDays(last.Duration);
    log_.Append(rec);
    lastAppendedEnd_ = rec.StartTime + SecondsToDays(rec.Duration);
}

void TPrjFinder::CloseRecord() {
    openRecord_.Clear();
    openRecord_.StartTime = Now();
    recordElement_ = nullptr;
    startOnResumedWork_ = false;
}

}  // namespace kairon
