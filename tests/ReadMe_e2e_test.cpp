// The read-me of the real program on a virtual display with a window
// manager: it greets a start before the indicator shows, stays on top, and
// "Continue" lets the start go on; once "Do not show this window again" is
// ticked, the next start goes straight to the indicator.
#include <QSettings>

#include <gtest/gtest.h>

#include "tests/testing/AccessibleParts.h"
#include "tests/testing/KaironSandbox.h"

namespace kairon {
namespace {

const QString kReadMeTitle = QStringLiteral("^TMPR - Read this please$");
const QString kIndicatorTitle = QStringLiteral("^Tempiro Desk Chronicle$");

class ReadMeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.Prepare());
        ASSERT_TRUE(desktop.Start()) << "no accessibility bus";
        desktop.Serve(sandbox);
        // The sandbox keeps the read-me away from every other test.
        ASSERT_TRUE(sandbox.ShowReadMeAtStart());
    }

    QString SettingsFile() const { return sandbox.Path("config/Quenmark/Kairon.conf"); }

    // The read-me of a start, shown on top while no indicator shows.
    WindowId WaitForReadMe() {
        const WindowId readMe = WaitForWindow(sandbox, kReadMeTitle);
        EXPECT_NE(readMe, 0u) << "no read-me";
        EXPECT_TRUE(PollUntil([&] { return StaysOnTop(readMe); })) << "the read-me is not on top";
        EXPECT_EQ(FindVisibleWindow(sandbox.ProcessId(), kIndicatorTitle), 0u)
            << "the indicator showed before the read-me was closed";
        return readMe;
    }

    bool IndicatorShows() {
        return PollUntil([&] {
            const WindowId indicator = FindVisibleWindow(sandbox.ProcessId(), kIndicatorTitle);
            return indicator != 0 && !ServerGeometry(indicator).isEmpty();
        });
    }

    bool TickTheBox() {
        return ClickPart(desktop, sandbox, PartRole::CheckBox,
                         QStringLiteral("Do not show this window again"));
    }

    static bool Continue(WindowId readMe) {
        return Activate(readMe) && Xdotool({"key", "Return"});  // "Continue" is the default
    }

    KaironSandbox sandbox;
    AccessibleDesktop desktop;
};

TEST_F(ReadMeTest, GreetsEachStartUntilTurnedOff) {
    ASSERT_TRUE(sandbox.Start()) << "the start-up project was not opened";
    WindowId readMe = WaitForReadMe();
    ASSERT_NE(readMe, 0u);
    ASSERT_TRUE(Continue(readMe));
    EXPECT_TRUE(IndicatorShows()) << "no indicator after Continue";
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";

    ASSERT_TRUE(sandbox.Start());
    readMe = WaitForReadMe();
    ASSERT_NE(readMe, 0u) << "Continue alone turned the read-me off";
    ASSERT_TRUE(TickTheBox());
    ASSERT_TRUE(Continue(readMe));
    EXPECT_TRUE(IndicatorShows()) << "no indicator after Continue";
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(QSettings(SettingsFile(), QSettings::IniFormat)
                  .value("Parameters/ReadmeWindow/CloseWin")
                  .toString(),
              "1");

    ASSERT_TRUE(sandbox.Start());
    EXPECT_TRUE(IndicatorShows());
    EXPECT_EQ(FindVisibleWindow(sandbox.ProcessId(), kReadMeTitle), 0u) << "the read-me came back";
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    EXPECT_EQ(sandbox.Messages(), QString());
}

}  // namespace
}  // namespace kairon
