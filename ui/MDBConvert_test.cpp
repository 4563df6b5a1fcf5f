/*
 * Tests the export dialog: its look and size, a successful export inside configuration mode, an
 * error shown in a box, and refusal of a second export run through TDialogExportRunner.
 * BoxAnswerer closes every message box that opens, so modal calls return without a user.
 */
#include "ui/MDBConvert.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include "automation/ExportSession.h"
#include "model/testing/LogSourceFixture.h"
#include "ui/DialogExportRunner.h"

namespace kairon {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "ui_export_dialog_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Answers every message box that opens, keeping its text.
class BoxAnswerer {
public:
    // Polls every 20 ms; a modal box runs its own event loop, which still delivers this timer, so
    // boxes opened inside Execute get answered.
    BoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                // Hidden boxes are skipped so a box already closed but not yet deleted isn't
                // recorded twice.
                if (box == nullptr || !box->isVisible()) continue;
                texts.push_back(box->text());
                box->done(QMessageBox::Ok);
            }
        });
        timer_.start(20);
    }
    std::vector<QString> texts;

private:
    QTimer timer_;
};

class ExportDialogTest : public ::testing::Test {
protected:
    // Creates the application before any widget is built, then opens the log source on generated
    // records.
    ExportDialogTest() {
        App();
        source.OpenWith(DailyRecords(120, 45000.0, 2));
    }
    // The hooks count entries into and exits from configuration mode, so tests can check that they
    // pair up.
    TConfigModeHooks CountingHooks() {
        return {[this] { ++entered; }, [this] { ++left; }};
    }

    QTemporaryDir dir;
    TestLogSource source;
    int entered = 0;
    int left = 0;
};

TEST_F(ExportDialogTest, Screenshot) {
    TfMDBConvert dialog(source, {});
    dialog.UpdateProgress(0, 119, 50, "Exporting data to LOG table...");
    dialog.show();
    // Waits up to 10 seconds for the window to be exposed, since grabbing before that may give an
    // empty image.
    const QDeadlineTimer deadline(10000);
    while (!(dialog.windowHandle() && dialog.windowHandle()->isExposed()) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(dialog.windowHandle()->isExposed());
    EXPECT_EQ(dialog.size(), QSize(427, 78));
    EXPECT_EQ(dialog.windowTitle(), "Export the log file to SQLite database");
    const QImage shot = dialog.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath(KAIRON_SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(KAIRON_SCREENSHOT_DIR) + "/export-dialog.png"));
}

TEST_F(ExportDialogTest, ExportsInsideConfigurationModeAndCloses) {
    BoxAnswerer boxes;
    TExportResult result;
    {
        TfMDBConvert dialog(source, CountingHooks());
        result = dialog.Execute(dir.filePath("log"));
        EXPECT_FALSE(dialog.isVisible());
    }
    // This test expects -1 in Converted for the successful export; on failure the error text is
    // printed.
    EXPECT_EQ(result.Converted, -1) << result.Error.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("log.sqlite")));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(ExportDialogTest, AnErrorIsShownAndTheDialogCloses) {
    // 4096 bytes of 'j' are not a SQLite database, so opening old.sqlite fails and the error path
    // runs.
    WriteFileBytes(dir.filePath("old.sqlite"), QByteArray(4096, 'j'));
    BoxAnswerer boxes;
    TfMDBConvert dialog(source, CountingHooks());
    const TExportResult result = dialog.Execute(dir.filePath("old"));
    EXPECT_EQ(result.Converted, 0);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(boxes.texts[0].startsWith("Unable to open connection with the SQLite database"));
    EXPECT_FALSE(dialog.isVisible());
    // Configuration mode is left on the error path as well.
    EXPECT_EQ(left, 1);
}

TEST_F(ExportDialogTest, ASecondDialogIsRefusedWithZero) {
    BoxAnswerer boxes;
    // The first dialog stays alive during the runner call, so the runner's dialog is a second one.
    TfMDBConvert first(source, {});
    TDialogExportRunner runner(source, CountingHooks());
    const TExportResult result = runner.RunWithDialog(dir.filePath("second"));
    EXPECT_EQ(result.Converted, 0);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], kSecondExportSessionText);
    // No entry into configuration mode shows the refusal comes before it, and no database file is
    // written.
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("second.sqlite")));
}

}  // namespace
}  // namespace kairon
