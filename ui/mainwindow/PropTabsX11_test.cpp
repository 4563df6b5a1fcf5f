// The element tab frame as the desktop draws it, on each of its sheets;
// writes screenshots/property-tabs-properties.png, -quickinfo.png and
// -todo.png, and each with -long for long names.
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include "model/PrjElement.h"
#include "model/Tasks.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/kit/Forms.h"
#include "ui/mainwindow/PropPage.h"
#include "ui/mainwindow/PropTabs.h"
#include "ui/mainwindow/QuickInfo.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/PointerClicks.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

// Every text of Form whole, the tabs in sight and a cut name in its tooltip.
void ExpectAllWhole(QWidget& form) {
    // The text and tab checks run through ExpectOnceSettled, while the item views are checked
    // afterwards one by one; a view that is not visible, such as the list on a sheet that is not
    // in front, is skipped.
    ExpectOnceSettled([&] {
        ExpectTextsWhole(form);
        ExpectTabsWhole(form);
    });
    for (auto* view : form.findChildren<QAbstractItemView*>())
        if (view->isVisible()) ExpectItemsWholeOrTipped(*view);
}

void Save(QWidget& form, const QString& sheet) {
    // The screenshot directory under the build tree is made first, so that the save below cannot
    // fail on a missing directory; %1 takes the sheet and suffix, for example "quickinfo-long".
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    EXPECT_TRUE(
        form.grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/property-tabs-%1.png").arg(sheet)));
}

// Each sheet with the fixture's names and with long ones (a 120-character
// project, a 60-character task): every text whole.
TEST(PropTabsX11, TheThreeSheets) {
    // Each pass builds its own application, store, tree and form, so the long-name pass inherits
    // nothing from the first one; four repeats of the 30-character phrase give exactly the 120
    // characters that left() keeps.
    for (const bool longNames : {false, true}) {
        SCOPED_TRACE(longNames ? "long names" : "fixture names");
        const char* const suffix = longNames ? "-long" : "";
        TestApplication();
        TestConfStore store;
        store.conf.ShowQuickInfo = true;
        store.conf.DumbMode = false;
        LoadHints(BuildTreePath(KAIRON_SHIPPED_DIR "/Docs/hints.ini"), HintsList);
        TestTree tree;
        TPrjElement* project =
            tree.Add(kProjectElementID, tree.root,
                     longNames ? QString("Quarterly report of the sales ").repeated(4).left(120)
                               : QString("Quarterly report"));
        TPrjElement* app = tree.Add(kTestSimpleAppID, project);
        // The association gets caption matching, auto-activation and a regular expression, so the
        // property page has rule values to lay out.
        app->Rules.ByCaption = true;
        app->Rules.AutoActivate = true;
        app->Rules.Regexp = "Report.*\\.odt";
        // The three tasks cover a long single-line item, a two-line item with no finish time (0)
        // and an unsuccessful one, and both task types.
        const struct {
            const char* item;
            int priority;
            const char* category;
            TDateTime started, finished;
            bool success;
            uint8_t type;
        } tasks[] = {
            {longNames ? "Collect the figures of every branch and every sales region"
                       : "Collect the figures",
             4, "Work", 45301.4, 45301.6, true, kTaskTypeNormal},
            {"Write the summary\nand the outlook", 2, "Work", 45302.4, 0, true, kTaskTypePublic},
            {"Ask for a review", 1, "Home", 45300.3, 45300.5, false, kTaskTypeNormal},
        };
        for (const auto& t : tasks) {
            TCommentElement* task = project->Tasks.Add();
            task->ActionItem = t.item;
            task->Priority = t.priority;
            task->Category = t.category;
            task->Started = t.started;
            task->Finished = t.finished;
            task->Success = t.success;
            task->TaskType = t.type;
        }

        KForm form;
        form.setWindowTitle(QStringLiteral("Element tabs"));
        TPropTabsHost host;
        // Only Project, StartQuickInfo and ConfigMode are set: the empty StartQuickInfo means no
        // job computes figures, so the "Quick info" figures come only from FillQuickInfo below,
        // and ConfigMode 1 lets FillQuickInfo show them.
        host.Project = [&] { return &tree.project; };
        host.StartQuickInfo = [](const QUuid&) {};
        host.ConfigMode = [] { return 1; };
        auto* tabs = new TfrPropTabs(store.conf, std::move(host), &form);
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(tabs);
        form.resize(460, 520);
        form.show();
        // The form is grabbed only once its window is exposed, so the screenshot holds what the
        // desktop drew.
        ASSERT_TRUE(
            PollUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); }));

        tabs->ShowElement(app->GUID);
        // ShowElement applies only after the settling time, so the test waits for the property
        // page to hold the association before it checks the tab caption.
        ASSERT_TRUE(PollUntil([&] { return tabs->PropertyPage()->Element() == app->GUID; }));
        ClickTab(*tabs->Pages(), 0);
        ASSERT_TRUE(PollUntil([&] { return tabs->Pages()->currentIndex() == 0; }));
        ASSERT_TRUE(PollUntil([&] { return tabs->Pages()->tabText(0) == "Writer"; }));
        // Every wrapped text gets the height its width needs.
        EXPECT_TRUE(PollUntil([&] { return WrappedTextsFit(*tabs->PropertyPage()); }));
        ExpectAllWhole(form);
        Save(form, QString("properties%1").arg(suffix));

        TLogFigures figures;
        figures.TotalSeconds = 93784;
        figures.TodaySeconds = 5400;
        figures.YesterdaySeconds = 2700;
        figures.AveragePerDay = 3600;
        figures.RecordCount = 214;
        figures.Elapsed = 12;
        figures.FirstUse = 45200.375;
        figures.LastUse = 45302.5;
        // BuildQuickInfo takes the figures and two log rows; the assertion below relies on q7
        // showing RecordCount, 214.
        tabs->FillQuickInfo(app->GUID, BuildQuickInfo(figures, {{45302.5, "Writer", 1800},
                                                                {45302.375, "Writer", 3600}}));
        ClickTab(*tabs->Pages(), 1);
        ASSERT_TRUE(PollUntil([&] { return tabs->Pages()->currentIndex() == 1; }));
        ASSERT_EQ(tabs->findChild<QLabel*>("q7")->text(), "214");
        auto* log = tabs->findChild<QTreeWidget*>("lvlog");
        // The log's second column is widened after the fill, so the checks wait for it rather than
        // measuring the first layout.
        ASSERT_TRUE(PollUntil([&] { return log->columnWidth(1) > 100; }));
        ExpectAllWhole(form);
        Save(form, QString("quickinfo%1").arg(suffix));

        ClickTab(*tabs->Pages(), 2);
        ASSERT_TRUE(PollUntil([&] { return tabs->Pages()->currentIndex() == 2; }));
        auto* list = tabs->findChild<QTreeWidget*>("CLV");
        ASSERT_TRUE(PollUntil([&] { return list->topLevelItemCount() == 3; }));
        // The list opens highest priority first, so row 1 is the priority-2 task that has a start
        // time and no finish time; selecting it is what enables "TaskFinish".
        LeftClick(*list->viewport(), list->visualItemRect(list->topLevelItem(1)).center());
        ASSERT_TRUE(
            PollUntil([&] { return tabs->findChild<QAction*>("TaskFinish")->isEnabled(); }));
        EXPECT_GT(list->columnWidth(1), 100);
        ExpectAllWhole(form);
        Save(form, QString("todo%1").arg(suffix));
    }
}

}  // namespace
}  // namespace kairon
