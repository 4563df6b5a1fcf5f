// The hook processor on a virtual display, with the real hook library and
// the real pointer and screen-saver queries.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/ipc/IpcObjectName.h"
#include "platform/ipc/NamedManualResetEvent.h"
#include "platform/ipc/SharedCommonArea.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/ScopedEnvironmentVariable.h"
#include "platform/testing/UniqueIpcName.h"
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

class HookProcessorX11Test : public testing::Test {
protected:
    void SetUp() override {
        RunProgram({"xset", "s", "reset"});
        THookProcessor::TSources sources;
        sources.Windows = X11WindowSystem::Open();
        ASSERT_NE(sources.Windows, nullptr);
        sources.UserActive = std::make_unique<NamedManualResetEvent>(kUserActiveEventName);
        sources.RestartTiming = &restartTiming_;
        sources.Settings = [] { return TIdleSettings{}; };
        sources.ApplicationClosing = [] { return false; };
        processor_ = std::make_unique<THookProcessor>(KAIRON_HOOK_LIBRARY, std::move(sources));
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

}  // namespace
}  // namespace kairon
