// The quick-info worker against the real loader over a log of 20,000
// records: the tree free for the tracking threads while a job runs, and
// closing, saving, moving and a second request while one runs.
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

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

// Closing the main window never waits for a job; destroying the frame takes
// far less even under a sanitizer on a loaded machine.
constexpr std::chrono::seconds kCloseBound{5};
// Far longer than the test holds the worker (it lets it go once the close
// returned), far shorter than the test runner's limit.
constexpr std::chrono::seconds kLongestHold{30};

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

// Holds the reads of one file that threads other than the test's make, while
// it is shut: the quick-info worker's job reads the log, so the test finds
// the worker inside its job by the read waiting here, and keeps it there for
// as long as it needs. A read waits at most kLongestHold, so a fault can't
// hang the test.
class ReadGate {
public:
    void Shut(const QString& fileName) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(fileName).constData(), &info), 0);
        std::lock_guard lock(mutex_);
        device_ = info.st_dev;
        inode_ = info.st_ino;
        testThread_ = std::this_thread::get_id();
        shut_ = true;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            shut_ = false;
        }
        opened_.notify_all();
    }
    int Waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_;
    }
    // Called before every read of the process.
    void Pass(int fd) {
        std::unique_lock lock(mutex_);
        if (!shut_ || std::this_thread::get_id() == testThread_) return;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || info.st_dev != device_ || info.st_ino != inode_) return;
        ++waiting_;
        opened_.wait_for(lock, kLongestHold, [this] { return !shut_; });
        --waiting_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable opened_;
    bool shut_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::thread::id testThread_;
    int waiting_ = 0;
};

// Never freed: a worker the test let go may still read when the test ends.
ReadGate& Gate() {
    static ReadGate* const gate = new ReadGate;
    return *gate;
}

}  // namespace
}  // namespace kairon

extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    kairon::Gate().Pass(fd);
    return ::syscall(SYS_pread64, fd, buffer, count, offset);
}

namespace kairon {
namespace {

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
// job never holds it. Here another thread holds the tree from before the
// request until the figures show.
TEST_F(QuickInfoThreadedTest, AJobRunsAndShowsWhileAnotherThreadHoldsTheTree) {
    TreeHolder holder(loader->Project()->TrackingLock());
    Show(b);
    ASSERT_TRUE(WaitForJob([&] { return Label("q7") != "-"; }));
    EXPECT_EQ(Label("q7"), QString::number(kRecordsOfB));
    EXPECT_FALSE(holder.ReleasedByDeadline());
    EXPECT_EQ(Find(b)->Statistics.RecordCount, kRecordsOfB);
}

// Closed while the worker is inside its job: the close returns at once,
// leaving the worker where it is, and nothing is shown.
TEST_F(QuickInfoThreadedTest, ClosingTheFrameDuringAJobReturnsWithoutWaitingForIt) {
    Gate().Shut(Folder() + "work.log");
    const auto openGate = qScopeGuard([] { Gate().Open(); });
    Show(a);
    ASSERT_TRUE(BusyCursor());
    ASSERT_TRUE(WaitForJob([] { return Gate().Waiting() == 1; }));

    const auto closing = std::chrono::steady_clock::now();
    tabs.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, kCloseBound);
    EXPECT_EQ(Gate().Waiting(), 1) << "the close waited for the job";
    EXPECT_FALSE(BusyCursor());
    Gate().Open();
    EXPECT_TRUE(WaitForJob([] { return Gate().Waiting() == 0; }));
    bool served = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { served = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(PollUntil([&] { return served; }));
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
