#pragma once
// "Tempiro Desk Chronicle -- Configuration wizard": in one step the working
// mode, Advanced or Simple, and the handful of settings that go with it,
// the hint panels on or off, and whether the wizard comes up again by
// itself ("Parameters\ConfWizard" "CloseWin", written from its box whenever
// it was shown, also when the run fails).
//
// "Ok" saves the settings at once: "CloseWin" reaches the settings file at
// once, and a crash afterwards must not keep the wizard away while losing
// the chosen mode. The wizard enters no configuration mode; its callers
// hold it and apply the settings (TDataMod::UpdateFromConfig) after "Ok".
// Interface thread only.
#include <functional>

#include "ui/kit/Forms.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kairon {

class TConfStore;

// What would block a test, with the real calls as defaults.
struct TConfWizardHost {
    // Shows the dialog and returns its result (exec by default).
    std::function<int(QDialog&)> RunModal;
    // The switch of every hint panel (ShowAllHints, HideAllHints by default).
    std::function<void()> ShowAllHints;
    std::function<void()> HideAllHints;
    // Saves the store (SaveAndUpdateConfigData by default); may raise.
    std::function<void()> SaveSettings;
};

class TfConfWizard final : public KDialog {
    Q_OBJECT
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    TfConfWizard(TConfStore& conf, TConfWizardHost host = {}, QWidget* parent = nullptr);

    // kOk after "Ok"; kCancel after Cancel, Esc, the close box, or when the
    // wizard is turned off and not forced (then nothing shows or is written).
    int Execute(bool force);

    // Simple is checked only while the settings are Simple's: WorkMode 1
    // with the vexo functions off; otherwise Advanced, with c2 as DumbMode.
    void LoadControls();
    void ApplyHints();
    // "Disable all vexo functions" is offered in Advanced mode only: Simple
    // turns them off anyway.
    void UpdateVexoBox();

    QLabel* Image1;
    QWidget* Panel1;
    QRadioButton* rb1;     // Advanced
    QRadioButton* rb3;     // Simple
    QCheckBox* c1;         // show hints
    QCheckBox* c2;         // all vexo functions off
    QCheckBox* c3;         // do not show again
    QPushButton* Button5;  // Ok
    QPushButton* Button4;  // Cancel

protected:
    void reject() override;

private:
    void ApplySettings();

    TConfStore& conf_;
    TConfWizardHost host_;
};

// The wizard over the program's settings, with Owner as its parent: force
// from the menu, not forced on the first run. Returns the modal result.
int ExecuteConfWizard(QWidget* owner, bool force);

}  // namespace kairon
