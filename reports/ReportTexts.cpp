/*
 * Turns report values into the texts a page shows: date-times, row labels for a period,
 * two-decimal percents and padded columns. It also escapes user text for HTML and checks the
 * result page's extension. Each function stands alone and keeps no state; the reporter passes its
 * own Interval to FormatPeriodStart and sends user text through HtmlEscaped when the result is a
 * page.
 */
#include "reports/ReportTexts.h"

#include <cmath>

#include "base/FixedFormats.h"

namespace kairon {

QString ReportDateTimeText(TDateTime value) {
    const QString date = FormatShortDate(value);
    // The time part is dropped only when the time of day compares equal to 00:00 exactly.
    if (ToQTime(value) == QTime(0, 0)) return date;
    return date + u' ' + FormatShortTime(value);
}

QString FormatPeriodStart(TDateTime start, TDateTime interval) {
    // Intervals over half a day, such as 24 hours, never get time-of-day labels; the full
    // date-time text is used instead.
    if (interval > 0.5) return ReportDateTimeText(start);
    const int64_t intervalMs = DaysToMilliseconds(interval);
    const int64_t hourMs = 3600000;
    // Example: 6 hours is 21600000 ms, which splits into whole hours giving 6, and 24 % 6 == 0, so
    // rows get time labels; 5 hours gives 24 % 5 == 4 and falls back. A zero or negative interval
    // also falls back, and a passing interval is at least one hour, so the division below never
    // sees zero.
    if (intervalMs <= 0 || intervalMs % hourMs != 0 || 24 % (intervalMs / hourMs) != 0)
        return ReportDateTimeText(start);
    // A row starting at midnight opens a new day, so it shows the date in bold marks instead of
    // 00:00.
    if (ToQTime(start) == QTime(0, 0)) return "<B>" + FormatShortDate(start) + "</B>";
    return FormatShortTime(start);
}

namespace {

// Characters a page must not carry as they are: C0 controls other than the
// white space HTML allows, DEL and C1 controls (not allowed in HTML), and the
// bidirectional embeddings, overrides and isolates, which would reorder what
// the reader sees after them (a caption could make "exe.txt" read "txt.exe").
bool IsHiddenControl(char16_t c) {
    // Tab, LF and CR pass, so the text keeps its line breaks and tabs.
    if (c < 0x20) return c != u'\t' && c != u'\n' && c != u'\r';
    return (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

QString HtmlEscaped(const QString& text) {
    QString result;
    // The input length is only a lower bound; each entity makes the result longer than the input.
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'&': result += u"&amp;"; break;
            case u'<': result += u"&lt;"; break;
            case u'>': result += u"&gt;"; break;
            case u'"': result += u"&quot;"; break;
            default:
                // Each hidden character becomes exactly one replacement entity, so nothing is
                // dropped without a trace and the characters after it keep their order.
                if (IsHiddenControl(c.unicode())) result += u"&#xFFFD;";
                else result += c;
        }
    }
    return result;
}

QString PercentText(int percent) { return FormatDecimal(percent, 2); }

QString CheckedReportType(const QString& reportType) {
    // Every failing check returns "html"; the length cap counts UTF-16 units.
    if (reportType.isEmpty() || reportType.size() > 10) return QStringLiteral("html");
    for (QChar c : reportType) {
        const char16_t u = c.unicode();
        // Only ASCII letters and digits pass, so a dot, a slash or a letter such as "ä" sends the
        // result to "html".
        const bool ok = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (!ok) return QStringLiteral("html");
    }
    return reportType;
}

QString PadText(const QString& text, int width, TPadding padding) {
    if (width <= 0) return {};
    // Cutting works on code points, so a character outside the BMP counts as one and is never
    // split; "äö😀" at width 4 keeps all three characters and adds one blank.
    const QList<uint> chars = text.toUcs4();
    const qsizetype length = std::min<qsizetype>(chars.size(), width);
    const QString result = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), length);
    const qsizetype pad = width - length;
    switch (padding) {
    case TPadding::Left:
        return result + QString(pad, u' ');
    case TPadding::Right:
        return QString(pad, u' ') + result;
    case TPadding::Center:
        // Center puts the smaller half on the left: a pad of 3 gives 1 blank before the text and 2
        // after it.
        return QString(pad / 2, u' ') + result + QString(pad - pad / 2, u' ');
    }
    return result;
}

}  // namespace kairon
