/*
 * Tests OpenTarget with a recording launcher and a recording message sink in place of the desktop
 * and its message boxes. Local files, relative paths, web addresses and mail links must reach the
 * launcher as the expected URL with no message. Other schemes, missing files and an empty target
 * must launch nothing and show exactly one error box with the matching reason, as must each kind
 * of launcher failure.
 */
#include "base/OpenTarget.h"

#include "base/MailtoUrl.h"
#include "base/testing/RecordingUserMessages.h"
#include "platform/testing/RecordingProgramLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace kairon {
namespace {

class OpenTargetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Creates an empty file in the temporary folder and returns its full path.
    QString MakeFile(const QString& name) {
        const QString path = QDir(dir_.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // A refusal must launch nothing and show exactly one box.
    void ExpectRefused(const QString& target, const char* why) {
        EXPECT_TRUE(launcher_.openedUrls.isEmpty()) << target.toStdString();
        ExpectFailureBox(target, why);
    }

    // Rebuilds the exact text OpenTarget shows, so any change of wording fails here.
    void ExpectFailureBox(const QString& target, const char* why) {
        ASSERT_EQ(messages_.messages.size(), 1) << target.toStdString();
        const RecordingUserMessages::Message& box = messages_.messages.front();
        EXPECT_EQ(box.kind, MessageKind::Error);
        EXPECT_EQ(box.caption, QStringLiteral("Error"));
        EXPECT_EQ(box.text, QStringLiteral("Unable to open \"%1\": %2.").arg(target, why));
    }

    QTemporaryDir dir_;
    RecordingProgramLauncher launcher_;
    RecordingUserMessages messages_;
};

TEST_F(OpenTargetTest, OpensALocalFileAsAFileUrl) {
    // Blanks, ";", quotes, "&" and "#" in the name must survive as part of the path and not be
    // read as URL syntax.
    const QString path = MakeFile(QStringLiteral("Read me; \"now\" & #1.html"));
    const QString fileUrl = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    // The plain path and its fully encoded file URL must both give the same URL.
    for (const QString& target : {path, fileUrl}) {
        launcher_.openedUrls.clear();
        OpenTarget(target);
        ASSERT_EQ(launcher_.openedUrls.size(), 1) << target.toStdString();
        EXPECT_EQ(launcher_.openedUrls.front(), QUrl::fromLocalFile(path));
        EXPECT_EQ(launcher_.openedUrls.front().toLocalFile(), path);
    }
    EXPECT_TRUE(messages_.messages.isEmpty());
}

TEST_F(OpenTargetTest, OpensARelativePathFromTheCurrentFolder) {
    const QString path = MakeFile(QStringLiteral("help.html"));
    // The previous current folder is restored before the assertions, so a failing assertion can't
    // leave the process in the temporary folder.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    OpenTarget(QStringLiteral("help.html"));
    QDir::setCurrent(previous);
    ASSERT_EQ(launcher_.openedUrls.size(), 1);
    EXPECT_EQ(launcher_.openedUrls.front(), QUrl::fromLocalFile(path));
}

TEST_F(OpenTargetTest, PassesWebAddressesUnchanged) {
    const char* targets[] = {"https://host/x", "http://host/en/news.php?a=1&b=2"};
    for (const char* target : targets) {
        launcher_.openedUrls.clear();
        OpenTarget(QString::fromUtf8(target));
        ASSERT_EQ(launcher_.openedUrls.size(), 1) << target;
        // Compared in fully encoded form, so a query with "&" must arrive unchanged.
        EXPECT_EQ(launcher_.openedUrls.front().toString(QUrl::FullyEncoded), QString::fromUtf8(target));
    }
    EXPECT_TRUE(messages_.messages.isEmpty());
}

TEST_F(OpenTargetTest, PassesAMailLinkAsOneEncodedArgument) {
    const QString subject = QStringLiteral("Report \"Kairon\"; week 1");
    // The body mixes characters that could split the link or end a query with a line break and a
    // non-ASCII letter.
    const QString body = QStringLiteral("a=1&b=2; c \"quoted\" #3 100%\r\nnext line ü");
    const QString link = MailtoUrl(QStringLiteral("support@example.com"), subject, body);

    OpenTarget(link);

    ASSERT_EQ(launcher_.openedUrls.size(), 1);
    const QUrl opened = launcher_.openedUrls.front();
    const QString argument = opened.toString(QUrl::FullyEncoded);
    EXPECT_EQ(argument, link);
    EXPECT_EQ(opened.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened.path(), QStringLiteral("support@example.com"));
    const QUrlQuery query(opened);
    EXPECT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
    // None of these characters may appear raw in the link handed over; each must be
    // percent-encoded.
    for (const QChar raw : QStringLiteral("\"; #\r\n")) {
        EXPECT_FALSE(argument.contains(raw)) << "raw character " << int(raw.unicode());
    }
    EXPECT_TRUE(messages_.messages.isEmpty());
}

TEST_F(OpenTargetTest, RefusesOtherSchemes) {
    // Schemes other than http, https, file and mailto are refused before the launcher is asked.
    const char* targets[] = {"ftp://host/file", "javascript://x%0Aalert(1)", "smb://server/share",
                             "x-custom://run?cmd=rm"};
    for (const char* target : targets) {
        messages_.messages.clear();
        OpenTarget(QString::fromUtf8(target));
        ExpectRefused(QString::fromUtf8(target), "only web pages, mail links and files are opened");
    }
}

TEST_F(OpenTargetTest, RefusesAMissingFileOrAnEmptyTarget) {
    const QString missing = QDir(dir_.path()).filePath(QStringLiteral("no such file.html"));
    // OpenWithDesktop reports a missing file as not found, whether it is given as a path or as a
    // file URL.
    for (const QString& target : {missing, QUrl::fromLocalFile(missing).toString()}) {
        messages_.messages.clear();
        OpenTarget(target);
        ExpectRefused(target, "the file was not found");
    }
    messages_.messages.clear();
    OpenTarget(QString());
    // An empty target gets the scheme refusal, since TargetUrl rejects it.
    ExpectRefused(QString(), "only web pages, mail links and files are opened");
}

TEST_F(OpenTargetTest, SaysWhyTheLauncherFailed) {
    const struct {
        TOpenFailure failure;
        const char* why;
    } cases[] = {
        {TOpenFailure::Missing, "the file was not found"},
        {TOpenFailure::NoProgram, "no program is set up to open it"},
        {TOpenFailure::ProgramFailed, "the program that opened it ended with an error"},
    };
    // The launcher is set to fail, with each kind of failure in turn, to check the wording the
    // callback puts in the box.
    launcher_.result = false;
    const QString target = QStringLiteral("https://host/x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        launcher_.failure = c.failure;
        launcher_.openedUrls.clear();
        messages_.messages.clear();
        OpenTarget(target);
        // The URL still reached the launcher; the failure came afterwards.
        EXPECT_EQ(launcher_.openedUrls.size(), 1);
        ExpectFailureBox(target, c.why);
    }
}

TEST(MailtoUrl, EncodesEveryPartAsText) {
    // "%22" is the quote and "%0D%0A" the line break, while the recipient's "@" stays as it is.
    EXPECT_EQ(MailtoUrl(QStringLiteral("a@b.c"), QStringLiteral("Hi \"x\""),
                        QStringLiteral("1;2&3#4\r\n5 %?=")),
              QStringLiteral("mailto:a@b.c?subject=Hi%20%22x%22&body=1%3B2%263%234%0D%0A5%20%25%3F%3D"));
    // Two recipients keep their ",", an empty subject leaves "subject=", and "ü" becomes its UTF-8
    // bytes C3 BC.
    EXPECT_EQ(MailtoUrl(QStringLiteral("a@b.c,d@e.f"), QString(), QStringLiteral("ü")),
              QStringLiteral("mailto:a@b.c,d@e.f?subject=&body=%C3%BC"));
}

}  // namespace
}  // namespace kairon
