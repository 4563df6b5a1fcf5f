#include "platform/DesktopProgramLauncher.h"

#include <gtest/gtest.h>

#include "platform/testing/StandInPrograms.h"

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

// A stand-in xdg-open on PATH answers as the desktop's would: 0 when a
// handler took the URL, 3 when none is installed, 4 when it failed; a
// browser started in the foreground keeps it running.
TEST(DesktopProgramLauncher, OpenUrlTellsWhetherAHandlerTookTheUrl) {
    const QUrl url(QStringLiteral("file:///tmp/Read%20me%3B%20now.html"));
    const struct {
        const char* name;
        const char* body;  // nullptr: no xdg-open at all
        bool expected;
    } cases[] = {
        {"handed on", "exit 0", true},           {"no browser installed", "exit 3", false},
        {"the browser failed", "exit 4", false}, {"the browser runs on", "exec /bin/sleep 5", true},
        {"no xdg-open", nullptr, false},
    };
    DesktopProgramLauncher launcher;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandInPrograms programs;
        // A URL that does not arrive as one encoded argument fails the case.
        if (c.body)
            programs.Add("xdg-open", "test \"$#\" = 1 && test \"$1\" = '" + url.toEncoded() +
                                         "' || exit 9\n" + c.body);
        EXPECT_EQ(launcher.OpenUrl(url), c.expected);
    }
}

}  // namespace
}  // namespace kairon
