/*
 * Tests the help and feedback commands end to end through the TDataMod actions. The fixture gives
 * each test a data module over a test configuration store and tray, a message recorder, a launcher
 * recorder and a temporary docs folder. Help pages go through the desktop's launcher with a
 * scripted xdg-open on PATH. Web pages and feedback mails are checked through recorded launcher
 * calls, and ModeNotingLauncher also notes the configuration mode while the mail program runs.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "base/SystemVersionText.h"
#include "base/testing/RecordingUserMessages.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/RecordingProgramLauncher.h"
#include "platform/testing/StandInPrograms.h"
#include "tracking/Deployment.h"
#include "tracking/ProductInfo.h"
#include "ui/controller/DataMod.h"
#include "ui/controller/FeedbackCommands.h"
#include "ui/controller/HelpCommands.h"
#include "ui/testing/FakeTrayView.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

class HelpAndFeedbackTest : public ::testing::Test {
protected:
    // Ends in "/", as ProvideHelpCommands requires of its docs folder.
    QString Docs() const { return docs.path() + "/"; }
    // Creates an empty page; the file only has to exist for the open to go ahead.
    void WritePage(const QString& name) {
        QFile page(Docs() + name);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    }

    // Members are built in declaration order, so the application, store and tray exist before
    // dataMod takes store.conf and tray.
    QApplication& app = TestApplication();
    TestConfStore store;
    FakeTrayView tray;
    TDataMod dataMod{store.conf, tray};
    RecordingUserMessages messages;
    RecordingProgramLauncher launcher;
    QTemporaryDir docs;
};

// Through the desktop's launcher, with a stand-in xdg-open on PATH that
// notes the URL it was given and answers as the desktop's would: 0 when a
// handler took the page, 2 when the file is not there, 3 when no program is
// set up (on a busy machine only after seconds), 4 when the handler failed;
// a desktop may lack xdg-open itself, and a browser it started in the
// foreground may run a while and crash. The message names what happened,
// whenever it comes, and the command does not wait for it.
TEST_F(HelpAndFeedbackTest, HelpPagesOpenInTheBrowserOrTellWhyNot) {
    // Drops the launcher the fixture's recorder provides, so help pages go through the desktop's
    // own launcher and the scripted xdg-open.
    SetProgramLauncher(nullptr);
    const struct {
        const char* name;
        bool pagePresent;
        const char* xdgOpen;  // nullptr: none installed
        const char* why;      // nullptr: opened, no message
    } cases[] = {
        {"opened", true, "exit 0", nullptr},
        {"a missing page", false, "exit 0", "the file was not found"},
        {"the opener finds no page", true, "exit 2", "the file was not found"},
        {"no xdg-open", true, nullptr, "no program is set up to open it"},
        {"no browser", true, "exit 3", "no program is set up to open it"},
        {"no browser found after 2 s", true, "/bin/sleep 2; exit 3",
         "no program is set up to open it"},
        {"the browser failed", true, "exit 4", "the program that opened it ended with an error"},
        {"the browser crashed after 2 s", true, "/bin/sleep 2; ulimit -c 0; kill -SEGV $$",
         "the program that opened it ended with an error"},
    };
    ProvideHelpCommands(dataMod, Docs(), {});
    QTemporaryDir marks;
    ASSERT_TRUE(marks.isValid());
    // The mark lives outside the docs folder, so removing pages never touches it.
    const QString mark = marks.filePath("url");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set-up for each case; when xdgOpen is null nothing is added, which covers a
        // desktop without xdg-open.
        StandInPrograms programs;
        // The script writes its first argument to mark.part and then moves it onto mark, so the
        // poll never sees a half-written URL.
        if (c.xdgOpen)
            programs.Add("xdg-open", "printf '%s' \"$1\" > '" + QFile::encodeName(mark) +
                                         ".part'\n/bin/mv '" + QFile::encodeName(mark) +
                                         ".part' '" + QFile::encodeName(mark) + "'\n" + c.xdgOpen);
        // Help and tutorial go through the same checks, each with its own page name.
        for (const auto& [action, page] : {std::pair{dataMod.Help, "help.html"},
                                           std::pair{dataMod.showTutorial, "tutorial.html"}}) {
            QFile::remove(Docs() + page);
            if (c.pagePresent) WritePage(page);
            // Clears the previous round's mark and messages so results from the last page don't
            // carry over.
            QFile::remove(mark);
            messages.messages.clear();

            // Trigger returns before the opener has answered, so the outcome is polled for below.
            action->trigger();

            if (c.why == nullptr) {
                // Success shows up as the mark and failure as a message; in the slow cases either
                // arrives only after about two seconds.
                ASSERT_TRUE(PollUntil([&] { return QFile::exists(mark); })) << "not opened";
            } else {
                ASSERT_TRUE(PollUntil([&] { return !messages.messages.isEmpty(); }))
                    << page << ": the failure was not told";
            }
            // Gives pending events one more turn, so a second message queued after the first would
            // be counted below.
            QCoreApplication::processEvents();
            // xdg-open runs only when the page exists and a script is installed; for a missing
            // page the command reports without calling it, even though the script would answer 0.
            if (c.pagePresent && c.xdgOpen) {
                QFile url(mark);
                ASSERT_TRUE(url.open(QIODevice::ReadOnly)) << "xdg-open did not run";
                // The script receives the page's percent-encoded file URL as its first argument.
                EXPECT_EQ(url.readAll(), QUrl::fromLocalFile(Docs() + page).toEncoded());
            } else {
                EXPECT_FALSE(QFile::exists(mark)) << "xdg-open ran";
            }
            if (c.why == nullptr) {
                EXPECT_TRUE(messages.messages.isEmpty());
                continue;
            }
            // Exactly one error for each page, worded with the page's path and the reason text.
            ASSERT_EQ(messages.messages.size(), 1) << page;
            EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
            EXPECT_EQ(messages.messages[0].text,
                      QStringLiteral("Help \"%1\" could not be opened: %2.")
                          .arg(Docs() + page, QLatin1String(c.why)));
        }
    }
}

TEST_F(HelpAndFeedbackTest, WebPagesNeedTheDeploymentsHost) {
    // With an empty host the three web actions are left without a command and stay disabled.
    ProvideHelpCommands(dataMod, Docs(), {});
    for (QAction* a : {dataMod.fbHomePage, dataMod.fbNewsPage, dataMod.fbDownloadPage})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();

    // A second data module is needed because the first already had its commands provided without a
    // host.
    TDataMod deployed(store.conf, tray);
    ProvideHelpCommands(deployed, Docs(), "kairon.example:8443");
    for (QAction* a : {deployed.fbHomePage, deployed.fbNewsPage, deployed.fbDownloadPage})
        a->trigger();
    // The actions are triggered in the order home, news, download, and the recorder keeps their
    // URLs in that order.
    EXPECT_EQ(launcher.openedUrls,
              (QList<QUrl>{QUrl("https://kairon.example:8443/en/tmpr11.php"),
                           QUrl("https://kairon.example:8443/en/news.php"),
                           QUrl("https://kairon.example:8443/en/download.php")}));
}

// Notes the controller's configuration mode while the mail program is asked.
class ModeNotingLauncher final : public IProgramLauncher {
public:
    // Installs itself as the program launcher for its lifetime and clears the installation when
    // destroyed, so each loop pass starts fresh.
    explicit ModeNotingLauncher(const TDataMod& dataMod) : dataMod_(dataMod) {
        SetProgramLauncher(this);
    }
    ~ModeNotingLauncher() override { SetProgramLauncher(nullptr); }
    // Records the mailto link SendMail opens when the mail program did not start.
    void OpenUrl(const QUrl& url, std::function<void(TOpenFailure)>) override {
        opened.append(url);
    }
    bool StartDetached(const QString&, const QStringList&) override { return false; }
    TBriefRun RunBriefly(const QString& program, const QStringList& args, int) override {
        runs.append({program, args});
        modeDuringRun = dataMod_.ConfigMode();
        // Answers NotStarted, so SendMail falls back to a mailto link, which the test checks
        // through opened.
        return {TBriefRun::Outcome::NotStarted, 0};
    }

    const TDataMod& dataMod_;
    QList<QUrl> opened;
    QList<RecordingProgramLauncher::StartedProgram> runs;
    // Stays -1 until RunBriefly is called, so a run that never happened shows up.
    int modeDuringRun = -1;
};

TEST_F(HelpAndFeedbackTest, FeedbackMailsGoToTheirAddressWithTheExactTexts) {
    const QString version = GetVersionTitle();
    const QString system = GetWindowsVersionText();
    struct Case {
        QAction* action;
        const char* address;
        const char* subject;
        QString text;
        QString shortText;
    };
    const Case cases[] = {
        {dataMod.fbBugReport, "bugs@kairon.example", "TMPR - bug report",
         "Hello TMPR developers, \n\n  I'm using " + version + "\n  under " + system +
             "\n  and would like to report a bug\n\n  The bug description:\n    < please put "
             "description here >\n\n  Steps to reproduce the bug:\n\n    < please put steps here "
             ">\n\n",
         "  <bug description>\n===============\n  I'm using " + version + "\n  under " + system +
             "\n"},
        {dataMod.fbInformationRequest, "info@kairon.example", "TMPR - information request",
         "Hello TMPR developers, \n\n  I'm using " + version + "\n  under " + system +
             "\n  and would like to obtain some more information about your program\n\n",
         "  I'm using " + version + "\n  under " + system + "\n"},
        {dataMod.fbSuggestions, "info@kairon.example", "TMPR - suggestions",
         "Hello TMPR developers,\n  I'm using " + version + "\n  under " + system +
             "\n  There are some features I would like to see in your program:\n    < please put "
             "your suggestions here >\n\n",
         "<suggestions>\n===============\n  I'm using " + version + "\n  under " + system + "\n"},
    };
    // Both addresses are set, so all three mail commands are enabled.
    TDeployment deployment;
    deployment.BugAddress = "bugs@kairon.example";
    deployment.InfoAddress = "info@kairon.example";
    ProvideFeedbackCommands(dataMod, deployment);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        // A new launcher for each case keeps runs and opened limited to this one trigger.
        ModeNotingLauncher mail(dataMod);
        c.action->trigger();

        ASSERT_EQ(mail.runs.size(), 1);
        EXPECT_EQ(mail.runs[0].program, "xdg-email");
        EXPECT_EQ(mail.runs[0].args,
                  (QStringList{"--utf8", "--subject", c.subject, "--body", c.text, c.address}));
        // Depth 1 while the mail program is asked, and back to 0 once the command has returned.
        EXPECT_EQ(mail.modeDuringRun, 1);
        EXPECT_EQ(dataMod.ConfigMode(), 0);
        ASSERT_EQ(mail.opened.size(), 1) << "without xdg-email, a mail link";
        const QUrl link = mail.opened[0];
        EXPECT_EQ(link.scheme(), "mailto");
        EXPECT_EQ(link.path(), c.address);
        const QUrlQuery query(link);
        EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), c.subject);
        EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), c.shortText);
    }
}

TEST_F(HelpAndFeedbackTest, AMissingAddressKeepsItsMailsDisabled) {
    TDeployment deployment;
    deployment.BugAddress = "bugs@kairon.example";
    ProvideFeedbackCommands(dataMod, deployment);
    // Only BugAddress is set; information request and suggestions share InfoAddress, so both stay
    // disabled.
    EXPECT_TRUE(dataMod.fbBugReport->isEnabled());
    EXPECT_FALSE(dataMod.fbInformationRequest->isEnabled());
    EXPECT_FALSE(dataMod.fbSuggestions->isEnabled());
}

// Placeholders inside the version and system texts survive because both values are filled in one
// arg call.
TEST(FeedbackMail, TextsWithPlaceholdersAreTakenAsTheyAre) {
    const TFeedbackMail mail =
        FeedbackMail(TFeedbackKind::InformationRequest, "Kairon %2 build", "Linux %1 edition");
    EXPECT_EQ(mail.ShortText, "  I'm using Kairon %2 build\n  under Linux %1 edition\n");
    EXPECT_TRUE(mail.Text.contains("  I'm using Kairon %2 build\n  under Linux %1 edition\n"));
}

}  // namespace
}  // namespace kairon
