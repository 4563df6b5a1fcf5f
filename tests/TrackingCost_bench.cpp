// The running tracker's own cost: the real program tracks two test windows
// on the display of the environment (run under tests/with-xvfb.sh), with a
// window switch every few seconds and a second of typing after each, and is
// measured from outside: CPU time
// from /proc/<pid>/stat over the tracking period, peak and final resident
// memory from /proc/<pid>/status.
//
// usage: tracking_cost_bench [SECONDS [SWITCH-SECONDS]]   (60 and 3)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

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

// A "kB" figure of /proc/<pid>/status, in MB.
double StatusMegabytes(qint64 pid, const QByteArray& name) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').front().toDouble() / 1024;
    return -1;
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
    const double cpuAtStart = CpuSeconds(pid);
    QElapsedTimer timer;
    timer.start();
    int switches = 0;
    while (timer.elapsed() < seconds * 1000LL) {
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
    const double peak = StatusMegabytes(pid, "VmHWM");
    const double resident = StatusMegabytes(pid, "VmRSS");
    const qint64 records = sandbox.LogRecords();
    const bool ended = sandbox.Terminate();

    std::printf("tracking for %.1f s, %d window switches, %lld records\n", wall, switches,
                static_cast<long long>(records));
    std::printf("CPU: %.3f s = %.3f %% of one core\n", cpu, 100.0 * cpu / wall);
    std::printf("resident memory: peak %.1f MB, at the end %.1f MB\n", peak, resident);
    return ended ? 0 : 1;
}

}  // namespace
}  // namespace kairon

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int switchSeconds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (seconds <= 0 || switchSeconds <= 0) {
        std::fprintf(stderr, "usage: tracking_cost_bench [SECONDS [SWITCH-SECONDS]]\n");
        return 2;
    }
    return kairon::Run(seconds, switchSeconds);
}
