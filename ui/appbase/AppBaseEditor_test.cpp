/*
 * Tests the AppBase window over a four-item collection file written into a temporary folder.
 * Window() builds the window with a host whose hooks record every question, save dialog, mail and
 * describe call instead of showing anything. Fixture fields such as answer, exportName and
 * mailFailure steer those hooks. Results are read from the list's columns, the collection's items,
 * the recorded calls and the files on disk.
 */
#include "ui/appbase/AppBaseEditor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <memory>

#include "base/testing/RecordingUserMessages.h"
#include "model/AppBase.h"
#include "model/testing/LogFixtures.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/FakeWindowSystem.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/testing/AppBaseFixtures.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

const QString kAddress = QStringLiteral("apps@example.org");
// The warning for a ProgramFailed send; it ends with the address from kAddress.
const QString kSendFailure = QStringLiteral(
    "Unable to hand your descriptions to the mail program: the program that opened it ended with "
    "an error. Please set up or check your mail program, or export your descriptions to a file and "
    "send it to us as an email attachment to apps@example.org manually.");

struct Mail {
    QString name, address, subject, text, attachment;
    QByteArray attachmentBytes;
    // Permission bits only (st_mode & 0777), taken at send time.
    mode_t attachmentMode = 0;
};

class AppBaseWindowTest : public ::testing::Test {
protected:
    AppBaseWindowTest() {
        TestApplication();
        settings.WriteString("VexoHints\\AllHints", "Visible", "0");
        // In this order rows read Writer, gizmo, Viewer, Chess; only Writer and Chess are
        // complete, and Chess is already sent.
        WriteFileBytes(CollectionFile(),
                       DescriptionFile({kWriter, kNameOnly, kNoCategory, kChess}));
        // An active collection is the only kind that done writes back.
        appBase.SetActive(true);
    }

    QString CollectionFile() const { return dir.filePath("newAps.abe"); }
    QString Outbox() const { return dir.filePath("cache/outbox"); }
    QStringList OutboxFiles() const {
        QStringList files = QDir(Outbox()).entryList(QDir::Files | QDir::System);
        files.sort();
        return files;
    }

    // FillList is called directly because Execute would block in exec.
    std::unique_ptr<TfAppBase> Window() {
        TAppBaseHost host;
        host.AppsAddress = kAddress;
        host.Outbox = Outbox();
        host.AskQuestion = [this](const QString& caption, const QString& text, const QString& key,
                                  bool yesDefault, bool stayOnTop) {
            asked << QStringList{caption, text, key, yesDefault ? "yes-default" : "",
                                 stayOnTop ? "on top" : ""};
            return answer;
        };
        host.ExportFileName = [this](QWidget*) {
            ++exportDialogs;
            return exportName;
        };
        host.SendMail = [this](const QString& name, const QString& address, const QString& subject,
                               const QString& text, const QString& attachment) {
            // The bytes are read during the call, since a failed send removes the attachment
            // afterwards.
            Mail mail{name, address, subject, text, attachment, ReadFileBytes(attachment)};
            struct stat info {};
            if (stat(QFile::encodeName(attachment).constData(), &info) == 0)
                mail.attachmentMode = info.st_mode & 0777;
            mails.push_back(mail);
            return mailFailure;
        };
        host.Describe = [this](TAppBaseItem& item) { described.push_back(&item); };
        auto window = std::make_unique<TfAppBase>(appBase, std::move(host));
        window->FillList();
        return window;
    }
    static void Select(TfAppBase& window, std::initializer_list<int> rows) {
        window.List().clearSelection();
        for (int row : rows) window.List().topLevelItem(row)->setSelected(true);
    }
    static QStringList Column(TfAppBase& window, int column) {
        QStringList texts;
        for (int i = 0; i < window.List().topLevelItemCount(); ++i)
            texts << window.List().topLevelItem(i)->text(column);
        return texts;
    }

    QTemporaryDir dir;
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    RecordingUserMessages messages;
    FakeWindowSystem windows;
    // Declared after dir, whose path CollectionFile needs, and after windows, which it takes.
    TAppBase appBase{CollectionFile(), windows};
    int answer = TuMsg::kAnswerYes;
    QString exportName;
    int exportDialogs = 0;
    // Left empty, the send succeeds; a set value is returned as the failure.
    std::optional<TOpenFailure> mailFailure;  // nothing: the mail program took it
    QList<QStringList> asked;
    std::vector<Mail> mails;
    std::vector<TAppBaseItem*> described;
};

TEST_F(AppBaseWindowTest, RowsShowEveryDescriptionInFileOrder) {
    auto window = Window();
    EXPECT_EQ(Column(*window, 0), QStringList({"Writer", "gizmo", "Viewer", "Chess"}));
    EXPECT_EQ(Column(*window, 1), QStringList({"writer", "gizmo", "viewer", "chess"}));
    EXPECT_EQ(Column(*window, 2),
              QStringList({"Ready to send", "No data", "No data", "Ready to send"}));
    EXPECT_EQ(Column(*window, 3), QStringList({"", "", "", "Sent"}));
}

TEST_F(AppBaseWindowTest, NothingCompleteSelectedIsToldAndNothingElseHappens) {
    auto window = Window();
    int seen = 0;
    for (QAction* command : window->findChildren<QAction*>()) {
        if (command->text() != "Send selected..." && command->text() != "Export selected...")
            continue;
        ++seen;
        SCOPED_TRACE(command->text().toStdString());
        messages.messages.clear();
        // Rows 1 and 2 are both "No data", so the selection holds nothing complete.
        Select(*window, {1, 2});
        command->trigger();
        EXPECT_EQ(messages.Texts(),
                  QStringList{"There are no completely filled descriptions selected."});
    }
    // Both actions must have been found, or the loop would pass without testing anything.
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(exportDialogs, 0);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(mails.empty());
    // Neither action got as far as a dialog or question, so no outbox folder was even created.
    EXPECT_FALSE(QFileInfo::exists(Outbox()));
}

TEST_F(AppBaseWindowTest, ExportWritesTheSelectedCompleteDescriptionsInListOrder) {
    exportName = dir.filePath("chosen.abe");
    WriteFileBytes(exportName, "an older export");
    auto window = Window();
    // Row 2 is incomplete and drops out, so the file holds Writer then Chess in list order.
    Select(*window, {3, 2, 0});  // picked from the bottom up

    answer = TuMsg::kAnswerNo;
    window->ExportSelected();
    // Answering No left the older file untouched.
    EXPECT_EQ(ReadFileBytes(exportName), "an older export");

    answer = TuMsg::kAnswerYes;
    window->ExportSelected();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], QStringList({"Question",
                                     "The following programs' descriptions will be stored in \"" +
                                         exportName + "\": Writer\nChess. Continue?",
                                     "AppBaseStoreFile", "", ""}));
    EXPECT_EQ(ReadFileBytes(exportName).toHex().toStdString(),
              DescriptionFile({kWriter, kChess}).toHex().toStdString());
    // Exporting never marks an item sent.
    EXPECT_EQ(appBase.Items(0).Sent, 0);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(AppBaseWindowTest, ACancelledSaveDialogAsksNothing) {
    auto window = Window();
    Select(*window, {0});
    window->ExportSelected();
    EXPECT_EQ(exportDialogs, 1);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(AppBaseWindowTest, ASendTheMailProgramTookMarksTheDescriptionsSent) {
    auto window = Window();
    // Row 1 is incomplete, so only Writer goes; the mail text is its name alone.
    Select(*window, {0, 1});
    window->SendSelected();

    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(
        asked[0],
        QStringList({"Question",
                     "The following programs' descriptions will be handed to your mail program to "
                     "send to the TMPR developers, as an attachment kept in \"" +
                         Outbox() + "\" for a week: Writer. Continue?",
                     "AppBaseSent", "", ""}));
    ASSERT_EQ(mails.size(), 1u);
    const Mail& mail = mails[0];
    // The question names the folder the attachment is really kept in.
    EXPECT_TRUE(asked[0][1].contains(QFileInfo(mail.attachment).absolutePath()));
    EXPECT_EQ(mail.name, "TMPR developers");
    EXPECT_EQ(mail.address, kAddress);
    EXPECT_EQ(mail.subject, "Request: new app(s) addition");
    EXPECT_EQ(mail.text, "Writer");
    RecordFields writerSent = kWriter;
    writerSent.sent = 1;
    EXPECT_EQ(mail.attachmentBytes.toHex().toStdString(),
              DescriptionFile({writerSent}).toHex().toStdString());
    // The attachment is readable by its owner only, and the folder below is owner-only too.
    EXPECT_EQ(mail.attachmentMode, 0600u);
    EXPECT_EQ(QFileInfo(mail.attachment).absolutePath(), QDir(Outbox()).absolutePath());
    EXPECT_TRUE(QRegularExpression("^tmp[A-Za-z0-9]{6}\\.abe$")
                    .match(QFileInfo(mail.attachment).fileName())
                    .hasMatch())
        << mail.attachment.toStdString();
    // The mail program reads the attachment after the call.
    EXPECT_TRUE(QFileInfo::exists(mail.attachment));
    struct stat folder {};
    ASSERT_EQ(stat(QFile::encodeName(Outbox()).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    EXPECT_EQ(appBase.Items(0).Sent, 1);
    // Item 1 was selected but incomplete, so it is not marked.
    EXPECT_EQ(appBase.Items(1).Sent, 0);
    EXPECT_EQ(Column(*window, 3), QStringList({"Sent", "", "", "Sent"}));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(AppBaseWindowTest, ASendTheMailProgramRefusedMarksNothingAndLeavesNoAttachment) {
    mailFailure = TOpenFailure::ProgramFailed;
    auto window = Window();
    Select(*window, {0});
    window->SendSelected();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(messages.Texts(), QStringList{kSendFailure});
    EXPECT_EQ(appBase.Items(0).Sent, 0);
    EXPECT_EQ(Column(*window, 3), QStringList({"", "", "", "Sent"}));
    // The failed send removed the attachment it had written.
    EXPECT_TRUE(OutboxFiles().isEmpty());
}

TEST_F(AppBaseWindowTest, ASendAnsweredNoWritesNothing) {
    answer = TuMsg::kAnswerNo;
    auto window = Window();
    Select(*window, {0});
    window->SendSelected();
    EXPECT_TRUE(mails.empty());
    // The question comes before any write, so a No leaves no outbox folder.
    EXPECT_FALSE(QFileInfo::exists(Outbox()));
    EXPECT_EQ(appBase.Items(0).Sent, 0);
}

TEST_F(AppBaseWindowTest, EachSendRemovesAttachmentsOlderThanAWeek) {
    ASSERT_TRUE(QDir().mkpath(Outbox()));
    const auto aged = [&](const char* name, int days) {
        const QString path = QDir(Outbox()).filePath(name);
        WriteFileBytes(path, "old");
        const time_t when = std::time(nullptr) - days * 86400;
        // Sets access and modification times days * 86400 seconds back, so the files count as 8
        // and 6 days old.
        const utimbuf times{when, when};
        EXPECT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
    };
    aged("tmpEIGHTD.abe", 8);
    aged("tmpSIXDAY.abe", 6);
    auto window = Window();
    Select(*window, {0});
    window->SendSelected();
    ASSERT_EQ(mails.size(), 1u);
    QStringList expected{"tmpSIXDAY.abe", QFileInfo(mails[0].attachment).fileName()};
    expected.sort();
    // Only the 8-day file was removed; the 6-day file and the new attachment remain.
    EXPECT_EQ(OutboxFiles(), expected);
}

TEST_F(AppBaseWindowTest, AnOutboxThatIsALinkIsNeverWrittenThrough) {
    const QString elsewhere = dir.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("cache")));
    ASSERT_TRUE(QFile::link(elsewhere, Outbox()));
    auto window = Window();
    Select(*window, {0});
    // The link is refused with an exception before any mail is sent, and nothing lands in the
    // folder it points to.
    EXPECT_THROW(window->SendSelected(), std::runtime_error);
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    EXPECT_TRUE(mails.empty());
    EXPECT_EQ(appBase.Items(0).Sent, 0);
}

TEST_F(AppBaseWindowTest, SendingNeedsAnAddress) {
    // An empty host has no address, so Send stays disabled.
    TfAppBase window(appBase, {});
    int seen = 0;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() != "Send selected...") continue;
        ++seen;
        EXPECT_FALSE(action->isEnabled());
    }
    EXPECT_EQ(seen, 1);
}

TEST_F(AppBaseWindowTest, DescribingTakesTheFirstSelectedRow) {
    auto window = Window();
    // With no row selected the user is told and the hook is not called.
    window->DescribeSelected();
    EXPECT_EQ(messages.Texts(), QStringList{"Please select an item first"});
    EXPECT_TRUE(described.empty());

    Select(*window, {2, 3});
    window->findChild<QPushButton*>("Button2")->click();
    ASSERT_EQ(described.size(), 1u);
    EXPECT_EQ(described[0], &appBase.Items(2));

    Select(*window, {1});
    // The signal is emitted directly; row 1 is already selected, so it is the one described.
    emit window->List().itemDoubleClicked(window->List().topLevelItem(1), 0);
    ASSERT_EQ(described.size(), 2u);
    EXPECT_EQ(described[1], &appBase.Items(1));
}

TEST_F(AppBaseWindowTest, ClosingTheWindowSavesTheCollection) {
    auto window = Window();
    // Changed in memory only; the file has to show it after Ok.
    appBase.Items(1).ShowAs = "Gizmo";
    window->findChild<QPushButton*>("Button1")->click();
    RecordFields described = kNameOnly;
    described.showAs = "Gizmo";
    EXPECT_EQ(ReadFileBytes(CollectionFile()).toHex().toStdString(),
              DescriptionFile({kWriter, described, kNoCategory, kChess}).toHex().toStdString());
}

}  // namespace
}  // namespace kairon
