// The log viewer under a real window manager: bad, first-of-task,
// inside-task and plain rows with the task panel open, every text whole;
// writes screenshots/log-viewer.png and log-viewer-long.png. Rows on screen
// when another program cuts the log are painted again.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

#include "base/testing/FixedClock.h"
#include "base/testing/RecordingUserMessages.h"
#include "model/Log.h"
#include "model/Tasks.h"
#include "model/testing/LogFixtures.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/logviewer/LogViewModel.h"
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

        ExpectOnceSettled([&] {
            for (auto* button : viewer.findChildren<QAbstractButton*>())
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << button->text().toStdString();
            // The columns fit the list, so no row needs a horizontal scroll.
            int columns = 0;
            for (int i = 0; i < lv->model()->columnCount(); ++i) columns += lv->columnWidth(i);
            EXPECT_LE(columns, lv->viewport()->width());
            EXPECT_TRUE(viewer.rect().contains(comment->geometry()));
            EXPECT_TRUE(WrappedTextsFit(viewer));
            ExpectTextsWhole(viewer);
        });
        ExpectItemsWholeOrTipped(*lv);

        EXPECT_TRUE(viewer.grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/") + c.shot));
    }
}

// Paints the list's viewport received, as regions of the viewport.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(QWidget& viewport) { viewport.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

void PressKey(QWidget& widget, Qt::Key key) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
}

// Another program cuts a log of 1,000 records to 10 while rows 10 to 25 are on
// screen. After Down, Down, Down, Page Down and Page Up every row in view past
// the cut has been painted again (one the list scrolled without repainting
// keeps its old pixels) and reads empty.
TEST(LogViewerCut, RowsOnScreenPastTheCutArePaintedAgainEmpty) {
    TestApplication();
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    FixedClock clock{kNow};
    // The cut is told in a box of its own, which would repaint the list.
    RecordingUserMessages messages;
    LogTestTree tree;
    tree.writer->Caption = "Text editor";
    QTemporaryDir dir;
    const QString name = dir.filePath("work.log");
    TestBytes bytes;
    bytes.Header();
    for (int i = 0; i < 1000; ++i) bytes.Record(kNow - 1 + i * 60 / 86400.0, 2, 60);
    WriteFileBytes(name, bytes.data());
    TLog log(name, tree.project);
    TfViewLog viewer(log, {});
    viewer.resize(638, 520);
    viewer.show();
    ASSERT_TRUE(
        PollUntil([&] { return viewer.windowHandle() && viewer.windowHandle()->isExposed(); }));
    auto* lv = viewer.findChild<QTreeView*>("LV");
    QAbstractItemModel& model = *lv->model();
    ASSERT_TRUE(PollUntil([&] { return model.rowCount() == 1000; }));
    lv->setCurrentIndex(model.index(10, 0));
    lv->scrollTo(model.index(10, 0), QAbstractItemView::PositionAtTop);
    const auto rowsInView = [&] {
        std::vector<int> rows;
        for (int y = 0; y < lv->viewport()->height();
             y += lv->visualRect(model.index(10, 0)).height())
            rows.push_back(lv->indexAt(QPoint(1, y)).row());
        return rows;
    };
    ASSERT_TRUE(PollUntil([&] { return rowsInView().front() == 10 && rowsInView().back() >= 25; }));
    PaintRecorder recorder(*lv->viewport());
    ASSERT_TRUE(PollUntil([&] { return !recorder.painted.isEmpty(); }));

    ASSERT_TRUE(QFile::resize(name, 324));
    recorder.painted = QRegion();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageUp})
        PressKey(*lv, key);
    const auto repaintedPastTheCut = [&] {
        for (int row : rowsInView()) {
            if (row < 10) continue;
            for (int column = 0; column < model.columnCount(); ++column)
                if (!recorder.painted.contains(lv->visualRect(model.index(row, column))))
                    return false;
        }
        return true;
    };
    EXPECT_TRUE(PollUntil(repaintedPastTheCut))
        << rowsInView().front() << "-" << rowsInView().back();
    for (int row : rowsInView()) {
        if (row < 10) continue;
        for (int column = lvcStart; column <= lvcDuration; ++column)
            EXPECT_EQ(model.index(row, column).data().toString(), QString()) << row;
    }
}

}  // namespace
}  // namespace kairon
