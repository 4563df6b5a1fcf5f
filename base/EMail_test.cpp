/*
 * Tests SendMail and SendMailSilent against a recording launcher and a recording message sink.
 * Each case fixes how xdg-email ends and whether a link opens. It then checks the result, the
 * exact xdg-email arguments and wait, the mailto link opened (if any) and the error box shown (if
 * any). A fresh launcher and recorder per case keep the record lists empty at the start.
 */
#include "base/EMail.h"

#include <gtest/gtest.h>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

#include "base/testing/RecordingUserMessages.h"
#include "platform/testing/RecordingProgramLauncher.h"

namespace kairon {
namespace {

using Outcome = TBriefRun::Outcome;

TEST(SendMail, OutcomesGiveTheResultTheLinkAndTheBox) {
    // The expected box text for a reason phrase, naming the Name passed to SendMail below.
    const auto box = [](const char* why) {
        return QStringLiteral(
                   "Unable to open mail client: %1.\nMessage to \"TMPR Developers\" was "
                   "not created.")
            .arg(QLatin1String(why));
    };
    // Exit codes 4 and 128 + 11 both map to this one phrase.
    const QString failed = box("the program that opened it ended with an error");
    // Exit 0 or a still-running xdg-email is success with no link. A failed start or exit 3 opens
    // the link and gives false. Other exit codes show the box unless showError is off. When the
    // link finds no program either, the box shows the no-program phrase.
    const struct {
        const char* name;
        TBriefRun run;
        bool showError;
        QString body;
        QString mailtoBody;
        bool result;
        std::optional<QString> linkedBody;  // the body the mail link decodes to, when one opens
        QString box;
        bool linkOpens = true;  // a program takes the mail link
    } cases[] = {
        {"handed over", {Outcome::Finished, 0}, true, "long", "short", true, std::nullopt, {}},
        {"mail program still open",
         {Outcome::StillRunning, 0},
         true,
         "long",
         "short",
         true,
         std::nullopt,
         {}},
        {"no xdg-email", {Outcome::NotStarted, 0}, true, "long", "x\r\ny", false, "x\r\ny", {}},
        {"no mail program", {Outcome::Finished, 3}, true, "long", "short", false, "short", {}},
        {"no program for the link either",
         {Outcome::Finished, 3},
         true,
         "long",
         "short",
         false,
         "short",
         box("no program is set up to open it"),
         false},
        {"link fields stay text",
         {Outcome::NotStarted, 0},
         true,
         "long",
         "a&cc=x@y.z#top?%",
         false,
         "a&cc=x@y.z#top?%",
         {}},
        {"empty short text sends the body",
         {Outcome::NotStarted, 0},
         true,
         "long",
         "",
         false,
         "long",
         {}},
        {"failure shown",
         {Outcome::Finished, 4},
         true,
         "long",
         "short",
         false,
         std::nullopt,
         failed},
        {"crash shown",
         {Outcome::Finished, 128 + 11},
         true,
         "long",
         "short",
         false,
         std::nullopt,
         failed},
        {"failure not shown",
         {Outcome::Finished, 4},
         false,
         "long",
         "short",
         false,
         std::nullopt,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingProgramLauncher launcher;
        RecordingUserMessages messages;
        // briefRunResult fakes how xdg-email ends; result decides whether the mailto link opens.
        launcher.briefRunResult = c.run;
        launcher.result = c.linkOpens;
        EXPECT_EQ(SendMail("TMPR Developers", "bugs@example.org", "a b", c.body, c.mailtoBody,
                           c.showError),
                  c.result);
        ASSERT_EQ(launcher.briefRuns.size(), 1);
        EXPECT_EQ(launcher.briefRuns[0].program, "xdg-email");
        // MailtoBody never reaches xdg-email: --body always carries Body, and no --attach appears
        // in SendMail's call.
        EXPECT_EQ(launcher.briefRuns[0].args, QStringList({"--utf8", "--subject", "a b", "--body",
                                                           c.body, "bugs@example.org"}));
        // Exactly one wait, of kMailWaitMs.
        EXPECT_EQ(launcher.briefRunWaits, QList<int>{1000});
        if (c.linkedBody) {
            ASSERT_EQ(launcher.openedUrls.size(), 1);
            const QUrl link = launcher.openedUrls[0];
            EXPECT_EQ(link.scheme(), "mailto");
            EXPECT_EQ(link.path(), "bugs@example.org");
            const QUrlQuery query(link);
            // Exactly two query items, so text such as "&cc=" inside a body must stay encoded
            // within that body, as the link-fields case checks.
            EXPECT_EQ(query.queryItems().size(), 2);
            EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "a b");
            EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), *c.linkedBody);
        } else {
            EXPECT_TRUE(launcher.openedUrls.isEmpty());
        }
        if (c.box.isEmpty()) {
            EXPECT_TRUE(messages.messages.isEmpty());
        } else {
            ASSERT_EQ(messages.messages.size(), 1);
            EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
            EXPECT_EQ(messages.messages[0].caption, "Error");
            EXPECT_EQ(messages.messages[0].text, c.box);
        }
    }
}

// The encoded link must write a blank as %20 and CRLF as %0D%0A.
TEST(SendMail, TheLinkEncodesBlanksAndLineBreaks) {
    RecordingProgramLauncher launcher;
    launcher.briefRunResult = {Outcome::NotStarted, 0};
    SendMail("TMPR Developers", "bugs@example.org", "a b", "long", "x\r\ny", true);
    ASSERT_EQ(launcher.openedUrls.size(), 1);
    const QString link = launcher.openedUrls[0].toString(QUrl::FullyEncoded);
    EXPECT_TRUE(link.contains("subject=a%20b")) << link.toStdString();
    EXPECT_TRUE(link.contains("body=x%0D%0Ay")) << link.toStdString();
}

// SendMailSilent never opens a link or shows a box. Exit 2 maps to Missing, exit 3 and a failed
// start to NoProgram, and exit 4 to ProgramFailed. --attach and its path come just before the
// address only when a path is given.
TEST(SendMailSilent, AttachesOnlyAGivenFileAndNeverFallsBack) {
    const struct {
        const char* name;
        QString attachment;
        TBriefRun run;
        QStringList args;
        std::optional<TOpenFailure> failure;
    } cases[] = {
        {"no attachment",
         "",
         {Outcome::Finished, 0},
         {"--utf8", "--subject", "S", "--body", "B", "apps@example.org"},
         std::nullopt},
        {"attachment",
         "/tmp/apps.xml",
         {Outcome::StillRunning, 0},
         {"--utf8", "--subject", "S", "--body", "B", "--attach", "/tmp/apps.xml",
          "apps@example.org"},
         std::nullopt},
        {"no mail program",
         "",
         {Outcome::Finished, 3},
         {"--utf8", "--subject", "S", "--body", "B", "apps@example.org"},
         TOpenFailure::NoProgram},
        {"not started",
         "",
         {Outcome::NotStarted, 0},
         {"--utf8", "--subject", "S", "--body", "B", "apps@example.org"},
         TOpenFailure::NoProgram},
        {"attachment gone",
         "/tmp/apps.xml",
         {Outcome::Finished, 2},
         {"--utf8", "--subject", "S", "--body", "B", "--attach", "/tmp/apps.xml",
          "apps@example.org"},
         TOpenFailure::Missing},
        {"mail program failed",
         "",
         {Outcome::Finished, 4},
         {"--utf8", "--subject", "S", "--body", "B", "apps@example.org"},
         TOpenFailure::ProgramFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingProgramLauncher launcher;
        RecordingUserMessages messages;
        launcher.briefRunResult = c.run;
        EXPECT_EQ(SendMailSilent("Apps", "apps@example.org", "S", "B", c.attachment), c.failure);
        ASSERT_EQ(launcher.briefRuns.size(), 1);
        EXPECT_EQ(launcher.briefRuns[0].args, c.args);
        EXPECT_TRUE(launcher.openedUrls.isEmpty());
        EXPECT_TRUE(messages.messages.isEmpty());
    }
}

}  // namespace
}  // namespace kairon
