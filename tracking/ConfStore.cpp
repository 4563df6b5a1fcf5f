/*
 * Loads and saves TConfStore's settings from a single list of calls, VisitSettings, which
 * different visitors walk. One visitor assigns every default. Another gathers every full key, so
 * Load can fetch all stored values in one ReadValues call. A third turns those values into fields,
 * checking types and ranges, and the last builds the map that Save writes in one WriteValues call.
 * Because every visitor walks the same list, a setting added there is defaulted, read and written
 * with no other change. fLoadFailed links Load to Save: it stays set when a load raises, and Save
 * then writes nothing.
 */
#include "tracking/ConfStore.h"

#include <QByteArray>
#include <QStringList>
#include <QtEndian>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/Assert.h"
#include "base/RegistryValues.h"
#include "platform/autostart/StartupShortcut.h"
#include "platform/settings/SettingsError.h"
#include "platform/settings/SettingsPath.h"
#include "platform/settings/SettingsStore.h"

namespace kairon {

namespace {

const QString kMain = QStringLiteral("Main");
// The test's full keys show this section stored as "Parameters/Teacher", so the backslashes become
// separators of nested sections.
const QString kTeacher = QStringLiteral("Parameters\\Teacher\\");
const QString kIndicator = QStringLiteral("Indicator");
const QString kOther = QStringLiteral("Other");
const QString kDatabase = QStringLiteral("Database");
const QString kForms = QStringLiteral("Forms");
// The remembered answers of the questions that can be silenced.
const QString kDialogs = QStringLiteral("Dialogs");
// Kept in the program's key itself, as 8 bytes (a little-endian double).
const QString kRoot;
const QString kLastPrjActivTime = QStringLiteral("LastPrjActivTime");

// The numbers a setting may take; anything else reads as its default.
struct NumberRange {
    // Both bounds are inclusive.
    int32_t min;
    int32_t max;
    bool Contains(int32_t value) const { return value >= min && value <= max; }
};
// Accepts every 32-bit value, so a setting with this range falls back to its default only when the
// stored text is not a number at all.
constexpr NumberRange kAnyNumber{INT32_MIN, INT32_MAX};
constexpr NumberRange kNotNegative{0, INT32_MAX};
constexpr NumberRange kPositive{1, INT32_MAX};
// X11 window positions are 16-bit.
constexpr NumberRange kScreenPosition{INT16_MIN, INT16_MAX};
constexpr NumberRange kPercent{0, 100};
constexpr NumberRange kColour{0, 0xFFFFFF};
// The AutoSave period in milliseconds must fit 32 bits.
constexpr NumberRange kAutoSaveMinutes{1, INT32_MAX / 60000};
constexpr NumberRange kIdleSeconds{1, 86400};
// Recovery looks at the generations ".0" to ".9" only.
constexpr NumberRange kBackupGenerations{1, 10};
// Day numbers from 1899-12-30 to 9999-12-31.
constexpr NumberRange kDayNumber{0, 2958465};

// Date-times from 0001-01-01 to the end of 9999-12-31.
constexpr TDateTime kFirstDateTime = -693593.0;
constexpr TDateTime kEndOfDateTimes = 2958466.0;

// Builds the full key used both by the map that Load reads and by the map that Save writes, so
// both sides must go through this one function.
QString Key(const QString& section, const char* name) {
    return SettingsKey(section, QString::fromLatin1(name));
}

// Accepts only a QByteArray of exactly 8 bytes. Any other type or length raises with the name
// LastPrjActivTime, which aborts the whole Load. The bytes are read as little-endian and the bits
// reinterpreted as a double, so the stored form does not depend on the host's byte order.
TDateTime DecodeDateTime(const QVariant& value) {
    const QByteArray bytes = value.toByteArray();
    if (value.typeId() != QMetaType::QByteArray || bytes.size() != sizeof(double))
        throw SettingsError::InvalidDataType(kLastPrjActivTime);
    return std::bit_cast<double>(qFromLittleEndian<quint64>(bytes.constData()));
}

// Exact inverse of DecodeDateTime: the double's bits are written little-endian into 8 bytes.
QByteArray EncodeDateTime(TDateTime value) {
    QByteArray bytes(sizeof(double), '\0');
    qToLittleEndian(std::bit_cast<quint64>(value), bytes.data());
    return bytes;
}

// Gives every setting its default.
class DefaultsVisitor {
public:
    // The Field template lets plain fields and the std::atomic fields take the same call; the
    // range is ignored because every default lies inside it.
    template <typename Field, typename Value>
    void Flag(const QString&, const char*, Field& field, Value def) { field = def; }
    template <typename Field, typename Value>
    void Number(const QString&, const char*, Field& field, Value def, NumberRange) { field = def; }
    void Text(const QString&, const char*, QString& field, const QString& def) { field = def; }
    void Byte(const QString&, const char*, uint8_t& field, uint8_t def) { field = def; }
    void DateTime(const QString&, const char*, TDateTime& field, TDateTime def) { field = def; }
};

// Lists the full key of every setting.
class KeysVisitor {
public:
    // Only the section and name matter here; the variadic Rest takes the field, the default and
    // the range, whatever their types.
    template <typename... Rest>
    void Flag(const QString& section, const char* name, Rest&&...) { keys.append(Key(section, name)); }
    template <typename... Rest>
    void Number(const QString& section, const char* name, Rest&&...) { keys.append(Key(section, name)); }
    template <typename... Rest>
    void Text(const QString& section, const char* name, Rest&&...) { keys.append(Key(section, name)); }
    template <typename... Rest>
    void Byte(const QString& section, const char* name, Rest&&...) { keys.append(Key(section, name)); }
    template <typename... Rest>
    void DateTime(const QString& section, const char* name, Rest&&...) { keys.append(Key(section, name)); }

    QStringList keys;
};

// Sets every setting from the values read in one go.
class LoadVisitor {
public:
    // Takes the read values by value and moves them in, so the map lives as long as the visitor.
    explicit LoadVisitor(SettingsValues stored) : stored_(std::move(stored)) {}

    template <typename Field>
    void Flag(const QString& section, const char* name, Field& field, bool def) {
        // Any nonzero integer reads as true: a stored "2" or "-1" gives true and is saved back as
        // "1".
        field = Int(section, name, def ? 1 : 0) != 0;
    }
    template <typename Field>
    void Number(const QString& section, const char* name, Field& field, int32_t def,
                NumberRange range) {
        const int32_t value = Int(section, name, def);
        // Example: a stored AutoSaveTime of 0 is outside 1..35791, so the field gets 5.
        field = range.Contains(value) ? value : def;
    }
    void Text(const QString& section, const char* name, QString& field, const QString& def) {
        field = RegistryValueAsText(Stored(section, name), def, QString::fromLatin1(name));
    }
    // An integer kept in one byte; anything above 1 means the simple mode.
    void Byte(const QString& section, const char* name, uint8_t& field, uint8_t def) {
        // Example: a stored "7" becomes 1 (the simple mode), while "0" and "1" stay as they are.
        field = static_cast<uint8_t>(Int(section, name, def));
        if (field > 1) field = 1;
    }
    void DateTime(const QString& section, const char* name, TDateTime& field, TDateTime def) {
        const std::optional<QVariant> stored = Stored(section, name);
        // A missing value takes the default; a present one of the wrong shape raises in
        // DecodeDateTime.
        field = stored ? DecodeDateTime(*stored) : def;
        // A NaN or an infinity fails isfinite. The upper bound is exclusive: 2958466.0 reads as
        // the default, while 2958465.99 is kept.
        if (!std::isfinite(field) || field < kFirstDateTime || field >= kEndOfDateTimes) field = def;
    }

private:
    // Looks the value up by full key. std::nullopt (no stored value) is what lets the converters
    // return the default.
    std::optional<QVariant> Stored(const QString& section, const char* name) const {
        const auto it = stored_.find(Key(section, name));
        if (it == stored_.end()) return std::nullopt;
        return *it;
    }
    // Shares one conversion helper across Flag, Number and Byte, so a non-integer text or a wrong
    // type is treated the same way for each of them.
    int32_t Int(const QString& section, const char* name, int32_t def) const {
        return RegistryValueAsInt(Stored(section, name), def, QString::fromLatin1(name));
    }

    SettingsValues stored_;
};

// Collects every setting as it is stored: numbers in decimal, flags "0" or
// "1", texts as they are, the date-time as 8 bytes.
class SaveVisitor {
public:
    template <typename Field, typename... Rest>
    void Flag(const QString& section, const char* name, const Field& field, Rest&&...) {
        // bool(field) also loads an atomic field; a flag is saved as "1" or "0", never as text
        // like "true".
        values.insert(Key(section, name), QString::number(bool(field) ? 1 : 0));
    }
    template <typename Field, typename... Rest>
    void Number(const QString& section, const char* name, const Field& field, Rest&&...) {
        // int32_t(field) reads plain and atomic numbers alike; the range is not checked on save.
        values.insert(Key(section, name), QString::number(int32_t(field)));
    }
    void Text(const QString& section, const char* name, const QString& field, const QString&) {
        values.insert(Key(section, name), field);
    }
    void Byte(const QString& section, const char* name, uint8_t field, uint8_t) {
        // int{field} makes the byte print as a number, not as a character.
        values.insert(Key(section, name), QString::number(int{field}));
    }
    void DateTime(const QString& section, const char* name, TDateTime field, TDateTime) {
        // Stored as bytes rather than text, so the next load sees a QByteArray, as DecodeDateTime
        // requires.
        values.insert(Key(section, name), EncodeDateTime(field));
    }

    SettingsValues values;
};

}  // namespace

// Each call names section, key name, field and default. Both the key list and the written map are
// built by these calls, and the stored key of a setting comes from its section and name here.
template <typename Visitor>
void TConfStore::VisitSettings(Visitor& v) {
    v.Flag(kMain, "SlowComputer", SlowComputer, false);
    v.Flag(kMain, "DumbMode", DumbMode, true);
    v.Flag(kMain, "HideUnknown", HideUnknown, true);
    v.Flag(kMain, "AutoSave", AutoSave, true);
    v.Number(kMain, "AutoSaveTime", AutoSaveTime, 5, kAutoSaveMinutes);
    v.Number(kMain, "BdgMsgTime", BdgMsgTime, 24, kNotNegative);
    v.Flag(kMain, "NotShowApplyChages", NotShowApplyChages, false);
    v.Flag(kMain, "ShowTeacher", ShowTeacher, false);
    v.Flag(kMain, "UseAutogroups", UseAutogroups, true);
    v.Byte(kMain, "WorkMode", WorkMode, 1);
    v.Flag(kMain, "AnimatedTryIcon", AnimatedTryIcon, true);
    // This default depends on fProjectsFolder, which ends in "/", so it comes out as the folder
    // followed by "default".
    v.Text(kMain, "ProjectFile", ProjectFile, fProjectsFolder + QStringLiteral("default"));
    v.Flag(kMain, "ShowQuickInfo", ShowQuickInfo, true);

    v.Flag(kTeacher, "SkipUnknown", SkipUnknown, true);
    v.Flag(kTeacher, "SkipAutogrouped", SkipAutogrouped, true);

    v.Number(kIndicator, "DockLineColor", DockLineColor, 255, kColour);
    v.Flag(kIndicator, "ckHidePause", ckHidePause, true);
    v.Number(kIndicator, "HidePause", HidePause, 20, kNotNegative);
    v.Flag(kIndicator, "HideDiff", HideDiff, false);
    v.Flag(kIndicator, "ShowForUnknown", ShowForUnknown, false);
    v.Flag(kIndicator, "ckTransp", ckTransp, false);
    v.Number(kIndicator, "Transp", Transp, 90, kPercent);
    // fDefaultIndicatorX must already hold the value computed from the screen width; SetDefaults
    // computes it before it visits.
    v.Number(kIndicator, "IndicatorX", IndicatorX, fDefaultIndicatorX, kScreenPosition);
    v.Number(kIndicator, "IndicatorY", IndicatorY, 50, kScreenPosition);
    v.Flag(kIndicator, "HideIndicator", HideIndicator, false);

    v.Flag(kOther, "TraceUnknownApps", TraceUnknownApps, false);
    v.Flag(kOther, "autoGrpOnOtherApp", autoGrpOnOtherApp, false);
    v.Flag(kOther, "AutoDeactivate", AutoDeactivate, true);
    v.Number(kOther, "AutoDeactivateTimer", AutoDeactivateTimer, 30, kPositive);
    v.Flag(kOther, "PrjChangeSnd", PrjChangeSnd, true);
    v.Text(kOther, "PrjChangeSndFile", PrjChangeSndFile, QStringLiteral("prchange.wav"));
    // 0 is Access 95, any other number Access 2000.
    v.Number(kOther, "MDBVersion", MDBVersion, 1, kAnyNumber);
    v.Flag(kOther, "PrjChangeMessage", PrjChangeMessage, false);
    // These three take the atomic fields, which other threads read while the interface thread
    // loads or saves.
    v.Flag(kOther, "ToStopTracking", fToStopTracking, true);
    v.Number(kOther, "StopTrackingTime", fStopTrackingTime, 180, kIdleSeconds);
    v.Flag(kOther, "DelayPrjSwitching", DelayPrjSwitching, true);
    v.Number(kOther, "DelayPrjSwtKeys", DelayPrjSwtKeys, 20, kNotNegative);
    v.Flag(kOther, "PauseOnScreensaver", fPauseOnScreensaver, true);

    v.Flag(kDatabase, "AutoBackup", AutoBackup, true);
    v.Text(kDatabase, "AutoBkpFolder", AutoBkpFolder, fProjectsFolder);
    v.Number(kDatabase, "AutoBkpCount", AutoBkpCount, 5, kBackupGenerations);
    v.Flag(kDatabase, "AutoBkpWeekly", AutoBkpWeekly, true);
    v.Flag(kDatabase, "AutoBkpDaily", AutoBkpDaily, true);
    // 0 or less keeps everything; every number above 0 has a retention.
    v.Number(kDatabase, "MaxLogSize", MaxLogSize, 0, kAnyNumber);
    v.Number(kDatabase, "LastTruncDate", LastTruncDate, 0, kDayNumber);
    v.Number(kDatabase, "TruncEveryDays", TruncEveryDays, 7, kPositive);

    // The stored date-time sits under kRoot, outside any named section; its default 0 is also the
    // lowest value the range check accepts that is not a real moment.
    v.DateTime(kRoot, "LastPrjActivTime", LastPrjActivTime, 0);
}

// Both folders are joined to file names by plain concatenation, hence the "/" asserts. ScreenWidth
// must be set because SetDefaults calls it at once.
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

void TConfStore::SetDefaults() {
    // Example: a 1920-pixel screen gives an indicator X default of 1670.
    fDefaultIndicatorX = fScreenWidth() - 250;
    // Autostart has no stored value; it stays false here and only Load sets it from whether the
    // entry exists.
    Autostart = false;
    DefaultsVisitor defaults;
    VisitSettings(defaults);
}

void TConfStore::Load() {
    // If any step below raises, the flag stays true, and Save then refuses to write defaults over
    // settings that could not be read.
    fLoadFailed = true;  // until every value has been read
    // Resets every field first, so a missing key gets its default and the indicator X default is
    // recomputed from the current screen width.
    SetDefaults();
    Autostart = StartupShortcutExists(kLauncherShortcutName);
    KeysVisitor keys;
    VisitSettings(keys);
    // Every key is passed in one call, so the settings are read once, not once per setting.
    LoadVisitor load(SettingsStore().ReadValues(keys.keys));
    VisitSettings(load);
    fLoadFailed = false;
}

void TConfStore::Save() {
    // Returns before any write, so neither the values nor the autostart entry are touched.
    if (fLoadFailed) return;
    SaveVisitor save;
    VisitSettings(save);
    // All values go out in one call; the test shows this as a single rename onto the file that
    // keeps the other sections, such as the window placements.
    SettingsStore().WriteValues(save.values);
    // After the values: an entry that cannot be written must not cost them.
    if (StartupShortcutExists(kLauncherShortcutName) != Autostart)
        SetStartupShortcut(fLauncherFolder + kLauncherFileName, kLauncherShortcutName, Autostart);
}

void TConfStore::ErasePositions() {
    // Changes only the store; the fields in memory keep their values until the next Load.
    SettingsStore().RemoveSection(kForms);
    SettingsStore().RemoveSection(kIndicator);
}

void TConfStore::ResetPositions() {
    // Saving first keeps unsaved changes to other settings, which Load then reads back. The erased
    // indicator section then loads as defaults, with X taken from the screen width at that moment.
    Save();
    ErasePositions();
    Load();
}

void TConfStore::EnableAllQuestions() {
    // The flag changes only in memory and is written by the next Save, while the remembered
    // answers are removed from the store at once.
    NotShowApplyChages = false;
    SettingsStore().RemoveSection(kDialogs);
}

}  // namespace kairon
