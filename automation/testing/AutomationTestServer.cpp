// A stand-in for the program in tests of the automation service: it serves
// a fixture log on the session bus. With "--embedding" it ends after its
// last client, as the program does when the bus started it. Its exports
// "with the dialog" run without one.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>

#include <cstdio>

#include "automation/ActivationFile.h"
#include "automation/AutomationService.h"
#include "automation/ExportRunner.h"
#include "model/LogReader.h"
#include "model/Tasks.h"
#include "model/testing/LogSourceFixture.h"

namespace {

class WindowlessRunner : public kairon::IExportRunner {
public:
    explicit WindowlessRunner(const kairon::ILogSource& source) : source_(source) {}
    kairon::TExportResult RunWithDialog(const QString& name) override {
        return kairon::TLogExport(source_).ConvertToMDB(name);
    }

private:
    const kairon::ILogSource& source_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    kairon::TestLogSource source;
    kairon::TCommentElement* task = source.tree.alpha->Tasks.Add();
    task->ActionItem = "Sketch";
    task->Started = 44999.0;
    source.OpenWith(kairon::DailyRecords(5, 45000.0, 2));
    kairon::TLogReader reader(source);
    kairon::TAutomationService service(QDBusConnection::sessionBus(), source, reader);
    WindowlessRunner runner(source);
    service.SetExportRunner(&runner);
    QString error;
    if (!service.Start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 3;
    }
    if (kairon::ParseAutomationSwitch(app.arguments().mid(1)) ==
        kairon::TAutomationSwitch::Embedding)
        QObject::connect(&service, &kairon::TAutomationService::LastClientGone, &app,
                         &QCoreApplication::quit);
    // Never outlive a test that lost track of it.
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);
    return app.exec();
}
