#include "reports/ReportTexts.h"

#include <cmath>

#include "base/FixedFormats.h"

namespace kairon {

QString ReportDateTimeText(TDateTime value) {
    const QString date = FormatShortDate(value);
    if (ToQTime(value) == QTime(0, 0)) return date;
    return date + u' ' + FormatShortTime(value);
}

QString FormatPeriodStart(TDateTime start, TDateTime interval) {
    if (interval > 0.5) return ReportDateTimeText(start);
    const int64_t intervalMs = DaysToMilliseconds(interval);
    const int64_t hourMs = 3600000;
    if (intervalMs <= 0 || intervalMs % hourMs != 0 || 24 % (intervalMs / hourMs) != 0)
        return ReportDateTimeText(start);
    if (ToQTime(start) == QTime(0, 0)) return "<B>" + FormatShortDate(start) + "</B>";
    return FormatShortTime(start);
}

QString HtmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

QString PercentText(int percent) { return FormatDecimal(percent, 2); }

QString CheckedReportType(const QString& reportType) {
    if (reportType.isEmpty() || reportType.size() > 10) return QStringLiteral("html");
    for (QChar c : reportType) {
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (!ok) return QStringLiteral("html");
    }
    return reportType;
}

QString PadText(const QString& text, int width, TPadding padding) {
    if (width <= 0) return {};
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
        return QString(pad / 2, u' ') + result + QString(pad - pad / 2, u' ');
    }
    return result;
}

}  // namespace kairon
