// How the process ends: in order on a termination signal, at once on a crash.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

#include "platform/CrashReport.h"
#include "platform/TerminationSignals.h"
#include "platform/testing/ChildProcess.h"

namespace kairon {
namespace {

TEST(TerminationSignals, EachSignalReachesTheEventLoop) {
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        ChildProcess child([signalNumber](const std::function<void()>&) {
            int argc = 1;
            char name[] = "child";
            char* argv[] = {name, nullptr};
            QCoreApplication app(argc, argv);
            TerminationSignals watcher;
            int received = 0;
            QObject::connect(&watcher, &TerminationSignals::received, [&](int number) {
                received = number;
                app.quit();
            });
            QTimer::singleShot(0, [signalNumber] { std::raise(signalNumber); });
            QTimer::singleShot(10000, &app, &QCoreApplication::quit);
            app.exec();
            return received == signalNumber ? 0 : 1;
        });
        EXPECT_EQ(child.WaitForExit(), 0) << "signal " << signalNumber;
    }
}

TEST(CrashReport, FatalSignalWritesAReportAndEndsAtOnce) {
    QTemporaryDir dir;
    const QString report = dir.filePath("crash-report.txt");
    ChildProcess child([&](const std::function<void()>&) {
        InstallCrashReport(report);
        std::raise(SIGSEGV);
        return 0;  // never reached
    });
    EXPECT_EQ(child.WaitForExit(), 128 + SIGSEGV);
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("serious program error (signal 11"));
}

}  // namespace
}  // namespace kairon
