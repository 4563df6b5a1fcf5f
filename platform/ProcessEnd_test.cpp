// How the process ends: in order on a termination signal, at once on a crash.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/CrashReport.h"
#include "platform/OrderlyEnd.h"
#include "platform/TerminationSignals.h"
#include "platform/testing/ChildProcess.h"

namespace kairon {
namespace {

TEST(TerminationSignals, EachSignalReachesTheEventLoop) {
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        // Each signal gets a new child with its own application and watcher.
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
            // Raised from the running event loop, so the notifier is already watched when the byte
            // reaches the pipe.
            QTimer::singleShot(0, [signalNumber] { std::raise(signalNumber); });
            // A ten-second fallback quit makes a lost signal end the child with 1 instead of
            // hanging.
            QTimer::singleShot(10000, &app, &QCoreApplication::quit);
            app.exec();
            return received == signalNumber ? 0 : 1;
        });
        EXPECT_EQ(child.WaitForExit(), 0) << "signal " << signalNumber;
    }
}

TEST(CrashReport, FatalSignalWritesAReportRemovesTheSharedFilesAndEndsAtOnce) {
    QTemporaryDir dir;
    const QString report = dir.filePath("crash-report.txt");
    const QString shared = dir.filePath("shared-object");
    // An existing file stands for a shared object that the crash handler must remove.
    QFile(shared).open(QIODevice::WriteOnly);
    ChildProcess child([&](const std::function<void()>&) {
        InstallCrashReport(report, {QFile::encodeName(shared).toStdString()});
        std::raise(SIGSEGV);
        return 0;  // never reached
    });
    // With SIGSEGV being 11, the expected status is 128 + 11 = 139, matching the signal number the
    // report text names.
    EXPECT_EQ(child.WaitForExit(), 128 + SIGSEGV);
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("serious program error (signal 11"));
    EXPECT_FALSE(QFile::exists(shared));
}

// Deep enough to overflow any stack; the volatile frame keeps the compiler
// from turning it into a loop.
int Recurse(int depth) {
    if (depth < 0) return 0;
    volatile char frame[256];
    frame[0] = static_cast<char>(depth);
    // Adding frame[0] after the call needs the frame alive, so each level keeps its 256 bytes on
    // the stack.
    return Recurse(depth + 1) + frame[0];
}

TEST(CrashReport, AStackOverflowIsReportedToo) {
    QTemporaryDir dir;
    const QString report = dir.filePath("crash-report.txt");
    ChildProcess child([&](const std::function<void()>&) {
        InstallCrashReport(report);
        // A report written after the stack is exhausted shows the handler did not need the
        // overflowed stack to run.
        return Recurse(0);
    });
    EXPECT_EQ(child.WaitForExit(), 128 + SIGSEGV);
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("serious program error (signal 11"));
}

// What the orderly end and a static destructor of the child leave behind: one
// line each in this file.
QString gTraceFile;

// Opens and appends on each call, so every line is on disk before the child reaches exit or _exit.
void Trace(const char* line) {
    QFile file(gTraceFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write(QByteArray(line) + '\n');
}

int TracedEnd() {
    Trace("end");
    // 7 differs from the interrupted code 9 and from every code passed to exit, so the child's
    // status tells which path ended it.
    return 7;
}

struct TracedStatic {
    ~TracedStatic() { Trace("static destructor"); }
};

QByteArray TraceText() {
    QFile file(gTraceFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OrderlyEndTest : public ::testing::Test {
protected:
    void SetUp() override { gTraceFile = dir_.filePath("trace.txt"); }
    QTemporaryDir dir_;
};

TEST_F(OrderlyEndTest, AnExitInTheMiddleOfTheRunRunsTheEndOnceAndNoStaticDestructor) {
    ChildProcess child([](const std::function<void()>&) {
        // Constructed before the handler is registered, so a normal exit would run its destructor
        // after the handler; the trace proves _exit prevents that.
        static TracedStatic madeBefore;
        RunOrderlyEndAtExit(TracedEnd, 9);
        std::exit(1);  // as Qt does when the display goes away
        return 0;
    });
    // The end's 7 replaces the 1 passed to exit.
    EXPECT_EQ(child.WaitForExit(), 7);
    EXPECT_EQ(TraceText(), "end\n");
}

TEST_F(OrderlyEndTest, AnExitAfterTheEndKeepsItsCodeAndDoesNotRunItAgain) {
    ChildProcess child([](const std::function<void()>&) {
        RunOrderlyEndAtExit(TracedEnd, 9);
        // Both direct calls return 7, but only the first runs the end, so only one line is traced.
        if (RunOrderlyEnd(TracedEnd) != 7 || RunOrderlyEnd(TracedEnd) != 7) return 1;
        std::exit(3);
        return 0;
    });
    // The end already ran, so the handler returns at once and exit keeps its own code 3.
    EXPECT_EQ(child.WaitForExit(), 3);
    EXPECT_EQ(TraceText(), "end\n");
}

int EndThatExits() {
    Trace("end");
    // This exit reaches the handler while the state is Running, so the end is not started a second
    // time.
    std::exit(1);
}

TEST_F(OrderlyEndTest, AnExitDuringTheEndEndsTheProcessWithTheInterruptedCode) {
    ChildProcess child([](const std::function<void()>&) {
        RunOrderlyEndAtExit(EndThatExits, 9);
        return RunOrderlyEnd(EndThatExits);
    });
    // RunOrderlyEnd never returns here; the handler ends the process with 9 after the single trace
    // line.
    EXPECT_EQ(child.WaitForExit(), 9);
    EXPECT_EQ(TraceText(), "end\n");
}

}  // namespace
}  // namespace kairon
