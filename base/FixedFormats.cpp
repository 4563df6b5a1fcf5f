/*
 * Formats TDateTime values with fixed printf patterns and QString::number, so no locale is
 * consulted.
 */
#include "base/FixedFormats.h"

namespace kairon {

QString FormatShortDate(TDateTime value) {
    const QDate date = ToQDate(value);
    // Adding 100 before the second modulo keeps the two digits non-negative for a negative year:
    // -5 gives 95, and 1999 gives 99.
    return QString::asprintf("%02d.%02d.%02d", date.day(), date.month(), (date.year() % 100 + 100) % 100);
}

QString FormatShortTime(TDateTime value) {
    const QTime time = ToQTime(value);
    return QString::asprintf("%02d:%02d", time.hour(), time.minute());
}

QString FormatDecimal(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString DateTimeToStrDef(const QString& defaultText, TDateTime value) {
    // Only an exact 0 counts as no value.
    if (value == 0) return defaultText;
    const QString date = FormatShortDate(value);
    if (ToQTime(value) == QTime(0, 0)) return date;
    return date + u' ' + FormatShortTime(value);
}

}  // namespace kairon
