#pragma once
// One report of the catalogue: its definition (section "Const" of
// "<base>.ini", written by the report's author) and the settings last used
// for it (section "Variable", written back by the viewer).
//
// Periods are written with a four-digit year, "dd.mm.yyyy hh:mm"; a
// two-digit year of an older file reads as 2000-2099.
#include <QString>

#include <cstdint>

#include "base/DateTime.h"

namespace kairon {

class TReportItem {
public:
    // The defaults; PreSetID is 0 until a file is read.
    TReportItem();

    QString BaseName;
    QString ReptName;
    QString Comment;
    bool PeriodSupported = false;
    bool IntervalSupported = false;
    bool UnionsSupported = false;
    bool ResultSupported = false;
    bool StyleSupported = false;
    QString ResultCmt = QStringLiteral("apps");
    QString ReportType = QStringLiteral("html");

    bool UsePeriod = false;
    TDateTime ReportStart = 0;
    TDateTime ReportEnd = 0;
    bool UseUnions = false;
    int32_t Interval = 1;
    uint8_t IntervalFmt = 1;  // 0 hours, 1 days, 2 weeks
    int32_t ResultVal = 10;
    int32_t Style = 0;        // 0 by hour of the day, 1 by day of the week
    QString CheckedUnions;    // GUIDs of the selected projects, comma text
    int32_t PreSetID = 0;
    bool Modified = false;

    // Reads Base + ".ini"; a missing file or key gives the default.
    void LoadFromIni(const QString& base);
    // Writes section "Variable" of Base + ".ini" when Modified; the rest of
    // the file is kept. Raises EFCreateError when it can't be written.
    void SaveVariables(const QString& base) const;
    QString DescriptionFile() const { return BaseName + QStringLiteral(".htm"); }
    QString TemplateFile() const { return BaseName + QStringLiteral(".tpl"); }

    // Each marks the item Modified when the value changes.
    void SetUsePeriod(bool value);
    void SetReportStart(TDateTime value);
    void SetReportEnd(TDateTime value);
    void SetUseUnions(bool value);
    void SetInterval(int32_t value);
    void SetIntervalFmt(uint8_t value);
    void SetResultVal(int32_t value);
    void SetStyle(int32_t value);
    void SetCheckedUnions(const QString& value);
    void SetPreSetID(int32_t value);

private:
    template <typename T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Modified = true;
    }
};

// "dd.mm.yyyy", and " hh:mm" unless Value is midnight.
QString IniDateTimeText(TDateTime value);
// Reads IniDateTimeText and the older "dd.mm.yy[ hh:mm]"; Default when the
// text is no date.
TDateTime IniDateTimeValue(const QString& text, TDateTime defaultValue);

}  // namespace kairon
