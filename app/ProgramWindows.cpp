#include "app/ProgramWindows.h"

#include "model/AppBase.h"
#include "model/Log.h"
#include "tracking/Deployment.h"
#include "tracking/PrjFinder.h"
#include "tracking/ProgramTracking.h"
#include "tracking/ProjectLoader.h"
#include "tracking/Variables.h"
#include "ui/controller/AboutCommand.h"
#include "ui/controller/DataMod.h"
#include "ui/controller/ReportCommand.h"
#include "ui/indicator/Indicator.h"
#include "ui/indicator/IndicatorBinding.h"
#include "ui/kit/ErrorDialog.h"
#include "ui/kit/Forms.h"
#include "ui/kit/QuestionDialog.h"

namespace kairon {
namespace {

TProject* LoadedProject() { return ProjectLoader ? ProjectLoader->Project() : nullptr; }
TLog* LoadedLog() { return ProjectLoader ? ProjectLoader->Log() : nullptr; }

}  // namespace

ProgramWindows::ProgramWindows() {
    TDataModHost dataModHost;
    dataModHost.IsProjectLoaded = [] { return ProjectLoader && ProjectLoader->IsLoaded(); };
    dataModHost.AppendRefused = [] {
        const TLog* log = LoadedLog();
        return log != nullptr && log->AppendRefused();
    };
    dataModHost.SaveCurrentProject = [] { SaveCurrentProject(); };
    dataModHost.SetUnknownAppsTracing = [](bool on) {
        if (AppBase) AppBase->SetActive(on);
    };
    dataModHost.SetIndicatorTimerEnabled = [this](bool on) {
        if (indicator_) indicator_->SetHeartbeatEnabled(on);
    };
    dataModHost.IndicatorHidden = [this] { return indicator_ && indicator_->isHidden(); };
    dataModHost.UnhideIndicator = [this] {
        if (indicator_) indicator_->SetHidden(false);
    };
    dataModHost.ShowIndicator = [this] {
        if (!indicator_) return;
        indicator_->SetHidden(false);
        indicator_->raise();
        indicator_->activateWindow();
    };
    dataModHost.Exit = [] { CloseApplication(TEndRequest::ByUser); };
    dataMod_ = std::make_unique<TDataMod>(*fConf, tray_, std::move(dataModHost));
    SetConfigModeCounter(&dataMod_->ConfigModeCounter());
    // Questions pause tracking but leave the indicator in the topmost layer.
    TuMsg::SetConfigModeHooks(
        {[this] { dataMod_->EnterConfigMode(); }, [this] { dataMod_->LeaveConfigMode(); }});

    TIndicatorHost indicatorHost;
    indicatorHost.Project = LoadedProject;
    indicatorHost.UpdateFinder = TrackingTick;
    indicatorHost.FinderConfirmed = [] {
        // Every finder the loader holds is the program's TPrjFinder.
        const auto* finder =
            ProjectLoader ? static_cast<const TPrjFinder*>(ProjectLoader->Finder()) : nullptr;
        return finder != nullptr && finder->Confirmed();
    };
    indicatorHost.SecondsInPeriod = [](bool continueScan, TDateTime start, TDateTime end) {
        TLog* log = LoadedLog();
        return log ? log->SecondsInPeriod(continueScan, start, end) : int64_t{0};
    };
    indicatorHost.ForegroundProcessId = ForegroundProcessId;
    indicatorHost.EndSession = [] { CloseApplication(TEndRequest::Unattended); };
    BindIndicatorToTracking(indicatorHost, ConfigModeHooks());
    indicator_ = std::make_unique<TfIndicator>(*dataMod_, *fConf, std::move(indicatorHost));
    SetProjectReloadedHandler([this] { indicator_->ProjectReloaded(); });

    ProvideReportCommand(*dataMod_, {LoadedProject, LoadedLog, ConfigModeHooks()});
    ProvideAboutCommand(*dataMod_, ConfigModeHooks());
    TErrorDialogHost errorHost = DefaultErrorDialogHost();
    errorHost.ConfigMode = {[this] { dataMod_->EnterConfigMode(); },
                            [this] { dataMod_->LeaveConfigMode(); }};
    errorHost.BugAddress = ShippedDeployment().BugAddress;
    removeErrorDialog_ = InstallErrorDialog(std::move(errorHost));
    InstallFormBroadcastSink();
    dataMod_->AttachProjectEvents(LoadedProject());
    dataMod_->UpdateFromConfig();
    indicator_->show();
    dataMod_->SetTimersEnabled(true);
}

ProgramWindows::~ProgramWindows() {
    removeErrorDialog_();
    SetProjectReloadedHandler({});
    TuMsg::SetConfigModeHooks({});
    indicator_.reset();
    SetConfigModeCounter(nullptr);
}

TConfigModeHooks ProgramWindows::ConfigModeHooks() {
    return {[this] { indicator_->EnterConfigMode(); }, [this] { indicator_->LeaveConfigMode(); }};
}

void ProgramWindows::StopTimers() {
    dataMod_->SetTimersEnabled(false);
    removeErrorDialog_();
}

}  // namespace kairon
