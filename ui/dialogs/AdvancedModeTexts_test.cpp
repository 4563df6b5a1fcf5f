// Every text that tells where an application's time goes in Advanced mode
// (vexo functions on) says what the matcher does: the hints, the help, the
// tutorial, the wizard's Advanced mode and the new-application question.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/ElementMatching.h"
#include "model/Log.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/FakeWindowSystem.h"
#include "tracking/Hints.h"
#include "ui/controller/DataMod.h"
#include "ui/dialogs/ConfWizard.h"
#include "ui/dialogs/Teacher.h"
#include "ui/operations/ElementOperations.h"
#include "ui/testing/FakeTrayView.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

constexpr uint32_t kPid = 42;

// The tree of a user who worked in Simple mode, then set rules: "Writing"
// (current) and "Sums" both hold the terminal; "Other apps" holds the
// editor's "notes" workspace, filed before there were projects, with the
// rule every workspace application gets when it is first seen.
struct UsersTree {
    UsersTree() {
        otherApps = tree.project.GetDefaultProject();
        writing = tree.Add(kProjectElementID, tree.root, "Writing");
        sums = tree.Add(kProjectElementID, tree.root, "Sums");
        notes = tree.Add(kTestWorkspaceAppID, otherApps, "notes");
        notes->WorkspaceName = QStringLiteral("notes");
        notes->Rules.SetAutoByWork(true);
        tree.project.SetCurrentProject(writing);
        desktop.SetWindow(1, {"XTerm", "sums - budget.txt", kPid, 0});
    }
    TPrjElement* Terminal(TPrjElement* project) {
        return tree.Add(kTestSimpleAppID, project, "xterm");
    }
    TPrjElement* Matched(int32_t elementID, const char* workspace = "") {
        return tree.project.FindBestElement(tree.library->FindByID(elementID),
                                            QString::fromLatin1(workspace), {}, kPid, true,
                                            captionRules);
    }

    TestTree tree;
    FakeWindowSystem desktop;
    TCaptionRuleMatcher captionRules{desktop};
    TPrjElement* otherApps;
    TPrjElement* writing;
    TPrjElement* sums;
    TPrjElement* notes;
};

// What the texts say, each with the case of the matcher that shows it.
struct Statement {
    const char* words;  // found in the text, case and line breaks aside
    bool everywhere;    // in every text; else in the long ones only
    std::function<void(UsersTree&)> shows;
};

const std::vector<Statement>& Statements() {
    static const std::vector<Statement> statements = {
        {"a rule in another project counts only where the current project has no copy", true,
         [](UsersTree& u) {
             TPrjElement* ruled = u.Terminal(u.sums);
             ruled->Rules.SetAutoByWork(true);
             TPrjElement* plain = u.Terminal(u.writing);
             EXPECT_EQ(u.Matched(kTestSimpleAppID), plain);
             u.tree.project.DeleteElement(plain);
             EXPECT_EQ(u.Matched(kTestSimpleAppID), ruled);
         }},
        {"a matching caption expression also beats a copy there without a rule", true,
         [](UsersTree& u) {
             TPrjElement* ruled = u.Terminal(u.sums);
             ruled->Rules.SetAutoByCaption(true);
             ruled->Rules.Regexp = QStringLiteral("^sums");
             TPrjElement* plain = u.Terminal(u.writing);
             EXPECT_EQ(u.Matched(kTestSimpleAppID), ruled);
             plain->Rules.SetAutoByWork(true);
             EXPECT_EQ(u.Matched(kTestSimpleAppID), plain);
         }},
        {"merge", true,
         [](UsersTree& u) {
             TPrjElement* ruled = u.Terminal(u.sums);
             ruled->Rules.SetAutoByWork(true);
             TPrjElement* plain = u.Terminal(u.writing);
             // The other copy moved onto the one with the rule and merged.
             QTemporaryDir folder;
             TLog log(folder.filePath("project.log"), u.tree.project);
             int answer = kNoAnswerYet;
             EXPECT_EQ(MoveElementToProject(u.tree.project, log, plain, u.sums, answer,
                                            {{}, [](const QString&) { return int(ccMerge); }}),
                       ruled);
             EXPECT_EQ(u.Matched(kTestSimpleAppID), ruled);
         }},
        {"the one added first wins", false,
         [](UsersTree& u) {
             TPrjElement* first = u.Terminal(u.writing);
             u.Terminal(u.writing);
             EXPECT_EQ(u.Matched(kTestSimpleAppID), first);
         }},
        {"\"Other apps\"", false,
         [](UsersTree& u) { EXPECT_EQ(u.Matched(kTestWorkspaceAppID, "notes"), u.notes); }},
    };
    return statements;
}

TEST(AdvancedModeTexts, StatementsHoldForTheMatcher) {
    for (const Statement& statement : Statements()) {
        SCOPED_TRACE(statement.words);
        UsersTree users;
        statement.shows(users);
    }
}

// The words of Text without markup and line breaks.
QString Simplified(QString text) {
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text.simplified();
}

QString ShippedFile(const char* name) {
    QFile file(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

QString WizardTexts() {
    TestConfStore store;
    TfConfWizard wizard(store.conf, {});
    QString texts;
    for (const QLabel* label : wizard.findChildren<QLabel*>()) texts += label->text() + u' ';
    return texts;
}

struct Text {
    QString source;
    QString text;
    bool isLong;
};

std::vector<Text> TextsOnAdvancedMode() {
    QStringList hints;
    LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), hints);
    std::vector<Text> texts;
    for (const char* key : {"MainWinHint", "AssApps", "PropertiesDesc"})
        texts.push_back({key, FindHintText(hints, key), false});
    for (const char* key : {"MainHint2", "DumbHint"})
        texts.push_back({key, FindHintText(hints, key), true});
    texts.push_back({"help.html", ShippedFile("help.html"), true});
    texts.push_back({"tutorial.html", ShippedFile("tutorial.html"), false});
    texts.push_back({"the wizard", WizardTexts(), false});
    return texts;
}

// The promises the program does not keep: a rule elsewhere does not beat a
// copy in the current project.
const char* const kUntrue[] = {"counts for its own project",
                               "unless an application has a rule",
                               "unless an application's properties hold a rule",
                               "whichever is active",
                               "whichever project",
                               "watch the tour"};

TEST(AdvancedModeTexts, EveryTextSaysWhichCopyGetsTheTime) {
    TestApplication();
    for (const Text& text : TextsOnAdvancedMode()) {
        SCOPED_TRACE(text.source.toStdString());
        const QString words = Simplified(text.text);
        for (const char* untrue : kUntrue)
            EXPECT_FALSE(words.contains(QString::fromLatin1(untrue), Qt::CaseInsensitive))
                << untrue;
        for (const Statement& statement : Statements()) {
            if (statement.everywhere || text.isLong)
                EXPECT_TRUE(
                    words.contains(QString::fromLatin1(statement.words), Qt::CaseInsensitive))
                    << statement.words;
        }
    }
}

// The wizard sends the user to the tutorial by the command's name in the
// menus, and names the menu that holds it.
TEST(AdvancedModeTexts, TheWizardNamesTheTutorialAsTheMenusDo) {
    TestApplication();
    TestConfStore store;
    FakeTrayView tray;
    TDataMod dataMod{store.conf, tray};
    QString menu;
    for (const QAction* entry : dataMod.TrayMenu.actions())
        if (entry->menu() != nullptr && entry->menu()->actions().contains(dataMod.showTutorial))
            menu = entry->menu()->title();
    ASSERT_FALSE(menu.isEmpty());
    menu.remove(u'&');  // the mnemonic's mark is not shown
    const QString wizard = WizardTexts();
    EXPECT_TRUE(wizard.contains(u'"' + dataMod.showTutorial->text().remove(u'&') +
                                QStringLiteral("\" in the \"") + menu + QStringLiteral("\" menu")))
        << menu.toStdString() << " > " << dataMod.showTutorial->text().toStdString() << "\n"
        << wizard.toStdString();
}

// The new-application question: a usage mode with a rule gives the time to
// THIS project only where the active project has no copy.
TEST(AdvancedModeTexts, TheNewApplicationsUsageModesKeepTheirWord) {
    TestApplication();
    UsersTree users;
    TestConfStore store;
    TTeacherHost host;
    host.ListSource = {[&users] { return &users.tree.project; }, [] { return true; }};
    TTeacher dialog(users.tree.project, store.conf, host);
    QComboBox& modes = *dialog.UsageMode();
    ASSERT_EQ(modes.count(), 3);
    for (int mode = 0; mode < modes.count(); ++mode) {
        const QString words = Simplified(modes.itemText(mode));
        SCOPED_TRACE(words.toStdString());
        for (const char* untrue : kUntrue)
            EXPECT_FALSE(words.contains(QString::fromLatin1(untrue), Qt::CaseInsensitive));
        // The modes with a rule: "THIS project active" and "independent".
        if (mode > 0)
            EXPECT_TRUE(words.contains(QStringLiteral("unless the active project has a copy")));
    }
}

}  // namespace
}  // namespace kairon
