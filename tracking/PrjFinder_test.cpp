#include "tracking/PrjFinder.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QFile>

#include "base/testing/RecordingUserMessages.h"
#include "tracking/testing/FinderFixture.h"

namespace kairon {
namespace {

int64_t Milliseconds(TDateTime days) { return std::llround(days * 86400000.0); }

void ExpectRecord(const TLogRec& rec, TDateTime start, const TPrjElement* entry, int32_t seconds) {
    EXPECT_EQ(Milliseconds(rec.StartTime), Milliseconds(start));
    EXPECT_EQ(rec.GUID, entry->GUID);
    EXPECT_EQ(rec.Duration, seconds);
}

class PrjFinderTest : public ::testing::Test, public FinderFixture {};

TEST_F(PrjFinderTest, SwitchingEntriesAppendsOneRecordOfTheEntryLeft) {
    TPrjElement* editor = Entry(kEditorID, nullptr, "notes.txt");
    TPrjElement* viewer = Entry(kViewerID, nullptr);
    Tick(kEditorWindow, kMorning);
    EXPECT_EQ(project.ActiveElement(), editor);
    Credit(editor, 7);
    Tick(kEditorWindow, AddSeconds(kMorning, 5));  // unchanged window: no cut
    EXPECT_EQ(log->Count(), 0);

    Tick(kViewerWindow, AddSeconds(kMorning, 9));
    EXPECT_EQ(project.ActiveElement(), viewer);
    ASSERT_EQ(log->Count(), 1);
    ExpectRecord(log->Read(0), kMorning, editor, 7);

    Credit(viewer, 3);
    Tick(kEditorWindow, AddSeconds(kMorning, 20));
    ASSERT_EQ(log->Count(), 2);
    ExpectRecord(log->Read(1), AddSeconds(kMorning, 9), viewer, 3);
}

// The seconds credited to a record may run a little past the clock (the
// fractions of earlier seconds carried over); the next record starts where
// it ends, so the two do not overlap.
TEST_F(PrjFinderTest, TheNextRecordNeverStartsBeforeTheLastOneEnds) {
    TPrjElement* editor = Entry(kEditorID, nullptr, "notes.txt");
    TPrjElement* viewer = Entry(kViewerID, nullptr);
    Tick(kEditorWindow, kMorning);
    Credit(editor, 10);
    Tick(kViewerWindow, AddSeconds(kMorning, 9));
    Credit(viewer, 3);
    Tick(kEditorWindow, AddSeconds(kMorning, 20));
    ASSERT_EQ(log->Count(), 2);
    ExpectRecord(log->Read(0), kMorning, editor, 10);
    ExpectRecord(log->Read(1), AddSeconds(kMorning, 10), viewer, 3);
}

TEST(PrjFinderTable, RecordsWithoutSecondsAreNeverAppended) {
    struct Case {
        const char* name;
        int32_t secondsBeforeSwitch;  // added to the counter, negative: reset
    };
    for (const Case& c : {Case{"no seconds", 0}, Case{"counter reset", -5}}) {
        SCOPED_TRACE(c.name);
        FinderFixture f;
        TPrjElement* editor = f.Entry(kEditorID, nullptr, "notes.txt");
        f.Credit(editor, 10);
        f.Tick(kEditorWindow, kMorning);
        f.Credit(editor, c.secondsBeforeSwitch);
        f.finder->FlushRecord(false);
        f.Tick(kViewerWindow, AddSeconds(kMorning, 30));
        EXPECT_EQ(f.log->Count(), 0);
    }
}

// The last stretch of work is appended when the project closes.
TEST_F(PrjFinderTest, FlushingWithoutRestartAppendsTheOpenRecordOnce) {
    TPrjElement* editor = Entry(kEditorID, nullptr, "notes.txt");
    Tick(kEditorWindow, kMorning);
    Credit(editor, 4);
    finder->FlushRecord(false);
    finder->FlushRecord(false);
    ASSERT_EQ(log->Count(), 1);
    ExpectRecord(log->Read(0), kMorning, editor, 4);
}

// A full disk must not stop tracking nor bury the user under one box per
// record.
TEST_F(PrjFinderTest, RecordsTheLogCannotTakeAreToldOnceAndTrackingGoesOn) {
    RecordingUserMessages messages;
    TPrjElement* editor = Entry(kEditorID, nullptr, "notes.txt");
    TPrjElement* viewer = Entry(kViewerID, nullptr);
    const QString logFile = TLog::LogFileName(folder.path() + "/test");
    ASSERT_TRUE(QFile::remove(logFile));
    ASSERT_TRUE(QDir().mkdir(logFile));  // opens for reading, never for writing
    Tick(kEditorWindow, kMorning);
    Credit(editor, 7);
    Tick(kViewerWindow, AddSeconds(kMorning, 9));
    Credit(viewer, 3);
    Tick(kEditorWindow, AddSeconds(kMorning, 20));
    EXPECT_EQ(project.ActiveElement(), editor);

    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(
        messages.messages[0].text.startsWith("Writing the activity log met an error and goes on: a "
                                             "record was lost. Cannot open file \"" +
                                             logFile + "\"."))
        << messages.messages[0].text.toStdString();
}

TEST_F(PrjFinderTest, AnUnchangedWindowIsNotDetectedAgainUntilForgotten) {
    TPrjElement* editor = Entry(kEditorID, nullptr, "notes.txt");
    TPrjElement* viewer = Entry(kViewerID, nullptr);
    Tick(kEditorWindow, kMorning);
    // Same window and caption, though the class now says otherwise.
    windows.SetWindow(kEditorWindow, {"viewer", "notes.txt - Editor", kEditorPid, 0});
    Tick(kEditorWindow, AddSeconds(kMorning, 1));
    EXPECT_EQ(project.ActiveElement(), editor);
    finder->ForgetWindow();
    Tick(kEditorWindow, AddSeconds(kMorning, 2));
    EXPECT_EQ(project.ActiveElement(), viewer);
    // A changed caption is detected again.
    windows.SetWindow(kEditorWindow, {"editor", "notes.txt - Editor", kEditorPid, 0});
    Tick(kEditorWindow, AddSeconds(kMorning, 3));
    EXPECT_EQ(project.ActiveElement(), viewer);
    windows.SetWindow(kEditorWindow, {"editor", "notes.txt  - Editor", kEditorPid, 0});
    Tick(kEditorWindow, AddSeconds(kMorning, 4));
    // "notes.txt " is another workspace, so it got an entry of its own.
    ASSERT_NE(project.ActiveElement(), nullptr);
    EXPECT_EQ(project.ActiveElement()->WorkspaceName, "notes.txt ");
    EXPECT_EQ(project.Count(), 5);
}

TEST_F(PrjFinderTest, NothingIsTrackedInConfigurationMode) {
    Entry(kEditorID, nullptr, "notes.txt");
    bool configMode = true;
    finder = std::make_unique<TPrjFinder>(
        project, *log,
        TFinderServices{
            windows, keys, conf, kOwnPid, [&configMode] { return configMode; }, {}, {}, {}});
    Tick(kEditorWindow, kMorning);
    EXPECT_EQ(project.ActiveElement(), nullptr);
    configMode = false;
    Tick(kEditorWindow, kMorning);
    EXPECT_NE(project.ActiveElement(), nullptr);
}

// The key rule, at a tick after the detection of an auto-activating entry
// of another project.
TEST(PrjFinderTable, KeyRuleSwitchesToTheEntrysProjectAboveTheThreshold) {
    struct Case {
        bool delaySwitching;
        int32_t threshold;
        int keys;
        bool dumbMode;
        bool switched;
    };
    const Case cases[] = {
        {true, 20, 20, false, false}, {true, 20, 21, false, true}, {false, 20, 1, false, true},
        {false, 20, 0, false, false}, {false, 0, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delaySwitching << " keys " << c.keys
                                        << " dumb " << c.dumbMode);
        FinderFixture f;
        f.conf.DelayPrjSwitching = c.delaySwitching;
        f.conf.DelayPrjSwtKeys = c.threshold;
        f.conf.DumbMode = c.dumbMode;
        TPrjElement* writing = f.UserProject("Writing");
        TPrjElement* editor = f.Entry(kEditorID, writing, "notes.txt");
        editor->Rules.SetAutoByWork(true);
        TPrjElement* other = f.project.GetCurrentProject();
        ASSERT_NE(other, writing);

        for (int i = 0; i < 7; ++i) f.keys.IncrementKeyCount();
        f.Tick(kEditorWindow, kMorning);
        EXPECT_EQ(f.keys.KeyCount(), c.dumbMode ? 7 : 0);  // reset by the detection
        f.keys.ResetKeyCount();
        for (int i = 0; i < c.keys; ++i) f.keys.IncrementKeyCount();
        f.Tick(kEditorWindow, AddSeconds(kMorning, 1));
        EXPECT_EQ(f.project.GetCurrentProject(), c.switched ? writing : other);
        EXPECT_EQ(f.finder->Confirmed(), c.dumbMode);

        // Inside the entry's own project the same keys confirm it.
        if (c.switched) {
            f.Tick(kEditorWindow, AddSeconds(kMorning, 2));
            EXPECT_TRUE(f.finder->Confirmed());
            EXPECT_EQ(f.conf.LastPrjActivTime, AddSeconds(kMorning, 2));
        }
    }
}

TEST(PrjFinderTable, AutoDeactivationAfterWholeMinutesWithoutConfirmation) {
    struct Case {
        const char* name;
        double secondsSinceActivity;
        bool autoActivating;  // the current project has an auto-activating entry
        bool dumbMode;
        bool deactivated;
    };
    const Case cases[] = {
        {"29:59", 30 * 60 - 1, true, false, false},
        {"30:00", 30 * 60, true, false, true},
        {"no auto-activating entry", 40 * 60, false, false, false},
        {"dumb mode", 40 * 60, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinderFixture f;
        f.conf.AutoDeactivate = true;
        f.conf.AutoDeactivateTimer = 30;
        f.conf.DumbMode = c.dumbMode;
        TPrjElement* writing = f.UserProject("Writing");
        TPrjElement* editor = f.Entry(kEditorID, writing, "notes.txt");
        editor->Rules.SetAutoByWork(c.autoActivating);
        f.project.SetCurrentProject(writing);

        f.Tick(0, AddSeconds(kMorning, c.secondsSinceActivity));
        EXPECT_EQ(f.project.GetCurrentProject()->IsDefaultProject(), c.deactivated);
        if (c.dumbMode) {
            EXPECT_EQ(f.conf.LastPrjActivTime, AddSeconds(kMorning, c.secondsSinceActivity));
        }
    }
}

// After an idle edge the work that goes on in the same entry is a record
// of its own that starts when the work resumed.
TEST(PrjFinderTable, AfterAnIdleEdgeTheNextRecordStartsWhenWorkResumed) {
    struct Case {
        const char* name;
        bool tickAfterResuming;
        double expectedStart;  // seconds after kMorning
    };
    for (const Case& c : {Case{"tick after resuming", true, 100 - 2},
                          Case{"switch before any tick", false, 110 - 2}}) {
        SCOPED_TRACE(c.name);
        FinderFixture f;
        TPrjElement* editor = f.Entry(kEditorID, nullptr, "notes.txt");
        f.Tick(kEditorWindow, kMorning);
        f.Credit(editor, 3);
        f.clock.Set(AddSeconds(kMorning, 8));
        f.finder->FlushRecord(true);  // the user went idle
        f.Tick(kEditorWindow, AddSeconds(kMorning, 50));
        f.Credit(editor, 2);          // and came back
        if (c.tickAfterResuming) f.Tick(kEditorWindow, AddSeconds(kMorning, 100));
        f.Tick(kViewerWindow, AddSeconds(kMorning, 110));

        const std::vector<TLogRec> records = f.Records();
        ASSERT_EQ(records.size(), 2u);
        ExpectRecord(records[0], kMorning, editor, 3);
        ExpectRecord(records[1], AddSeconds(kMorning, c.expectedStart), editor, 2);
    }
}

TEST_F(PrjFinderTest, IdleEdgeWithoutNewSecondsAppendsNothingMore) {
    TPrjElement* editor = Entry(kEditorID, nullptr, "notes.txt");
    Tick(kEditorWindow, kMorning);
    Credit(editor, 3);
    finder->FlushRecord(true);
    finder->FlushRecord(true);
    Tick(kViewerWindow, AddSeconds(kMorning, 60));
    EXPECT_EQ(log->Count(), 1);
}

// The local clock goes back while a record is open: a step of up to an hour
// (the end of daylight saving time) moves the record after the last one; a
// larger step loses it, as the log's refusal says.
TEST(PrjFinderTable, RecordsRefusedAfterTheClockWentBack) {
    struct Case {
        double stepBackSeconds;
        bool appended;
    };
    // The second record of the viewer ends 40 s after its start, so it ends
    // StepBack - 40 s before the first one starts.
    const Case cases[] = {{30 * 60, true}, {3600 + 40, true}, {3600 + 41, false}, {2 * 3600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepBackSeconds);
        FinderFixture f;
        f.Entry(kEditorID, nullptr, "notes.txt");
        TPrjElement* viewer = f.Entry(kViewerID, nullptr);
        f.Tick(kViewerWindow, kMorning);
        f.Credit(viewer, 20);
        f.Tick(kEditorWindow, AddSeconds(kMorning, 25));
        const TDateTime back = AddSeconds(kMorning, 30 - c.stepBackSeconds);
        f.Tick(kViewerWindow, back);
        f.Credit(viewer, 10);
        f.Tick(kEditorWindow, AddSeconds(back, 15));

        const std::vector<TLogRec> records = f.Records();
        ASSERT_EQ(records.size(), c.appended ? 2u : 1u);
        ExpectRecord(records[0], kMorning, viewer, 20);
        EXPECT_EQ(f.log->AppendRefused(), !c.appended);
        if (c.appended) ExpectRecord(records[1], AddSeconds(kMorning, 20), viewer, 10);
    }
}

TEST(PrjFinderTable, NewApplicationGetsAnEntryWithItsRecordInTheSameTick) {
    struct Case {
        const char* name;
        bool currentCompleted;
        bool dumbMode;
        bool underDefault;
    };
    const Case cases[] = {
        {"below the current project", false, false, false},
        {"completed project: below the default project", true, false, true},
        {"completed project, dumb mode", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinderFixture f;
        f.conf.DumbMode = c.dumbMode;
        TPrjElement* writing = f.UserProject("Writing");
        writing->Completed = c.currentCompleted;
        f.project.SetCurrentProject(writing);
        f.windows.SetWindow(kEditorWindow, {"editor", "Draft.TXT - Editor", kEditorPid, 0});
        f.Tick(kEditorWindow, kMorning);

        TPrjElement* added = f.project.ActiveElement();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->Element->ID, kEditorID);
        EXPECT_EQ(added->WorkspaceName, "Draft.TXT");
        EXPECT_EQ(added->Parent, c.underDefault ? f.project.GetDefaultProject() : writing);
        f.Credit(added, 2);
        f.Tick(kViewerWindow, AddSeconds(kMorning, 5));
        ASSERT_EQ(f.log->Count(), 1);
        ExpectRecord(f.log->Read(0), kMorning, added, 2);
    }
}

TEST(PrjFinderTable, NewApplicationsAreFiledIntoTheirAutogroup) {
    struct Case {
        const char* name;
        bool useAutogroups;
        bool onlyFromOtherApps;
        bool currentIsUserProject;
        bool filed;
    };
    const Case cases[] = {
        {"autogroups off", false, false, false, false},
        {"autogroups on", true, false, true, true},
        {"other apps only, user project current", true, true, true, false},
        {"other apps only, default project current", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinderFixture f;
        f.conf.UseAutogroups = c.useAutogroups;
        f.conf.autoGrpOnOtherApp = c.onlyFromOtherApps;
        TPrjElement* group = f.UserProject("Editors");
        group->IsAutogroup = true;
        group->Categories = "Development";
        if (c.currentIsUserProject) f.project.SetCurrentProject(f.UserProject("Writing"));
        TPrjElement* current = f.project.GetCurrentProject();
        f.Tick(kEditorWindow, kMorning);

        TPrjElement* added = f.project.ActiveElement();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->Parent, c.filed ? group : current);
        EXPECT_EQ(added->Completed, c.filed);
        EXPECT_EQ(added->Rules.IsManualByWork(), c.filed);
    }
}

// The teacher puts the new entry where the matching never finds it (below
// a disabled project): the check runs once more but adds no second entry.
TEST_F(PrjFinderTest, AnEntryTheMatchingMissesIsAddedOnce) {
    conf.ShowTeacher = true;
    TPrjElement* archive = UserProject("Archive");
    archive->SetEnabled(false);
    int teacherCalls = 0;
    finder = std::make_unique<TPrjFinder>(project, *log,
                                          TFinderServices{windows,
                                                          keys,
                                                          conf,
                                                          kOwnPid,
                                                          {},
                                                          [&](TPrjElement& entry) {
                                                              ++teacherCalls;
                                                              entry.SetParent(archive);
                                                          },
                                                          {},
                                                          {}});
    const int before = project.Count();
    Tick(kEditorWindow, kMorning);
    Tick(kEditorWindow, AddSeconds(kMorning, 1));
    EXPECT_EQ(project.Count(), before + 1);
    EXPECT_EQ(teacherCalls, 1);
    EXPECT_EQ(project.ActiveElement(), nullptr);
}

TEST_F(PrjFinderTest, NoEntryForUnknownProgramsOrOurOwnWindows) {
    windows.SetWindow(kStrangerWindow, {"stranger", "Stranger", kOwnPid, 0});
    const int before = project.Count();
    Tick(kStrangerWindow, kMorning);
    windows.SetWindow(kStrangerWindow, {"stranger", "Stranger", 103, 0});
    Tick(kStrangerWindow, AddSeconds(kMorning, 1));
    EXPECT_EQ(project.Count(), before);
    EXPECT_EQ(project.ActiveElement(), nullptr);
}

TEST_F(PrjFinderTest, DeletingTheEntryOfTheOpenRecordDropsTheRecord) {
    TPrjElement* editor = Entry(kEditorID, nullptr, "notes.txt");
    Entry(kViewerID, nullptr);
    Tick(kEditorWindow, kMorning);
    Credit(editor, 5);
    project.DeleteElement(editor);
    finder->FlushRecord(true);
    Tick(kViewerWindow, AddSeconds(kMorning, 10));
    EXPECT_EQ(log->Count(), 0);
}

}  // namespace
}  // namespace kairon
