/*
 * Builds a throwaway install of the program under root_ (program, hook library, fixture library,
 * docs and a settings file), starts it with XDG folders and its message log pointed into that
 * tree, and reports its windows through xdotool and xprop. Prepare must run before Start, RunToEnd
 * or ShowReadMeAtStart, as they all use the files it writes. Launch reads Environment, so UseBus
 * and SetEnvironment only reach a later start. Start waits for the SIGTERM handler and the log
 * file, which Terminate and LogRecords depend on.
 */
#include "tests/testing/KaironSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>
#include <csignal>

#include "model/Log.h"
#include "model/LogRec.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/Xdotool.h"

namespace kairon {
namespace {

// Copies only the plain files at the top of From, not its subfolders, and stops at the first copy
// that fails (QFile::copy also fails when the target already exists).
bool CopyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files))
        if (!QFile::copy(file.filePath(), to + "/" + file.fileName())) return false;
    return true;
}

// The process has its own handler for SIGTERM (it then ends in order).
bool CatchesSigterm(qint64 pid) {
    // SigCgt is a hex mask whose bit N-1 stands for signal N: SIGTERM is 15, so a mask of 4000
    // (bit 14) gives true. False when the status cannot be read or has no such line.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool ok = false;
        const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask & (1ULL << (SIGTERM - 1))) != 0;
    }
    return false;
}

}  // namespace

const QStringList kProbeEditorArguments = {"--class", "KaironProbeEditor", "--title",
                                          "alpha.txt - Probe Editor"};
const QStringList kProbeViewerArguments = {"--class", "KaironProbeViewer", "--title", "Probe Viewer"};

bool Activate(WindowId window) {
    return Xdotool({"windowactivate", "--sync", QString::number(window)});
}

bool TypeFor(int seconds) {
    // xdotool waits half the delay after each press and each release.
    return Xdotool({"type", "--delay", "200", QString(seconds * 10, QLatin1Char('k'))});
}

namespace {

// Empty output when the tool runs longer than 30 seconds or crashes; its exit code is not checked.
QString ToolOutput(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit) return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// One decimal id per line; a line that does not parse becomes 0.
QList<WindowId> WindowList(const QString& found) {
    QList<WindowId> windows;
    for (const QString& line : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        windows.append(line.toUInt());
    return windows;
}

}  // namespace

// With --all a window must match the pid, be visible and carry the name; 0 when none does, since
// value(0) falls back to 0.
WindowId FindVisibleWindow(qint64 pid, const QString& name) {
    QString found;
    Xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", name},
            &found);
    return WindowList(found).value(0);
}

QList<WindowId> VisibleWindows(qint64 pid) {
    QString found;
    Xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}, &found);
    return WindowList(found);
}

int VisibleWindowCount(qint64 pid) { return static_cast<int>(VisibleWindows(pid).size()); }

// 0 when xdotool prints nothing.
WindowId ActiveWindow() {
    QString found;
    Xdotool({"getactivewindow"}, &found);
    return found.trimmed().toUInt();
}

bool StaysOnTop(WindowId window) {
    return ToolOutput(QStringLiteral("xprop"),
                      {"-id", QString::number(window), "_NET_WM_STATE"})
        .contains(QLatin1String("_NET_WM_STATE_ABOVE"));
}

QString WindowTitle(WindowId window) {
    // -notype prints: _NET_WM_NAME = "title"
    const QString line = ToolOutput(QStringLiteral("xprop"),
                                    {"-notype", "-id", QString::number(window), "_NET_WM_NAME"})
                             .trimmed();
    // For `_NET_WM_NAME = "Probe Viewer"` the first quote is at 15 and mid takes the characters
    // between the quotes; a property that is not set has no quotes and gives an empty title.
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    if (open < 0 || !line.endsWith(QLatin1Char('"'))) return {};
    return line.mid(open + 1, line.size() - open - 2);
}

// Real copies the real hook, any other choice but Missing copies the no-export build under the
// real file's name, and Missing leaves bin without one. MainSettings must be empty or end with a
// newline, or its last line runs into "[Other]".
bool KaironSandbox::Prepare(SandboxHook hook, const QByteArray& otherSettings,
                            const QByteArray& mainSettings) {
    if (!root_.isValid()) return false;
    for (const char* folder : {"bin", "runtime", "config/Quenmark", "share/kairon/ElLibs"})
        if (!QDir().mkpath(Path(folder))) return false;
    // Qt expects a runtime folder that only its owner can use (0700).
    QFile::setPermissions(Path("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString hookFileName = QFileInfo(BuildTreePath(KAIRON_HOOK_LIBRARY)).fileName();
    const QString hookLibrary = hook == SandboxHook::Real ? BuildTreePath(KAIRON_HOOK_LIBRARY)
                                                          : BuildTreePath(KAIRON_NOEXPORT_HOOK);
    if (hook != SandboxHook::Missing && !QFile::copy(hookLibrary, Path("bin/") + hookFileName))
        return false;
    if (!QFile::copy(BuildTreePath(KAIRON_PROGRAM), Path("bin/kairon")) ||
        !QFile::copy(BuildTreePath(KAIRON_FIXTURE_LIBRARY),
                     Path("share/kairon/ElLibs/default.elb")) ||
        !CopyFolder(BuildTreePath(KAIRON_SHIPPED_DATA) + "/Docs", Path("share/kairon/Docs")))
        return false;
    // No read-me or first-run main window waiting for an answer (the
    // latter pauses tracking), nothing switched off behind the test's back.
    QFile settings(Path("config/Quenmark/Kairon.conf"));
    return settings.open(QIODevice::WriteOnly) &&
           settings.write(
               "[Parameters]\nConfWizard\\CloseWin=1\nReadmeWindow\\CloseWin=1\n[Main]\n" +
               mainSettings + "[Other]\nAutoDeactivate=0\nTraceUnknownApps=0\n" + otherSettings) >
               0;
}

// Succeeds too when the line is no longer there; it only undoes what Prepare wrote.
bool KaironSandbox::ShowReadMeAtStart() {
    QFile file(Path("config/Quenmark/Kairon.conf"));
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray settings = file.readAll();
    file.close();
    settings.replace("ReadmeWindow\\CloseWin=1\n", "");
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(settings) == settings.size();
}

// A partial record at the end is not counted: header plus 2.5 records gives 2; a file shorter than
// the header, or missing, gives 0.
qint64 KaironSandbox::LogRecords() const {
    const qint64 size = QFileInfo(LogFile()).size();
    return size < kLogHeaderSize ? 0 : (size - kLogHeaderSize) / kLogRecordSize;
}

QProcessEnvironment KaironSandbox::Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", Path("data"));
    env.insert("XDG_CONFIG_HOME", Path("config"));
    env.insert("XDG_RUNTIME_DIR", Path("runtime"));
    env.insert("KAIRON_MESSAGE_LOG", Path("messages.txt"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    // Without these the program could reach the test runner's own bus instead of the one set by
    // UseBus.
    env.remove("DBUS_STARTER_ADDRESS");
    env.remove("DBUS_STARTER_BUS_TYPE");
    if (!busAddress_.isEmpty()) env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress_);
    // Inserted last, so these override every value set above.
    env.insert(extraEnvironment_);
    return env;
}

void KaironSandbox::Launch() {
    QProcessEnvironment env = Environment();
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    // Messages go to the piped stdout, which the file size limit does not cut, and Messages reads
    // them from there; only stderr stays forwarded.
    if (fileSizeLimit_ > 0) {
        env.insert("KAIRON_MESSAGE_LOG", "/dev/stdout");
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const rlim_t limit = static_cast<rlim_t>(fileSizeLimit_);
        // Runs in the child before exec, so only the program gets the limit.
        process_.setChildProcessModifier([limit] {
            const struct rlimit bytes { limit, limit };
            ::setrlimit(RLIMIT_FSIZE, &bytes);
        });
    }
    process_.setProcessEnvironment(env);
    process_.start(Path("bin/kairon"), {});
}

void KaironSandbox::Kill() {
    ::kill(static_cast<pid_t>(ProcessId()), SIGKILL);
    process_.waitForFinished(20000);
}

// Ready only once the program catches SIGTERM and has made its log, so that Terminate ends it in
// order and LogRecords sees the file.
bool KaironSandbox::Start() {
    Launch();
    return process_.waitForStarted() &&
           PollUntil([&] { return CatchesSigterm(ProcessId()) && QFileInfo::exists(LogFile()); });
}

// -1 when the program runs past 20 seconds or crashes.
int KaironSandbox::RunToEnd() {
    Launch();
    if (!process_.waitForFinished(20000) || process_.exitStatus() != QProcess::NormalExit)
        return -1;
    return process_.exitCode();
}

bool KaironSandbox::Terminate() {
    ::kill(static_cast<pid_t>(ProcessId()), SIGTERM);
    return WaitForOrderlyEnd();
}

// True only for a normal exit with code 0 within 20 seconds.
bool KaironSandbox::WaitForOrderlyEnd() {
    return process_.waitForFinished(20000) && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
}

QString KaironSandbox::Messages() const {
    if (fileSizeLimit_ > 0) {
        // Reading drains the pipe, so piped_ keeps everything read so far.
        piped_ += process_.readAllStandardOutput();
        return QString::fromUtf8(piped_);
    }
    QFile file(Path("messages.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// On timeout it returns whatever the last search found, which may be 0 or a window without a place
// yet.
WindowId WaitForWindow(const KaironSandbox& sandbox, const QString& name) {
    WindowId window = 0;
    PollUntil([&] {
        window = FindVisibleWindow(sandbox.ProcessId(), name);
        return window != 0 && !ServerGeometry(window).isEmpty();
    });
    return window;
}

bool WaitForWindowGone(const KaironSandbox& sandbox, const QString& name) {
    return PollUntil([&] { return FindVisibleWindow(sandbox.ProcessId(), name) == 0; });
}

}  // namespace kairon
