/*
 * Tests the system helpers against a fake desktop, a fake pointer and real processes. They cover
 * TProcessWindows filtering and ordering, the primary-button query, and how GetProcessFileName
 * lowers case and cuts paths for a running, a copied and an exited process.
 */
#include "base/SystemHelpers.h"

#include "platform/testing/FakeWindowSystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace kairon {

// Defined in namespace kairon beside Line, so gtest finds it by argument-dependent lookup and
// prints failing lines readably.
void PrintTo(const TProcessWindows::Line& line, std::ostream* out) {
    *out << "{" << line.Caption.toStdString() << ", " << line.Window << "}";
}

namespace {

using Line = TProcessWindows::Line;

class TProcessWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop_.SetWindow(10, {"Edit", "notes.txt - Editor", 100, 0});
        desktop_.SetWindow(11, {"Other", "Other program", 200, 0});
        desktop_.SetWindow(12, {"Hidden", "", 100, 10});  // no caption, owned by 10
        desktop_.SetWindow(13, {"Mystery", "Whose?", 0, 0});  // owner process unknown
        // The order puts the caption-less window 12 above window 10 of the same process. Other
        // windows lie in between, so the expected list checks both the filtering and the order.
        desktop_.SetOrder({12, 11, 13, 10});
    }
    FakeWindowSystem desktop_;
};

TEST_F(TProcessWindowsTest, ListsTheWindowsOfTheProcessInDesktopOrder) {
    TProcessWindows windows(desktop_);
    const std::vector<Line> expected{{"", 12}, {"notes.txt - Editor", 10}};
    EXPECT_EQ(windows.Enumerate(100), expected);
    EXPECT_EQ(windows.List(), expected);
    EXPECT_EQ(windows.ProcessId(), 100u);
}

TEST_F(TProcessWindowsTest, ProcessWithoutWindowsGivesEmptyListAndKeepsItsId) {
    TProcessWindows windows(desktop_);
    // A first listing for process 100 fills the list. The empty result below then shows that
    // Enumerate replaces the old lines rather than keeping them.
    windows.Enumerate(100);
    EXPECT_TRUE(windows.Enumerate(300).empty());
    EXPECT_TRUE(windows.List().empty());
    EXPECT_EQ(windows.ProcessId(), 300u);
}

TEST_F(TProcessWindowsTest, WindowsOfUnknownProcessBelongToNoProcess) {
    TProcessWindows windows(desktop_);
    // Window 13 reports process 0, yet nothing is listed for process 0.
    EXPECT_TRUE(windows.Enumerate(0).empty());
}

TEST(IsLeftMouseButtonDownTest, FollowsThePrimaryButton) {
    struct Case {
        std::optional<PointerState> pointer;
        bool expected;
    };
    // Button down, button up, and no pointer information at all, which counts as not down.
    const Case cases[] = {{PointerState{5, 6, true}, true},
                          {PointerState{5, 6, false}, false},
                          {std::nullopt, false}};
    FakeWindowSystem desktop;
    for (const Case& c : cases) {
        desktop.SetPointer(c.pointer);
        EXPECT_EQ(IsLeftMouseButtonDown(desktop), c.expected);
    }
}

TEST(GetProcessFileNameTest, OwnProcessInLowerCase) {
    EXPECT_EQ(GetProcessFileName(static_cast<uint32_t>(getpid()), false),
              QStringLiteral("base_system_helpers_test"));
}

TEST(GetProcessFileNameTest, LowersAsciiLettersOnlyAndCutsThePathUnlessAskedFor) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Mixed:Case")));
    // The names mix upper-case ASCII, a colon, a blank and a non-ASCII 'Ä', so the results show
    // that only ASCII letters are lowered.
    const QString program = dir.filePath(QString::fromUtf8("Mixed:Case/ÄPP Runner.BIN"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QProcess process;
    process.start(program, {QStringLiteral("30")});
    ASSERT_TRUE(process.waitForStarted());
    const auto pid = static_cast<uint32_t>(process.processId());

    // 'Ä' stays as it is, while "PP" and "BIN" turn lower case.
    EXPECT_EQ(GetProcessFileName(pid, false), QString::fromUtf8("Äpp runner.bin"));
    EXPECT_EQ(GetProcessFileName(pid, true),
              dir.path().toLower() + QString::fromUtf8("/mixed:case/Äpp runner.bin"));
    process.kill();
    process.waitForFinished();
}

TEST(GetProcessFileNameTest, ProcessThatIsGoneGivesEmptyText) {
    // The child exits at once and is reaped by waitpid, so its id names no running process when
    // the lookup runs.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(GetProcessFileName(static_cast<uint32_t>(child), false), QString());
    EXPECT_EQ(GetProcessFileName(static_cast<uint32_t>(child), true), QString());
}

}  // namespace
}  // namespace kairon
