#include "platform/DesktopProgramLauncher.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

TEST(DesktopProgramLauncher, TellsWhetherAProgramStarted) {
    const struct {
        const char* program;
        bool expected;
    } cases[] = {
        {"true", true},
        {"/nonexistent/kairon-no-such-program", false},
    };
    DesktopProgramLauncher launcher;
    for (const auto& c : cases) {
        EXPECT_EQ(launcher.StartDetached(QString::fromUtf8(c.program), {}), c.expected) << c.program;
    }
}

}  // namespace
}  // namespace kairon
