#pragma once
// The real program in a folder of its own: a copy of kairon with its hook
// library, beside the element library of the tracking tests and the shipped
// documents, with settings of a user past the first start, its data,
// settings and runtime folders inside the sandbox. Test windows, input and
// focus go through the X display of the environment.
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include "platform/WindowSystem.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/Xdotool.h"
#include "platform/x11/ServerGeometry.h"

namespace kairon {

// The arguments of the two test windows the fixture library knows: an
// editor showing "alpha.txt" and a viewer.
extern const QStringList kProbeEditorArguments;
extern const QStringList kProbeViewerArguments;

// Makes Window the active one and waits until the window manager did.
bool Activate(WindowId window);
// Types for about Seconds, ten keys a second.
bool TypeFor(int seconds);
// The first visible window of process Pid whose name matches the regular
// expression Name; 0 when there is none.
WindowId FindVisibleWindow(qint64 pid, const QString& name);
// The visible windows of process Pid (menus included).
QList<WindowId> VisibleWindows(qint64 pid);
// How many windows of process Pid are visible (menus included).
int VisibleWindowCount(qint64 pid);
// The window the window manager holds active (_NET_ACTIVE_WINDOW); 0 when
// there is none.
WindowId ActiveWindow();
// The window's _NET_WM_STATE holds _NET_WM_STATE_ABOVE.
bool StaysOnTop(WindowId window);
// The title the window manager shows (_NET_WM_NAME); empty when unknown.
QString WindowTitle(WindowId window);

// The section "Main" of a start without surprises: simple mode, no
// new-application question, no autogroups.
inline constexpr char kQuietMainSettings[] = "DumbMode=1\nShowTeacher=0\nUseAutogroups=0\n";

// The input-hook library that the sandbox's program finds beside itself.
enum class SandboxHook { Real, Missing, WithoutExports };

class KaironSandbox {
public:
    // Makes the folders and copies the files; false when that failed.
    // OtherSettings are lines added to the settings' section "Other";
    // MainSettings are the lines of the section "Main" (by default simple
    // mode, no new-application question, no autogroups).
    bool Prepare(SandboxHook hook = SandboxHook::Real, const QByteArray& otherSettings = {},
                 const QByteArray& mainSettings = kQuietMainSettings);
    // The program started from now on greets its start with the read-me,
    // as until the user ticked it off; false when the settings can't be
    // changed.
    bool ShowReadMeAtStart();
    QString Path(const QString& relative) const { return root_.filePath(relative); }
    // The start-up project, without extension, and its log.
    QString ProjectPath() const { return Path("data/Quenmark/Kairon/Projects/default"); }
    QString LogFile() const { return ProjectPath() + ".log"; }
    qint64 LogRecords() const;

    // The program's environment: the sandbox's folders and message log,
    // and the session bus given to UseBus.
    QProcessEnvironment Environment() const;
    // The program started from now on sees Name set to Value.
    void SetEnvironment(const QString& name, const QString& value) {
        extraEnvironment_.insert(name, value);
    }
    // The program started from now on talks to the bus at Address.
    void UseBus(const QString& address) { busAddress_ = address; }
    // The program started from now on can't write a file past Bytes (its
    // file-size limit). Its messages then come through a pipe, as the
    // message log would be over the limit too.
    void LimitFileSize(qint64 bytes) { fileSizeLimit_ = bytes; }
    // Starts the program and waits until it handles SIGTERM and its
    // start-up project is open.
    bool Start();
    // Starts the program and waits until it ended by itself; its exit code,
    // or -1 when it crashed or did not end in time.
    int RunToEnd();
    // SIGTERM, then waits until the program ended; true when it ended with
    // exit code 0.
    bool Terminate();
    // Waits until the program ended by itself; true when it ended with exit
    // code 0.
    bool WaitForOrderlyEnd();
    // Ends the program at once with SIGKILL and waits for its end.
    void Kill();
    // Its exit code once it ended by itself.
    int ExitCode() const { return process_.exitCode(); }
    // What the program told the user, one message a line.
    QString Messages() const;
    qint64 ProcessId() const { return process_.processId(); }

private:
    void Launch();

    QTemporaryDir root_;
    mutable QProcess process_;  // Messages() reads its piped output
    QString busAddress_;
    QProcessEnvironment extraEnvironment_;
    qint64 fileSizeLimit_ = 0;  // none
    mutable QByteArray piped_;  // messages read from the pipe so far
};

// Waits until a visible window of the sandbox's program whose name matches
// Name shows with a size; 0 when none did by the deadline.
WindowId WaitForWindow(const KaironSandbox& sandbox, const QString& name);
// Waits until no visible window of the sandbox's program has a name that
// matches Name; false when one still showed at the deadline.
bool WaitForWindowGone(const KaironSandbox& sandbox, const QString& name);

}  // namespace kairon
