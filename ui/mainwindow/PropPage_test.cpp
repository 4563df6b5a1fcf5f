/*
 * Tests drive a TfrPropPage through a fixture that builds a project holding one application and a
 * page whose host callbacks record each question key, answer with a scripted value and return a
 * scripted expression or manager. Each test shows an element by GUID, edits child widgets found by
 * object name, and runs the queued enabling pass with Settle before reading widget states. Results
 * are checked on the widgets and on the stored element fields, so both the screen and the model
 * are covered.
 */
#include "ui/mainwindow/PropPage.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "base/testing/RecordingUserMessages.h"
#include "model/PrjElement.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/BuildTreePath.h"
#include "tracking/Hints.h"
#include "ui/kit/QmCheckBox.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

class PropPageTest : public ::testing::Test {
protected:
    PropPageTest() {
        // The application object must exist before any widget is built, so it comes first.
        TestApplication();
        // With DumbMode off the rules panel is the one shown; ByWork set here makes prc4 start
        // ticked, which the Discard test expects after restoring.
        store.conf.DumbMode = false;
        project = tree.Add(kProjectElementID, tree.root, "P");
        app = tree.Add(kTestSimpleAppID, project);
        app->Rules.ByWork = true;
        page = Make();
    }

    // Every callback reads the fixture's fields when it is called, so a test may change answer,
    // expression, manager or manageable after the page is built.
    std::unique_ptr<TfrPropPage> Make() {
        TPropPageHost host;
        host.Project = [this] { return &tree.project; };
        host.Questions.Ask = [this](const QString& key, const QString&, const QString&,
                                    bool yesDefault) {
            asked.push_back(key);
            // The page is expected to ask every save question with No as the default.
            EXPECT_FALSE(yesDefault);
            return answer;
        };
        host.AskExpression = [this] { return expression; };
        host.ManageAutogroups = [this](TPrjElement& group) {
            // An empty manager makes the management callback do nothing.
            if (manager) manager(group);
        };
        host.AutogroupsManageable = [this] { return manageable; };
        return std::make_unique<TfrPropPage>(store.conf, std::move(host));
    }

    template <typename T>
    T* Find(const char* name) {
        // Looks through all of the page's descendants by object name and returns null when no
        // child has that name; the callers dereference the result, so a renamed widget crashes the
        // test.
        return page->findChild<T*>(QString::fromLatin1(name));
    }
    TqmCheckBox* Box(const char* name) { return Find<TqmCheckBox>(name); }
    // Runs the queued enabling pass.
    void Settle() { QCoreApplication::processEvents(); }
    // Uses isHidden rather than isVisible: the page is never shown on screen, so isVisible would
    // be false for every panel.
    bool Shows(const char* panel) { return !Find<QWidget>(panel)->isHidden(); }

    TestConfStore store;
    TestTree tree;
    TPrjElement* project;
    TPrjElement* app;
    std::unique_ptr<TfrPropPage> page;
    std::vector<QString> asked;
    // Questions are answered Yes unless a test says otherwise; AnInvalidExpressionIsNeverStored
    // relies on this default.
    bool answer = true;
    // An empty optional stands for a cancelled expression dialog.
    std::optional<QString> expression;
    std::function<void(TPrjElement&)> manager;
    bool manageable = true;
    // Collects the messages the page shows; AddRegExpRefusesAWrongExpression reads it.
    RecordingUserMessages messages;
};

// Each row loads the work and caption rules, optionally types an expression and clicks one box,
// then checks every rule control. For example, the first row loads work only and clicks prc5:
// caption becomes ticked, work unticks, and the expression field, prc7 and prb6 all become
// enabled.
TEST_F(PropPageTest, RuleBoxesExpressionAndApplyFollowTheEdits) {
    const struct {
        const char* what;
        bool work, caption;  // loaded
        const char* regexp;  // typed; nullptr: untouched
        const char* click;   // the box clicked; nullptr: none
        bool prc4, prc5, pre6, prc7, prb6, apply;
    } cases[] = {
        {"caption rule clicked unticks work", true, false, nullptr, "prc5", false, true, true, true,
         true, true},
        {"work rule clicked unticks caption", false, true, nullptr, "prc4", true, false, false,
         true, true, true},
        {"no rule clears automatic activation", true, false, nullptr, "prc4", false, false, false,
         false, true, true},
        {"caption rule without expression", false, true, "", nullptr, false, true, true, true,
         false, true},
        {"invalid expression blocks Apply", false, true, "a(", nullptr, false, true, true, true,
         true, false},
        {"blank expression is valid", false, true, "   ", nullptr, false, true, true, true, true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every pass resets all four rule fields, so no row depends on what the previous one
        // stored.
        app->Rules.ByWork = c.work;
        app->Rules.ByCaption = c.caption;
        app->Rules.AutoActivate = true;
        app->Rules.Regexp = "x";
        // Showing nothing first makes the next call load app afresh from its stored rules.
        page->ShowElement(QUuid());
        page->ShowElement(app->GUID);
        Settle();
        // A freshly loaded element has nothing to apply yet.
        EXPECT_FALSE(Find<QPushButton>("btApply")->isEnabled());
        if (c.regexp) Find<QLineEdit>("pre6")->setText(c.regexp);
        if (c.click) Box(c.click)->click();
        Settle();
        EXPECT_EQ(Box("prc4")->isChecked(), c.prc4);
        EXPECT_EQ(Box("prc5")->isChecked(), c.prc5);
        EXPECT_EQ(Find<QLineEdit>("pre6")->isEnabled(), c.pre6);
        EXPECT_EQ(Box("prc7")->isEnabled(), c.prc7);
        EXPECT_EQ(Box("prc7")->isChecked(), c.prc7);
        EXPECT_EQ(Find<QPushButton>("prb6")->isEnabled(), c.prb6);
        EXPECT_EQ(Find<QPushButton>("btApply")->isEnabled(), c.apply);
        EXPECT_TRUE(Find<QPushButton>("btDiscard")->isEnabled());
        // An invalid expression is drawn in pure red, and this happens exactly when Apply is
        // disabled.
        const bool red =
            Find<QLineEdit>("pre6")->palette().color(QPalette::Text) == QColor(255, 0, 0);
        EXPECT_EQ(red, !c.apply);
        // Stores the pass's edits so switching elements in the next pass asks nothing.
        page->ApplyChanges();
    }
}

TEST_F(PropPageTest, AnEditedNameIsSavedOnlyOnYes) {
    TPrjElement* next = tree.Add(kTestSimpleAppID, project, "next");
    // Caption is cleared on each pass, so after a No answer it must still be empty.
    for (const bool yes : {true, false}) {
        app->Caption.clear();
        answer = yes;
        asked.clear();
        page->ShowElement(app->GUID);
        Find<QLineEdit>("pre1")->setText("Renamed");
        page->ShowElement(next->GUID);
        // Leaving an edited element asks exactly one question, with the key "ElementProp".
        EXPECT_EQ(asked, std::vector<QString>{"ElementProp"});
        EXPECT_EQ(app->Caption, yes ? "Renamed" : "") << yes;
        // Shows nothing so the next pass starts without a pending edit.
        page->ShowElement(QUuid());
    }
}

TEST_F(PropPageTest, DiscardRestoresTheStoredValues) {
    app->Caption = "Stored";
    page->ShowElement(app->GUID);
    Find<QLineEdit>("pre1")->setText("Edited");
    Box("prc5")->click();
    Settle();
    ASSERT_TRUE(Find<QPushButton>("btDiscard")->isEnabled());

    // After Discard, the name and boxes return to the stored values, both buttons are disabled,
    // and leaving the element neither asks anything nor changes Caption.
    Find<QPushButton>("btDiscard")->click();
    Settle();
    EXPECT_EQ(Find<QLineEdit>("pre1")->text(), "Stored");
    EXPECT_TRUE(Box("prc4")->isChecked());
    EXPECT_FALSE(Box("prc5")->isChecked());
    EXPECT_FALSE(Find<QPushButton>("btApply")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("btDiscard")->isEnabled());
    page->ShowElement(project->GUID);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(app->Caption, "Stored");
}

TEST_F(PropPageTest, UnchangedControlsWriteNoCaptionAndAskNothing) {
    page->ShowElement(app->GUID);
    // Only a rule box is clicked; the name field is left as loaded.
    Box("prc5")->click();
    page->ApplyChanges();
    // An untouched name field must not write its displayed text back as a Caption.
    EXPECT_TRUE(app->Caption.isEmpty());  // the name stays derived
    EXPECT_TRUE(app->Rules.ByCaption);
    page->ShowElement(project->GUID);
    EXPECT_TRUE(asked.empty());
}

TEST_F(PropPageTest, AnInvalidExpressionIsNeverStored) {
    app->Rules.ByCaption = true;
    app->Rules.Regexp = "good";
    page->ShowElement(app->GUID);
    Find<QLineEdit>("pre6")->setText("a(");
    Settle();
    // The default Yes answer saves, yet the invalid "a(" must not replace "good".
    page->ShowElement(project->GUID);  // Yes to the question
    EXPECT_EQ(app->Rules.Regexp, "good");
}

TEST_F(PropPageTest, FoldersAndProjectsGetNoRules) {
    TPrjElement* folder = tree.Add(kFolderElementID, project, "F");
    // For a folder and for the project itself, both rule panels stay hidden, no rule is stored on
    // apply, and the name is still saved.
    for (TPrjElement* element : {folder, project}) {
        page->ShowElement(element->GUID);
        EXPECT_FALSE(Shows("RulesPage"));
        EXPECT_FALSE(Shows("DumbPage"));
        Find<QLineEdit>("pre1")->setText("N");
        page->ApplyChanges();
        EXPECT_FALSE(element->Rules.HasRules());
        EXPECT_EQ(element->Caption, "N");
    }
}

TEST_F(PropPageTest, TheVexoModeSwapsTheRulesForTheSameElement) {
    page->ShowElement(app->GUID);
    EXPECT_TRUE(Shows("RulesPage"));
    EXPECT_FALSE(Shows("DumbPage"));
    // DumbMode is read each time an element is shown, so showing the same element again swaps the
    // panels.
    store.conf.DumbMode = true;
    page->ShowElement(app->GUID);
    EXPECT_FALSE(Shows("RulesPage"));
    EXPECT_TRUE(Shows("DumbPage"));
}

// The hints that tell a user how an application gets a rule name the boxes
// by the words this page shows them with.
TEST_F(PropPageTest, TheHintsNameTheRuleBoxesAsThePageShowsThem) {
    QStringList hints;
    // Reads the hints file from the source tree, so this test needs the data directory.
    LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), hints);
    page->ShowElement(app->GUID);
    const struct {
        const char* quoted;  // as the hints quote it
        const char* box;
    } boxes[] = {{"The user works with...", "prc4"},
                 {"make this project active automatically", "prc7"}};
    // Each of the two hint entries must quote both box labels; the "..." is stripped before the
    // label is searched case-insensitively.
    for (const char* key : {"MainHint2", "DumbHint"}) {
        const QString text = FindHintText(hints, QString::fromLatin1(key));
        for (const auto& b : boxes) {
            SCOPED_TRACE(std::string(key) + " " + b.box);
            EXPECT_TRUE(text.contains(QLatin1Char('"') + QString::fromLatin1(b.quoted) + '"'));
            const QString words = QString::fromLatin1(b.quoted).remove(QStringLiteral("..."));
            EXPECT_TRUE(Box(b.box)->text().contains(words, Qt::CaseInsensitive))
                << Box(b.box)->text().toStdString();
        }
    }
}

TEST_F(PropPageTest, AnApplicationInAnAutogroupShowsNoRules) {
    TPrjElement* group = tree.Autogroup("AG", "Office");
    TPrjElement* member = tree.Add(kTestSimpleAppID, group);
    // A member of an autogroup shows neither rule panel in either mode.
    for (const bool dumb : {false, true}) {
        store.conf.DumbMode = dumb;
        page->ShowElement(member->GUID);
        EXPECT_FALSE(Shows("RulesPage"));
        EXPECT_FALSE(Shows("DumbPage"));
    }
    page->ShowElement(group->GUID);
    EXPECT_TRUE(Shows("AutogrpPanel"));
    // The group itself shows the autogroup panel, with its text "Office" in pre2.
    EXPECT_EQ(Find<QPlainTextEdit>("pre2")->toPlainText(), "Office");
}

TEST_F(PropPageTest, AnAutogroupDeletedByItsManagerLeavesNothingSelected) {
    TPrjElement* group = tree.Autogroup("AG", "Office");
    // The manager deletes the very group it was given, so the page must let go of it.
    manager = [this](TPrjElement& g) { tree.project.DeleteElement(&g); };
    page->ShowElement(group->GUID);
    Find<QPushButton>("prb2")->click();
    EXPECT_TRUE(Shows("NotSelectedPanel"));
    EXPECT_FALSE(Shows("ShowAsPanel"));
    // After the deletion the page holds a null element and shows the not-selected panel.
    EXPECT_TRUE(page->Element().isNull());
}

// "Change..." looks as it acts: disabled while the manager can't open.
TEST_F(PropPageTest, ChangeIsEnabledOnlyWhileTheManagerCanOpen) {
    TPrjElement* group = tree.Autogroup("AG", "Office");
    for (const bool can : {false, true}) {
        manageable = can;
        // A new page is built for each value of manageable before the group is shown.
        page = Make();
        page->ShowElement(group->GUID);
        Settle();
        EXPECT_EQ(Find<QPushButton>("prb2")->isEnabled(), can);
    }
}

// The expression comes from AskExpression. Without a caption rule, the copy gets ByCaption, ByWork
// false and AutoActivate true. With a caption rule, ByWork and AutoActivate are copied from app,
// both false here.
TEST_F(PropPageTest, AddRegExpDuplicatesTheAssociation) {
    const struct {
        const char* what;
        bool byCaption;
        bool byWork, autoActivate;
    } cases[] = {
        {"without a caption rule: automatic by caption", false, false, true},
        {"with one: the rules copied", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app->Rules.ByCaption = c.byCaption;
        app->Rules.ByWork = !c.byCaption;
        app->Rules.AutoActivate = false;
        app->Rules.Regexp = "old";
        app->WorkspaceName.clear();
        page->ShowElement(app->GUID);
        expression = QStringLiteral("Report.*");
        Find<QPushButton>("prb6")->click();

        // The page moves to the new element, so its GUID finds the added sibling.
        const TPrjElement* added = tree.project.FindByGUID(page->Element());
        ASSERT_NE(added, nullptr);
        ASSERT_NE(added, app);
        EXPECT_EQ(added->Parent, project);
        EXPECT_EQ(added->ElementID, app->ElementID);
        // The new caption is the application's name followed by the expression in brackets.
        EXPECT_EQ(added->Caption, "Writer [Report.*]");
        EXPECT_EQ(added->Rules.Regexp, "Report.*");
        EXPECT_TRUE(added->Rules.ByCaption);
        EXPECT_EQ(added->Rules.ByWork, c.byWork);
        EXPECT_EQ(added->Rules.AutoActivate, c.autoActivate);
        // Removes the copy so the next case starts from the same tree.
        tree.project.DeleteElement(const_cast<TPrjElement*>(added));
    }
}

TEST_F(PropPageTest, AddRegExpRefusesAWrongExpression) {
    page->ShowElement(app->GUID);
    const QUuid shown = page->Element();
    const int elements = tree.project.Count();
    expression = QStringLiteral("a(");
    Find<QPushButton>("prb6")->click();
    // A wrong expression shows exactly one message and changes neither the shown element nor the
    // element count.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, "Regular expression is wrong.");
    EXPECT_EQ(page->Element(), shown);
    EXPECT_EQ(tree.project.Count(), elements);
}

}  // namespace
}  // namespace kairon
