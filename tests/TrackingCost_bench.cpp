// The running tracker's own cost: the real program tracks two test windows
// on the display of the environment (run under tests/with-xvfb.sh), with a
// window switch every few seconds and a second of typing after each, or at
// rest (SWITCH-SECONDS 0: one window in front, no input, nothing changing),
// and is measured from outside: CPU time from /proc/<pid>/stat over the
// period, peak and final resident memory from /proc/<pid>/status, and the
// times its threads woke (context switches of /proc/<pid>/task/*/status).
//
// usage: tracking_cost_bench [SECONDS [SWITCH-SECONDS]]   (60 and 3)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <QDir>
#include <QMap>

#include <cstdio>
#include <unistd.h>

#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/KaironSandbox.h"

namespace kairon {
namespace {

// User plus system CPU seconds of the process.
double CpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which ends with the last ')'.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the line, 12 and 13 here.
    if (fields.size() < 13) return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) / sysconf(_SC_CLK_TCK);
}

// Seconds on a CPU of the threads running now, from the scheduler's
// nanosecond count: finer than the clock ticks of CpuSeconds, which a quiet
// minute barely reaches.
double ScheduledSeconds(qint64 pid) {
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    double seconds = 0;
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + '/' + tid + "/schedstat");
        if (schedstat.open(QIODevice::ReadOnly))
            seconds += schedstat.readAll().split(' ').front().toDouble() / 1e9;
    }
    return seconds;
}

// A "kB" figure of /proc/<pid>/status, in MB.
double StatusMegabytes(qint64 pid, const QByteArray& name) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').front().toDouble() / 1024;
    return -1;
}

// Context switches of each thread, by thread id, with the thread's name.
struct ThreadWakes {
    QByteArray Name;
    qint64 Count = 0;
};

QMap<QString, ThreadWakes> Wakes(qint64 pid) {
    QMap<QString, ThreadWakes> wakes;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + '/' + tid + "/status");
        if (!status.open(QIODevice::ReadOnly)) continue;
        ThreadWakes thread;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Name:")) thread.Name = line.mid(5).trimmed();
            if (line.startsWith("voluntary_ctxt_switches:") ||
                line.startsWith("nonvoluntary_ctxt_switches:"))
                thread.Count += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        wakes.insert(tid, thread);
    }
    return wakes;
}

// Wake-ups per second over the period, in all and by thread (the worker
// threads keep the program's name, so they go by their ids).
void PrintWakes(qint64 pid, const QMap<QString, ThreadWakes>& before,
                const QMap<QString, ThreadWakes>& after, double wall) {
    QMap<QByteArray, qint64> byName;
    qint64 total = 0;
    for (auto it = after.begin(); it != after.end(); ++it) {
        const qint64 count = it->Count - before.value(it.key()).Count;
        const QByteArray thread = it.key() == QString::number(pid)
                                      ? it->Name + " (main)"
                                      : it->Name + " #" + it.key().toLatin1();
        byName[thread] += count;
        total += count;
    }
    std::printf("wake-ups: %.1f per second (", total / wall);
    const char* separator = "";
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        std::printf("%s%s %.1f", separator, it.key().constData(), it.value() / wall);
        separator = ", ";
    }
    std::printf(")\n");
}

int Run(int seconds, int switchSeconds) {
    KaironSandbox sandbox;
    TestWindowProcess editor;
    TestWindowProcess viewer;
    if (!sandbox.Prepare() ||
        !editor.Start(kProbeEditorArguments) ||
        !viewer.Start(kProbeViewerArguments) ||
        !sandbox.Start()) {
        std::fprintf(stderr, "tracking_cost_bench: could not set up the program and windows\n");
        return 1;
    }
    const qint64 pid = sandbox.ProcessId();
    const bool atRest = switchSeconds == 0;
    if (atRest) {
        // Settled: the window in front has been seen and filed.
        Activate(editor.Windows().at(0));
        QThread::sleep(3);
    }
    const QMap<QString, ThreadWakes> wakesAtStart = Wakes(pid);
    const double cpuAtStart = CpuSeconds(pid);
    const double scheduledAtStart = ScheduledSeconds(pid);
    QElapsedTimer timer;
    timer.start();
    int switches = 0;
    while (atRest && timer.elapsed() < seconds * 1000LL)
        QThread::msleep(static_cast<unsigned long>(seconds * 1000LL - timer.elapsed()));
    while (!atRest && timer.elapsed() < seconds * 1000LL) {
        const WindowId window = (switches++ % 2 == 0 ? editor : viewer).Windows().at(0);
        QElapsedTimer stretch;
        stretch.start();
        Activate(window);
        TypeFor(1);
        const qint64 rest = switchSeconds * 1000LL - stretch.elapsed();
        if (rest > 0) QThread::msleep(static_cast<unsigned long>(rest));
    }
    const double wall = timer.elapsed() / 1000.0;
    const double cpu = CpuSeconds(pid) - cpuAtStart;
    const double scheduled = ScheduledSeconds(pid) - scheduledAtStart;
    const QMap<QString, ThreadWakes> wakesAtEnd = Wakes(pid);
    const double peak = StatusMegabytes(pid, "VmHWM");
    const double resident = StatusMegabytes(pid, "VmRSS");
    const qint64 records = sandbox.LogRecords();
    const bool ended = sandbox.Terminate();

    std::printf("%s for %.1f s, %d window switches, %lld records\n",
                atRest ? "at rest" : "tracking", wall, switches, static_cast<long long>(records));
    std::printf("CPU: %.3f s = %.3f %% of one core (scheduler: %.4f s = %.4f %%)\n", cpu,
                100.0 * cpu / wall, scheduled, 100.0 * scheduled / wall);
    std::printf("resident memory: peak %.1f MB, at the end %.1f MB\n", peak, resident);
    PrintWakes(pid, wakesAtStart, wakesAtEnd, wall);
    return ended ? 0 : 1;
}

}  // namespace
}  // namespace kairon

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int switchSeconds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (seconds <= 0 || switchSeconds < 0) {
        std::fprintf(stderr,
                     "usage: tracking_cost_bench [SECONDS [SWITCH-SECONDS]]  (0: at rest)\n");
        return 2;
    }
    return kairon::Run(seconds, switchSeconds);
}
