// The input hook under a virtual display: real input (through the server,
// as xdotool without --window sends it) is counted and signalled.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "platform/ipc/IpcObjectName.h"
#include "platform/ipc/NamedManualResetEvent.h"
#include "platform/ipc/SharedCommonArea.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/ScopedEnvironmentVariable.h"
#include "platform/testing/UniqueIpcName.h"

namespace kairon {
namespace {

extern "C" char** environ;

// Runs xdotool with Arguments and waits for it. posix_spawn rather than a
// fork, which ThreadSanitizer refuses once threads run.
void Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"xdotool"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    const bool ended = PollUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "xdotool did not end";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += word + " ";
    return text;
}

// The library, loaded as the program loads it, with the shared objects of a
// namespace of this test's own.
class HookLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        library_ =
            dlopen(BuildTreeFileName(KAIRON_HOOK_LIBRARY).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << dlerror();
        setHook_ = reinterpret_cast<int (*)()>(dlsym(library_, "SetHook"));
        unHook_ = reinterpret_cast<int (*)()>(dlsym(library_, "UnHook"));
        ASSERT_NE(setHook_, nullptr);
        ASSERT_NE(unHook_, nullptr);
    }

    void TearDown() override {
        if (unHook_) unHook_();
        if (library_) dlclose(library_);
        UnlinkSharedMemory(IpcObjectName(kCommonAreaName));
        UnlinkSharedMemory(IpcObjectName(kUserActiveEventName));
    }

    ScopedEnvironmentVariable nameSpace_{"KAIRON_IPC_NAMESPACE", UniqueIpcName("hook").c_str()};
    SharedCommonArea area_;
    NamedManualResetEvent userActive_{kUserActiveEventName};
    void* library_ = nullptr;
    int (*setHook_)() = nullptr;
    int (*unHook_)() = nullptr;
};

TEST_F(HookLibraryTest, CountsEachKeyPressOnce) {
    ASSERT_EQ(setHook_(), 1);
    area_.ResetKeyCount();

    Xdotool({"key", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    EXPECT_TRUE(PollUntil([&] { return area_.KeyCount() >= 10; })) << area_.KeyCount();
    // One more press as a marker: had a press been counted twice, the count
    // would be past 11 once the marker has arrived.
    Xdotool({"key", "k"});
    EXPECT_TRUE(PollUntil([&] { return area_.KeyCount() >= 11; }));
    EXPECT_EQ(area_.KeyCount(), 11);
    EXPECT_TRUE(userActive_.IsSet());
}

TEST_F(HookLibraryTest, EveryKindOfInputSetsTheEvent) {
    ASSERT_EQ(setHook_(), 1);
    // Relative moves: the server makes no raw event of an absolute XTEST
    // move (real devices always give raw motion).
    const std::vector<std::string> inputs[] = {{"mousemove_relative", "5", "5"},
                                  {"mousemove_relative", "--", "-5", "-5"},
                                  {"click", "1"},
                                  {"key", "shift"}};
    for (const std::vector<std::string>& input : inputs) {
        SCOPED_TRACE(Joined(input));
        userActive_.Reset();
        const int keysBefore = area_.KeyCount();
        Xdotool(input);
        EXPECT_TRUE(PollUntil([&] { return userActive_.IsSet(); }));
        if (input.front() != "key") {
            EXPECT_EQ(area_.KeyCount(), keysBefore);
        }
    }
}

// UnHook waits for the listener: the library can be unloaded right after,
// and loaded and hooked again.
TEST_F(HookLibraryTest, UnHookEndsTheListenerBeforeTheLibraryGoes) {
    ASSERT_EQ(setHook_(), 1);
    Xdotool({"mousemove_relative", "10", "10"});
    EXPECT_EQ(unHook_(), 1);
    ASSERT_EQ(dlclose(library_), 0);
    library_ = nullptr;
    unHook_ = nullptr;
    Xdotool({"mousemove_relative", "10", "10", "key", "a"});

    SetUp();
    ASSERT_EQ(setHook_(), 1);
    area_.ResetKeyCount();
    Xdotool({"key", "a"});
    EXPECT_TRUE(PollUntil([&] { return area_.KeyCount() == 1; }));
}

TEST_F(HookLibraryTest, WithoutADisplayWatchesNothingAndUnhooksCleanly) {
    const ScopedEnvironmentVariable noDisplay("DISPLAY", nullptr);
    EXPECT_EQ(setHook_(), 0);
    EXPECT_EQ(unHook_(), 1);
    EXPECT_FALSE(userActive_.IsSet());
}

}  // namespace
}  // namespace kairon
