// The quick-info worker against the real loader over a log of 20,000
// records: the tree free for the tracking threads while a job runs, and
// closing, saving, moving and a second request while one runs.
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/testing/FixedClock.h"
#include "base/testing/RecordingUserMessages.h"
#include "model/Log.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "model/testing/LogFixtures.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/PollUntil.h"
#include "tracking/ProjectLoader.h"
#include "ui/mainwindow/PropTabs.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

constexpr int kRecords = 20'000;
constexpr TDateTime kNow = 45301.5;  // 2024-01-10 12:00
// Every third record is B's, the others A's, so their counts differ.
constexpr int kRecordsOfB = kRecords / 3 + 1;
// The worker runs at the lowest priority: on a machine kept busy by other
// programs, under ThreadSanitizer, a job over this log takes tens of
// seconds, where it takes milliseconds on a quiet one.
constexpr std::chrono::seconds kJobDeadline{150};

bool WaitForJob(const std::function<bool()>& done) { return PollUntil(done, kJobDeadline); }

// Holds the open project's tree from another thread, as the tracking tick
// and the activity thread do, until Release, or until the deadline of a
// job has passed, so a worker that waits for the tree can't hang the test.
class TreeHolder {
public:
    explicit TreeHolder(std::mutex& tree)
        : thread_([this, &tree] {
              std::lock_guard lock(tree);
              held_ = true;
              const auto deadline = std::chrono::steady_clock::now() + kJobDeadline;
              while (!release_) {
                  if (std::chrono::steady_clock::now() > deadline) {
                      releasedByDeadline_ = true;
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {
        EXPECT_TRUE(PollUntil([this] { return held_.load(); }));
    }
    ~TreeHolder() {
        Release();
        thread_.join();
    }
    void Release() { release_ = true; }
    // The deadline let the tree go: whoever waited for it waited that long.
    bool ReleasedByDeadline() const { return releasedByDeadline_; }

private:
    std::atomic<bool> held_{false};
    std::atomic<bool> release_{false};
    std::atomic<bool> releasedByDeadline_{false};
    std::thread thread_;
};

// Threads that keep every processor busy at the ordinary priority, as a
// build beside the program does, so the lowest-priority worker is starved.
class BusyThreads {
public:
    BusyThreads() {
        const unsigned count = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                uint64_t spins = 0;
                while (!stop_.load(std::memory_order_relaxed)) ++spins;
                sink_ += spins;
            });
    }
    ~BusyThreads() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> sink_{0};
    std::vector<std::thread> threads_;
};

// The lowest-priority threads of this process (the quick-info worker), as
// the system sees them: how many there are, how many are asleep, and the
// sum of their voluntary context switches, which grows when a worker that
// a job woke goes to sleep again: after the job, or waiting inside it.
struct LowestPriorityThreads {
    int Count = 0;
    int Asleep = 0;
    int64_t Switches = 0;
};

LowestPriorityThreads LookAtLowestPriorityThreads() {
    LowestPriorityThreads threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!stat.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly)) continue;
        // After the name in parentheses: state is field 3, nice field 19.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 17 || fields[16].toInt() != 19) continue;
        ++threads.Count;
        if (fields[0] == "S") ++threads.Asleep;
        for (const QByteArray& entry : status.readAll().split('\n'))
            if (entry.startsWith("voluntary_ctxt_switches:"))
                threads.Switches += entry.mid(entry.indexOf(':') + 1).trimmed().toLongLong();
    }
    return threads;
}

class QuickInfoThreadedTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        store.conf.ShowQuickInfo = true;
        store.conf.LastTruncDate = static_cast<int32_t>(kNow);  // no purge
        TProjectLoaderParts parts;
        parts.ProjectClosing = [this] {
            closings++;
            if (tabs) tabs->StopQuickInfo();
        };
        loader = std::make_unique<TProjectLoader>(MakeTreeTestLibrary(), store.conf, Folder(),
                                                  std::move(parts));
        loader->Open(Folder() + "work", true);
        TProject& project = *loader->Project();
        TPrjElement* root = project.GetRoot();
        TPrjElement* p = project.AddElement(loader->Library().FindByID(kProjectElementID), root);
        a = p->GUID;
        b = project.AddElement(loader->Library().FindByID(kTestSimpleAppID), p)->GUID;
        other = project.AddElement(loader->Library().FindByID(kProjectElementID), root)->GUID;
        loader->Open(Folder() + "scratch", true);  // saves and closes the work project

        TestBytes bytes;
        bytes.Header();
        QByteArray log = bytes.data();
        log.resize(kLogHeaderSize + qsizetype{kLogRecordSize} * kRecords);
        TLogRec rec;
        for (int i = 0; i < kRecords; ++i) {
            rec.StartTime = kNow - (kRecords - i) / 2880.0;
            rec.GUID = i % 3 == 0 ? b : a;
            rec.Duration = 25;
            rec.SaveToBytes(log.data() + kLogHeaderSize + qsizetype{kLogRecordSize} * i);
        }
        WriteFileBytes(Folder() + "work.log", log);
        loader->Open(Folder() + "work", false);
        closings = 0;
        tabs = MakeTabs();
    }

    void TearDown() override {
        tabs.reset();
        loader.reset();
    }

    std::unique_ptr<TfrPropTabs> MakeTabs() {
        TPropTabsHost host;
        host.Project = [this] { return loader->Project(); };
        host.Log = [this] { return loader->Log(); };
        host.ConfigMode = [] { return 1; };
        return std::make_unique<TfrPropTabs>(store.conf, std::move(host));
    }

    QString Folder() const { return store.folder.path() + "/"; }
    QString Label(const char* name) const {
        return tabs->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    TPrjElement* Find(const QUuid& guid) const { return loader->Project()->FindByGUID(guid); }
    // Shows Element and waits for the tab timer to hand it over.
    void Show(const QUuid& element) {
        tabs->ShowElement(element);
        ASSERT_TRUE(PollUntil([&] { return tabs->CurrentElement() == element; }));
    }
    static bool BusyCursor() { return QGuiApplication::overrideCursor() != nullptr; }

    FixedClock clock{kNow};
    RecordingUserMessages messages;
    TestConfStore store;
    std::unique_ptr<TProjectLoader> loader;
    std::unique_ptr<TfrPropTabs> tabs;
    QUuid a, b, other;
    int closings = 0;
};

TEST_F(QuickInfoThreadedTest, AJobShowsItsFiguresAndWritesThemBack) {
    Show(b);
    ASSERT_TRUE(WaitForJob([&] { return Label("q7") != "-"; }));
    EXPECT_EQ(Label("q7"), QString::number(kRecordsOfB));
    EXPECT_EQ(Find(b)->Statistics.RecordCount, kRecordsOfB);
    EXPECT_TRUE(WaitForJob([] { return !BusyCursor(); }));
}

// The tick and the activity thread take the tree whenever they need it: a
// job, however starved, never holds it. Here another thread holds the tree
// from before the request until the figures show.
TEST_F(QuickInfoThreadedTest, AJobRunsAndShowsWhileAnotherThreadHoldsTheTree) {
    const BusyThreads busy;
    TreeHolder holder(loader->Project()->TrackingLock());
    Show(b);
    ASSERT_TRUE(WaitForJob([&] { return Label("q7") != "-"; }));
    EXPECT_EQ(Label("q7"), QString::number(kRecordsOfB));
    EXPECT_FALSE(holder.ReleasedByDeadline());
    EXPECT_EQ(Find(b)->Statistics.RecordCount, kRecordsOfB);
}

// Closed while the job runs: the worker has taken the job, as the system
// shows (a worker that needed the tree would be waiting for it there).
TEST_F(QuickInfoThreadedTest, ClosingTheFrameDuringAJobReturnsWithoutWaitingForIt) {
    // The frame's worker is up and waits for a job.
    ASSERT_TRUE(WaitForJob([] {
        const LowestPriorityThreads threads = LookAtLowestPriorityThreads();
        return threads.Count > 0 && threads.Asleep == threads.Count;
    }));
    TreeHolder holder(loader->Project()->TrackingLock());
    const int64_t before = LookAtLowestPriorityThreads().Switches;
    Show(a);
    ASSERT_TRUE(BusyCursor());
    ASSERT_TRUE(WaitForJob([&] { return LookAtLowestPriorityThreads().Switches > before; }));
    tabs.reset();
    EXPECT_FALSE(holder.ReleasedByDeadline());
    EXPECT_FALSE(BusyCursor());
    holder.Release();
    bool delivered = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { delivered = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(PollUntil([&] { return delivered; }));
}

TEST_F(QuickInfoThreadedTest, OpeningAnotherProjectDuringAJobShowsNothing) {
    Show(a);
    ASSERT_TRUE(BusyCursor());
    loader->Open(Folder() + "second", true);

    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(BusyCursor());
    bool served = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { served = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(PollUntil([&] { return served; }));
    EXPECT_EQ(Label("q7"), "-");
}

TEST_F(QuickInfoThreadedTest, SavingWhileAJobRunsDoesNotRace) {
    Show(a);
    loader->Save();
    ASSERT_TRUE(WaitForJob([&] { return Label("q7") != "-"; }));
    EXPECT_EQ(Label("q7"), QString::number(kRecords));  // the project counts its application
    loader->Save();
}

TEST_F(QuickInfoThreadedTest, OnlyTheLaterOfTwoJobsIsShown) {
    // The earlier jobs may still run, or wait for their pick-up, when the
    // next one is asked.
    Show(a);
    Show(other);
    Show(b);
    ASSERT_TRUE(WaitForJob([&] { return Label("q7") != "-"; }));
    EXPECT_EQ(Label("q7"), QString::number(kRecordsOfB));
    ASSERT_TRUE(WaitForJob([] { return !BusyCursor(); }));
    EXPECT_EQ(Label("q7"), QString::number(kRecordsOfB));
}

// The job counts the tree as it was asked with; an application that changes
// project before its figures arrive makes them count again, so neither the
// sheet nor the stored totals keep the application's records.
TEST_F(QuickInfoThreadedTest, AJobAskedBeforeAMoveShowsTheFiguresAfterIt) {
    Show(a);
    ASSERT_TRUE(BusyCursor());
    loader->Project()->SetParentLocked(Find(b), Find(other));
    ASSERT_TRUE(WaitForJob([&] { return Label("q7") != "-"; }));
    EXPECT_EQ(Label("q7"), QString::number(kRecords - kRecordsOfB));
    EXPECT_EQ(Find(a)->Statistics.RecordCount, kRecords - kRecordsOfB);
    EXPECT_TRUE(WaitForJob([] { return !BusyCursor(); }));
}

}  // namespace
}  // namespace kairon
