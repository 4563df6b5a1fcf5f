// Against real windows on a virtual display (see platform/testing/testwindow).
#include "base/SystemHelpers.h"

#include "platform/testing/TestWindowProcess.h"
#include "platform/x11/X11WindowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace kairon {
namespace {

TEST(SystemHelpersOnX11Test, ProcessWindowsAndFileNameOfAnotherProgram) {
    auto x11 = X11WindowSystem::Open();
    ASSERT_NE(x11, nullptr);
    TestWindowProcess program;
    // The helper is asked for two titled windows, one of them unmapped, so the listing must also
    // find a window that was never shown.
    ASSERT_TRUE(program.Start({"--count", "2", "--unmapped", "1", "--title", "Shown", "--title",
                               "Never shown"}))
        << program.ErrorText().toStdString();

    TProcessWindows windows(*x11);
    std::vector<TProcessWindows::Line> list = windows.Enumerate(program.ProcessId());
    ASSERT_EQ(list.size(), 2u);
    // Desktop order depends on the window manager, so the lines are sorted by caption, descending:
    // "Shown" comes before "Never shown".
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return a.Caption > b.Caption; });
    EXPECT_EQ(list[0].Caption, QStringLiteral("Shown"));
    EXPECT_EQ(list[0].Window, program.Windows()[0]);
    EXPECT_EQ(list[1].Caption, QStringLiteral("Never shown"));
    EXPECT_EQ(list[1].Window, program.Windows()[1]);
    // The class text is read from the second window, the one the helper leaves unshown.
    EXPECT_EQ(GetWindowClassText(*x11, program.Windows()[1]), QStringLiteral("KaironTestWindow"));

    // The executable comes back without its directory and in lower case.
    EXPECT_EQ(GetProcessFileName(program.ProcessId(), false), QStringLiteral("kairon_testwindow"));
}

TEST(SystemHelpersOnX11Test, ProcessWithoutWindowsGivesEmptyList) {
    auto x11 = X11WindowSystem::Open();
    ASSERT_NE(x11, nullptr);
    TProcessWindows windows(*x11);
    // This test process holds a display connection but creates no window. Its listing is therefore
    // empty, while ProcessId still records it.
    const auto ownPid = static_cast<uint32_t>(getpid());  // connected, but owns no window
    EXPECT_TRUE(windows.Enumerate(ownPid).empty());
    EXPECT_EQ(windows.ProcessId(), ownPid);
}

}  // namespace
}  // namespace kairon
