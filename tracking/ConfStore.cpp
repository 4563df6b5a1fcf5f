#include "tracking/ConfStore.h"

#include <QByteArray>
#include <QtEndian>
#include <bit>
#include <exception>
#include <optional>

#include "base/Assert.h"
#include "base/RegistryValues.h"
#include "base/UserMessages.h"
#include "platform/autostart/StartupShortcut.h"
#include "platform/settings/SettingsError.h"
#include "platform/settings/SettingsStore.h"

namespace kairon {

namespace {

const QString kMain = QStringLiteral("Main");
const QString kTeacher = QStringLiteral("Parameters\\Teacher\\");
const QString kIndicator = QStringLiteral("Indicator");
const QString kOther = QStringLiteral("Other");
const QString kDatabase = QStringLiteral("Database");
const QString kForms = QStringLiteral("Forms");
// The remembered answers of the questions that can be silenced.
const QString kDialogs = QStringLiteral("Dialogs");
// Kept in the program's key itself, as 8 bytes (a little-endian double).
const QString kLastPrjActivTime = QStringLiteral("LastPrjActivTime");

template <typename T>
void Read(const QString& section, T& field, const QString& name) {
    field = ReadRegistryValue(kProgramKeyPath, section, field, name);
}

void Read(const QString& section, std::atomic<bool>& field, const QString& name) {
    field = ReadRegistryValue(kProgramKeyPath, section, field.load(), name);
}

void Read(const QString& section, std::atomic<int32_t>& field, const QString& name) {
    field = ReadRegistryValue(kProgramKeyPath, section, field.load(), name);
}

template <typename T>
void Write(const QString& section, const T& value, const QString& name) {
    WriteRegistryValue(kProgramKeyPath, section, value, name);
}

TDateTime DecodeDateTime(const QVariant& value) {
    const QByteArray bytes = value.toByteArray();
    if (value.typeId() != QMetaType::QByteArray || bytes.size() != sizeof(double))
        throw SettingsError::InvalidDataType(kLastPrjActivTime);
    return std::bit_cast<double>(qFromLittleEndian<quint64>(bytes.constData()));
}

QByteArray EncodeDateTime(TDateTime value) {
    QByteArray bytes(sizeof(double), '\0');
    qToLittleEndian(std::bit_cast<quint64>(value), bytes.data());
    return bytes;
}

}  // namespace

TConfStore::TConfStore(const QString& ProjectsFolder, std::function<int()> ScreenWidth,
                       const QString& LauncherFolder)
    : fProjectsFolder(ProjectsFolder),
      fScreenWidth(std::move(ScreenWidth)),
      fLauncherFolder(LauncherFolder) {
    KAIRON_ASSERT(fProjectsFolder.endsWith(u'/'), "TConfStore: projects folder without \"/\"");
    KAIRON_ASSERT(fLauncherFolder.endsWith(u'/'), "TConfStore: launcher folder without \"/\"");
    KAIRON_ASSERT(fScreenWidth != nullptr, "TConfStore: no screen width");
    SetDefaults();
    Load();
}

TConfStore::~TConfStore() {
    if (fLoadFailed) return;
    try {
        Save();
    } catch (const std::exception& e) {
        UserMessages().Show(MessageKind::Error, QStringLiteral("Error"), QString::fromUtf8(e.what()));
    }
}

void TConfStore::SetDefaults() {
    Autostart = false;
    ckHidePause = true;
    HidePause = 20;
    IndicatorX = fScreenWidth() - 250;
    IndicatorY = 50;
    SlowComputer = false;
    HideDiff = false;
    ShowForUnknown = false;
    ckTransp = false;
    Transp = 90;
    PrjChangeSnd = true;
    PrjChangeSndFile = QStringLiteral("prchange.wav");
    AutoSave = true;
    AutoSaveTime = 5;
    PrjChangeMessage = false;
    BdgMsgTime = 24;
    HideUnknown = true;
    NotShowApplyChages = false;
    LastPrjActivTime = 0;
    AutoDeactivate = true;
    AutoDeactivateTimer = 30;
    ShowTeacher = false;
    UseAutogroups = true;
    SkipUnknown = true;
    SkipAutogrouped = true;
    HideIndicator = false;
    autoGrpOnOtherApp = false;
    TraceUnknownApps = false;
    WorkMode = 1;
    AnimatedTryIcon = true;
    DockLineColor = 255;
    DumbMode = true;
    ProjectFile = fProjectsFolder + QStringLiteral("default");
    fToStopTracking = true;
    fStopTrackingTime = 180;
    DelayPrjSwitching = true;
    DelayPrjSwtKeys = 20;
    fPauseOnScreensaver = true;
    ShowQuickInfo = true;
    AutoBackup = true;
    AutoBkpCount = 5;
    AutoBkpFolder = fProjectsFolder;
    AutoBkpDaily = true;
    AutoBkpWeekly = true;
    MDBVersion = 1;
    MaxLogSize = 0;
    LastTruncDate = 0;
    TruncEveryDays = 7;
}

void TConfStore::Load() {
    fLoadFailed = true;  // until every value has been read
    // Each value is read with its default as the fallback.
    SetDefaults();
    Autostart = StartupShortcutExists(kLauncherShortcutName);

    Read(kMain, SlowComputer, QStringLiteral("SlowComputer"));
    Read(kMain, DumbMode, QStringLiteral("DumbMode"));
    Read(kMain, HideUnknown, QStringLiteral("HideUnknown"));
    Read(kMain, AutoSave, QStringLiteral("AutoSave"));
    Read(kMain, AutoSaveTime, QStringLiteral("AutoSaveTime"));
    Read(kMain, BdgMsgTime, QStringLiteral("BdgMsgTime"));
    Read(kMain, NotShowApplyChages, QStringLiteral("NotShowApplyChages"));
    Read(kMain, ShowTeacher, QStringLiteral("ShowTeacher"));
    Read(kMain, UseAutogroups, QStringLiteral("UseAutogroups"));
    // An integer kept in one byte; anything above 1 means the simple mode.
    WorkMode = static_cast<uint8_t>(
        ReadRegistryValue(kProgramKeyPath, kMain, int{WorkMode}, QStringLiteral("WorkMode")));
    if (WorkMode > 1) WorkMode = 1;
    Read(kMain, AnimatedTryIcon, QStringLiteral("AnimatedTryIcon"));
    Read(kMain, ProjectFile, QStringLiteral("ProjectFile"));
    Read(kMain, ShowQuickInfo, QStringLiteral("ShowQuickInfo"));

    Read(kTeacher, SkipUnknown, QStringLiteral("SkipUnknown"));
    Read(kTeacher, SkipAutogrouped, QStringLiteral("SkipAutogrouped"));

    Read(kIndicator, DockLineColor, QStringLiteral("DockLineColor"));
    Read(kIndicator, ckHidePause, QStringLiteral("ckHidePause"));
    Read(kIndicator, HidePause, QStringLiteral("HidePause"));
    Read(kIndicator, HideDiff, QStringLiteral("HideDiff"));
    Read(kIndicator, ShowForUnknown, QStringLiteral("ShowForUnknown"));
    Read(kIndicator, ckTransp, QStringLiteral("ckTransp"));
    Read(kIndicator, Transp, QStringLiteral("Transp"));
    Read(kIndicator, IndicatorX, QStringLiteral("IndicatorX"));
    Read(kIndicator, IndicatorY, QStringLiteral("IndicatorY"));
    Read(kIndicator, HideIndicator, QStringLiteral("HideIndicator"));

    Read(kOther, TraceUnknownApps, QStringLiteral("TraceUnknownApps"));
    Read(kOther, autoGrpOnOtherApp, QStringLiteral("autoGrpOnOtherApp"));
    Read(kOther, AutoDeactivate, QStringLiteral("AutoDeactivate"));
    Read(kOther, AutoDeactivateTimer, QStringLiteral("AutoDeactivateTimer"));
    Read(kOther, PrjChangeSnd, QStringLiteral("PrjChangeSnd"));
    Read(kOther, PrjChangeSndFile, QStringLiteral("PrjChangeSndFile"));
    Read(kOther, MDBVersion, QStringLiteral("MDBVersion"));
    Read(kOther, PrjChangeMessage, QStringLiteral("PrjChangeMessage"));
    Read(kOther, fToStopTracking, QStringLiteral("ToStopTracking"));
    Read(kOther, fStopTrackingTime, QStringLiteral("StopTrackingTime"));
    Read(kOther, DelayPrjSwitching, QStringLiteral("DelayPrjSwitching"));
    Read(kOther, DelayPrjSwtKeys, QStringLiteral("DelayPrjSwtKeys"));
    Read(kOther, fPauseOnScreensaver, QStringLiteral("PauseOnScreensaver"));

    Read(kDatabase, AutoBackup, QStringLiteral("AutoBackup"));
    Read(kDatabase, AutoBkpFolder, QStringLiteral("AutoBkpFolder"));
    Read(kDatabase, AutoBkpCount, QStringLiteral("AutoBkpCount"));
    Read(kDatabase, AutoBkpWeekly, QStringLiteral("AutoBkpWeekly"));
    Read(kDatabase, AutoBkpDaily, QStringLiteral("AutoBkpDaily"));
    Read(kDatabase, MaxLogSize, QStringLiteral("MaxLogSize"));
    Read(kDatabase, LastTruncDate, QStringLiteral("LastTruncDate"));
    Read(kDatabase, TruncEveryDays, QStringLiteral("TruncEveryDays"));

    if (const std::optional<QVariant> stored = SettingsStore().Read(QString(), kLastPrjActivTime))
        LastPrjActivTime = DecodeDateTime(*stored);
    fLoadFailed = false;
}

void TConfStore::Save() {
    if (StartupShortcutExists(kLauncherShortcutName) != Autostart)
        SetStartupShortcut(fLauncherFolder + kLauncherFileName, kLauncherShortcutName, Autostart);

    Write(kMain, DumbMode, QStringLiteral("DumbMode"));
    Write(kMain, SlowComputer, QStringLiteral("SlowComputer"));
    Write(kMain, AutoSave, QStringLiteral("AutoSave"));
    Write(kMain, AutoSaveTime, QStringLiteral("AutoSaveTime"));
    Write(kMain, BdgMsgTime, QStringLiteral("BdgMsgTime"));
    Write(kMain, HideUnknown, QStringLiteral("HideUnknown"));
    Write(kMain, NotShowApplyChages, QStringLiteral("NotShowApplyChages"));
    Write(kMain, ShowTeacher, QStringLiteral("ShowTeacher"));
    Write(kMain, UseAutogroups, QStringLiteral("UseAutogroups"));
    Write(kMain, int{WorkMode}, QStringLiteral("WorkMode"));
    Write(kMain, AnimatedTryIcon, QStringLiteral("AnimatedTryIcon"));
    Write(kMain, ProjectFile, QStringLiteral("ProjectFile"));
    Write(kMain, ShowQuickInfo, QStringLiteral("ShowQuickInfo"));

    Write(kTeacher, SkipUnknown, QStringLiteral("SkipUnknown"));
    Write(kTeacher, SkipAutogrouped, QStringLiteral("SkipAutogrouped"));

    Write(kIndicator, ckHidePause, QStringLiteral("ckHidePause"));
    Write(kIndicator, HidePause, QStringLiteral("HidePause"));
    Write(kIndicator, HideDiff, QStringLiteral("HideDiff"));
    Write(kIndicator, ShowForUnknown, QStringLiteral("ShowForUnknown"));
    Write(kIndicator, Transp, QStringLiteral("Transp"));
    Write(kIndicator, ckTransp, QStringLiteral("ckTransp"));
    Write(kIndicator, DockLineColor, QStringLiteral("DockLineColor"));
    Write(kIndicator, IndicatorX, QStringLiteral("IndicatorX"));
    Write(kIndicator, IndicatorY, QStringLiteral("IndicatorY"));
    Write(kIndicator, HideIndicator, QStringLiteral("HideIndicator"));

    Write(kOther, MDBVersion, QStringLiteral("MDBVersion"));
    Write(kOther, TraceUnknownApps, QStringLiteral("TraceUnknownApps"));
    Write(kOther, autoGrpOnOtherApp, QStringLiteral("autoGrpOnOtherApp"));
    Write(kOther, PrjChangeSnd, QStringLiteral("PrjChangeSnd"));
    Write(kOther, PrjChangeSndFile, QStringLiteral("PrjChangeSndFile"));
    Write(kOther, PrjChangeMessage, QStringLiteral("PrjChangeMessage"));
    Write(kOther, AutoDeactivate, QStringLiteral("AutoDeactivate"));
    Write(kOther, AutoDeactivateTimer, QStringLiteral("AutoDeactivateTimer"));
    Write(kOther, DelayPrjSwitching, QStringLiteral("DelayPrjSwitching"));
    Write(kOther, DelayPrjSwtKeys, QStringLiteral("DelayPrjSwtKeys"));
    Write(kOther, PauseOnScreensaver(), QStringLiteral("PauseOnScreensaver"));
    Write(kOther, ToStopTracking(), QStringLiteral("ToStopTracking"));
    Write(kOther, StopTrackingTime(), QStringLiteral("StopTrackingTime"));

    Write(kDatabase, AutoBackup, QStringLiteral("AutoBackup"));
    Write(kDatabase, AutoBkpFolder, QStringLiteral("AutoBkpFolder"));
    Write(kDatabase, AutoBkpCount, QStringLiteral("AutoBkpCount"));
    Write(kDatabase, AutoBkpWeekly, QStringLiteral("AutoBkpWeekly"));
    Write(kDatabase, AutoBkpDaily, QStringLiteral("AutoBkpDaily"));
    Write(kDatabase, MaxLogSize, QStringLiteral("MaxLogSize"));
    Write(kDatabase, LastTruncDate, QStringLiteral("LastTruncDate"));
    Write(kDatabase, TruncEveryDays, QStringLiteral("TruncEveryDays"));

    SettingsStore().WriteBytes(QString(), kLastPrjActivTime, EncodeDateTime(LastPrjActivTime));
}

void TConfStore::ErasePositions() {
    SettingsStore().RemoveSection(kForms);
    SettingsStore().RemoveSection(kIndicator);
}

void TConfStore::ResetPositions() {
    Save();
    ErasePositions();
    Load();
}

void TConfStore::EnableAllQuestions() {
    NotShowApplyChages = false;
    SettingsStore().RemoveSection(kDialogs);
}

}  // namespace kairon
