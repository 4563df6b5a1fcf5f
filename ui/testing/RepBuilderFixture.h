#pragma once
// A report viewer over the report engine's fixture project and log, with a
// templates folder of the test's own, settings in memory, a fixed clock,
// recorded messages, a recording opener and a printer that writes a PDF.
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

#include "base/testing/FixedClock.h"
#include "base/testing/RecordingUserMessages.h"
#include "platform/testing/FakeSettingsStore.h"
#include "reports/testing/ReportFixture.h"
#include "ui/reportviewer/RepBuilder.h"
#include "ui/testing/TestApplication.h"

namespace kairon {

// A page with one line per record: the entry's name and its seconds.
inline const QByteArray kRecordLinesTemplate =
    "<html><body>\r\n"
    "<h3>Records</h3>\r\n"
    "{ BeginReport0 CutBy: @@R@@ }\r\n"
    "<p>{ ItemName } { ItemDur }</p>\r\n"
    "@@R@@ :ForEachRec }\r\n"
    "{ EndReport0 }\r\n"
    "</body></html>\r\n";

class RepBuilderFixture {
public:
    explicit RepBuilderFixture(TDateTime now = FixtureTime(12, 0) + 14) : clock(now) {
        TestApplication();
        QDir().mkpath(Templates());
        report.WriteStandardLog();
    }

    QString Templates() const { return report.dir.filePath(QStringLiteral("Templates")) + u'/'; }
    QString File(const QString& name) const { return Templates() + name; }

    // Writes Base.ini with the Const lines given, Base.tpl and, unless
    // Description is empty, Base.htm.
    void WriteReport(const QString& base, const QByteArray& constLines, const QByteArray& description = {},
                     const QByteArray& tpl = kRecordLinesTemplate) {
        WriteFileBytes(File(base + ".ini"), "[Const]\r\n" + constLines);
        WriteFileBytes(File(base + ".tpl"), tpl);
        if (!description.isEmpty())
            WriteFileBytes(File(base + ".htm"), "<html><body><p>" + description + "</p></body></html>");
    }

    // Prepared and shown, as opening it from the menu does.
    std::unique_ptr<TfRepBuilder> Open() {
        TRepBuilderHost host;
        host.ConfigMode = {[this] { ++configMode; }, [this] { --configMode; }};
        if (!programLauncher)
            host.OpenUrl = [this](const QUrl& url, std::function<void(TOpenFailure)> onFailure) {
                opened.push_back(url);
                if (openerFailure) onFailure(*openerFailure);
            };
        host.ChoosePrinter = [this](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(report.dir.filePath(QStringLiteral("printed.pdf")));
            return true;
        };
        auto viewer = std::make_unique<TfRepBuilder>(report.tree.project, *report.log, Templates(), host);
        viewer->Prepare();
        viewer->show();
        return viewer;
    }

    ReportFixture report;
    FakeSettingsStore settings;
    ScopedSettingsStore installedSettings{settings};
    FixedClock clock;
    RecordingUserMessages messages;
    int configMode = 0;
    std::vector<QUrl> opened;
    std::optional<TOpenFailure> openerFailure;  // what the opener answers; nothing: it opened
    bool programLauncher = false;  // true: results open through the program's launcher
};

}  // namespace kairon
