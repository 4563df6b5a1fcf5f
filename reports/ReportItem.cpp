/*
 * Reads and writes a report's ini file and the date texts it uses. LoadFromIni fills every field
 * from the sections "Const" and "Variable", with a default for each missing key. SaveVariables
 * writes back only "Variable", and only after a setter has changed a value. The setters all go
 * through Set, which raises Modified only on a real change.
 */
#include "reports/ReportItem.h"

#include <QDateTime>

#include "base/Clock.h"
#include "reports/IniFile.h"

namespace kairon {

namespace {

const QString kConst = QStringLiteral("Const");
const QString kVariable = QStringLiteral("Variable");

QString Bool(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

QString IniDateTimeText(TDateTime value) {
    const QDateTime moment = ToQDateTime(value);
    // Midnight drops the time: 5 March 2024 at 00:00 is written "05.03.2024", and at 14:30 it is
    // "05.03.2024 14:30".
    if (moment.time() == QTime(0, 0)) return moment.toString(QStringLiteral("dd.MM.yyyy"));
    return moment.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

TDateTime IniDateTimeValue(const QString& text, TDateTime defaultValue) {
    const QString trimmed = text.trimmed();
    // The four-digit formats are tried first. Qt reads "yy" as 1900-1999, so a two-digit year is
    // moved on by 100 years: "05.03.24" reads as 1924 and becomes 2024.
    for (const char* format : {"dd.MM.yyyy hh:mm", "dd.MM.yyyy", "dd.MM.yy hh:mm", "dd.MM.yy"}) {
        QDateTime moment = QDateTime::fromString(trimmed, QString::fromLatin1(format));
        if (!moment.isValid()) continue;
        if (!QByteArray(format).contains("yyyy")) moment = moment.addYears(2000 - 1900);
        return DateTimeFromQDateTime(moment);
    }
    // Empty, blank or unparsable text gives the caller's default.
    return defaultValue;
}

// TDateTime counts days, so the default period is the seven days up to now.
TReportItem::TReportItem() : ReportStart(Now() - 7), ReportEnd(Now()) {}

void TReportItem::LoadFromIni(const QString& base) {
    const TIniFile ini(base + QStringLiteral(".ini"));
    BaseName = base;
    ReptName = ini.ReadString(kConst, QStringLiteral("ReptName"), QString());
    Comment = ini.ReadString(kConst, QStringLiteral("Comment"), QString());
    PeriodSupported = ini.ReadBool(kConst, QStringLiteral("PeriodSupported"), false);
    IntervalSupported = ini.ReadBool(kConst, QStringLiteral("IntervalSupported"), false);
    UnionsSupported = ini.ReadBool(kConst, QStringLiteral("UnionsSupported"), false);
    ResultSupported = ini.ReadBool(kConst, QStringLiteral("ResultSupported"), false);
    StyleSupported = ini.ReadBool(kConst, QStringLiteral("StyleSupported"), false);
    ResultCmt = ini.ReadString(kConst, QStringLiteral("ResultCmt"), QStringLiteral("apps"));
    ReportType = ini.ReadString(kConst, QStringLiteral("ReportType"), QStringLiteral("html"));
    // The fields below are assigned directly, not through Set, so loading leaves the item
    // unmodified.
    Modified = false;

    UsePeriod = ini.ReadBool(kVariable, QStringLiteral("UsePeriod"), false);
    Interval = ini.ReadInteger(kVariable, QStringLiteral("Interval"), 1);
    IntervalFmt = static_cast<uint8_t>(ini.ReadInteger(kVariable, QStringLiteral("IntervalFmt"), 1));
    Style = ini.ReadInteger(kVariable, QStringLiteral("Style"), 0);
    // Now is read once, so both date defaults come from the same moment: a week before it for the
    // start, and the moment itself for the end.
    const TDateTime now = Now();
    ReportStart = IniDateTimeValue(ini.ReadString(kVariable, QStringLiteral("ReportStart"), QString()), now - 7);
    ReportEnd = IniDateTimeValue(ini.ReadString(kVariable, QStringLiteral("ReportEnd"), QString()), now);
    UseUnions = ini.ReadBool(kVariable, QStringLiteral("UseUnions"), false);
    ResultVal = ini.ReadInteger(kVariable, QStringLiteral("ResultVal"), 10);
    CheckedUnions = ini.ReadString(kVariable, QStringLiteral("CheckedUnions"), QString());
    PreSetID = ini.ReadInteger(kVariable, QStringLiteral("PreSetID"), 1501);
}

void TReportItem::SaveVariables(const QString& base) const {
    // Without a change made through a setter nothing is written; being const, the method leaves
    // Modified set after writing.
    if (!Modified) return;
    TIniFile ini(base + QStringLiteral(".ini"));
    // Only this section is replaced. Dates go out in IniDateTimeText's four-digit form, so an
    // older two-digit year is rewritten on the next save.
    ini.WriteSection(kVariable, {{QStringLiteral("UsePeriod"), Bool(UsePeriod)},
                                 {QStringLiteral("ReportStart"), IniDateTimeText(ReportStart)},
                                 {QStringLiteral("ReportEnd"), IniDateTimeText(ReportEnd)},
                                 {QStringLiteral("UseUnions"), Bool(UseUnions)},
                                 {QStringLiteral("Style"), QString::number(Style)},
                                 {QStringLiteral("Interval"), QString::number(Interval)},
                                 {QStringLiteral("IntervalFmt"), QString::number(IntervalFmt)},
                                 {QStringLiteral("ResultVal"), QString::number(ResultVal)},
                                 {QStringLiteral("CheckedUnions"), CheckedUnions},
                                 {QStringLiteral("PreSetID"), QString::number(PreSetID)}});
}

// Each setter hands its field to Set, which changes nothing and leaves Modified alone when the
// value is equal.
void TReportItem::SetUsePeriod(bool value) { Set(UsePeriod, value); }
void TReportItem::SetReportStart(TDateTime value) { Set(ReportStart, value); }
void TReportItem::SetReportEnd(TDateTime value) { Set(ReportEnd, value); }
void TReportItem::SetUseUnions(bool value) { Set(UseUnions, value); }
void TReportItem::SetInterval(int32_t value) { Set(Interval, value); }
void TReportItem::SetIntervalFmt(uint8_t value) { Set(IntervalFmt, value); }
void TReportItem::SetResultVal(int32_t value) { Set(ResultVal, value); }
void TReportItem::SetStyle(int32_t value) { Set(Style, value); }
void TReportItem::SetCheckedUnions(const QString& value) { Set(CheckedUnions, value); }
void TReportItem::SetPreSetID(int32_t value) { Set(PreSetID, value); }

}  // namespace kairon
