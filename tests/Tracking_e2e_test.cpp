// The real program tracking real windows on a virtual display: test windows
// of two programs its element library knows, focused and typed into through
// the X server, become records of the right entries in the project's log.
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "automation/testing/PrivateBus.h"
#include "base/Clock.h"
#include "base/DateTime.h"
#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/ipc/IpcObjectName.h"
#include "platform/ipc/SharedMemory.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/TestWindowProcess.h"
#include "platform/x11/X11WindowSystem.h"
#include "tests/testing/KaironSandbox.h"
#include "tests/testing/MainWindowMenu.h"
#include "tests/testing/PanelTray.h"
#include "tests/testing/WindowPixel.h"

namespace kairon {
namespace {

constexpr int32_t kEditorElementID = 500;  // see tests/fixtures/tracking.elb.tsv
constexpr int32_t kViewerElementID = 1500;

class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.Prepare()); }
    void Start() { ASSERT_TRUE(sandbox.Start()) << "the start-up project was not opened"; }
    // Starts the program and waits until it tracks. Its project is open
    // before its windows are made, and on a busy machine those take seconds;
    // the tracking heartbeat is the indicator's and runs from when the
    // indicator shows. Gives the indicator, 0 (a failure) when it did not show.
    WindowId StartTracking() {
        if (!sandbox.Start()) {
            ADD_FAILURE() << "the start-up project was not opened";
            return 0;
        }
        const WindowId indicator = WaitForWindow(sandbox, "^Tempiro Desk Chronicle$");
        if (indicator == 0) ADD_FAILURE() << "the program showed no indicator: it does not track";
        return indicator;
    }
    void Terminate() { EXPECT_TRUE(sandbox.Terminate()) << "no orderly end"; }
    QString ProjectPath() const { return sandbox.ProjectPath(); }
    QString Path(const QString& relative) const { return sandbox.Path(relative); }
    // The project and the log's records as the run left them.
    std::unique_ptr<TProject> SavedProject() const {
        auto project = std::make_unique<TProject>(*library);
        project->LoadFromFile(ProjectPath());
        return project;
    }
    static const TPrjElement* EntryOf(const TProject& project, int32_t elementID) {
        for (int i = 0; i < project.Count(); ++i)
            if (project.Items(i)->Element->ID == elementID) return project.Items(i);
        return nullptr;
    }
    static TDateTime End(const TLogRec& rec) { return rec.StartTime + SecondsToDays(rec.Duration); }
    static std::vector<TLogRec> Records(const QString& path, TProject& project) {
        TLog log(path, project);
        std::vector<TLogRec> records;
        for (int i = 0; i < log.Count(); ++i) records.push_back(log.Read(i));
        return records;
    }

    KaironSandbox sandbox;
    const std::unique_ptr<TElementLibrary> library =
        std::make_unique<TElementLibrary>(BuildTreePath(KAIRON_FIXTURE_LIBRARY));
};

// Each test prepares the sandbox with the settings it needs.
class TrackingSettingsTest : public TrackingTest {
protected:
    void SetUp() override {}
};

// The colour of the indicator's caption area (0xRRGGBB), read from the
// screen: light green while the user is active, dark cyan when idle.
constexpr unsigned long kActiveColour = 0xAFFFB7;
constexpr unsigned long kIdleColour = 0x00BBBB;

unsigned long CaptionColour(WindowId indicator) {
    return WindowPixel(indicator, 5, 35);  // left of the texts, below the top panel
}

// Types for about Seconds while Check runs; gives the milliseconds typed from
// the moment Check first held, or -1 when typing failed or Check never held.
qint64 TypedSinceHeld(int seconds, const std::function<bool()>& check) {
    QProcess typing;
    typing.start(QStringLiteral("xdotool"),
                 {"type", "--delay", "200", QString(seconds * 10, QLatin1Char('k'))});
    const bool held = PollUntil(check, std::chrono::seconds(seconds));
    QElapsedTimer sinceHeld;
    sinceHeld.start();
    const bool typed = typing.waitForFinished(30000) && typing.exitCode() == 0;
    return held && typed ? sinceHeld.elapsed() : -1;
}

bool TypeWhile(int seconds, const std::function<bool()>& check) {
    return TypedSinceHeld(seconds, check) >= 0;
}

TEST_F(TrackingTest, WindowSwitchesBecomeRecordsOfTheirEntries) {
    TestWindowProcess editor;
    ASSERT_TRUE(editor.Start(kProbeEditorArguments))
        << editor.ErrorText().toStdString();
    TestWindowProcess viewer;
    ASSERT_TRUE(viewer.Start(kProbeViewerArguments)) << viewer.ErrorText().toStdString();

    struct Stretch {
        WindowId window;
        int typingSeconds;  // about
    };
    const Stretch stretches[] = {{editor.Windows().at(0), 4},
                                 {viewer.Windows().at(0), 4},
                                 {editor.Windows().at(0), 3}};
    std::vector<qint64> elapsedMs;  // from one activation to the next
    std::vector<qint64> typingMs;
    QElapsedTimer stretchTimer;
    // The first window is in front when the program begins to track: its
    // stretch begins then.
    ASSERT_TRUE(Activate(stretches[0].window));
    ASSERT_NE(StartTracking(), 0u);
    const TDateTime tracking = Now();
    for (size_t i = 0; i < std::size(stretches); ++i) {
        if (i > 0) {
            ASSERT_TRUE(Activate(stretches[i].window));
            elapsedMs.push_back(stretchTimer.elapsed());
            // The record of the stretch before is cut at the next tick.
            ASSERT_TRUE(PollUntil([&] { return sandbox.LogRecords() == qint64(i); }))
                << "record " << i << " was not appended";
        }
        stretchTimer.start();
        ASSERT_TRUE(TypeFor(stretches[i].typingSeconds));
        typingMs.push_back(stretchTimer.elapsed());
    }
    elapsedMs.push_back(stretchTimer.elapsed());
    Terminate();  // the last stretch is appended at the end

    const auto library = std::make_unique<TElementLibrary>(BuildTreePath(KAIRON_FIXTURE_LIBRARY));
    TProject project(*library);
    project.LoadFromFile(ProjectPath());
    const TPrjElement* editorEntry = nullptr;
    const TPrjElement* viewerEntry = nullptr;
    for (int i = 0; i < project.Count(); ++i) {
        const TPrjElement* entry = project.Items(i);
        if (entry->Element->ID == kEditorElementID) editorEntry = entry;
        if (entry->Element->ID == kViewerElementID) viewerEntry = entry;
    }
    ASSERT_NE(editorEntry, nullptr) << "no entry was made for the editor";
    ASSERT_NE(viewerEntry, nullptr) << "no entry was made for the viewer";
    EXPECT_EQ(editorEntry->WorkspaceName, "alpha.txt");
    EXPECT_TRUE(editorEntry->IsDescendantOf(project.GetDefaultProject()));

    TLog log(ProjectPath(), project);
    ASSERT_EQ(log.Count(), 3);
    const QUuid expected[] = {editorEntry->GUID, viewerEntry->GUID, editorEntry->GUID};
    TDateTime previousEnd = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TLogRec rec = log.Read(i);
        EXPECT_EQ(rec.GUID, expected[i]);
        // The seconds of the stretch: its typing, less up to a second until
        // the tick saw the window and a second cut off as a fraction; at
        // most the time from its activation to the next, plus the second
        // before the tick saw the next window. The first stretch, as the
        // program saw it, begins at its first look at the window in front,
        // which may come before the test sees it track.
        qint64 stretchMs = elapsedMs[i];
        if (i == 0) stretchMs += std::max<int64_t>(0, DaysToMilliseconds(tracking - rec.StartTime));
        EXPECT_GE(rec.Duration, typingMs[i] / 1000 - 2);
        EXPECT_LE(rec.Duration, stretchMs / 1000 + 2);
        EXPECT_GE(rec.StartTime + 0.001 / 86400, previousEnd) << "records overlap";
        previousEnd = rec.StartTime + rec.Duration / 86400.0;
    }
}

// Two windows take turns in front every 3 s, raised by the window manager
// without input (as a program raising its window would), with typing only
// in the first second of each stretch: every stretch becomes a record of
// its window's entry, starting at its switch, and the time between the
// typing and the next switch is credited too.
TEST_F(TrackingTest, WindowsRaisedWithoutInputGetEveryStretch) {
    constexpr int kStretches = 20;
    constexpr qint64 kStretchMs = 3000;
    TestWindowProcess editor;
    ASSERT_TRUE(editor.Start(kProbeEditorArguments)) << editor.ErrorText().toStdString();
    TestWindowProcess viewer;
    ASSERT_TRUE(viewer.Start(kProbeViewerArguments)) << viewer.ErrorText().toStdString();

    const WindowId windows[] = {editor.Windows().at(0), viewer.Windows().at(0)};
    // The first window is in front when the program begins to track: its
    // stretch begins then, the switch to it as the program saw it.
    ASSERT_TRUE(Activate(windows[0]));
    ASSERT_NE(StartTracking(), 0u);
    std::vector<TDateTime> switches{Now()};         // asked for
    std::vector<TDateTime> activated{switches[0]};  // the window manager has made it
    QElapsedTimer schedule;
    schedule.start();
    for (int k = 0; k <= kStretches; ++k) {
        if (k > 0) {
            // The scenario's own pace: the next stretch begins on the schedule.
            const qint64 wait = k * kStretchMs - schedule.elapsed();
            if (wait > 0) QThread::msleep(static_cast<unsigned long>(wait));
            switches.push_back(Now());
            ASSERT_TRUE(Activate(windows[k % 2]));
            activated.push_back(Now());
        }
        if (k == kStretches) break;  // the last switch closes the last stretch
        ASSERT_TRUE(Xdotool({"type", "--delay", "100", QString(10, QLatin1Char('k'))}));
    }
    // The last stretch's record is cut at the tick that sees the switch.
    PollUntil([&] { return sandbox.LogRecords() >= kStretches; }, std::chrono::milliseconds(3000));
    Terminate();

    auto project = SavedProject();
    const TPrjElement* entries[] = {EntryOf(*project, kEditorElementID),
                                    EntryOf(*project, kViewerElementID)};
    ASSERT_NE(entries[0], nullptr);
    ASSERT_NE(entries[1], nullptr);
    const std::vector<TLogRec> records = Records(ProjectPath(), *project);
    EXPECT_GE(records.size(), size_t(kStretches - 1));
    int64_t credited = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const TLogRec& rec = records[i];
        if (i > 0) {
            EXPECT_NE(rec.GUID, records[i - 1].GUID) << "two records of one entry in a row";
        }
        // The switch the record starts at: the nearest one before its start.
        int k = 0;
        while (k + 1 < kStretches && switches[size_t(k + 1)] <= rec.StartTime) ++k;
        EXPECT_EQ(rec.GUID, entries[k % 2]->GUID) << "the stretch is credited to the wrong entry";
        // A record starts at the first heartbeat (one a second) that sees
        // its window in front, or where the record before it ends when that
        // one's credited seconds ran ahead of the clock: late by at most a
        // heartbeat, and another that a machine loaded to three times its
        // cores may delay it by, after the later of the two.
        TDateTime seen = activated[size_t(k)];
        if (i > 0) seen = std::max(seen, End(records[i - 1]));
        EXPECT_LE((rec.StartTime - seen) * 86400.0, 2.0)
            << "the record starts late after its switch";
        // A record holds the time from the heartbeat that saw its switch to
        // the one that saw the next, to the nearest second: no more than
        // from its switch to the next one made, a heartbeat and half a
        // second. The switches are those that happened: on a loaded machine
        // the scenario's own steps may stretch its pace. The first record's
        // switch is the program's first look at the window in front, which
        // may come before the test sees it track.
        const TDateTime from = std::min(switches[size_t(k)], rec.StartTime);
        EXPECT_LE(rec.Duration, (activated[size_t(k + 1)] - from) * 86400.0 + 1.5)
            << "more seconds than the stretch lasted";
        credited += rec.Duration;
    }
    EXPECT_GE(credited, 54);
}

// "Main window..." from a panel's tray leaves the focus in the editor the
// user works in. The panel's call is answered at once, while the window is
// open; the window pauses tracking, and once Esc closes it the editor, still
// in front and never left, is credited again.
TEST_F(TrackingTest, TheWindowInFrontIsCreditedAgainAfterTheMainWindowFromTheTrayCloses) {
    PrivateBus bus;
    PanelTray tray;
    ASSERT_TRUE(tray.Start(bus.Address())) << "no tray on the test's bus";
    sandbox.UseBus(bus.Address());
    TestWindowProcess editor;
    ASSERT_TRUE(editor.Start(kProbeEditorArguments)) << editor.ErrorText().toStdString();
    const WindowId indicator = StartTracking();
    ASSERT_NE(indicator, 0u);
    ASSERT_TRUE(tray.WaitForItem()) << "the program showed no tray icon";
    const WindowId editorWindow = editor.Windows().at(0);
    ASSERT_TRUE(Activate(editorWindow));
    // Input before the program listens is nobody's to credit: on a busy
    // machine a freshly started program may take seconds to listen, so the
    // typing counts from the moment the indicator shows the user active.
    qint64 typedMs = TypedSinceHeld(4, [&] { return CaptionColour(indicator) == kActiveColour; });
    ASSERT_GT(typedMs, 0) << "the indicator never showed the user active";
    const TDateTime firstTyped = Now() - double(typedMs) / kMillisecondsPerDay;

    QElapsedTimer typing;
    ASSERT_TRUE(tray.Activate(20)) << "the tray's click was not answered while the window opened";
    const WindowId mainWindow = WaitForMainWindow(sandbox);
    ASSERT_NE(mainWindow, 0u) << "the tray's click opened no main window";
    ASSERT_TRUE(Activate(mainWindow));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(WaitForWindowGone(sandbox, kMainWindowTitle))
        << "Esc did not close the main window";
    ASSERT_TRUE(Activate(editorWindow));  // where the focus went back
    typing.start();
    const TDateTime secondTyped = Now();
    ASSERT_TRUE(TypeFor(6));
    typedMs += typing.elapsed();
    const TDateTime typedTo = Now();
    Terminate();

    auto project = SavedProject();
    const TPrjElement* entry = EntryOf(*project, kEditorElementID);
    ASSERT_NE(entry, nullptr);
    int64_t credited = 0;
    // Seconds from the first typing the program could hear, for the message.
    const auto since = [&](TDateTime moment) {
        return QString::number((moment - firstTyped) * kSecondsPerDay, 'f', 1);
    };
    QString records;
    for (const TLogRec& rec : Records(ProjectPath(), *project)) {
        if (rec.GUID == entry->GUID) credited += rec.Duration;
        records += QString("\n  at %1 s: %2 s to %3")
                       .arg(since(rec.StartTime))
                       .arg(rec.Duration)
                       .arg(rec.GUID == entry->GUID ? "the editor" : "another entry");
    }
    // Both stretches of typing, less a second for each tick that had to see
    // the window and one cut off as a fraction.
    EXPECT_GE(credited, typedMs / 1000 - 3)
        << "the editor was not credited after the window closed; typed from 0 s, then from "
        << since(secondTyped).toStdString() << " s to " << since(typedTo).toStdString()
        << " s; records:" << records.toStdString();
}

// A second start tells, in a box of its own process, that the program runs
// already. The box is the program's own window: while the user works in it
// nothing is filed or credited.
TEST_F(TrackingTest, TheBoxOfASecondStartIsNeitherFiledNorCredited) {
    ASSERT_NE(StartTracking(), 0u);
    QProcess second;
    QProcessEnvironment env = sandbox.Environment();
    env.remove("KAIRON_MESSAGE_LOG");  // a box, as at a user's start
    second.setProcessEnvironment(env);
    second.start(sandbox.Path("bin/kairon"), {});
    ASSERT_TRUE(second.waitForStarted());
    const auto killSecond = qScopeGuard([&] {
        second.kill();
        second.waitForFinished(20000);
    });
    WindowId box = 0;
    ASSERT_TRUE(PollUntil([&] {
        box = FindVisibleWindow(second.processId(), QStringLiteral("."));
        return box != 0 && !ServerGeometry(box).isEmpty();
    })) << "the second start showed no box";
    ASSERT_TRUE(Activate(box));
    ASSERT_TRUE(TypeFor(4));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    ASSERT_TRUE(second.waitForFinished(20000)) << "the box did not close";
    Terminate();

    auto project = SavedProject();
    for (int i = 0; i < project->Count(); ++i)
        EXPECT_FALSE(project->Items(i)->Element->IsUnknown())
            << "filed as an application: " << project->Items(i)->ExeName.toStdString();
    EXPECT_EQ(sandbox.LogRecords(), 0);
}

// The floating indicator is on the display while the program runs.
TEST_F(TrackingTest, TheIndicatorIsShown) {
    Start();
    const auto indicatorShown = [this] {
        QProcess search;
        search.start("xdotool", {"search", "--all", "--onlyvisible", "--pid",
                                 QString::number(sandbox.ProcessId()), "--name",
                                 "^Tempiro Desk Chronicle$"});
        return search.waitForFinished() && !search.readAllStandardOutput().trimmed().isEmpty();
    };
    EXPECT_TRUE(PollUntil(indicatorShown)) << "no visible indicator window";
    Terminate();
}

// The second run reopens the project of the first: the entry made in the
// first run takes the second run's time.
TEST_F(TrackingTest, TheNextStartReopensTheSameProject) {
    TestWindowProcess editor;
    ASSERT_TRUE(editor.Start(kProbeEditorArguments)) << editor.ErrorText().toStdString();
    QUuid firstRunEntry;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const WindowId indicator = StartTracking();
        ASSERT_NE(indicator, 0u);
        ASSERT_TRUE(Activate(editor.Windows().at(0)));
        // Typed until the program shows it sees the user: a fresh start on a
        // busy machine may listen only seconds later.
        ASSERT_TRUE(TypeWhile(6, [&] { return CaptionColour(indicator) == kActiveColour; }))
            << "the indicator never showed the user active";
        Terminate();

        const auto library =
            std::make_unique<TElementLibrary>(BuildTreePath(KAIRON_FIXTURE_LIBRARY));
        TProject project(*library);
        project.LoadFromFile(ProjectPath());
        std::vector<const TPrjElement*> editors;
        for (int i = 0; i < project.Count(); ++i)
            if (project.Items(i)->Element->ID == kEditorElementID) editors.push_back(project.Items(i));
        ASSERT_EQ(editors.size(), 1u);
        if (run == 0) firstRunEntry = editors[0]->GUID;
        EXPECT_EQ(editors[0]->GUID, firstRunEntry);
        TLog log(ProjectPath(), project);
        ASSERT_EQ(log.Count(), run + 1);
        EXPECT_EQ(log.Read(run).GUID, firstRunEntry);
    }
}

// With idle detection after two seconds: the record ends where the user
// went idle, nothing is credited while idle, and when input resumes a new
// record starts then; the indicator shows the user idle meanwhile.
TEST_F(TrackingSettingsTest, GoingIdleEndsTheRecordAtTheIdleEdge) {
    ASSERT_TRUE(sandbox.Prepare(SandboxHook::Real, "StopTrackingTime=2\n"));
    TestWindowProcess editor;
    ASSERT_TRUE(editor.Start(kProbeEditorArguments))
        << editor.ErrorText().toStdString();
    const WindowId indicator = StartTracking();
    ASSERT_NE(indicator, 0u);
    ASSERT_TRUE(Activate(editor.Windows().at(0)));

    QElapsedTimer typing;
    typing.start();
    ASSERT_TRUE(TypeWhile(4, [&] { return CaptionColour(indicator) == kActiveColour; }))
        << "the indicator did not show the user active";
    const qint64 firstTypingMs = typing.elapsed();
    ASSERT_TRUE(PollUntil([&] { return sandbox.LogRecords() == 1; }))
        << "the idle edge appended no record";
    EXPECT_TRUE(PollUntil([&] { return CaptionColour(indicator) == kIdleColour; }))
        << "the indicator did not show the user idle";
    EXPECT_FALSE(PollUntil([&] { return sandbox.LogRecords() != 1; }, std::chrono::seconds(3)))
        << "the log grew while the user was idle";

    const TDateTime resumed = Now();
    typing.start();
    ASSERT_TRUE(TypeWhile(3, [] { return true; }));
    const qint64 secondTypingMs = typing.elapsed();
    Terminate();

    auto project = SavedProject();
    const TPrjElement* entry = EntryOf(*project, kEditorElementID);
    ASSERT_NE(entry, nullptr);
    const std::vector<TLogRec> records = Records(ProjectPath(), *project);
    ASSERT_EQ(records.size(), 2u);
    for (const TLogRec& rec : records) EXPECT_EQ(rec.GUID, entry->GUID);
    EXPECT_GE(records[0].Duration, firstTypingMs / 1000 - 2);
    EXPECT_LE(records[0].Duration, firstTypingMs / 1000 + 1) << "idle time was credited";
    const TDateTime firstEnd = records[0].StartTime + records[0].Duration / 86400.0;
    EXPECT_GE(records[1].StartTime + 0.001 / 86400, firstEnd) << "records overlap";
    EXPECT_GE(records[1].StartTime, resumed - 1.5 / 86400)
        << "the new record does not start where input resumed";
    EXPECT_GE(records[1].Duration, secondTypingMs / 1000 - 2);
    EXPECT_LE(records[1].Duration, secondTypingMs / 1000 + 2);
}

// With idle detection off every second counts, except while the screen
// saver runs: a window in front only while it ran gets no time at all.
TEST_F(TrackingSettingsTest, TheScreenSaverPausesTracking) {
    ASSERT_TRUE(sandbox.Prepare(SandboxHook::Real, "ToStopTracking=0\nPauseOnScreensaver=1\n"));
    TestWindowProcess editor;
    ASSERT_TRUE(editor.Start(kProbeEditorArguments))
        << editor.ErrorText().toStdString();
    TestWindowProcess viewer;
    ASSERT_TRUE(viewer.Start(kProbeViewerArguments))
        << viewer.ErrorText().toStdString();
    const auto display = X11WindowSystem::Open();
    ASSERT_NE(display, nullptr);
    // The editor is in front when the program begins to track.
    ASSERT_TRUE(Activate(editor.Windows().at(0)));
    ASSERT_NE(StartTracking(), 0u);
    ASSERT_TRUE(TypeFor(3));
    QProcess::execute(QStringLiteral("xset"), {"s", "activate"});
    ASSERT_TRUE(PollUntil([&] { return display->ScreenSaverState() == 1; }))
        << "the screen saver did not start";
    ASSERT_TRUE(Activate(viewer.Windows().at(0)));
    ASSERT_TRUE(PollUntil([&] { return sandbox.LogRecords() == 1; }))
        << "the editor's record was not cut";
    // The viewer stays in front for a while, the saver on all the time.
    const bool saverEnded =
        PollUntil([&] { return display->ScreenSaverState() != 1; }, std::chrono::seconds(4));
    ASSERT_TRUE(Activate(editor.Windows().at(0)));
    QProcess::execute(QStringLiteral("xset"), {"s", "reset"});
    ASSERT_FALSE(saverEnded) << "the screen saver ended by itself";
    ASSERT_TRUE(TypeFor(3));
    Terminate();

    auto project = SavedProject();
    const TPrjElement* editorEntry = EntryOf(*project, kEditorElementID);
    const TPrjElement* viewerEntry = EntryOf(*project, kViewerElementID);
    ASSERT_NE(editorEntry, nullptr);
    int64_t viewerSeconds = 0;
    for (const TLogRec& rec : Records(ProjectPath(), *project))
        if (viewerEntry && rec.GUID == viewerEntry->GUID) viewerSeconds += rec.Duration;
    // At most the second between the saver's start and the poll that saw it.
    EXPECT_LE(viewerSeconds, 1) << "time was credited while the screen saver ran";
}

// Without the input-hook library, or with one that lacks an export, the
// program tells the user and ends with a failure, having opened (and so
// written) no project, and leaves no shared object behind.
TEST_F(TrackingSettingsTest, AMissingHookLibraryOrExportIsToldAndFailsTheStart) {
    for (const SandboxHook hook : {SandboxHook::Missing, SandboxHook::WithoutExports}) {
        SCOPED_TRACE(static_cast<int>(hook));
        KaironSandbox broken;
        ASSERT_TRUE(broken.Prepare(hook));
        const int exitCode = broken.RunToEnd();
        EXPECT_GT(exitCode, 0) << "the run did not fail in order";
        EXPECT_TRUE(broken.Messages().contains(
            "\tTempiro Desk Chronicle\tUnable to load libTMPRHook.so.\\nPlease reinstall "
            "Tempiro Desk Chronicle.\n"))
            << broken.Messages().toStdString();
        EXPECT_FALSE(QFileInfo::exists(broken.ProjectPath() + ".tpr"));
        for (std::string_view name : {kCommonAreaName, kUserActiveEventName})
            EXPECT_FALSE(
                QFileInfo::exists(QString::fromStdString(SharedMemoryPath(IpcObjectName(name)))))
                << name;
    }
}

}  // namespace
}  // namespace kairon
