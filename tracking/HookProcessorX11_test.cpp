// The hook processor on a virtual display, with the real hook library and
// the real pointer and screen-saver queries.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/ipc/IpcObjectName.h"
#include "platform/ipc/NamedManualResetEvent.h"
#include "platform/ipc/SharedCommonArea.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/ScopedEnvironmentVariable.h"
#include "platform/testing/UniqueIpcName.h"
#include "platform/testing/WarpPointer.h"
#include "platform/x11/X11WindowSystem.h"
#include "tracking/HookProcessor.h"

extern "C" char** environ;

namespace kairon {
namespace {

// Runs a program with Arguments and waits for it (posix_spawn: no fork
// while threads run).
void RunProgram(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << words[0] << " failed";
}

// The real window system, telling whether a thread sleeps in WaitForInput.
class SleepWatchingWindows final : public IWindowSystem {
public:
    explicit SleepWatchingWindows(std::unique_ptr<IWindowSystem> windows)
        : windows_(std::move(windows)) {}
    bool Sleeping() const { return sleeping_; }

    WindowId ForegroundWindow() override { return windows_->ForegroundWindow(); }
    QString WindowCaption(WindowId window) override { return windows_->WindowCaption(window); }
    QString WindowClass(WindowId window) override { return windows_->WindowClass(window); }
    uint32_t WindowProcessId(WindowId window) override { return windows_->WindowProcessId(window); }
    WindowId WindowOwner(WindowId window) override { return windows_->WindowOwner(window); }
    bool WindowMapped(WindowId window) override { return windows_->WindowMapped(window); }
    std::vector<WindowId> TopLevelWindows() override { return windows_->TopLevelWindows(); }
    int ScreenSaverState() override { return windows_->ScreenSaverState(); }
    std::optional<PointerState> Pointer() override { return windows_->Pointer(); }
    bool WatchInput() override { return windows_->WatchInput(); }
    void WaitForInput(std::chrono::milliseconds timeout) override {
        sleeping_ = true;
        windows_->WaitForInput(timeout);
        sleeping_ = false;
    }
    void InterruptWait() override { windows_->InterruptWait(); }

private:
    std::unique_ptr<IWindowSystem> windows_;
    std::atomic<bool> sleeping_{false};
};

class HookProcessorX11Test : public testing::Test {
protected:
    void SetUp() override {
        RunProgram({"xset", "s", "reset"});
        THookProcessor::TSources sources;
        std::unique_ptr<X11WindowSystem> x11 = X11WindowSystem::Open();
        ASSERT_NE(x11, nullptr);
        auto windows = std::make_unique<SleepWatchingWindows>(std::move(x11));
        windows_ = windows.get();
        sources.Windows = std::move(windows);
        sources.UserActive = std::make_unique<NamedManualResetEvent>(kUserActiveEventName);
        sources.RestartTiming = &restartTiming_;
        sources.Settings = [] { return TIdleSettings{}; };
        sources.ApplicationClosing = [] { return false; };
        processor_ = std::make_unique<THookProcessor>(BuildTreePath(KAIRON_HOOK_LIBRARY),
                                                      std::move(sources));
    }

    void TearDown() override {
        processor_.reset();
        RunProgram({"xset", "s", "reset"});
        UnlinkSharedMemory(IpcObjectName(kCommonAreaName));
        UnlinkSharedMemory(IpcObjectName(kUserActiveEventName));
    }

    ScopedEnvironmentVariable nameSpace_{"KAIRON_IPC_NAMESPACE", UniqueIpcName("poll").c_str()};
    SharedCommonArea area_;
    NamedManualResetEvent userActive_{kUserActiveEventName};
    std::atomic<bool> restartTiming_{false};
    SleepWatchingWindows* windows_ = nullptr;  // owned by the processor
    std::unique_ptr<THookProcessor> processor_;
};

// The server makes no raw event of an absolute XTEST move, so only the
// pointer poll sees it; key presses come through the library.
TEST_F(HookProcessorX11Test, SeesPointerMovesAndCountsKeysThroughTheLibrary) {
    userActive_.Reset();
    RunProgram({"xdotool", "mousemove", "321", "123"});
    EXPECT_TRUE(PollUntil([&] { return userActive_.IsSet(); }));

    area_.ResetKeyCount();
    RunProgram({"xdotool", "key", "a", "b", "c"});
    EXPECT_TRUE(PollUntil([&] { return area_.KeyCount() == 3; }));
}

TEST_F(HookProcessorX11Test, ARunningScreenSaverRestartsTheTiming) {
    RunProgram({"xset", "s", "activate"});
    ASSERT_TRUE(PollUntil([&] { return restartTiming_.load(); }));

    RunProgram({"xset", "s", "reset"});
    restartTiming_ = false;
    userActive_.Reset();
    RunProgram({"xdotool", "mousemove", "10", "20"});
    ASSERT_TRUE(PollUntil([&] { return userActive_.IsSet(); }));
    EXPECT_FALSE(restartTiming_.load());
}

// At rest the poll thread sleeps until input; a pointer move of any kind
// wakes it: a synthetic absolute move, which makes no raw event, and a warp
// of another client, which no device makes.
TEST_F(HookProcessorX11Test, AtRestThePollSleepsUntilThePointerMoves) {
    const struct {
        const char* name;
        std::function<void()> move;
    } moves[] = {
        {"absolute",
         [] {
             RunProgram({"xdotool", "mousemove", "400", "300"});
         }},
        {"relative",
         [] {
             RunProgram({"xdotool", "mousemove_relative", "--", "-7", "5"});
         }},
        {"warp", [] { ASSERT_TRUE(WarpPointer(250, 200)); }},
    };
    for (const auto& each : moves) {
        SCOPED_TRACE(each.name);
        ASSERT_TRUE(PollUntil([&] { return windows_->Sleeping(); })) << "the poll did not sleep";
        userActive_.Reset();
        each.move();
        EXPECT_TRUE(PollUntil([&] { return userActive_.IsSet(); })) << "the move was not seen";
    }
}

// A stop while the poll thread sleeps ends it at once, not at the next input.
TEST_F(HookProcessorX11Test, AStopEndsTheSleepAtOnce) {
    ASSERT_TRUE(PollUntil([&] { return windows_->Sleeping(); })) << "the poll did not sleep";
    const auto started = std::chrono::steady_clock::now();
    processor_.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
}  // namespace kairon
