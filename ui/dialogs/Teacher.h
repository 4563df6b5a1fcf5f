#pragma once
// "TMPR -- New Application is Detected": asked from inside the tracking
// tick for an entry the finder has just filed, it lets the user rename the
// entry, choose the project it belongs to (or make one) and its usage mode.
//
// The entry is held across the modal loop; ApplyChoices looks it up in the
// project again, so an entry deleted meanwhile is never touched. Moves take
// the tracking lock. While the dialog lives, the per-user event
// "TMPRTeacherLive" exists: clear while the dialog is open, set once it
// closed. Nothing in the program waits on it.

#include <functional>
#include <memory>

#include "platform/WindowSystem.h"
#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/ElementListViews.h"
#include "ui/kit/Forms.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kairon {

class NamedManualResetEvent;
class TConfStore;
class TPrjElement;
class TProject;

struct TTeacherHost {
    TElementListSource ListSource;
    TConfigModeHooks ConfigMode;  // the indicator's pair
    std::function<void()> UpdateFromConfig;
    // A new project under the root, nullptr when the user gave none.
    std::function<TPrjElement*()> CreateProjectByPrompt;
    std::function<void()> RebuildProjectButtons;
    std::function<WindowId()> ForegroundWindow;
    std::function<void(WindowId)> ActivateWindow;
};

class TTeacher : public KDialog {
public:
    TTeacher(TProject& project, TConfStore& conf, TTeacherHost host, QWidget* parent = nullptr);
    ~TTeacher() override;

    // The whole run for Element, an entry of the project. The window that
    // was in front before is made active again afterwards, also after a
    // skipped run.
    void Execute(TPrjElement& element);

    // The steps of Execute around the modal loop.
    void FillControls(TPrjElement& element);
    void ApplyChoices();
    // "New": asks for a project and selects it.
    void NewProjectClick();

    QLineEdit* AppName() const { return appNm_; }
    QComboBox* Projects() const { return cbUnions_; }
    QComboBox* UsageMode() const { return cbFlagSel_; }
    QCheckBox* DoNotShowAgain() const { return cb1_; }
    QCheckBox* SkipAutogrouped() const { return c6_; }
    QCheckBox* SkipUnknown() const { return c7_; }
    QPushButton* NewButton() const { return button2_; }
    QPushButton* AssociateButton() const { return button1_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    bool Skipped(const TPrjElement& element) const;
    // The entry's name, usage mode and project as chosen.
    void FileEntry();
    void FillProjects(const TPrjElement* selected);
    TPrjElement* ChosenEntry() const;
    void SetTopmost(bool on);

    TProject& project_;
    TConfStore& conf_;
    TTeacherHost host_;
    std::unique_ptr<NamedManualResetEvent> liveEvent_;  // nullptr when it could not be opened
    TPrjElement* element_ = nullptr;
    TPrjElement* elementProject_ = nullptr;
    QString shownName_;
    int promptCount_ = 0;
    bool teacherInfo_ = true;  // "Parameters\Teacher\TeacherInfo"

    QLineEdit* appNm_ = nullptr;
    QComboBox* cbUnions_ = nullptr;
    QComboBox* cbFlagSel_ = nullptr;
    QCheckBox* c6_ = nullptr;
    QCheckBox* c7_ = nullptr;
    QCheckBox* cb1_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
};

}  // namespace kairon
