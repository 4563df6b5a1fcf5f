/*
 * Tests how entries are picked and how caption expressions are checked, over a fake desktop of
 * three windows. One table builds a fresh tree per case and checks which entry FindBestElement
 * returns, with the expected scores worked out in each case name. Further tests cover the pid
 * given to every entry, expressions that fail to compile, expression edits taking effect, the
 * process-wide caption test, expression validation, and a search that must end without a match in
 * bounded time.
 */
#include "model/ElementMatching.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <functional>
#include <memory>

#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/FakeWindowSystem.h"

namespace kairon {
namespace {

constexpr uint32_t kPid = 42;
constexpr uint32_t kOtherPid = 43;
constexpr uint32_t kLongCaptionPid = 44;

// Two windows of the detected process, one of another process.
void AddDesktopWindows(FakeWindowSystem& desktop) {
    // Both windows of kPid carry captions that the rules below look for. The "Holiday" caption
    // belongs to kOtherPid, so a rule on it must not match the detected process.
    desktop.SetWindow(1, {"Writer", "Quarterly Report - Writer", kPid, 0});
    desktop.SetWindow(2, {"Writer", "Inbox", kPid, 0});
    desktop.SetWindow(3, {"Viewer", "Holiday photos", kOtherPid, 0});
}

// A project tree with a root and the default project.
struct Tree {
    // Asks for the default project at once, so it is in the tree before any case adds entries.
    Tree() { project.GetDefaultProject(); }

    TPrjElement* Project(const char* caption, TPrjElement* parent = nullptr) {
        TPrjElement* node = project.AddElement(library->FindByID(kProjectElementID),
                                               parent != nullptr ? parent : root);
        node->Caption = QString::fromUtf8(caption);
        return node;
    }
    TPrjElement* Autogroup(const char* caption) {
        TPrjElement* node = Project(caption);
        node->IsAutogroup = true;
        return node;
    }
    TPrjElement* App(TPrjElement* parent, int32_t elementID = kTestSimpleAppID) {
        return project.AddElement(library->FindByID(elementID), parent);
    }
    TPrjElement* CaptionRule(TPrjElement* node, const char* expression) {
        node->Rules.ByCaption = true;
        node->Rules.Regexp = QString::fromUtf8(expression);
        return node;
    }
    // Gives an entry a rule without a caption test, which is worth 2 in the Vexo mode outside
    // autogroups.
    TPrjElement* WorkRule(TPrjElement* node) {
        node->Rules.SetManualByWork(true);
        return node;
    }
    TPrjElement* MakeCurrent(TPrjElement* node) {
        project.SetCurrentProject(node);
        return node;
    }

    std::unique_ptr<TElementLibrary> library = MakeTreeTestLibrary();
    TProject project{*library};
    // Project places new projects under this root unless a parent is given.
    TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
};

class ElementMatchingTest : public ::testing::Test {
protected:
    ElementMatchingTest() { AddDesktopWindows(desktop); }

    FakeWindowSystem desktop;
    // One matcher serves every case of a test, even though each case builds its own tree. Its
    // cache is checked against the entry's text, and each pass drops entries of other trees.
    TCaptionRuleMatcher captionRules{desktop};
};

TEST_F(ElementMatchingTest, ScoresPickTheEntryTheTimeBelongsTo) {
    struct Case {
        const char* name;
        bool vexo;
        int32_t elementID;
        const char* subText;
        const char* exeName;
        // Builds the tree and returns the entry that must be picked.
        std::function<TPrjElement*(Tree&)> build;
    };
    const Case cases[] = {
        {"below the current project (4) beats rules elsewhere (2)", true, kTestSimpleAppID, "",
         "",
         [](Tree& t) {
             // Other's app scores 2 for its rule; Current's app scores 4 for being below the
             // current project.
             t.WorkRule(t.App(t.Project("Other")));
             return t.App(t.MakeCurrent(t.Project("Current")));
         }},
        {"two matching caption rules (5 and 5): the first wins", true, kTestSimpleAppID, "", "",
         [](Tree& t) {
             // "Holiday" is only in another process's caption, so this entry is excluded. A and B
             // then both score 5, and the strict comparison keeps A, which comes first.
             t.CaptionRule(t.App(t.Project("Photos")), "Holiday");  // another process's caption
             TPrjElement* first = t.CaptionRule(t.App(t.Project("A")), "Report");
             t.CaptionRule(t.App(t.Project("B")), "^Inbox$");
             return first;
         }},
        {"a matching caption rule elsewhere (5) beats the current project (4)", true,
         kTestSimpleAppID, "", "",
         [](Tree& t) {
             // Current's app scores 4 and Other's app 2; the matched caption rule of Reports
             // scores 2+3=5.
             t.App(t.MakeCurrent(t.Project("Current")));
             t.WorkRule(t.App(t.Project("Other")));
             return t.CaptionRule(t.App(t.Project("Reports")), "Report");
         }},
        {"a caption rule that matches nothing excludes the entry", true, kTestSimpleAppID, "", "",
         [](Tree& t) {
             // The rule matches no caption of kPid, so the entry is skipped even though it is
             // below the current project.
             t.CaptionRule(t.App(t.MakeCurrent(t.Project("Current"))), "Spreadsheet");
             return static_cast<TPrjElement*>(nullptr);
         }},
        {"outside the Vexo mode the same entry scores 4", false, kTestSimpleAppID, "", "",
         [](Tree& t) {
             // With the Vexo mode off the caption is not tested, and the entry scores 4 from the
             // current project alone.
             return t.CaptionRule(t.App(t.MakeCurrent(t.Project("Current"))), "Spreadsheet");
         }},
        {"below the default project while the current one is completed: 1", true,
         kTestSimpleAppID, "", "",
         [](Tree& t) {
             // The app scores 0+1=1 because the current project is completed. That is above zero,
             // so it is picked.
             TPrjElement* app = t.App(t.project.GetDefaultProject());
             t.MakeCurrent(t.Project("Done"))->Completed = true;
             return app;
         }},
        {"below the default project while the current one is open: 0", true, kTestSimpleAppID,
         "", "",
         [](Tree& t) {
             // The same app scores 0 while the current project is open, so nothing is picked.
             t.App(t.project.GetDefaultProject());
             t.MakeCurrent(t.Project("Open"));
             return static_cast<TPrjElement*>(nullptr);
         }},
        {"a disabled project hides its entries, a disabled entry is not hidden", false,
         kTestSimpleAppID, "", "",
         [](Tree& t) {
             // Current's app is skipped because its project is disabled. The entry's own Enabled
             // flag is not read, so the autogroup app, with its 2, wins.
             TPrjElement* current = t.MakeCurrent(t.Project("Current"));
             t.App(current);
             current->Enabled = false;
             TPrjElement* app = t.App(t.Autogroup("Office"));
             app->Enabled = false;
             return app;
         }},
        {"unknown application: notepad matches NOTEPAD, wordpad does not", false,
         kUnknownElementID, "", "NOTEPAD",
         [](Tree& t) {
             // Both entries are of the unknown element, so the executable name decides. "wordpad"
             // fails the case-insensitive compare; "notepad" equals "NOTEPAD" and scores 4.
             TPrjElement* current = t.MakeCurrent(t.Project("Current"));
             t.App(current, kUnknownElementID)->ExeName = QStringLiteral("wordpad");
             TPrjElement* notepad = t.App(current, kUnknownElementID);
             notepad->ExeName = QStringLiteral("notepad");
             return notepad;
         }},
        {"workspace names are compared with case", true, kTestWorkspaceAppID, "notes.txt", "",
         [](Tree& t) {
             // The workspace name is compared exactly, so "Notes.txt" is skipped for "notes.txt".
             TPrjElement* current = t.MakeCurrent(t.Project("Current"));
             t.App(current, kTestWorkspaceAppID)->WorkspaceName = QStringLiteral("Notes.txt");
             TPrjElement* exact = t.App(current, kTestWorkspaceAppID);
             exact->WorkspaceName = QStringLiteral("notes.txt");
             return exact;
         }},
        {"outside the Vexo mode an application known only elsewhere gives none", false,
         kTestSimpleAppID, "", "",
         [](Tree& t) {
             // Outside the Vexo mode rules add nothing, so Other's app scores 0. The current
             // project holds no app, so there is no result.
             t.CaptionRule(t.WorkRule(t.App(t.Project("Other"))), "Report");
             t.MakeCurrent(t.Project("Current"));
             return static_cast<TPrjElement*>(nullptr);
         }},
        {"in an autogroup a matching caption rule adds nothing to its 2", true, kTestSimpleAppID,
         "", "",
         [](Tree& t) {
             // Both entries score 2: the autogroup's app for its autogroup, despite its matched
             // rule, and Other's app for its rule. The first added wins the tie. The "Report" rule
             // still has to match, or the autogroup entry would be excluded.
             TPrjElement* byWork = t.WorkRule(t.App(t.Project("Other")));
             t.CaptionRule(t.App(t.Autogroup("Office")), "Report");
             return byWork;
         }},
        {"only entries of the detected library element count", false, kTestWorkspaceAppID, "",
         "",
         [](Tree& t) {
             // The detected element is the workspace app, so the simple-app entry fails the
             // element check.
             t.App(t.MakeCurrent(t.Project("Current")));
             return static_cast<TPrjElement*>(nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        TPrjElement* expected = c.build(tree);
        TPrjElement* found = tree.project.FindBestElement(
            tree.library->FindByID(c.elementID), QString::fromUtf8(c.subText),
            QString::fromUtf8(c.exeName), kPid, c.vexo, captionRules);
        EXPECT_EQ(found, expected) << (found ? found->GetShowAs().toStdString() : "nullptr");
    }
}

TEST_F(ElementMatchingTest, EveryEntryGetsThePidWhetherItQualifiesOrNot) {
    Tree t;
    t.App(t.Project("Other"), kTestWorkspaceAppID);
    t.CaptionRule(t.App(t.Autogroup("Office")), "Spreadsheet");
    // The workspace entry fails the element check and the autogroup entry's rule matches nothing.
    // Both, like the root and the projects, still get the pid.
    t.project.FindBestElement(t.library->FindByID(kTestSimpleAppID), {}, {}, kPid, true,
                              captionRules);
    for (int i = 0; i < t.project.Count(); ++i)
        EXPECT_EQ(t.project.Items(i)->Pid, static_cast<int32_t>(kPid)) << i;
}

TEST_F(ElementMatchingTest, ACaptionRuleThatDoesNotCompileRaisesOnlyInTheVexoMode) {
    Tree t;
    // The unbalanced parenthesis makes compilation fail in Matches.
    t.CaptionRule(t.App(t.MakeCurrent(t.Project("Current"))), "Report (");
    const TElement* app = t.library->FindByID(kTestSimpleAppID);
    for (int pass = 0; pass < 2; ++pass) {  // the failure is not remembered as "no match"
        EXPECT_THROW(t.project.FindBestElement(app, {}, {}, kPid, true, captionRules), ERegExpr);
    }
    // Outside the Vexo mode the expression is never compiled, and the entry below the current
    // project scores 4.
    EXPECT_NE(t.project.FindBestElement(app, {}, {}, kPid, false, captionRules), nullptr);
}

TEST_F(ElementMatchingTest, AChangedCaptionRuleTakesEffectAtTheNextPass) {
    Tree t;
    TPrjElement* node = t.CaptionRule(t.App(t.MakeCurrent(t.Project("Current"))), "Report");
    const TElement* app = t.library->FindByID(kTestSimpleAppID);
    const struct {
        const char* expression;
        TPrjElement* expected;
    } steps[] = {{"Report", node}, {"Spreadsheet", nullptr}, {"^Inbox$", node}, {"  ", nullptr}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.expression);
        node->Rules.Regexp = QString::fromUtf8(step.expression);
        EXPECT_EQ(t.project.FindBestElement(app, {}, {}, kPid, true, captionRules), step.expected);
    }
}

TEST_F(ElementMatchingTest, ExpressionTestOverTheCaptionsOfOneProcess) {
    const struct {
        const char* expression;
        uint32_t pid;
        bool expected;
    } cases[] = {
        {"Report", kPid, true},
        {"^Inbox$", kPid, true},
        {" Report", kPid, true},    // used untrimmed: the blank is part of the expression
        {"Writer ", kPid, false},   // no caption has a blank after "Writer"
        {"   ", kPid, false},       // blanks only: false, although a blank would match
        {" \t ", kPid, false},
        {"", kPid, false},
        {"Holiday", kPid, false},   // a caption of another process
        {"Holiday", kOtherPid, true},
        {".", 0, false},            // process 0 has no windows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(RegexMatchesProcessWindows(desktop, c.pid, QString::fromUtf8(c.expression)),
                  c.expected);
    }
}

TEST_F(ElementMatchingTest, ExpressionTestRaisesOnASyntaxError) {
    // The pid does not matter: compiling comes before any window is enumerated, so even pid 0,
    // with no windows, raises.
    for (const uint32_t pid : {kPid, 0u}) {
        EXPECT_THROW(RegexMatchesProcessWindows(desktop, pid, QStringLiteral("(")), ERegExpr)
            << pid;
    }
}

TEST(CaptionExpressionCheck, BlankOrCompilingExpressionsAreValid) {
    const struct {
        const char* expression;
        bool valid;
    } cases[] = {{"", true},    {"   ", true}, {"Word.*", true},
                 {"a(", false}, {"[", false},  {" (", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ValidateCaptionExpression(QString::fromUtf8(c.expression)), c.valid)
            << c.expression;
}

TEST_F(ElementMatchingTest, ACatastrophicExpressionOverALongCaptionEndsWithoutAMatch) {
    // A long run of 'a' ending in '!' makes "(a+)+$" backtrack explosively. Only the matcher's
    // limits end the search, which then counts as no match within the time bound.
    desktop.SetWindow(4, {"Viewer", QString(30000, QLatin1Char('a')) + QLatin1Char('!'),
                          kLongCaptionPid, 0});
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(RegexMatchesProcessWindows(desktop, kLongCaptionPid, QStringLiteral("(a+)+$")));
    EXPECT_LT(timer.elapsed(), 5000);
}

}  // namespace
}  // namespace kairon
