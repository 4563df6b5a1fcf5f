/*
 * Tests the common area in a suite shared with an in-memory fake, then checks the shared layout
 * from outside the class. A child process maps the object with plain shm_open and mmap and writes
 * at the fixed offsets. This directly checks the byte positions of KeyCount and NotifyWord, and
 * concurrent increments from two processes.
 */
#include "platform/ipc/SharedCommonArea.h"

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/testing/ChildProcess.h"
#include "platform/testing/FakeCommonArea.h"
#include "platform/testing/UniqueIpcName.h"

namespace kairon {
namespace {

using namespace std::chrono_literals;

// The shared area and its in-memory fake must behave alike.
struct Implementation {
    const char* title;
    std::function<std::unique_ptr<ICommonArea>(const std::string& baseName)> open;
};

void PrintTo(const Implementation& implementation, std::ostream* out) {
    *out << implementation.title;
}

const Implementation kImplementations[] = {
    {"shared", [](const std::string& base) { return std::make_unique<SharedCommonArea>(base); }},
    {"fake", [](const std::string&) { return std::make_unique<FakeCommonArea>(); }},
};

class CommonAreaTest : public testing::TestWithParam<Implementation> {
protected:
    void TearDown() override { UnlinkSharedMemory(IpcObjectName(base_)); }

    const std::string base_ = UniqueIpcName("area");
};

TEST_P(CommonAreaTest, CountersStartAtZeroAndResetReturnsTheOldValue) {
    const auto area = GetParam().open(base_);
    EXPECT_EQ(area->KeyCount(), 0);
    EXPECT_EQ(area->NotifyWord(), 0);

    for (int i = 0; i < 3; ++i) area->IncrementKeyCount();
    area->IncrementNotifyWord();
    EXPECT_EQ(area->KeyCount(), 3);
    EXPECT_EQ(area->NotifyWord(), 1);

    // Reset returns the value it cleared and leaves the other word alone; a second reset returns
    // 0.
    EXPECT_EQ(area->ResetKeyCount(), 3);
    EXPECT_EQ(area->KeyCount(), 0);
    EXPECT_EQ(area->NotifyWord(), 1) << "resetting the key count touched the notification word";
    EXPECT_EQ(area->ResetKeyCount(), 0);

    EXPECT_EQ(area->ResetNotifyWord(), 1);
    EXPECT_EQ(area->NotifyWord(), 0);
}

INSTANTIATE_TEST_SUITE_P(Implementations, CommonAreaTest, testing::ValuesIn(kImplementations),
                         [](const auto& info) { return std::string(info.param.title); });

// Maps the area by name as a foreign process would, without this library's
// class, and gives the 32-bit word at a byte offset.
class RawAreaView {
public:
    explicit RawAreaView(const std::string& baseName) {
        // O_RDWR without O_CREAT: the area must already exist, created by SharedCommonArea in the
        // test.
        const int fd = shm_open(IpcObjectName(baseName).c_str(), O_RDWR, 0);
        if (fd < 0) throw std::runtime_error("shm_open failed");
        data_ = mmap(nullptr, kCommonAreaSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        // The descriptor can be closed at once, because the mapping stays valid after close.
        close(fd);
        if (data_ == MAP_FAILED) throw std::runtime_error("mmap failed");
    }
    ~RawAreaView() { munmap(data_, kCommonAreaSize); }
    std::atomic_ref<std::int32_t> WordAt(std::size_t offset) const {
        return std::atomic_ref<std::int32_t>(
            *reinterpret_cast<std::int32_t*>(static_cast<char*>(data_) + offset));
    }

private:
    void* data_;
};

class SharedCommonAreaTest : public testing::Test {
protected:
    void TearDown() override { UnlinkSharedMemory(IpcObjectName(base_)); }

    const std::string base_ = UniqueIpcName("area");
};

TEST_F(SharedCommonAreaTest, ProcessesSeeEachOthersIncrementsAtTheFixedOffsets) {
    // 20000 adds from each side would likely show lost updates if the increments were not atomic;
    // the expected total is 5 + 2 * 20000 = 40005.
    constexpr int kPerProcess = 20000;
    SharedCommonArea area(base_);
    for (int i = 0; i < 5; ++i) area.IncrementKeyCount();

    // The child plays the input hook: raw atomic adds at byte 32, a flag at byte 44.
    ChildProcess hook([this](const std::function<void()>& ready) {
        const RawAreaView view(base_);
        // The child first checks that it sees the parent's 5 increments through its own mapping,
        // and exits with 2 otherwise, before it calls ready.
        if (view.WordAt(kKeyCountOffset).load() != 5) return 2;
        ready();
        for (int i = 0; i < kPerProcess; ++i) view.WordAt(kKeyCountOffset).fetch_add(1);
        view.WordAt(kNotifyWordOffset).store(7);
        return 0;
    });
    ASSERT_TRUE(hook.WaitUntilReady(10s));
    // After ready, the parent's increments overlap the child's, so both processes may change byte
    // 32 at the same time.
    for (int i = 0; i < kPerProcess; ++i) area.IncrementKeyCount();
    ASSERT_EQ(hook.WaitForExit(), 0);

    EXPECT_EQ(area.KeyCount(), 5 + 2 * kPerProcess);
    EXPECT_EQ(area.NotifyWord(), 7);

    // A separate raw view shows that the reset cleared byte 32 in the object itself and left byte
    // 44 at the child's 7.
    const RawAreaView view(base_);
    EXPECT_EQ(area.ResetKeyCount(), 5 + 2 * kPerProcess);
    EXPECT_EQ(view.WordAt(kKeyCountOffset).load(), 0);
    EXPECT_EQ(view.WordAt(kNotifyWordOffset).load(), 7);
}

// Opening an existing area must neither truncate it nor zero it.
TEST_F(SharedCommonAreaTest, OpeningAgainKeepsTheCounters) {
    SharedCommonArea first(base_);
    first.IncrementKeyCount();
    first.IncrementNotifyWord();

    SharedCommonArea second(base_);
    EXPECT_EQ(second.KeyCount(), 1);
    EXPECT_EQ(second.NotifyWord(), 1);
}

}  // namespace
}  // namespace kairon
