/*
 * Tests TTeacher against a small TestTree with a fake window system and a test conf store. A
 * parameterised table drives FillControls, control changes and ApplyChoices directly, without a
 * modal loop, and checks the entry's parent, name and rules, the current project and the twin.
 * Further tests cover how the usage mode is shown, the TeacherInfo round trip, skipped runs and
 * the restored foreground window, the New button, and one whole Execute run closed by reject from
 * a zero-delay timer. Each fixture builds a fresh tree and store, so cases share no state.
 */
#include "ui/dialogs/Teacher.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <optional>

#include "base/RegistryValues.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/FakeWindowSystem.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

// Root; P1 holding the new entry E; P2; P3 holding a twin T "My editor";
// folder F; autogroup G.
struct TeacherFixture {
    // P1 is made current and ShowTeacher is on, so only a case's own settings cause a skip. E gets
    // no caption, only the executable name "writer", which is why its shown name is "writer"; T in
    // P3 has the same executable, making it E's twin there.
    TeacherFixture() {
        TestApplication();
        p1 = tree.Add(kProjectElementID, tree.root, "P1");
        e = tree.Add(kTestSimpleAppID, p1);
        e->ExeName = "writer";
        p2 = tree.Add(kProjectElementID, tree.root, "P2");
        p3 = tree.Add(kProjectElementID, tree.root, "P3");
        t = tree.Add(kTestSimpleAppID, p3, "My editor");
        t->ExeName = "writer";
        f = tree.Add(kFolderElementID, tree.root, "F");
        g = tree.Autogroup("G", "Office");
        tree.project.SetCurrentProject(p1);
        store.conf.ShowTeacher = true;
    }
    // CreateProjectByPrompt and UpdateFromConfig are left empty; the dialog checks them before
    // calling, and single tests set them where needed.
    TTeacherHost Host() {
        TTeacherHost host;
        host.ListSource = {[this] { return &tree.project; }, [] { return true; }};
        host.ConfigMode = {[this] { ++configMode; }, [this] { --configMode; }};
        host.ForegroundWindow = [this] { return windows.ForegroundWindow(); };
        host.ActivateWindow = [this](WindowId w) { windows.ActivateWindow(w); };
        host.RebuildProjectButtons = [this] { ++rebuilds; };
        return host;
    }
    // A null entry sets index -1, so nothing is chosen.
    void Choose(TTeacher& dialog, const TPrjElement* entry) {
        dialog.Projects()->setCurrentIndex(
            entry ? dialog.Projects()->findData(entry->GUID, kElementGuidRole) : -1);
    }

    TestTree tree;
    TestConfStore store;
    FakeWindowSystem windows;
    TPrjElement *p1, *e, *p2, *p3, *t, *f, *g;
    int configMode = 0;
    int rebuilds = 0;
};

enum TTwinRules { kNoRules, kAutoByWork };
// Indexes the entries array built in the test, so the order must match it; cNone maps to the null
// entry.
enum TChoice { cP1, cP2, cP3, cF, cRoot, cG, cNone };

struct ApplyCase {
    const char* name;
    TChoice chosen;
    int mode;
    // An empty typed name leaves the field with the name shown at fill.
    QString typedName;  // empty: left as shown
    TTwinRules twinRules;
    // Deletes E after filling, to check that ApplyChoices leaves a vanished entry alone.
    bool deleteFirst;
    // expected
    TChoice parent;  // E's parent; cNone when E is gone
    // The project expected to be current afterwards.
    TChoice current;
    QString twinCaption;
};

class TeacherApplyTest : public testing::TestWithParam<ApplyCase> {};

// The "do not show" box is ticked in every case, so each case also checks that ShowTeacher is
// turned off.
TEST_P(TeacherApplyTest, FilesTheEntryAsChosen) {
    const ApplyCase& c = GetParam();
    TeacherFixture fx;
    const TPrjElement* entries[] = {fx.p1, fx.p2, fx.p3, fx.f, fx.tree.root, fx.g, nullptr};
    // Set before the dialog is built, so the merge sees the twin's rule.
    if (c.twinRules == kAutoByWork) fx.t->Rules.SetAutoByWork(true);
    TTeacher dialog(fx.tree.project, fx.store.conf, fx.Host());
    dialog.FillControls(*fx.e);
    fx.Choose(dialog, entries[c.chosen]);
    dialog.UsageMode()->setCurrentIndex(c.mode);
    if (!c.typedName.isEmpty()) dialog.AppName()->setText(c.typedName);
    dialog.DoNotShowAgain()->setChecked(true);
    if (c.deleteFirst) fx.tree.project.DeleteElement(fx.e);

    dialog.ApplyChoices();

    EXPECT_FALSE(fx.store.conf.ShowTeacher);
    if (c.parent == cNone) {
        EXPECT_FALSE(fx.tree.project.Contains(fx.e));
    } else {
        ASSERT_TRUE(fx.tree.project.Contains(fx.e));
        EXPECT_EQ(fx.e->Parent, entries[c.parent]);
        EXPECT_EQ(fx.e->Caption, c.typedName.isEmpty() ? QString("writer") : c.typedName);
        EXPECT_EQ(fx.e->Rules.IsAutoByWork(), c.mode == 1);
        EXPECT_EQ(fx.e->Rules.IsManualByWork(), c.mode == 2);
    }
    EXPECT_EQ(fx.tree.project.GetCurrentProject(), entries[c.current]);
    EXPECT_EQ(fx.t->Caption, c.twinCaption);
    EXPECT_EQ(fx.t->Rules.IsAutoByWork(), c.twinRules == kAutoByWork);
}

// Worked cases: moving E to P2 in mode 0 makes P2 current, while modes 1 and 2 leave P1 current.
// Choosing P3 merges E into T and deletes E; with T auto-by-work, P1 stays current. A typed name
// replaces T's name. A folder, the root or an autogroup takes E without becoming current. An entry
// deleted beforehand stays gone and nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeacherApplyTest,
    testing::Values(
        ApplyCase{"OwnProjectMode0", cP1, 0, {}, kNoRules, false, cP1, cP1, "My editor"},
        ApplyCase{"OwnProjectMode1", cP1, 1, {}, kNoRules, false, cP1, cP1, "My editor"},
        ApplyCase{"OwnProjectMode2", cP1, 2, {}, kNoRules, false, cP1, cP1, "My editor"},
        ApplyCase{"OtherProjectMode0", cP2, 0, {}, kNoRules, false, cP2, cP2, "My editor"},
        ApplyCase{"OtherProjectMode1", cP2, 1, {}, kNoRules, false, cP2, cP1, "My editor"},
        ApplyCase{"OtherProjectMode2", cP2, 2, {}, kNoRules, false, cP2, cP1, "My editor"},
        ApplyCase{"TwinKeepsName", cP3, 0, {}, kNoRules, false, cNone, cP3, "My editor"},
        ApplyCase{"TwinAutoByWork", cP3, 0, {}, kAutoByWork, false, cNone, cP1, "My editor"},
        ApplyCase{"TwinTakesTypedName", cP3, 0, "Work editor", kNoRules, false, cNone, cP3,
                  "Work editor"},
        ApplyCase{"Folder", cF, 0, {}, kNoRules, false, cF, cP1, "My editor"},
        ApplyCase{"Root", cRoot, 0, {}, kNoRules, false, cRoot, cP1, "My editor"},
        ApplyCase{"Autogroup", cG, 0, {}, kNoRules, false, cG, cP1, "My editor"},
        ApplyCase{"NothingChosen", cNone, 0, {}, kNoRules, false, cP1, cP1, "My editor"},
        ApplyCase{"EntryDeletedMeanwhile", cP2, 0, {}, kNoRules, true, cNone, cP1, "My editor"}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

// AutoActivate with ByWork shows mode 1; ByWork alone shows mode 2; ByCaption alone shows mode 0.
// Every case also shows P1 as the project and "writer" as the name.
TEST(TeacherFillTest, ShowsTheEntrysUsageMode) {
    struct Case {
        bool autoActivate, byWork, byCaption;
        int mode;
    } cases[] = {{false, false, false, 0},
                 {true, true, false, 1},
                 {false, true, false, 2},
                 {false, false, true, 0}};
    for (const Case& c : cases) {
        TeacherFixture fx;
        fx.e->Rules.AutoActivate = c.autoActivate;
        fx.e->Rules.ByWork = c.byWork;
        fx.e->Rules.ByCaption = c.byCaption;
        TTeacher dialog(fx.tree.project, fx.store.conf, fx.Host());
        dialog.FillControls(*fx.e);
        EXPECT_EQ(dialog.UsageMode()->currentIndex(), c.mode);
        EXPECT_EQ(dialog.Projects()->currentData(kElementGuidRole).toUuid(), fx.p1->GUID);
        EXPECT_EQ(dialog.AppName()->text(), "writer");
    }
}

// TeacherInfo is read when the dialog is filled and written back as read,
// true when it was never stored.
TEST(TeacherInfoTest, IsWrittenBackAsReadWhenTheChoicesApply) {
    const QString section = QStringLiteral("Parameters\\Teacher");
    const QString name = QStringLiteral("TeacherInfo");
    const struct {
        const char* name;
        std::optional<QString> stored;     // at fill; nullopt: none
        std::optional<QString> meanwhile;  // written while the dialog is open
        QString written;
    } cases[] = {{"Missing", std::nullopt, std::nullopt, "1"},
                 {"Off", "0", std::nullopt, "0"},
                 {"On", "1", std::nullopt, "1"},
                 {"NoNumber", "x", std::nullopt, "1"},
                 {"ChangedWhileOpen", "0", "1", "0"}};
    // "x" is not a number, so the default true is used and "1" is written. In the last case the
    // "1" written while the dialog is open is overwritten by the "0" read at fill.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TeacherFixture fx;
        if (c.stored) WriteRegistryValue(kProgramKeyPath, section, *c.stored, name);
        TTeacher dialog(fx.tree.project, fx.store.conf, fx.Host());
        dialog.FillControls(*fx.e);
        EXPECT_EQ(fx.store.settings.Read(section, name),
                  c.stored ? std::optional<QVariant>(*c.stored) : std::nullopt)
            << "filling writes nothing";
        if (c.meanwhile) WriteRegistryValue(kProgramKeyPath, section, *c.meanwhile, name);
        dialog.ApplyChoices();
        EXPECT_EQ(fx.store.settings.Read(section, name), std::optional<QVariant>(c.written));
    }
}

// Every skip returns before the configuration-mode scope is entered, so the mode counter stays 0
// and no dialog is shown.
TEST(TeacherSkipTest, ShowsNoDialogAndRestoresTheFrontOnlyWhenItChanged) {
    enum Skip { kShowTeacherOff, kUnknown, kAutogrouped };
    for (Skip skip : {kShowTeacherOff, kUnknown, kAutogrouped}) {
        for (bool frontChanges : {false, true}) {
            TeacherFixture fx;
            TPrjElement* entry = fx.e;
            if (skip == kShowTeacherOff) fx.store.conf.ShowTeacher = false;
            if (skip == kUnknown) {
                fx.store.conf.SkipUnknown = true;
                entry = fx.tree.Add(kUnknownElementID, fx.p1);
            }
            if (skip == kAutogrouped) {
                fx.store.conf.SkipAutogrouped = true;
                entry = fx.tree.Add(kTestSimpleAppID, fx.g);
            }
            fx.windows.SetForeground(7);
            TTeacherHost host = fx.Host();
            auto front = host.ForegroundWindow;
            int asked = 0;
            // The first call, made when Execute starts, reports window 7; later calls report 9
            // when the front changes, so the guard sees a difference and activates 7 again.
            host.ForegroundWindow = [&] { return ++asked > 1 && frontChanges ? 9 : front(); };
            TTeacher dialog(fx.tree.project, fx.store.conf, host);
            dialog.Execute(*entry);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(fx.configMode, 0);
            EXPECT_EQ(fx.windows.Activations(),
                      frontChanges ? std::vector<WindowId>{7} : std::vector<WindowId>{});
        }
    }
}

// An empty answer makes the prompt return nullptr: the list, the selection of P1 and the rebuild
// count stay as they were.
TEST(TeacherNewTest, AddsTheNamedProjectOrLeavesTheList) {
    for (const char* answer : {"", "Work"}) {
        TeacherFixture fx;
        TTeacherHost host = fx.Host();
        host.CreateProjectByPrompt = [&]() -> TPrjElement* {
            if (QString(answer).isEmpty()) return nullptr;
            return fx.tree.Add(kProjectElementID, fx.tree.root, answer);
        };
        TTeacher dialog(fx.tree.project, fx.store.conf, host);
        dialog.FillControls(*fx.e);
        const int rows = dialog.Projects()->count();
        dialog.NewProjectClick();
        if (QString(answer).isEmpty()) {
            EXPECT_EQ(dialog.Projects()->count(), rows);
            EXPECT_EQ(dialog.Projects()->currentData(kElementGuidRole).toUuid(), fx.p1->GUID);
            EXPECT_EQ(fx.rebuilds, 0);
        } else {
            EXPECT_EQ(dialog.Projects()->count(), rows + 1);
            EXPECT_EQ(dialog.Projects()->currentText(), "Work");
            EXPECT_EQ(fx.rebuilds, 1);
        }
    }
}

// The timer fires inside the modal loop, where the mode counter is 1. Reject goes through done, so
// the typed name "Pad" is applied even though the dialog closed by Escape, and UpdateFromConfig
// runs once.
TEST(TeacherRunTest, PausesTrackingWhileOpenAndAppliesOnEscape) {
    TeacherFixture fx;
    fx.windows.SetForeground(7);
    int updates = 0;
    TTeacherHost host = fx.Host();
    host.UpdateFromConfig = [&] { ++updates; };
    TTeacher dialog(fx.tree.project, fx.store.conf, host);
    int modeWhileOpen = -1;
    QTimer::singleShot(0, &dialog, [&] {
        modeWhileOpen = fx.configMode;
        dialog.AppName()->setText("Pad");
        dialog.reject();
    });
    dialog.Execute(*fx.e);
    EXPECT_EQ(modeWhileOpen, 1);
    EXPECT_EQ(fx.configMode, 0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(fx.e->Caption, "Pad");
}

}  // namespace
}  // namespace kairon
