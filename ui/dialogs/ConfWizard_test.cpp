/*
 * Tests the configuration wizard with a host whose RunModal plays the user inside the run instead
 * of opening a window. ConfWizardTest counts shows and saves, records hint switch calls and can
 * make hiding hints throw; it checks the store and the fake settings file after each run. A table
 * covers forced and unforced runs, both modes, Cancel and Esc. Other tests check the starting
 * state of the controls, that "Ok" keeps the current settings, and that the box is stored even
 * when "Ok" fails. ConfWizardHintsTest keeps the real hint switch and checks its effect on info
 * panels in live forms.
 */
#include "ui/dialogs/ConfWizard.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "base/RegistryValues.h"
#include "tracking/ConfStore.h"
#include "ui/kit/InfoPanel.h"
#include "ui/testing/ModalDriver.h"
#include "ui/testing/PointerClicks.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

const QString kSection = QStringLiteral("Parameters\\ConfWizard");
// The same value as the key appears in the settings file's Values() map, used to leave it out when
// comparing the whole file.
const QString kCloseWinKey = QStringLiteral("Parameters/ConfWizard/CloseWin");

class ConfWizardTest : public ::testing::Test {
protected:
    ConfWizardTest() { TestApplication(); }

    // Runs the wizard; Step plays the user inside the modal run and returns
    // the button it pressed (its result), or the run is not shown at all.
    int Run(bool force, const std::function<int(TfConfWizard&)>& step) {
        // Each Run gets a new host; only the lambdas below differ from the wizard's defaults.
        TConfWizardHost host;
        // Captures step and the fixture by reference, which holds because Execute calls it before
        // Run returns.
        host.RunModal = [&](QDialog& dialog) {
            ++shown;
            // Execute passes the wizard itself, so the downcast reaches the TfConfWizard the step
            // works on.
            return step(static_cast<TfConfWizard&>(dialog));
        };
        host.ShowAllHints = [this] { hints.push_back("show"); };
        host.HideAllHints = [this] {
            // Throws before recording, so a failed hide leaves hints empty.
            if (hintsFail) throw std::runtime_error("hints");
            hints.push_back("hide");
        };
        host.SaveSettings = [this] { ++saves; };
        // No parent: the wizard is destroyed at the end of Run, when its CloseWin writer has
        // already run inside Execute.
        TfConfWizard wizard(store.conf, std::move(host));
        return wizard.Execute(force);
    }

    std::optional<QVariant> StoredCloseWin() const {
        // nullopt when the wizard never wrote the value and the case did not store it either.
        return store.settings.Read(kSection, QStringLiteral("CloseWin"));
    }

    TestConfStore store;
    int shown = 0;
    int saves = 0;
    bool hintsFail = false;
    std::vector<std::string> hints;
};

// The settings the wizard may change, as one comparable value.
std::vector<int> Settings(const TConfStore& c) {
    // The bools become 0 or 1, so each case can list the expected settings as plain integers.
    return {c.WorkMode, c.DumbMode, c.UseAutogroups, c.ShowTeacher, c.autoGrpOnOtherApp};
}

TEST_F(ConfWizardTest, OkSetsTheModesSettingsAndCancelOnlyTheBox) {
    struct Case {
        const char* name;
        bool force;
        std::optional<bool> storedCloseWin;
        int workMode, dumbMode;  // before
        std::function<int(TfConfWizard&)> user;
        int shown, result;
        std::vector<int> settings;  // WorkMode, DumbMode, UseAutogroups, ShowTeacher, OnOtherApp
        int saves;
        std::optional<QVariant> closeWin;
    };
    // Clicking Ok calls done(kOk), and result() then returns that value as the modal result.
    auto ok = [](TfConfWizard& w) {
        w.Button5->click();
        return w.result();
    };
    // Each case starts with UseAutogroups 0, ShowTeacher 1 and OnOtherApp 1, so a tail of 0, 1, 1
    // means the settings were untouched and 1, 0, 0 means "Ok" applied them.
    const Case cases[] = {
        {"turned off and not forced: nothing shows or is written",
         false,
         true,
         0,
         0,
         ok,
         0,
         TfConfWizard::kCancel,
         {0, 0, 0, 1, 1},
         0,
         QString("1")},
        {"forced shows although turned off",
         true,
         true,
         0,
         0,
         ok,
         1,
         TfConfWizard::kOk,
         {0, 0, 1, 0, 0},
         1,
         QString("1")},
        {"Simple with its hidden box unticked turns vexo off",
         false,
         std::nullopt,
         0,
         0,
         [](TfConfWizard& w) {
             // Unticking c2 first shows that Simple ignores the box: DumbMode still comes out 1.
             w.c2->setChecked(false);
             w.rb3->click();
             w.Button5->click();
             return w.result();
         },
         1,
         TfConfWizard::kOk,
         {1, 1, 1, 0, 0},
         1,
         QString("1")},
        {"Advanced copies the box: ticked",
         false,
         false,
         1,
         0,
         [](TfConfWizard& w) {
             // WorkMode 1 with DumbMode 0 already opens in Advanced; the click only confirms it,
             // and the box then decides DumbMode.
             w.rb1->click();
             w.c2->setChecked(true);
             w.Button5->click();
             return w.result();
         },
         1,
         TfConfWizard::kOk,
         {0, 1, 1, 0, 0},
         1,
         QString("1")},
        {"Advanced copies the box: unticked",
         false,
         false,
         0,
         1,
         [](TfConfWizard& w) {
             // Starts Advanced with DumbMode 1, so LoadControls ticks c2; unticking it gives
             // DumbMode 0.
             w.c2->setChecked(false);
             w.Button5->click();
             return w.result();
         },
         1,
         TfConfWizard::kOk,
         {0, 0, 1, 0, 0},
         1,
         QString("1")},
        {"Cancel keeps every setting, stores the box unticked",
         false,
         false,
         1,
         0,
         [](TfConfWizard& w) {
             // Cancel after unticking c3 changes no setting and saves nothing, but the writer
             // still stores "0".
             w.rb1->click();
             w.c3->setChecked(false);
             w.Button4->click();
             return w.result();
         },
         1,
         TfConfWizard::kCancel,
         {1, 0, 0, 1, 1},
         0,
         QString("0")},
        {"Esc is Cancel",
         true,
         std::nullopt,
         0,
         0,
         [](TfConfWizard& w) {
             // QDialog handles Escape by calling reject, which the wizard routes to done(kCancel).
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&w, &esc);
             return w.result();
         },
         1,
         TfConfWizard::kCancel,
         {0, 0, 0, 1, 1},
         0,
         QString("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fake settings file for each case, so a CloseWin written by one case cannot turn
        // off the next.
        store.settings = FakeSettingsStore();
        if (c.storedCloseWin)
            WriteRegistryValue(kProgramKeyPath, kSection, *c.storedCloseWin,
                               QStringLiteral("CloseWin"));
        store.conf.WorkMode = c.workMode;
        store.conf.DumbMode = c.dumbMode;
        store.conf.UseAutogroups = false;
        store.conf.ShowTeacher = true;
        store.conf.autoGrpOnOtherApp = true;
        shown = saves = 0;
        hints.clear();
        // Snapshot used to check that the run touched no other value in the file.
        const auto before = store.settings.Values();

        EXPECT_EQ(Run(c.force, c.user), c.result);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Settings(store.conf), c.settings);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(StoredCloseWin(), c.closeWin);
        // Only the box may have changed in the settings file; the hint
        // switch is the host's, called on Ok alone.
        auto after = store.settings.Values();
        // When not shown, not even CloseWin may be written.
        if (c.shown == 0) {
            EXPECT_EQ(after, before);
        }
        // Apart from the box, the file must be unchanged; "ShowHints" is never written by the
        // wizard, because hints go through the host.
        after.remove(kCloseWinKey);
        auto expected = before;
        expected.remove(kCloseWinKey);
        EXPECT_EQ(after, expected);
        // The hint switch runs once on each "Ok" and never on Cancel, so its call count matches
        // the save count in every case.
        EXPECT_EQ(hints.size(), static_cast<size_t>(c.saves));
    }
}

TEST_F(ConfWizardTest, TheBoxesStartFromTheStoredValues) {
    store.conf.WorkMode = 1;
    store.conf.DumbMode = true;
    WriteRegistryValue(kProgramKeyPath, kSection, false, QStringLiteral("ShowHints"));
    // CloseWin false so the unforced run shows.
    WriteRegistryValue(kProgramKeyPath, kSection, false, QStringLiteral("CloseWin"));
    Run(false, [](TfConfWizard& w) {
        EXPECT_TRUE(w.rb3->isChecked());
        EXPECT_FALSE(w.rb1->isChecked());
        EXPECT_FALSE(w.c1->isChecked());
        EXPECT_TRUE(w.c3->isChecked()) << "the box starts ticked whatever is stored";
        // Without an active window hasFocus may be false, so the dialog's focus widget is accepted
        // too.
        EXPECT_TRUE(w.Button5->hasFocus() || w.focusWidget() == w.Button5);
        // Simple: vexo functions go off anyway, so the box is not offered.
        EXPECT_FALSE(w.c2->isVisibleTo(&w));
        EXPECT_FALSE(w.c2->isEnabled());
        w.rb1->click();
        EXPECT_TRUE(w.c2->isVisibleTo(&w));
        EXPECT_TRUE(w.c2->isEnabled());
        w.rb3->click();
        EXPECT_FALSE(w.c2->isVisibleTo(&w));
        return TfConfWizard::kCancel;
    });
    EXPECT_EQ(shown, 1);
}

// Opened again later, the wizard shows the mode the settings are in, so an
// "Ok" without a change keeps the vexo functions as they are.
TEST_F(ConfWizardTest, OpensOnTheCurrentSettingsAndOkKeepsThem) {
    const struct {
        const char* name;
        int workMode;
        bool dumbMode;
        bool simpleShown;
        bool boxTicked;
    } cases[] = {
        {"Simple", 1, true, true, true},
        {"Simple, vexo switched on since", 1, false, false, false},
        {"Advanced, vexo off", 0, true, false, true},
        {"Advanced, vexo on", 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.conf.WorkMode = c.workMode;
        store.conf.DumbMode = c.dumbMode;
        // Forced, because each run writes CloseWin and could otherwise turn off the next case.
        Run(true, [&](TfConfWizard& w) {
            EXPECT_EQ(w.rb3->isChecked(), c.simpleShown);
            EXPECT_EQ(w.rb1->isChecked(), !c.simpleShown);
            EXPECT_EQ(w.c2->isVisibleTo(&w), !c.simpleShown);
            if (!c.simpleShown) EXPECT_EQ(w.c2->isChecked(), c.boxTicked);
            w.Button5->click();
            return w.result();
        });
        // The second case shows the rule: Simple with vexo on opens as Advanced, and "Ok" keeps
        // DumbMode false and sets WorkMode 0.
        EXPECT_EQ(store.conf.DumbMode, c.dumbMode) << "Ok changed the vexo functions";
        EXPECT_EQ(store.conf.WorkMode, c.simpleShown ? 1 : 0);
    }
}

TEST_F(ConfWizardTest, AFailureOnOkStillStoresTheBox) {
    hintsFail = true;
    // The step returns kOk without clicking, so ApplySettings runs with c1 unticked and the
    // failing HideAllHints raises.
    EXPECT_THROW(Run(false,
                     [](TfConfWizard& w) {
                         w.c1->setChecked(false);
                         w.c3->setChecked(false);
                         return TfConfWizard::kOk;
                     }),
                 std::runtime_error);
    // The box was written while the hint failure was unwinding, and that failure is the one that
    // reached the test.
    EXPECT_EQ(StoredCloseWin(), QVariant(QString("0")));
    // Saving comes after the hint switch, so it never ran.
    EXPECT_EQ(saves, 0);
}

// The wizard with the real hint switch, over panels on live forms.
class ConfWizardHintsTest : public ::testing::Test {
protected:
    ConfWizardHintsTest() { TestApplication(); }

    void RunWithHints(bool showHints) {
        // Only RunModal and SaveSettings are replaced; the hint switches stay the real
        // ShowAllHints and HideAllHints.
        TConfWizardHost host;
        host.RunModal = [showHints](QDialog& dialog) {
            auto& wizard = static_cast<TfConfWizard&>(dialog);
            wizard.c1->setChecked(showHints);
            return TfConfWizard::kOk;
        };
        host.SaveSettings = [] {};
        TfConfWizard wizard(store.conf, std::move(host));
        wizard.Execute(true);
        QCoreApplication::processEvents();  // the refresh is posted
    }

    // A 200-pixel-wide panel in a shown form, so a point 10 pixels in from its bottom-right corner
    // lies inside it.
    static std::unique_ptr<KForm> FormWithPanel(const QString& key) {
        auto form = std::make_unique<KForm>();
        TInfoPanel* panel = MakeHintPanel(form.get(), key);
        panel->resize(200, panel->height());
        form->show();
        return form;
    }
    static TInfoPanel* PanelOf(KForm& form) { return form.findChild<TInfoPanel*>(); }
    static void CloseByGlyph(TInfoPanel& panel) {
        // 10 pixels in from the right and bottom edges; only a release is sent, without a press.
        const QPoint at(panel.width() - 10, panel.height() - 10);
        QMouseEvent release(QEvent::MouseButtonRelease, at, panel.mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&panel, &release);
    }

    TestConfStore store;
};

TEST_F(ConfWizardHintsTest, HintsOffHidesOpenPanelsAndOnBringsBackAllButTheClosedOnes) {
    {
        // The form is destroyed at the end of the block, so a later form with the same key shows
        // whether the closing was remembered.
        std::unique_ptr<KForm> closed = FormWithPanel(QStringLiteral("ClosedByUser"));
        CloseByGlyph(*PanelOf(*closed));
        ASSERT_TRUE(PanelOf(*closed)->isHidden());
    }
    std::unique_ptr<KForm> open = FormWithPanel(QStringLiteral("Open"));
    ASSERT_FALSE(PanelOf(*open)->isHidden());

    RunWithHints(false);
    EXPECT_TRUE(PanelOf(*open)->isHidden()) << "an open panel stayed";
    {
        // Opened and closed while hints are off: it must not remember that.
        std::unique_ptr<KForm> meanwhile = FormWithPanel(QStringLiteral("Meanwhile"));
        // Created while hints are off, so it starts hidden, and hiding its form must not count as
        // the user closing it.
        EXPECT_TRUE(PanelOf(*meanwhile)->isHidden());
        meanwhile->hide();
    }

    RunWithHints(true);
    EXPECT_FALSE(PanelOf(*open)->isHidden());
    // With hints back on, a new "Meanwhile" panel shows, while "ClosedByUser" stays closed by its
    // key.
    EXPECT_FALSE(PanelOf(*FormWithPanel(QStringLiteral("Meanwhile")))->isHidden());
    EXPECT_TRUE(PanelOf(*FormWithPanel(QStringLiteral("ClosedByUser")))->isHidden());
}

// The user closes a panel with its cross and, with its window still open,
// runs the wizard from the program: its box ticked or not, the panel he
// closed stays closed, then and when its window opens again.
TEST_F(ConfWizardHintsTest, APanelClosedWhileItsWindowIsOpenStaysClosedAfterOk) {
    const QString closedKey = QStringLiteral("ClosedWhileOpen");
    std::unique_ptr<KForm> closed = FormWithPanel(closedKey);
    std::unique_ptr<KForm> kept = FormWithPanel(QStringLiteral("Kept"));
    TInfoPanel& panel = *PanelOf(*closed);
    // A full pointer click, unlike CloseByGlyph's bare release, closes the panel while its form
    // stays open.
    LeftClick(panel, QPoint(panel.width() - 10, panel.height() - 10));
    ASSERT_TRUE(panel.isHidden());

    // Ok through the wizard's own window: its box is clicked until it says
    // Show, then Ok.
    const auto runByClicks = [this](bool showHints) {
        ModalDriver<TfConfWizard> driver([showHints](TfConfWizard& wizard) {
            // A click toggles the box, so it is clicked only when it differs from the wanted
            // state.
            if (wizard.c1->isChecked() != showHints)
                LeftClick(*wizard.c1, wizard.c1->rect().center());
            EXPECT_EQ(wizard.c1->isChecked(), showHints);
            LeftClick(*wizard.Button5, wizard.Button5->rect().center());
        });
        TConfWizardHost host;
        host.SaveSettings = [] {};
        TfConfWizard wizard(store.conf, std::move(host));
        EXPECT_EQ(wizard.Execute(true), TfConfWizard::kOk);
        // The driver's callback ran exactly once inside Execute.
        EXPECT_EQ(driver.seen, 1);
        QCoreApplication::processEvents();  // the refresh is posted
    };
    // On, off, then on again checks that a second show does not bring back the closed panel.
    for (const bool showHints : {true, false, true}) {
        SCOPED_TRACE(showHints);
        runByClicks(showHints);
        EXPECT_TRUE(panel.isHidden()) << "the closed panel came back";
        EXPECT_EQ(PanelOf(*kept)->isHidden(), !showHints);
    }
    // Destroying the form and opening one with the same key shows that the closing outlived the
    // window.
    closed.reset();
    EXPECT_TRUE(PanelOf(*FormWithPanel(closedKey))->isHidden());
}

}  // namespace
}  // namespace kairon
