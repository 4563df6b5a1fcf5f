// The real program hands help pages and feedback mails to the desktop: its
// menu's "Help" and "Feedback" commands start the xdg-open and xdg-email
// found on PATH (recording stand-ins here), with the deployment's address.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "tests/testing/AccessibleParts.h"
#include "tests/testing/ControllerMenu.h"
#include "tests/testing/KaironSandbox.h"
#include "tracking/ProductInfo.h"

namespace kairon {
namespace {

const QString kBugAddress = QStringLiteral("bugs@kairon.example");

class DesktopCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.Prepare());
        ASSERT_TRUE(QDir().mkpath(sandbox.Path("tools")));
        QFile deployment(sandbox.Path("share/kairon/deployment.ini"));
        ASSERT_TRUE(deployment.open(QIODevice::WriteOnly));
        deployment.write("[Mail]\nBugAddress=" + kBugAddress.toUtf8() + "\n");
    }

    // A stand-in for Program that writes its arguments, each ended by a
    // NUL, to <Program>.args once it has all of them.
    void Record(const QString& program) {
        const QString script = sandbox.Path("tools/" + program);
        const QString args = sandbox.Path(program + ".args");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(
                       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.part'\n"
                       "/bin/mv '%1.part' '%1'\n")
                       .arg(args)
                       .toUtf8());
        file.close();
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner));
    }
    QStringList Recorded(const QString& program) const {
        QFile file(sandbox.Path(program + ".args"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList args = QString::fromUtf8(file.readAll()).split(QChar(0));
        args.removeLast();  // after the last NUL
        return args;
    }
    bool WaitForRecord(const QString& program) const {
        return PollUntil([&] { return QFileInfo::exists(sandbox.Path(program + ".args")); });
    }

    // The stand-ins alone are on PATH, so a program not recorded is missing.
    void StartAndFindIndicator() {
        sandbox.SetEnvironment("PATH", sandbox.Path("tools"));
        ASSERT_TRUE(desktop.Start()) << "no accessibility bus";
        desktop.Serve(sandbox);
        // A style whose menus walk over disabled items too, so the keys
        // below reach the same item whichever commands are enabled.
        sandbox.SetEnvironment("QT_STYLE_OVERRIDE", "Windows");
        ASSERT_TRUE(sandbox.Start()) << "the start-up project was not opened";
        indicator = WaitForWindow(sandbox, QStringLiteral("^Tempiro Desk Chronicle$"));
        ASSERT_NE(indicator, 0u) << "no visible indicator window";
        windows = VisibleWindowCount(sandbox.ProcessId());
    }

    // Opens the menu of the caption area and presses Keys.
    void Menu(const QStringList& keys) {
        // A menu still closing from the last command would hide the new one.
        ASSERT_TRUE(PollUntil([&] { return VisibleWindowCount(sandbox.ProcessId()) == windows; }))
            << "the last menu did not close";
        // Each menu of a run at another point, as Qt may take a press where
        // its last menu closed for one that closed it.
        ++menus;
        ASSERT_TRUE(RunControllerMenu(desktop, sandbox, keys, menus)) << "the menu did not run";
    }

    AccessibleDesktop desktop;
    KaironSandbox sandbox;
    WindowId indicator = 0;
    int windows = 0;  // the program's visible windows without a menu
    int menus = 0;    // opened so far
};

TEST_F(DesktopCommandsTest, ABugReportGoesToTheMailProgramWithThisVersion) {
    Record("xdg-email");
    StartAndFindIndicator();
    Menu(ControllerSubmenuKeys(TControllerMenuEntry::Feedback, 0));
    ASSERT_TRUE(WaitForRecord("xdg-email")) << "xdg-email was not started";

    const QStringList args = Recorded("xdg-email");
    ASSERT_EQ(args.size(), 6) << args.join(" | ").toStdString();
    EXPECT_EQ(args.mid(0, 4), (QStringList{"--utf8", "--subject", "TMPR - bug report", "--body"}));
    EXPECT_TRUE(args[4].startsWith("Hello TMPR developers, \n\n  I'm using " + GetVersionTitle() +
                                   "\n  under "));
    EXPECT_TRUE(args[4].endsWith("    < please put steps here >\n\n"));
    EXPECT_EQ(args[5], kBugAddress);
    EXPECT_TRUE(sandbox.Terminate());
}

TEST_F(DesktopCommandsTest, WithoutAMailProgramTheReportOpensAsAMailLink) {
    Record("xdg-open");
    StartAndFindIndicator();
    Menu(ControllerSubmenuKeys(TControllerMenuEntry::Feedback, 0));
    ASSERT_TRUE(WaitForRecord("xdg-open")) << "xdg-open was not started";

    const QStringList args = Recorded("xdg-open");
    ASSERT_EQ(args.size(), 1);
    const QUrl link(args[0]);
    EXPECT_EQ(link.scheme(), "mailto");
    EXPECT_EQ(link.path(), kBugAddress);
    const QString body = QUrlQuery(link).queryItemValue("body", QUrl::FullyDecoded);
    EXPECT_TRUE(body.startsWith("  <bug description>\n===============\n  I'm using " +
                                GetVersionTitle() + "\n  under "))
        << body.toStdString();
    EXPECT_TRUE(sandbox.Terminate());
    EXPECT_EQ(sandbox.Messages(), QString());
}

// Help names what became of its page: shown, missing, or handed to a
// browser that ran a while and crashed.
TEST_F(DesktopCommandsTest, HelpOpensTheShippedPageOrSaysWhyNot) {
    Record("xdg-open");
    const QString page = sandbox.Path("share/kairon/Docs/help.html");
    ASSERT_TRUE(QFileInfo::exists(page));
    StartAndFindIndicator();
    Menu(ControllerSubmenuKeys(TControllerMenuEntry::Help, 1));
    ASSERT_TRUE(WaitForRecord("xdg-open")) << "xdg-open was not started";
    EXPECT_EQ(Recorded("xdg-open"),
              QStringList{QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded)});

    ASSERT_TRUE(QFile::remove(page));
    Menu(ControllerSubmenuKeys(TControllerMenuEntry::Help, 1));
    const QString missing = "Help \"" + page + "\" could not be opened: the file was not found.";
    ASSERT_TRUE(PollUntil([&] { return sandbox.Messages().contains(missing); }))
        << sandbox.Messages().toStdString();

    QFile restored(page);
    ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
    restored.close();
    QFile crashing(sandbox.Path("tools/xdg-open"));
    ASSERT_TRUE(crashing.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A crash that leaves no core file behind.
    crashing.write("#!/bin/sh\n/bin/sleep 2\nulimit -c 0\nkill -SEGV $$\n");
    crashing.close();
    Menu(ControllerSubmenuKeys(TControllerMenuEntry::Help, 1));
    const QString crashed =
        "Help \"" + page +
        "\" could not be opened: the program that opened it ended with an error.";
    ASSERT_TRUE(PollUntil([&] { return sandbox.Messages().contains(crashed); }))
        << sandbox.Messages().toStdString();
    EXPECT_TRUE(sandbox.Terminate());
}

}  // namespace
}  // namespace kairon
