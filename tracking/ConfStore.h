#pragma once
// Every user setting of the main program, as plain fields. The store loads
// them from the settings key when it is made, in one read, and saves them
// when it is asked to, all in one atomic replacement of the settings file. It
// also keeps the launcher's autostart entry in step with the Autostart flag.
//
// Each number has a valid range; a stored number outside it, like one that is
// not a number, reads as the default, so no timer or division ever sees a
// zero or negative period from a damaged or hand-edited file.
//
// Only the interface thread writes the settings. The activity threads read
// ToStopTracking, StopTrackingTime and PauseOnScreensaver, which are atomic.
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

#include "base/DateTime.h"

namespace kairon {

// The launcher's autostart entry and the launcher's file name.
inline const QString kLauncherShortcutName = QStringLiteral("TMPR Loader");
inline const QString kLauncherFileName = QStringLiteral("tmprloader");

class TConfStore {
public:
    // ProjectsFolder and LauncherFolder end in "/". ScreenWidth gives the
    // width of the screen in pixels, asked for at each load.
    // Loads the settings; a failed load raises (see Load).
    TConfStore(const QString& ProjectsFolder, std::function<int()> ScreenWidth,
               const QString& LauncherFolder);
    // Writes nothing: the program's orderly end saves the store before it
    // releases it (FinalizeVariables), and a store released after a failed
    // start must not overwrite the settings.
    ~TConfStore() = default;
    TConfStore(const TConfStore&) = delete;
    TConfStore& operator=(const TConfStore&) = delete;

    void SetDefaults();
    // Replaces every setting by the stored one, or by its default when it is
    // missing, not a number or out of its range. A value of the wrong type
    // raises SettingsError "Invalid data type for '<name>'".
    void Load();
    // Writes the values, then the autostart entry. Raises when the settings
    // (SettingsError; the settings file is then as it was, and the entry is
    // not touched) or the autostart entry (AutostartError; the values are
    // saved) can't be written. Writes nothing after a failed load, so
    // settings that could not be read are never overwritten with defaults.
    void Save();
    // Erases the saved placements of all windows and the indicator's section.
    void ErasePositions();
    // Save, ErasePositions, Load: every indicator setting returns to its default.
    void ResetPositions();
    // Shows every question again. Saved with the next Save.
    void EnableAllQuestions();

    void SetAutoDeactivate(bool Value) { AutoDeactivate = Value; }
    void SetAutoDeactivateTimer(int32_t Value) { AutoDeactivateTimer = Value; }
    void SetSlowComputer(bool Value) { SlowComputer = Value; }
    void SetLastPrjActivTime(TDateTime Value) { LastPrjActivTime = Value; }
    void SetckHidePause(bool Value) { ckHidePause = Value; }
    void SetckTransp(bool Value) { ckTransp = Value; }
    void SetHideDiff(bool Value) { HideDiff = Value; }
    void SetHidePause(int32_t Value) { HidePause = Value; }
    void SetIndicatorX(int32_t Value) { IndicatorX = Value; }
    void SetIndicatorY(int32_t Value) { IndicatorY = Value; }
    void SetShowForUnknown(bool Value) { ShowForUnknown = Value; }
    void SetTransp(int32_t Value) { Transp = Value; }

    // Idle detection on; the idle time-out in seconds; no activity while the
    // screen saver runs.
    bool ToStopTracking() const { return fToStopTracking; }
    void SetToStopTracking(bool Value) { fToStopTracking = Value; }
    int32_t StopTrackingTime() const { return fStopTrackingTime; }
    void SetStopTrackingTime(int32_t Value) { fStopTrackingTime = Value; }
    bool PauseOnScreensaver() const { return fPauseOnScreensaver; }
    void SetPauseOnScreensaver(bool Value) { fPauseOnScreensaver = Value; }

    // Whether the launcher's autostart entry exists (no stored value).
    bool Autostart{};
    bool ckHidePause{};
    int32_t HidePause{};
    int32_t IndicatorX{};  // left edge of the indicator, pixels
    int32_t IndicatorY{};
    bool SlowComputer{};  // indicator tick 2000 ms instead of 1000 ms
    bool HideDiff{};
    bool ShowForUnknown{};
    bool ckTransp{};  // indicator transparency on
    int32_t Transp{};
    bool PrjChangeSnd{};
    QString PrjChangeSndFile;
    bool AutoSave{};
    int32_t AutoSaveTime{};  // minutes
    bool PrjChangeMessage{};
    int32_t BdgMsgTime{};
    bool HideUnknown{};  // unknown applications hidden in the main window
    bool NotShowApplyChages{};
    TDateTime LastPrjActivTime{};  // last confirmed project activity
    bool AutoDeactivate{};
    int32_t AutoDeactivateTimer{};  // minutes without confirmation
    bool ShowTeacher{};  // ask where a new application belongs
    bool UseAutogroups{};
    bool SkipUnknown{};
    bool SkipAutogrouped{};
    bool HideIndicator{};
    bool autoGrpOnOtherApp{};
    bool TraceUnknownApps{};
    uint8_t WorkMode{};  // 0 advanced, 1 simple
    bool AnimatedTryIcon{};
    int32_t DockLineColor{};  // colour of the indicator's dock line
    bool DumbMode{};  // all Vexo functions off
    QString ProjectFile;
    bool DelayPrjSwitching{};
    int32_t DelayPrjSwtKeys{};  // key threshold of a project switch
    bool ShowQuickInfo{};
    bool AutoBackup{};
    int32_t AutoBkpCount{};
    QString AutoBkpFolder;
    bool AutoBkpDaily{};
    bool AutoBkpWeekly{};
    int32_t MDBVersion{};  // 0 Access 95, otherwise Access 2000
    int32_t MaxLogSize{};  // retention code of the log purge, 0 keeps all
    int32_t LastTruncDate{};  // day number of the last log purge
    int32_t TruncEveryDays{};

private:
    // Calls the visitor once per stored setting with its place, its field,
    // its default and, for a number, its valid range.
    template <typename Visitor>
    void VisitSettings(Visitor& visitor);

    std::atomic<bool> fToStopTracking{};
    std::atomic<int32_t> fStopTrackingTime{};
    std::atomic<bool> fPauseOnScreensaver{};

    QString fProjectsFolder;
    std::function<int()> fScreenWidth;
    QString fLauncherFolder;
    int32_t fDefaultIndicatorX = 0;  // from the screen width at the last load
    bool fLoadFailed = false;
};

}  // namespace kairon
