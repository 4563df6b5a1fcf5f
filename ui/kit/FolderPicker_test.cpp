/*
 * Tests the folder picker by answering its modal dialog from a polling timer that runs inside the
 * dialog's own event loop. Each DialogAnswer is made before the BrowseForFolder call it answers,
 * because exec blocks until an answer comes. The answer records the start folder and title the
 * dialog showed, then runs its callback. The three calls cover choosing a subfolder, cancelling,
 * and a start folder that does not exist.
 */
#include "ui/kit/FolderPicker.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "platform/testing/PollUntil.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// Answers the folder dialog once it is open, from inside its event loop;
// gives up (rejecting it) at the deadline, so a dialog that never comes
// fails the test without hanging it.
class DialogAnswer {
public:
    // The timer fires only while an event loop runs, so the first tick that finds a dialog comes
    // from the modal loop that BrowseForFolder starts.
    explicit DialogAnswer(std::function<void(QFileDialog&)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    bool answered = false;
    QString startFolder;
    QString title;

private:
    // While no file dialog is the active modal widget, a tick only checks the deadline, and the
    // timer stops once the deadline has passed.
    void Look() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (deadline_.hasExpired()) timer_.stop();
            return;
        }
        // Stops first, so the callback runs only once, and reads the start folder and title before
        // the answer can change them.
        timer_.stop();
        answered = true;
        startFolder = dialog->directory().absolutePath();
        title = dialog->windowTitle();
        answer_(*dialog);
    }
    std::function<void(QFileDialog&)> answer_;
    QTimer timer_;
    // Counts from the moment the answer is made, not from when the dialog opens.
    QDeadlineTimer deadline_{kPollDeadline};
};

TEST(BrowseForFolder, StartsInTheFolderAndGivesTheChoiceOrKeepsItOnCancel) {
    TestApplication();
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("start/chosen"));
    const QString start = QDir(root.path()).filePath("start");
    const QString chosen = QDir(start).filePath("chosen");
    QWidget owner;

    QString folder = start;
    DialogAnswer choose([&](QFileDialog& dialog) {
        dialog.setDirectory(chosen);             // the user goes into the folder
        static_cast<QDialog&>(dialog).accept();  // the OK button
    });
    EXPECT_TRUE(BrowseForFolder(&owner, "Backup folder", folder));
    EXPECT_TRUE(choose.answered);
    EXPECT_EQ(choose.startFolder, start);
    EXPECT_EQ(choose.title, "Backup folder");
    EXPECT_EQ(folder, chosen);

    DialogAnswer cancel([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(BrowseForFolder(&owner, "Backup folder", folder));
    EXPECT_TRUE(cancel.answered);
    // The second call starts where the first one left Folder, in the chosen subfolder.
    EXPECT_EQ(cancel.startFolder, chosen);
    EXPECT_EQ(folder, chosen);

    // A path that does not exist makes the dialog open in the home folder, and the cancel keeps
    // the path exactly as it was given.
    folder = QDir(root.path()).filePath("gone");
    DialogAnswer missing([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(BrowseForFolder(&owner, "Backup folder", folder));
    EXPECT_EQ(missing.startFolder, QDir::homePath());
    EXPECT_EQ(folder, QDir(root.path()).filePath("gone"));
}

}  // namespace
}  // namespace kairon
