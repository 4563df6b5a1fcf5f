#include "platform/DesktopProgramLauncher.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/WatchedRun.h"
#include "platform/testing/PollUntil.h"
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
// handler took the URL, 2 when the file is not there, 3 when no handler is
// installed, 4 when it failed; a browser started in the foreground keeps it
// running and may crash, and a busy machine may take seconds to find that
// there is no browser. A failure is told with its reason whenever it comes,
// from the event loop.
TEST(DesktopProgramLauncher, OpenUrlTellsAFailureHoweverLateItComes) {
    int argc = 1;
    char name[] = "kairon_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QUrl url(QStringLiteral("file:///tmp/Read%20me%3B%20now.html"));
    using enum TOpenFailure;
    const struct {
        const char* name;
        const char* body;  // nullptr: no xdg-open at all
        std::optional<TOpenFailure> failure;
    } cases[] = {
        {"no such file", "exit 2", Missing},
        {"no browser installed", "exit 3", NoProgram},
        {"the browser failed", "exit 4", ProgramFailed},
        {"no browser found after 2 s", "/bin/sleep 2; exit 3", NoProgram},
        {"the browser crashed after 2 s", "/bin/sleep 2; ulimit -c 0; kill -SEGV $$",
         ProgramFailed},
        {"no xdg-open", nullptr, NoProgram},
        {"handed on", "exit 0", std::nullopt},
        {"the browser ran for 2 s", "/bin/sleep 2; exit 0", std::nullopt},
    };
    DesktopProgramLauncher launcher;
    QTemporaryDir marks;
    ASSERT_TRUE(marks.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandInPrograms programs;
        // A URL that does not arrive as one encoded argument fails the case;
        // the stand-in leaves a mark just before it ends.
        const QString mark = marks.filePath(QString::fromLatin1(c.name));
        if (c.body)
            programs.Add("xdg-open", "test \"$#\" = 1 && test \"$1\" = '" + url.toEncoded() +
                                         "' || exit 9\n(" + c.body + "); code=$?; /bin/touch '" +
                                         QFile::encodeName(mark) + "'; exit $code");
        std::vector<TOpenFailure> failures;
        launcher.OpenUrl(url, [&failures](TOpenFailure failure) { failures.push_back(failure); });
        if (c.failure) {
            EXPECT_TRUE(PollUntil([&] { return !failures.empty(); })) << "the failure was not told";
        } else {
            // Told, it would come at the stand-in's end.
            ASSERT_TRUE(PollUntil([&] { return QFile::exists(mark); }));
            // The end is read from the event loop: a later failure of a
            // handler started after it is seen after it.
            int later = 0;
            StandInPrograms failing;
            failing.Add("xdg-open", "exit 3");
            launcher.OpenUrl(url, [&later](TOpenFailure) { ++later; });
            ASSERT_TRUE(PollUntil([&] { return later != 0; }));
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(failures, c.failure ? std::vector{*c.failure} : std::vector<TOpenFailure>{});
    }
}

// The end of a watched program is told with its exit code, also after a
// while, and a program that ends is reaped: it leaves no zombie.
TEST(StartWatched, TellsTheExitCodeOnceTheProgramEnds) {
    int argc = 1;
    char name[] = "kairon_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const struct {
        const char* name;
        const char* body;
        int code;
    } cases[] = {
        {"at once", "exit 0", 0},
        {"a failure", "exit 3", 3},
        {"after a while", "/bin/sleep 2; exit 4", 4},
        {"ended by a signal", "kill -TERM $$", 128 + SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandInPrograms programs;
        programs.Add("watched", c.body);
        std::optional<int> code;
        ASSERT_TRUE(StartWatched(QStringLiteral("watched"), {}, [&code](int exitCode) {
            EXPECT_FALSE(code.has_value()) << "told twice";
            code = exitCode;
        }));
        ASSERT_TRUE(PollUntil([&] { return code.has_value(); }));
        EXPECT_EQ(*code, c.code);
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left";
    }
    EXPECT_FALSE(StartWatched(QStringLiteral("kairon-no-such-program"), {}, [](int) {}));
}

// A watch belongs to the application object, whose thread alone tells the
// end: one asked for on another thread is refused, and nothing is started.
TEST(StartWatched, RefusesAnotherThread) {
    int argc = 1;
    char name[] = "kairon_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    StandInPrograms programs;
    programs.Add("watched", "exit 0");
    ASSERT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child of an earlier test is left";
    bool refused = false;
    std::thread other([&] {
        try {
            StartWatched(QStringLiteral("watched"), {}, [](int) {});
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "the refused watch started its program";
}

}  // namespace
}  // namespace kairon
