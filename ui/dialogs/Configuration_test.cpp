/*
 * Unit tests for the configuration dialog and its sound test, driven through a fixture whose host
 * callbacks only count calls and record questions. Most tests build a TfConfig from Host() and
 * call Execute on the fixture's store, while a User object waits on a timer for the dialog's modal
 * loop and then plays one step, usually ending with the Ok or Cancel button. Controls are found by
 * object name, so renaming a widget in the dialog breaks these tests. Stored settings are compared
 * as whole snapshots, and the sound tests replace the player lookup and launch with recorders or
 * with scripts on PATH.
 */
#include "ui/dialogs/Configuration.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "base/Assert.h"
#include "base/testing/RecordingUserMessages.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/StandInPrograms.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/dialogs/SoundTest.h"
#include "ui/kit/InfoPanel.h"
#include "ui/kit/QmCheckBox.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

// Looks up a named child of the given type; a missing one adds a non-fatal failure naming it, and
// the null pointer is still returned to the caller.
template <typename T = QWidget>
T* Find(QWidget* dialog, const QString& name) {
    T* found = dialog->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Runs Step on the dialog once its modal loop runs; a dialog still open at
// the deadline is closed and fails the test.
class User : public QObject {
public:
    // Execute returns only when the dialog closes, so the step has to run from the event loop:
    // this 5 ms timer fires inside the modal loop, takes the active modal TfConfig and runs the
    // step on the first tick that finds one. done_ limits the step to one run, while the deadline
    // check keeps running on later ticks, so a step that leaves the dialog open ends in a failure
    // rather than a test that never returns.
    explicit User(std::function<void(TfConfig&)> step) : step_(std::move(step)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<TfConfig*>(QApplication::activeModalWidget());
            if (deadline_.hasExpired() && dialog) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->close();
            }
            if (dialog == nullptr || done_) return;
            done_ = true;
            step_(*dialog);
        });
        timer_.start(5);
    }

private:
    std::function<void(TfConfig&)> step_;
    bool done_ = false;
    QTimer timer_;
    // Initialised with the object, so the deadline counts from construction, before Execute opens
    // the dialog.
    QDeadlineTimer deadline_{kPollDeadline};
};

class ConfigTest : public ::testing::Test {
protected:
    // Makes sure the QApplication exists before any widget is built.
    ConfigTest() { TestApplication(); }

    // Each callback bumps one counter. ConfigMode's pair raises and lowers configMode, so 0 after
    // a run means every enter was matched by a leave. Ask records its arguments and returns
    // answer. Both folders end in "/", as TConfigHost requires.
    TConfigHost Host() {
        TConfigHost host;
        host.ConfigMode = {[this] { ++configMode; }, [this] { --configMode; }};
        host.ApplySettings = [this] { ++applied; };
        host.ScreenSaverState = [this] { return screenSaver; };
        host.SaveSettings = [this] { ++saves; };
        host.UpdateFromConfig = [this] { ++updates; };
        host.Ask = [this](const QString& caption, const QString& text, const QString& key,
                          bool yesDefault, bool stayOnTop) {
            asked.push_back({caption, text, key, yesDefault, stayOnTop});
            return answer;
        };
        host.ProgramFolder = QStringLiteral("/opt/kairon/");
        host.ProjectsFolder = QStringLiteral("/home/u/Projects/");
        return host;
    }

    // The dialog and the User live only for this call; Execute blocks until the step or the
    // deadline closes the dialog.
    void Run(const std::function<void(TfConfig&)>& step) {
        TfConfig dialog(Host());
        User user(step);
        dialog.Execute(store.conf);
    }

    struct Question {
        QString caption, text, key;
        bool yesDefault, stayOnTop;
    };
    TestConfStore store;
    int configMode = 0;
    int applied = 0;
    int screenSaver = 0;
    int saves = 0;
    int updates = 0;
    // The reply Ask gives; RetentionAsksBeforeAPurge sets it per row.
    int answer = 6;
    std::vector<Question> asked;
};

void Ok(TfConfig& dialog) { Find<QPushButton>(&dialog, "Button1")->click(); }
void Cancel(TfConfig& dialog) { Find<QPushButton>(&dialog, "Button2")->click(); }

// Every setting the dialog edits, as one comparable value.
using TSnapshot = std::map<std::string, std::string>;
// The getters ToStopTracking, StopTrackingTime and PauseOnScreensaver are read through calls, the
// rest as plain fields.
TSnapshot Snapshot(const TConfStore& c) {
    const std::map<std::string, QVariant> fields{{"DumbMode", c.DumbMode},
                                                 {"ShowQuickInfo", c.ShowQuickInfo},
                                                 {"SlowComputer", c.SlowComputer},
                                                 {"DockLineColor", c.DockLineColor},
                                                 {"Autostart", c.Autostart},
                                                 {"AnimatedTryIcon", c.AnimatedTryIcon},
                                                 {"AutoSave", c.AutoSave},
                                                 {"AutoSaveTime", c.AutoSaveTime},
                                                 {"AutoBackup", c.AutoBackup},
                                                 {"AutoBkpFolder", c.AutoBkpFolder},
                                                 {"AutoBkpCount", c.AutoBkpCount},
                                                 {"AutoBkpDaily", c.AutoBkpDaily},
                                                 {"AutoBkpWeekly", c.AutoBkpWeekly},
                                                 {"MaxLogSize", c.MaxLogSize},
                                                 {"LastTruncDate", c.LastTruncDate},
                                                 {"TruncEveryDays", c.TruncEveryDays},
                                                 {"AutoDeactivate", c.AutoDeactivate},
                                                 {"AutoDeactivateTimer", c.AutoDeactivateTimer},
                                                 {"PrjChangeSnd", c.PrjChangeSnd},
                                                 {"PrjChangeSndFile", c.PrjChangeSndFile},
                                                 {"DelayPrjSwitching", c.DelayPrjSwitching},
                                                 {"DelayPrjSwtKeys", c.DelayPrjSwtKeys},
                                                 {"ToStopTracking", c.ToStopTracking()},
                                                 {"StopTrackingTime", c.StopTrackingTime()},
                                                 {"PauseOnScreensaver", c.PauseOnScreensaver()},
                                                 {"autoGrpOnOtherApp", c.autoGrpOnOtherApp},
                                                 {"ShowTeacher", c.ShowTeacher},
                                                 {"UseAutogroups", c.UseAutogroups}};
    TSnapshot shown;
    // Every value goes through QVariant::toString, so bools, numbers and strings compare as text
    // and a mismatch prints the field's name.
    for (const auto& [name, value] : fields) shown[name] = value.toString().toStdString();
    return shown;
}

// One row: the ticks of seven boxes, then which control groups should be enabled.
struct TEnableRow {
    const char* name;
    bool c2, c3, c5, c6, c12, c13, c31;
    // Expected state of the groups with tags 2, 5, 6, 7, 9, 13, 31.
    bool t2, t5, t6, t7, t9, t13, t31;
};

// By the table, groups 2, 9 and 31 follow c2, c12 and c31 alone, group 7 is enabled exactly when
// c3 is unticked, and groups 5, 6 and 13 need their own box ticked and c3 unticked; for example
// the third row ticks every box, so only groups 2, 9 and 31 stay enabled. c36 is enabled in every
// row.
TEST_F(ConfigTest, DependentControlsFollowTheirBoxes) {
    const std::map<int, std::vector<const char*>> groups = {
        {2, {"e2", "l2"}},
        {5, {"e5", "Label1"}},
        {6, {"e6Frame", "s6"}},
        {7, {"c5", "c6", "c13"}},
        {9, {"e12", "Label3"}},
        {13, {"e13", "Label4"}},
        {31, {"e32", "b32", "XPLabel1", "e33", "XPLabel2", "c34", "c35", "XPLabel3", "c37"}}};
    const TEnableRow rows[] = {
        {"all off", 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 1, 0, 0, 0},
        {"all on but vexo off", 1, 0, 1, 1, 1, 1, 1, /**/ 1, 1, 1, 1, 1, 1, 1},
        {"vexo off disables vexo fields", 1, 1, 1, 1, 1, 1, 1, /**/ 1, 0, 0, 0, 1, 0, 1},
        {"each field its own box", 0, 0, 1, 0, 0, 1, 0, /**/ 0, 1, 0, 1, 0, 1, 0},
        {"sound alone", 0, 0, 0, 1, 1, 0, 1, /**/ 0, 0, 1, 1, 1, 0, 1},
    };
    // One dialog serves all rows, so each row also covers switching away from the previous row's
    // state.
    TfConfig dialog(Host());
    for (const TEnableRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Start from the opposite of Vexo mode so that unticking it is covered.
        Find<QCheckBox>(&dialog, "c3")->setChecked(!row.c3);
        // c3 is set last, so its toggle has to override whatever the other boxes just enabled.
        const std::pair<const char*, bool> boxes[] = {
            {"c2", row.c2},   {"c5", row.c5},   {"c6", row.c6}, {"c12", row.c12},
            {"c13", row.c13}, {"c31", row.c31}, {"c3", row.c3}};
        for (const auto& [name, on] : boxes) Find<QCheckBox>(&dialog, name)->setChecked(on);
        const std::map<int, bool> expected = {{2, row.t2}, {5, row.t5},   {6, row.t6},  {7, row.t7},
                                              {9, row.t9}, {13, row.t13}, {31, row.t31}};
        for (const auto& [tag, names] : groups)
            for (const char* name : names)
                EXPECT_EQ(Find(&dialog, name)->isEnabled(), expected.at(tag))
                    << name << " (tag " << tag << ")";
        EXPECT_TRUE(Find(&dialog, "c36")->isEnabled());
    }
}

// A page's hint that speaks of a setting of another page names that page,
// as its tab shows it.
TEST_F(ConfigTest, AHintSendsToThePageOfTheSettingsItNames) {
    // HintsList is global; the scope guard clears it even when an ASSERT ends the test early, so
    // later tests start without hints.
    LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
    const auto forget = qScopeGuard([] { HintsList.clear(); });
    TfConfig dialog(Host());
    auto* pages = Find<QTabWidget>(&dialog, "PC");
    // The index of the page that contains the widget, or -1 when no page does.
    const auto pageOf = [pages](const QWidget* widget) {
        for (int page = 0; page < pages->count(); ++page)
            if (pages->widget(page)->isAncestorOf(widget)) return page;
        return -1;
    };
    const struct {
        const char* words;  // in a hint, they speak of the setting
        const char* control;
    } topics[] = {{"log", "c36"},       {"records", "c36"},
                  {"idle", "c12"},      {"switch to \"Other apps\"", "c5"},
                  {"keys", "c13"},      {"vexo functions", "c3"},
                  {"backup", "c31"},    {"autosave", "c2"},
                  {"autogroups", "c10"}};
    // A topic whose control lies on the hint's own page needs no page name; otherwise the caption
    // must contain that page's tab text in double quotes.
    for (const char* hint : {"DumbHint", "ConfHint1"}) {
        SCOPED_TRACE(hint);
        const auto* panel = Find<TInfoPanel>(&dialog, QString::fromLatin1(hint));
        ASSERT_FALSE(panel->Caption().isEmpty());
        for (const auto& topic : topics) {
            if (!panel->Caption().contains(QString::fromLatin1(topic.words), Qt::CaseInsensitive))
                continue;
            const int page = pageOf(Find(&dialog, QString::fromLatin1(topic.control)));
            if (page == pageOf(panel)) continue;
            EXPECT_TRUE(panel->Caption().contains(u'"' + pages->tabText(page) + u'"'))
                << topic.words << " is on page " << pages->tabText(page).toStdString() << ": "
                << panel->Caption().toStdString();
        }
    }
}

// Only -1, where the display cannot tell, disables c14 and appends kUnsupportedSuffix to its
// caption; 0 and 1 leave it enabled with the plain caption.
TEST_F(ConfigTest, ScreenSaverBoxFollowsTheDisplay) {
    for (const auto& [state, enabled] : {std::pair{-1, false}, {0, true}, {1, true}}) {
        SCOPED_TRACE(state);
        screenSaver = state;
        TfConfig dialog(Host());
        // The box's state is checked after LoadFromStore, which is where host.ScreenSaverState is
        // consulted.
        dialog.LoadFromStore(store.conf);
        auto* box = Find<TqmCheckBox>(&dialog, "c14");
        EXPECT_EQ(box->isEnabled(), enabled);
        EXPECT_EQ(box->text(), enabled ? kScreensaverCaption
                                       : kScreensaverCaption + " (unsupported by this display)");
    }
}

// Loading, pressing Ok and comparing the snapshot shows each control writes back exactly the field
// it read, with no question asked and one save per run.
TEST_F(ConfigTest, OkWritesEveryFieldBackFromItsOwnControl) {
    // Bool patterns by the bits of (index + 1): any two boxes wired to each
    // other's field differ in at least one pattern.
    for (int bit = 0; bit < 5; ++bit) {
        SCOPED_TRACE(bit);
        TConfStore& c = store.conf;
        int index = 0;
        // index starts at 1, so the fifteen bools take indices 1 to 15, which differ pairwise in
        // bits 0 to 3; for bit 0 DumbMode is true, ShowQuickInfo false and SlowComputer true, and
        // round 4 makes every bool false.
        auto next = [&] { return (((++index) >> bit) & 1) != 0; };
        c.DumbMode = next();
        c.ShowQuickInfo = next();
        c.SlowComputer = next();
        c.Autostart = next();
        c.AnimatedTryIcon = next();
        c.AutoSave = next();
        c.AutoBackup = next();
        c.AutoBkpDaily = next();
        c.AutoBkpWeekly = next();
        c.AutoDeactivate = next();
        c.PrjChangeSnd = next();
        c.DelayPrjSwitching = next();
        c.SetToStopTracking(next());
        c.SetPauseOnScreensaver(next());
        c.autoGrpOnOtherApp = next();
        // Adding bit gives a different non-standard colour in each round.
        c.DockLineColor = 0x123456 + bit;  // not a standard colour
        c.AutoSaveTime = 17;
        c.AutoBkpFolder = "/backups/here";
        c.AutoBkpCount = 7;
        c.MaxLogSize = 2;
        c.LastTruncDate = 45000;
        c.TruncEveryDays = 13;
        c.AutoDeactivateTimer = 45;
        c.PrjChangeSndFile = "/sounds/ding dong.wav";
        c.DelayPrjSwtKeys = 33;
        c.SetStopTrackingTime(321);
        const TSnapshot before = Snapshot(c);
        saves = 0;
        Run(Ok);
        EXPECT_EQ(Snapshot(c), before);
        EXPECT_EQ(saves, 1);
        // updates is never reset and each Ok adds one, so after round bit it holds bit + 1.
        EXPECT_EQ(updates, bit + 1);
        EXPECT_TRUE(asked.empty());
    }
}

// One retention case: the stored code, the index chosen in c36 (-1 for none), Ask's reply, then
// the expected code, date reset and question.
struct TRetentionRow {
    const char* name;
    int stored;
    int chosen;  // -1: no selection
    int answer;
    int maxLogSize;
    bool truncReset;
    bool asks;
};

// By the rows, choosing a nonzero index that differs from the stored code asks; the "yes" reply
// stores the index and sets LastTruncDate to 0, while the "no" and "escape" replies store 0 and
// keep the date, e.g. stored 1, chosen 3, reply 2 gives MaxLogSize 0. Choosing 0 or the stored
// index asks nothing, and with no selection an unknown code such as 7 is kept.
TEST_F(ConfigTest, RetentionAsksBeforeAPurge) {
    const TRetentionRow rows[] = {
        {"week, yes", 0, 1, 6, 1, true, true},
        {"week, no", 0, 1, 7, 0, false, true},
        {"3 months, escape", 1, 3, 2, 0, false, true},
        {"month unchanged", 2, 2, 6, 2, false, false},
        {"unlimited", 1, 0, 6, 0, false, false},
        {"unknown code, no selection", 7, -1, 6, 7, false, false},
    };
    for (const TRetentionRow& row : rows) {
        SCOPED_TRACE(row.name);
        store.conf.MaxLogSize = row.stored;
        store.conf.LastTruncDate = 45000;
        answer = row.answer;
        asked.clear();
        Run([&](TfConfig& dialog) {
            Find<QComboBox>(&dialog, "c36")->setCurrentIndex(row.chosen);
            Ok(dialog);
        });
        EXPECT_EQ(store.conf.MaxLogSize, row.maxLogSize);
        EXPECT_EQ(store.conf.LastTruncDate, row.truncReset ? 0 : 45000);
        ASSERT_EQ(asked.size(), row.asks ? 1u : 0u);
        if (row.asks) {
            EXPECT_EQ(asked[0].caption, "Warning Message");
            EXPECT_EQ(asked[0].text,
                      "Are you sure you want to truncate the log file after restart?");
            EXPECT_EQ(asked[0].key, "LogTruncReq");
            // The question defaults to No and does not stay on top.
            EXPECT_FALSE(asked[0].yesDefault);
            EXPECT_FALSE(asked[0].stayOnTop);
        }
    }
}

// Each way of closing follows the same edits, so a setting that got through any of them shows in
// the snapshot.
TEST_F(ConfigTest, CancelEscAndCloseBoxChangeNoSetting) {
    const std::pair<const char*, std::function<void(TfConfig&)>> ways[] = {
        {"Cancel", Cancel},
        {"Esc",
         [](TfConfig& dialog) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&dialog, &press);
         }},
        {"close box", [](TfConfig& dialog) { dialog.close(); }},
    };
    for (const auto& way : ways) {
        const char* name = way.first;
        const auto& close = way.second;
        SCOPED_TRACE(name);
        // The placement section is removed first so that its rewrite on close shows as a change in
        // the final check.
        store.settings.RemoveSection("Forms\\fConfig");
        const TSnapshot before = Snapshot(store.conf);
        const auto settingsBefore = store.settings.Values();
        applied = 0;
        // The retention combo is changed too, so a question asked on close would appear in asked.
        Run([&](TfConfig& dialog) {
            for (const char* box : {"c3", "c1", "c31", "c12", "c14"})
                Find<QCheckBox>(&dialog, box)->toggle();
            Find<QSpinBox>(&dialog, "e2")->setValue(99);
            Find<QLineEdit>(&dialog, "e32")->setText("/elsewhere");
            Find<QComboBox>(&dialog, "c36")->setCurrentIndex(3);
            close(dialog);
        });
        EXPECT_EQ(Snapshot(store.conf), before);
        EXPECT_EQ(saves, 0);
        EXPECT_TRUE(asked.empty());
        // Closing without Ok still leaves config mode and still calls ApplySettings once.
        EXPECT_EQ(configMode, 0);
        EXPECT_EQ(applied, 1);
        // Any key whose value changed must be a placement key under Forms/fConfig/ or a VexoHints
        // key that became true.
        for (auto it = store.settings.Values().begin(); it != store.settings.Values().end(); ++it)
            if (settingsBefore.value(it.key()) != it.value()) {
                // A hint panel may record that it is still shown; nothing else is written.
                EXPECT_TRUE(it.key().startsWith("Forms/fConfig/") ||
                            (it.key().startsWith("VexoHints/") && it.value().toBool()))
                    << it.key().toStdString();
            }
        EXPECT_NE(store.settings.Values(), settingsBefore) << "the placement was not saved";
    }
}

// A raising SaveSettings propagates out of Execute, yet config mode is still left, ApplySettings
// runs and UpdateFromConfig runs once.
TEST_F(ConfigTest, ConfigModeIsLeftWhenTheSaveRaises) {
    TConfigHost host = Host();
    host.SaveSettings = [] { throw std::runtime_error("settings not writable"); };
    TfConfig dialog(host);
    User user(Ok);
    EXPECT_THROW(dialog.Execute(store.conf), std::runtime_error);
    EXPECT_EQ(configMode, 0);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(updates, 1) << "the controller must take up the fields in memory";
}

// No User is set up, so the AssertionFailure must come from Execute without any step closing a
// modal loop.
TEST_F(ConfigTest, ExecuteNeedsTheIndicatorsConfigMode) {
    TConfigHost host = Host();
    host.ConfigMode = {};
    TfConfig dialog(host);
    EXPECT_THROW(dialog.Execute(store.conf), AssertionFailure);
}

// A thrown SaveProject passes out of b2Click with no message, so "Project information is stored."
// appears only after a save that returned.
TEST_F(ConfigTest, SaveNowReportsOnlyASaveThatSucceeded) {
    RecordingUserMessages messages;
    TConfigHost host = Host();
    bool fail = false;
    host.SaveProject = [&] {
        if (fail) throw std::runtime_error("disk full");
    };
    TfConfig dialog(host);
    dialog.b2Click();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, "Project information is stored.");
    fail = true;
    EXPECT_THROW(dialog.b2Click(), std::runtime_error);
    EXPECT_EQ(messages.messages.size(), 1);
}

// With the fixture's folders: empty text gives ProjectsFolder, "bk" gives "/opt/kairon/bk", and an
// absolute "/x/y" is kept as typed.
TEST_F(ConfigTest, BackupFolderIsAlwaysAFolderOfTheProgram) {
    const std::pair<QString, QString> rows[] = {
        {"", "/home/u/Projects/"},
        {"bk", "/opt/kairon/bk"},
        {"a/b", "/opt/kairon/a/b"},
        {"/x/y", "/x/y"},
    };
    for (const auto& row : rows) {
        const QString& typed = row.first;
        const QString& stored = row.second;
        SCOPED_TRACE(typed.toStdString());
        Run([&](TfConfig& dialog) {
            Find<QLineEdit>(&dialog, "e32")->setText(typed);
            Ok(dialog);
        });
        EXPECT_EQ(store.conf.AutoBkpFolder, stored);
    }
}

// The chooser is handed an empty folder rather than the field's "/typed"; a true result replaces
// the text with the chosen folder, a false one leaves the text as it was.
TEST_F(ConfigTest, FolderBrowserReplacesTheTextOnlyWhenAFolderIsChosen) {
    TConfigHost host = Host();
    QString offered = "/chosen";
    QString startedIn = "unset";
    host.BrowseFolder = [&](QWidget*, const QString& title, QString& folder) {
        EXPECT_EQ(title, "Please select backup folder");
        startedIn = folder;
        if (offered.isEmpty()) return false;
        folder = offered;
        return true;
    };
    TfConfig dialog(host);
    auto* edit = Find<QLineEdit>(&dialog, "e32");
    edit->setText("/typed");
    dialog.b32Click();
    EXPECT_EQ(startedIn, "");
    EXPECT_EQ(edit->text(), "/chosen");
    offered.clear();
    dialog.b32Click();
    EXPECT_EQ(edit->text(), "/chosen");
}

// The last combo entry is the custom choice; emitting activated imitates a user pick, and
// SaveToStore reads the colour back without running Execute.
TEST_F(ConfigTest, ColourOutsideTheListAndCustomColour) {
    TConfigHost host = Host();
    QColor picked;
    host.ChooseColor = [&](QWidget*, const QColor&) { return picked; };
    TfConfig dialog(host);
    store.conf.DockLineColor = 0x00FF00;  // lime, a standard colour
    dialog.LoadFromStore(store.conf);
    auto* combo = Find<QComboBox>(&dialog, "e11");
    // Lime is a standard colour, so this count includes no extra swatch; choosing a custom colour
    // must add exactly one entry.
    const int standard = combo->count();
    const int custom = combo->count() - 1;
    // A cancelled "Custom..." keeps the shown colour.
    combo->setCurrentIndex(custom);
    emit combo->activated(custom);
    dialog.SaveToStore(store.conf);
    EXPECT_EQ(store.conf.DockLineColor, 0x00FF00);
    picked = QColor(0x12, 0x34, 0x56);
    combo->setCurrentIndex(custom);
    emit combo->activated(custom);
    dialog.SaveToStore(store.conf);
    // The stored value has red in the low byte: QColor(0x12, 0x34, 0x56) is stored as 0x563412.
    EXPECT_EQ(store.conf.DockLineColor, 0x563412);
    EXPECT_EQ(combo->count(), standard + 1);
}

// The sound test's player, recorded.
struct TRecordedChildren {
    // Each launched player is a Child; Kill only counts, so a test can see that the previous one
    // was stopped.
    struct Child final : ISoundChild {
        explicit Child(TRecordedChildren& owner) : owner(owner) {}
        void Kill() override { ++owner.kills; }
        TRecordedChildren& owner;
    };
    QStringList programs;
    std::vector<QStringList> arguments;
    int kills = 0;
    QStringList installed = {"paplay", "aplay"};

    // The lookup returns "/usr/bin/" plus the name for names in installed and an empty string
    // otherwise; the launch records program and arguments, ignores the exit callback and hands
    // back a new Child.
    TSoundTestHost Host() {
        return {[this](const QString& program) {
                    return installed.contains(program) ? "/usr/bin/" + program : QString();
                },
                [this](const QString& program, const QStringList& args, std::function<void(int)>) {
                    programs << program;
                    arguments.push_back(args);
                    return std::make_unique<Child>(*this);
                }};
    }
};

// shipped holds an empty prchange.wav, and the default file name loaded from the store resolves
// there; the player gets "--" before the path. A second click kills the previous child once and
// starts another.
TEST_F(ConfigTest, SoundTestPlaysTheShippedFileAndStopsThePreviousOne) {
    QTemporaryDir shipped;
    ASSERT_TRUE(QFile(shipped.filePath("prchange.wav")).open(QIODevice::WriteOnly));
    TRecordedChildren children;
    TSoundTest sound(store.folder.path() + "/", shipped.path() + "/", children.Host());
    TConfigHost host = Host();
    host.Sound = &sound;
    TfConfig dialog(host);
    dialog.LoadFromStore(store.conf);  // the default file, "prchange.wav"
    dialog.s6Click();
    ASSERT_EQ(children.programs, QStringList{"/usr/bin/paplay"});
    EXPECT_EQ(children.arguments[0], (QStringList{"--", shipped.filePath("prchange.wav")}));
    EXPECT_EQ(children.kills, 0);
    dialog.s6Click();
    EXPECT_EQ(children.kills, 1);
    EXPECT_EQ(children.programs.size(), 2);
}

// The file name holds a leading dash, "$(...)", quotes and a space; it must reach the player as
// one argument after "--", so it is never read as an option. paplay is chosen when both are
// installed, aplay gets "-q", and with neither nothing is launched.
TEST(SoundTest, FileNamesStayFileNames) {
    const QString odd = "/tmp/-$(touch pwned) 'a b'\".wav";
    const struct {
        const char* name;
        QStringList installed;
        QString program;
        QStringList arguments;
    } rows[] = {
        {"paplay", {"paplay", "aplay"}, "/usr/bin/paplay", {"--", odd}},
        {"aplay without paplay", {"aplay"}, "/usr/bin/aplay", {"-q", "--", odd}},
        {"no player", {}, "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TRecordedChildren children;
        children.installed = row.installed;
        TSoundTest sound("/opt/kairon/", "/usr/share/kairon/Sounds/", children.Host());
        sound.Play(odd);
        if (row.program.isEmpty()) {
            EXPECT_TRUE(children.programs.isEmpty());
            continue;
        }
        ASSERT_EQ(children.programs, QStringList{row.program});
        EXPECT_EQ(children.arguments[0], row.arguments);
    }
}

// The real players, stood in for on PATH: a missing player is told at once,
// a failing one when it ends.
TEST(SoundTest, TellsAMissingOrFailingPlayer) {
    // programs.Add puts a script with the given body on PATH under that name; a null entry leaves
    // that player uninstalled.
    TestApplication();
    const struct {
        const char* name;
        const char* paplay;  // nullptr: not installed
        const char* aplay;
        const char* told;
    } cases[] = {
        {"no player", nullptr, nullptr, "no sound player is installed (neither paplay nor aplay"},
        {"paplay fails", "exit 1", "exit 0", "/paplay\" failed (exit code 1)"},
        {"aplay fails", nullptr, "exit 2", "/aplay\" failed (exit code 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUserMessages messages;
        StandInPrograms programs;
        if (c.paplay) programs.Add("paplay", c.paplay);
        if (c.aplay) programs.Add("aplay", c.aplay);
        // No host is passed, so TSoundTest's own lookup and launch run against PATH.
        TSoundTest sound("/opt/kairon/", "/nowhere/");
        sound.Play("/tmp/chime.wav");
        // A failing player is reported only when its process ends, so the test polls; exactly one
        // Error must arrive, starting with the quoted file name. In the second case the text names
        // paplay although an aplay that exits 0 is present.
        ASSERT_TRUE(PollUntil([&] { return !messages.messages.empty(); })) << "nothing was told";
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(messages.messages[0].text.startsWith("Unable to play \"/tmp/chime.wav\": "));
        EXPECT_TRUE(messages.messages[0].text.contains(c.told))
            << messages.messages[0].text.toStdString();
    }
}

TEST(SoundTest, RealChildGetsTheNameAsOneArgument) {
    // A stand-in player that writes its arguments, one per line.
    QTemporaryDir bin;
    const QString player = bin.filePath("paplay");
    const QString out = bin.filePath("args.txt");
    QFile script(player);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes a .part file and renames it, so args.txt appears only once complete and
    // the poll never sees half the output.
    script.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + out + ".part' && mv '" + out +
                  ".part' '" + out + "'\n")
                     .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    const QString odd = bin.filePath("-$(touch pwned) 'a b'\".wav");
    // Only the lookup is replaced; the launch member is left empty, so the process is started by
    // TSoundTest itself.
    TSoundTest sound(
        "/opt/kairon/", "/nowhere/",
        {[&](const QString& program) { return program == "paplay" ? player : QString(); }, {}});
    sound.Play(odd);
    ASSERT_TRUE(PollUntil([&] { return QFile::exists(out); }));
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // One line per argument: "--" and then the whole odd name as a single line.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), "--\n" + odd + "\n");
    // No "pwned" file in the working directory or in bin shows that the "$(...)" in the name was
    // never run by a shell.
    EXPECT_FALSE(QFile::exists("pwned"));
    EXPECT_FALSE(QFile::exists(bin.filePath("pwned")));
}

}  // namespace
}  // namespace kairon
