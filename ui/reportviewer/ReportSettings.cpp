/*
 * Converts report settings to text and back: GUIDs as upper-case text in braces, and string lists
 * as one comma-separated line. SplitCommaText undoes CommaText's quoting. SetReporterFromItem
 * fills a reporter from a report item.
 */
#include "ui/reportviewer/ReportSettings.h"

#include "reports/ReportItem.h"
#include "reports/ReportList.h"
#include "reports/ReportParameters.h"

namespace kairon {

namespace {

// An empty entry is quoted, so it is written as "" and still reads back as one entry. Blanks and
// control characters are quoted so that the split's trimming keeps them.
bool NeedsQuotes(const QString& entry) {
    if (entry.isEmpty()) return true;
    for (const QChar c : entry)
        if (c <= u' ' || c == u',' || c == u'"') return true;
    return false;
}

}  // namespace

QString GuidText(const QUuid& guid) { return guid.toString(QUuid::WithBraces).toUpper(); }

QString CommaText(const QStringList& entries) {
    QStringList parts;
    for (const QString& entry : entries) {
        if (!NeedsQuotes(entry)) {
            parts << entry;
            continue;
        }
        QString quoted = entry;
        quoted.replace(u'"', QStringLiteral("\"\""));
        parts << u'"' + quoted + u'"';
    }
    return parts.join(u',');
}

QStringList SplitCommaText(const QString& text) {
    QStringList entries;
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n) {
        while (i < n && text[i] == u' ') ++i;
        QString entry;
        // Inside quotes, a doubled quote becomes one quote, and text after the closing quote up to
        // the comma is dropped. For example, a, "b""c" x,d reads as a, b"c, d.
        if (i < n && text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        entry += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry += text[i++];
            }
            while (i < n && text[i] != u',') ++i;
        } else {
            while (i < n && text[i] != u',') entry += text[i++];
            entry = entry.trimmed();
        }
        entries << entry;
        // This steps past the comma, so a trailing comma adds no empty last entry.
        ++i;  // the comma
    }
    return entries;
}

void SetReporterFromItem(const TReportItem& item, TReportList& reporter) {
    SetReporterParameters(item, reporter);
    reporter.ResultFile = reporter.ResultFileFor(item);
}

}  // namespace kairon
