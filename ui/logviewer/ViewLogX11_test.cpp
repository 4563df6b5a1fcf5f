// The log viewer under a real window manager: bad, first-of-task,
// inside-task and plain rows with the task panel open, every text whole;
// writes screenshots/log-viewer.png and log-viewer-long.png.
#include <QAbstractButton>
#include <QDir>
#include <QFrame>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include "base/testing/FixedClock.h"
#include "model/Log.h"
#include "model/Tasks.h"
#include "model/testing/LogFixtures.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/logviewer/ViewLog.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/PointerClicks.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

constexpr TDateTime kNow = 45292.5;  // 2024-01-01 12:00
constexpr double kHour = 1.0 / 24;

// With the fixture's names and with long ones (a 120-character project, a
// 60-character task): a name the list cuts is in its tooltip.
TEST(LogViewerScreenshot, RowsOfEveryKindWithTheTaskPanel) {
    const struct {
        const char* shot;
        QString project;
        QString task;
    } cases[] = {
        {"log-viewer.png", QStringLiteral("Website relaunch"),
         QStringLiteral("Draft the start page and send it to the designers for a first review")},
        {"log-viewer-long.png", QString("Website relaunch for the customer ").repeated(4).left(120),
         QString("Draft the start page ").repeated(3).left(60)},
    };
    TestApplication();
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        FakeSettingsStore settings;
        ScopedSettingsStore installed{settings};
        LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
        const auto clearHints = qScopeGuard([] { HintsList.clear(); });
        FixedClock clock{kNow};
        LogTestTree tree;
        tree.alpha->Caption = c.project;
        tree.writer->Caption = "Text editor";
        tree.beta->Caption = "Household";
        tree.loose->Caption = "Terminal";
        TCommentElement* task = tree.alpha->Tasks.AddTask("Draft the start page");
        task->Started = kNow - 6 * kHour;
        task->Finished = kNow - 4 * kHour;
        task->ActionItem = c.task;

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
        ASSERT_TRUE(PollUntil([&] { return lv->model()->rowCount() == 8; }));
        LeftClick(*lv->viewport(), lv->visualRect(lv->model()->index(2, 1)).center());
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
        ExpectItemsWholeOrTipped(*lv);

        EXPECT_TRUE(viewer.grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/") + c.shot));
    }
}

}  // namespace
}  // namespace kairon
