// The log viewer under a real window manager: bad, first-of-task,
// inside-task and plain rows with the task panel open, every text whole;
// writes screenshots/log-viewer.png.
#include <QAbstractButton>
#include <QDir>
#include <QFrame>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include "base/testing/FixedClock.h"
#include "model/Log.h"
#include "model/Tasks.h"
#include "model/testing/LogFixtures.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/logviewer/ViewLog.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

constexpr TDateTime kNow = 45292.5;  // 2024-01-01 12:00
constexpr double kHour = 1.0 / 24;

TEST(LogViewerScreenshot, RowsOfEveryKindWithTheTaskPanel) {
    TestApplication();
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    LoadHints(QStringLiteral(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
    FixedClock clock{kNow};
    LogTestTree tree;
    tree.alpha->Caption = "Website relaunch";
    tree.writer->Caption = "Text editor";
    tree.beta->Caption = "Household";
    tree.loose->Caption = "Terminal";
    TCommentElement* task = tree.alpha->Tasks.AddTask("Draft the start page");
    task->Started = kNow - 6 * kHour;
    task->Finished = kNow - 4 * kHour;
    task->ActionItem = "Draft the start page and send it to the designers for a first review";

    QTemporaryDir dir;
    const QString name = dir.filePath("work.log");
    WriteFileBytes(name, TestBytes()
                             .Header()
                             .Record(kNow - 7 * kHour, 3, 1800)
                             .Record(kNow - 5.5 * kHour, 2, 2400)
                             .Record(kNow - 5 * kHour, 1, 600)
                             .Record(kNow - 4.5 * kHour, 2, 1200)
                             .Record(kNow - 3 * kHour, 4, 172801)
                             .Record(kNow - 2 * kHour, 9, 60)
                             .Record(kNow + 60 / 86400.0, 3, 300)
                             .Record(kNow - 1 * kHour, 3, 900)
                             .data());
    TLog log(name, tree.project);
    TfViewLog viewer(log, {});
    viewer.show();
    ASSERT_TRUE(
        PollUntil([&] { return viewer.windowHandle() && viewer.windowHandle()->isExposed(); }));
    auto* lv = viewer.findChild<QTreeView*>("LV");
    lv->setCurrentIndex(lv->model()->index(2, 0));
    auto* comment = viewer.findChild<QFrame*>("Comment");
    ASSERT_TRUE(PollUntil([&] { return comment->isVisible() && comment->height() > 0; }));

    for (auto* button : viewer.findChildren<QAbstractButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    // The columns fit the list, so no row needs a horizontal scroll.
    int columns = 0;
    for (int i = 0; i < lv->model()->columnCount(); ++i) columns += lv->columnWidth(i);
    EXPECT_LE(columns, lv->viewport()->width());
    EXPECT_TRUE(viewer.rect().contains(comment->geometry()));
    EXPECT_TRUE(WrappedTextsFit(viewer));
    ExpectTextsWhole(viewer);

    ASSERT_TRUE(QDir().mkpath(KAIRON_SCREENSHOT_DIR));
    EXPECT_TRUE(viewer.grab().save(QStringLiteral(KAIRON_SCREENSHOT_DIR "/log-viewer.png")));
    HintsList.clear();
}

}  // namespace
}  // namespace kairon
