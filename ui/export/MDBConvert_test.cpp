/*
 * Tests the export dialog against a real log source. They cover the running dialog's layout with a
 * saved screenshot, a successful export inside one configuration-mode bracket, a failing export
 * that reports once and closes, and no timer activity while an error waits for the user. They also
 * check that a second dialog is refused and that the tray command exports into the file picked in
 * a file dialog. All tests share one QApplication, and each gets a fresh temporary directory and a
 * freshly opened log source.
 */
#include "ui/export/MDBConvert.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>

#include "automation/ExportSession.h"
#include "base/testing/RecordingUserMessages.h"
#include "model/testing/LogSourceFixture.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "ui/controller/ExportLogCommand.h"
#include "ui/export/DialogExportRunner.h"
#include "ui/testing/LayoutChecks.h"

namespace kairon {
namespace {

// Made on first use and kept for the whole test run; argc and argv are static because QApplication
// keeps references to them for as long as it lives.
QApplication& App() {
    static int argc = 1;
    static char name[] = "ui_export_dialog_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

class ExportDialogTest : public ::testing::Test {
protected:
    ExportDialogTest() {
        App();
        // Each test starts with the log source already open on generated records.
        source.OpenWith(DailyRecords(120, 45000.0, 2));
    }
    // Hooks that count every entry to and exit from configuration mode, so tests can check that
    // the two stay paired.
    TConfigModeHooks CountingHooks() {
        return {[this] { ++entered; }, [this] { ++left; }};
    }

    QTemporaryDir dir;
    TestLogSource source;
    int entered = 0;
    int left = 0;
};

// What the user sees of a running export: the whole caption and the bar at
// the export's position, both inside the window.
TEST_F(ExportDialogTest, Screenshot) {
    TfMDBConvert dialog(source, {});
    const QString caption = "Exporting data to LOG table...";
    // Sets the bar and the caption directly, with no export running, so the layout can be checked
    // in a known state.
    dialog.UpdateProgress(0, 119, 50, caption);
    dialog.show();
    // Waits until the window is exposed, so the geometry checks and the grab below see a mapped
    // window.
    ASSERT_TRUE(
        PollUntil([&] { return dialog.windowHandle() && dialog.windowHandle()->isExposed(); }));

    const auto* label = dialog.findChild<QLabel*>();
    const auto* bar = dialog.findChild<QProgressBar*>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), caption);
    // Measured against the label's contents rectangle, so a caption that fits only by overlapping
    // the label's margins still fails.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(caption), label->contentsRect().width())
        << "the caption is cut off";
    EXPECT_TRUE(dialog.rect().contains(label->geometry()));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 119);
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(bar->text(), "42%");  // 50 of 0..119
    ExpectWholeAndApart(dialog);
    EXPECT_TRUE(dialog.rect().contains(bar->geometry()));
    EXPECT_FALSE(label->geometry().intersects(bar->geometry()));
    EXPECT_TRUE(WrappedTextsFit(dialog));

    // The grab is written into the build tree's screenshot directory, which is created first if it
    // is missing.
    const QImage shot = dialog.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR));
    EXPECT_TRUE(shot.save(BuildTreePath(KAIRON_SCREENSHOT_DIR) + "/export-dialog.png"));
}

TEST_F(ExportDialogTest, ExportsInsideConfigurationModeAndCloses) {
    RecordingUserMessages told;
    TExportResult result;
    {
        TfMDBConvert dialog(source, CountingHooks());
        // Execute returns only after the dialog has closed, so visibility is checked right after
        // it returns and the dialog is destroyed before the file is looked for.
        result = dialog.Execute(dir.filePath("log"));
        EXPECT_FALSE(dialog.isVisible());
    }
    // On a mismatch the export's error text is printed with the failure.
    EXPECT_EQ(result.Converted, -1) << result.Error.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("log.sqlite")));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(told.messages.empty());
}

TEST_F(ExportDialogTest, AnErrorIsShownAndTheDialogCloses) {
    // 4096 bytes of a single letter form no SQLite database, so the export into "old" (which
    // becomes old.sqlite) cannot open it and converts nothing.
    WriteFileBytes(dir.filePath("old.sqlite"), QByteArray(4096, 'j'));
    RecordingUserMessages told;
    TfMDBConvert dialog(source, CountingHooks());
    const TExportResult result = dialog.Execute(dir.filePath("old"));
    EXPECT_EQ(result.Converted, 0);
    ASSERT_EQ(told.messages.size(), 1u);
    EXPECT_TRUE(told.messages[0].text.startsWith("Unable to open connection with the SQLite database"));
    EXPECT_FALSE(dialog.isVisible());
    // Configuration mode is left even though the export failed.
    EXPECT_EQ(left, 1);
}

// Stands in for a message box that waits for the user: a nested loop of
// one second, during which it counts the timer events the program gets.
class WaitingUserMessages final : public IUserMessages, public QObject {
public:
    // Replaces the program's message sink for its lifetime and clears it again on destruction.
    WaitingUserMessages() { SetUserMessages(this); }
    ~WaitingUserMessages() override { SetUserMessages(nullptr); }

    void Show(MessageKind, const QString&, const QString&) override {
        ++shown;
        // Filtering at the application level sees every event delivered during the wait, so
        // timerEvents counts every timer that fires, the wait's own included.
        QCoreApplication::instance()->installEventFilter(this);
        QEventLoop wait;
        QTimer::singleShot(1000, &wait, &QEventLoop::quit);
        wait.exec();
        QCoreApplication::instance()->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) ++timerEvents;
        return false;
    }

    int shown = 0;
    int timerEvents = 0;
};

// Nothing may tick while a message waits over the dialog: a busy progress
// bar animates sixty times a second for as long as the box is open.
TEST_F(ExportDialogTest, NothingTicksWhileAnErrorWaitsForTheUser) {
    WaitingUserMessages waiting;
    TfMDBConvert dialog(source, {});
    // The directory "missing" does not exist, so the export fails and the error waits one second
    // over the dialog.
    const TExportResult result = dialog.Execute(dir.filePath("missing/log"));
    EXPECT_EQ(result.Converted, 0);
    ASSERT_EQ(waiting.shown, 1);
    // The box's own one-second timer, and a few stray ones at most.
    EXPECT_LE(waiting.timerEvents, 5);
}

// A first dialog is already alive, so the runner's dialog throws in its constructor. The runner
// then reports the refusal, and configuration mode is never entered, because Execute never runs.
TEST_F(ExportDialogTest, ASecondDialogIsRefusedWithZero) {
    RecordingUserMessages told;
    TfMDBConvert first(source, {});
    TDialogExportRunner runner(source, CountingHooks());
    const TExportResult result = runner.RunWithDialog(dir.filePath("second"));
    EXPECT_EQ(result.Converted, 0);
    ASSERT_EQ(told.messages.size(), 1u);
    EXPECT_EQ(told.messages[0].text, kSecondExportSessionText);
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("second.sqlite")));
}

// Answers the file dialog as soon as it shows, as a user would: types Name
// into its file name box and accepts, or cancels when Name is empty. Gives up
// after ten seconds (TimedOut) and cancels every dialog, so a dialog that
// ignores the answer fails the test instead of hanging it.
class FileDialogAnswerer {
public:
    // The deadline counts ten seconds from construction, not from the moment a dialog appears.
    explicit FileDialogAnswerer(const QString& name) : deadline_(10000) {
        QObject::connect(&timer_, &QTimer::timeout, [this, name] {
            // Every 20 ms tick scans the top-level widgets for a visible file dialog; ticks that
            // find none do nothing.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                if (dialog == nullptr || !dialog->isVisible()) continue;
                title = dialog->windowTitle();
                if (deadline_.hasExpired()) {
                    TimedOut = true;
                    dialog->reject();
                } else if (name.isEmpty()) {
                    dialog->reject();
                } else {
                    Answer(*dialog, name);
                }
            }
        });
        timer_.start(20);
    }
    QString title;
    bool TimedOut = false;

private:
    static void Answer(QFileDialog& dialog, const QString& name) {
        const QFileInfo chosen(name);
        // The directory is set first, so the bare file name typed next resolves inside the target
        // directory.
        dialog.setDirectory(chosen.absolutePath());
        auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (nameBox == nullptr) return;  // not built yet: the next tick answers
        nameBox->setText(chosen.fileName());
        static_cast<QDialog&>(dialog).accept();
    }

    QTimer timer_;
    QDeadlineTimer deadline_;
};

// The typed name "typed" becomes typed.sqlite because the export adds the extension;
// "chosen.sqlite" is used as typed; an empty entry cancels and must leave the directory empty.
TEST_F(ExportDialogTest, TheTrayCommandExportsIntoTheFileTheUserChose) {
    const struct {
        const char* typed;  // empty: cancelled
        const char* database;
    } cases[] = {{"chosen.sqlite", "chosen.sqlite"}, {"typed", "typed.sqlite"}, {"", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QTemporaryDir target;
        entered = left = 0;
        RecordingUserMessages told;
        TDialogExportRunner runner(source, CountingHooks());
        // An empty entry gives an empty name, which the answerer turns into a cancel.
        FileDialogAnswerer answerer(QString(c.typed).isEmpty() ? QString() : target.filePath(c.typed));
        int modeWhileChoosing = 0;
        ExportLogToDatabase(
            runner,
            [&] {
                // Taken while the chooser runs: 1 means the command already holds configuration
                // mode around the file dialog.
                modeWhileChoosing = entered - left;
                return AskExportTarget();
            },
            CountingHooks());
        ASSERT_FALSE(answerer.TimedOut) << "the file dialog did not take the answer";
        EXPECT_EQ(answerer.title, "Please specify target file");
        const QStringList made = QDir(target.path()).entryList(QDir::Files);
        EXPECT_EQ(made, c.database ? QStringList{c.database} : QStringList{});
        EXPECT_EQ(modeWhileChoosing, 1) << "the chooser ran with tracking live";
        // After an export, the dialog's own scope has entered a second time inside the command's
        // bracket, giving 2; after a cancel the count stays at the command's single entry.
        EXPECT_EQ(entered, c.database ? 2 : 1) << "the export dialog keeps its own bracket";
        EXPECT_EQ(left, entered);
        EXPECT_TRUE(told.messages.empty());
    }
}

}  // namespace
}  // namespace kairon
