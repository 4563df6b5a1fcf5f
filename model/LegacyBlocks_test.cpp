/*
 * Checks cost, progress, totals and the active-time text on a tree of root, project and
 * application, with the fixture's clock set to kNow. The table-driven test applies each case's
 * settings to the application and its parent in a tree built afresh per case, so no case sees
 * another's settings. Further tests cover parent loops, totals over a subtree through
 * TProject::GetTotals, and the formatted active time.
 */
#include "model/LegacyBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/Assert.h"
#include "model/Project.h"
#include "base/testing/FixedClock.h"
#include "model/testing/RecordingBroadcastSink.h"
#include "model/testing/TreeTestLibrary.h"

namespace kairon {
namespace {

constexpr TDateTime kNow = 45292.5;  // 2024-01-01 12:00

// Root, a project below it and an application in the project.
struct SmallTree {
    SmallTree() {
        // The root has no parent, so every inherit walk ends there with default values.
        root = project.AddElement(library->FindByID(kRootElementID), nullptr);
        parent = project.AddElement(library->FindByID(kProjectElementID), root);
        node = project.AddElement(library->FindByID(kTestSimpleAppID), parent);
    }

    // The library is declared before the project because members are built in declaration order
    // and the project takes *library.
    std::unique_ptr<TElementLibrary> library = MakeTreeTestLibrary();
    TProject project{*library};
    TPrjElement* root;
    TPrjElement* parent;
    TPrjElement* node;
};

class CostAndProgressTest : public ::testing::Test, public SmallTree {
protected:
    // The deadline cases expect Now() to return kNow while the fixture lives.
    FixedClock clock{kNow};
    RecordingBroadcastSink broadcasts;
};

TEST_F(CostAndProgressTest, FollowTheBudgetSettings) {
    struct Case {
        const char* name;
        std::function<void(TProjectParams& own, TProjectParams& parent)> settings;
        int32_t seconds;
        TDateTime firstUse;
        float cost;
        int32_t progress;
    };
    const Case cases[] = {
        {"defaults", [](TProjectParams&, TProjectParams&) {}, 5400, kNow, 0, 0},
        {"own hourly rate",
         [](TProjectParams& own, TProjectParams&) {
             own.InheritRate = false;
             own.HourlyRate = 20;
         },
         5400, kNow, 30, 0},
        {"hourly rate of the parent",
         [](TProjectParams&, TProjectParams& up) {
             up.InheritRate = false;
             up.HourlyRate = 10;
         },
         5400, kNow, 15, 0},
        {"a rate not inherited is the own default",
         [](TProjectParams& own, TProjectParams& up) {
             own.InheritRate = false;
             up.InheritRate = false;
             up.HourlyRate = 10;
         },
         5400, kNow, 0, 0},
        {"hours limit",
         [](TProjectParams& own, TProjectParams&) {
             own.InheritHours = false;
             own.UseHoursLimit = true;
             own.PlannedHours = 10;
         },
         18000, kNow, 0, 50},
        {"hours limit of zero hours",
         [](TProjectParams& own, TProjectParams&) {
             own.InheritHours = false;
             own.UseHoursLimit = true;
         },
         18000, kNow, 0, 0},
        {"budget over the planned hours",
         [](TProjectParams& own, TProjectParams&) {
             own.InheritHours = false;
             own.UseHoursLimit = true;
             own.PlannedHours = 10;
             own.InheritBudget = false;
             own.UseBudget = true;
             own.Budget = 100;
         },
         9000, kNow, 25, 25},
        {"budget spread over the days to the deadline",
         [](TProjectParams& own, TProjectParams&) {
             own.InheritBudget = false;
             own.UseBudget = true;
             own.Budget = 100;
             own.InheritDeadline = false;
             own.UseDeadline = true;
             own.Deadline = kNow + 5;
         },
         0, kNow - 5, 50, 50},
        // The deadline lies later on the day of the first use: no whole day
        // to spread the budget over, so nothing is charged.
        {"deadline on the day of the first use",
         [](TProjectParams& own, TProjectParams&) {
             own.InheritBudget = false;
             own.UseBudget = true;
             own.Budget = 100;
             own.InheritDeadline = false;
             own.UseDeadline = true;
             own.Deadline = kNow + 0.25;
         },
         0, kNow - 0.25, 0, 50},
        {"budget of zero",
         [](TProjectParams& own, TProjectParams&) {
             own.InheritBudget = false;
             own.UseBudget = true;
             own.InheritRate = false;
             own.HourlyRate = 20;
         },
         3600, kNow, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This fresh tree, not the fixture's tree, takes each case's settings.
        SmallTree fresh;
        c.settings(fresh.node->Params, fresh.parent->Params);
        fresh.node->Statistics.ActiveSeconds = c.seconds;
        fresh.node->Statistics.FirstUse = c.firstUse;

        const float cost = fresh.node->Information.GetCost();
        // This catches an infinity or NaN from a division that was not guarded.
        EXPECT_TRUE(std::isfinite(cost));
        EXPECT_FLOAT_EQ(cost, c.cost);
        EXPECT_EQ(fresh.node->Information.GetProgressPercent(), c.progress);
    }
}

TEST_F(CostAndProgressTest, ALoopOfParentsFailsInsteadOfHanging) {
    node->Params.InheritRate = true;
    // Direct self-parenting is caught by the Parent != node check.
    node->Parent = node;
    EXPECT_THROW(node->Params.GetHourlyRate(), AssertionFailure);

    node->SetParent(parent);
    // The two-entry loop node→parent→node is caught by the step limit. GetCost fails too because
    // it reads the hourly rate.
    parent->SetParent(node);
    EXPECT_THROW(node->Params.GetHourlyRate(), AssertionFailure);
    EXPECT_THROW(node->Information.GetCost(), AssertionFailure);
}

TEST_F(CostAndProgressTest, TotalsSumOverTheEntryAndItsDescendants) {
    // The rated entry alone costs 20*5400/3600 = 30. The limited entry costs 0 because its budget
    // is off, and its progress is 50.
    TPrjElement* rated = project.AddElement(library->FindByID(kTestSimpleAppID), parent);
    rated->Params.InheritRate = false;
    rated->Params.HourlyRate = 20;
    rated->Statistics.ActiveSeconds = 5400;
    TPrjElement* folder = project.AddElement(library->FindByID(kFolderElementID), parent);
    TPrjElement* limited = project.AddElement(library->FindByID(kTestSimpleAppID), folder);
    limited->Params.InheritHours = false;
    limited->Params.UseHoursLimit = true;
    limited->Params.PlannedHours = 10;
    limited->Statistics.ActiveSeconds = 18000;
    parent->Statistics.ActiveSeconds = 100;
    node->Statistics.ActiveSeconds = 1;
    // The root is above the queried entry, so its 1000 s is left out of the seconds sum.
    root->Statistics.ActiveSeconds = 1000;  // above, not counted

    TElementTotals totals;
    ASSERT_TRUE(project.GetTotals(parent, totals));
    EXPECT_FLOAT_EQ(totals.Cost, 30);
    EXPECT_EQ(totals.Seconds, 100 + 1 + 5400 + 18000);
    EXPECT_EQ(totals.Progress, 50);

    // A rate alone turns on no use flag, so progress is 0.
    ASSERT_TRUE(project.GetTotals(rated, totals));
    EXPECT_EQ(totals.Seconds, 5400);
    EXPECT_EQ(totals.Progress, 0);
    // A null entry makes GetTotals return false.
    EXPECT_FALSE(project.GetTotals(nullptr, totals));
}

TEST_F(CostAndProgressTest, ActiveTimeTextShowsHoursMinutesAndSeconds) {
    // 3725 s is 1 h, 2 min and 5 s.
    node->Statistics.ActiveSeconds = 3725;
    EXPECT_EQ(node->Information.GetActiveTimeText(), "1:02:05");
}

}  // namespace
}  // namespace kairon
