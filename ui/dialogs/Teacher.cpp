/*
 * A modal dialog for a newly filed project entry: Execute checks the skip settings, then, inside a
 * configuration-mode scope, fills the controls from the entry and the conf store, runs the modal
 * loop and applies the choices even when the loop threw, and afterwards calls UpdateFromConfig and
 * rethrows any failure. FileEntry renames the entry, sets its usage mode and moves it under the
 * chosen project, or merges it into an existing twin there. A named manual-reset event is reset
 * while the dialog runs and set in done. The stay-on-top flag is dropped while the New prompt runs
 * and restored when the application state changes with no prompt open.
 */
#include "ui/dialogs/Teacher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>

#include "base/RegistryValues.h"
#include "model/Element.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "model/StringCodec.h"
#include "platform/ipc/IpcError.h"
#include "platform/ipc/IpcObjectName.h"
#include "platform/ipc/NamedManualResetEvent.h"
#include "platform/ipc/SharedMemory.h"
#include "tracking/ConfStore.h"
#include "ui/dialogs/UsageModeDelegate.h"
#include "ui/kit/FormControls.h"
#include "ui/kit/ProjectComboBox.h"

namespace kairon {
namespace {

// Indices of the usage-mode combo's items in the order BuildControls adds them; FillControls and
// FileEntry map the entry's rules to and from these indices.
enum TUsageMode : int { kSharedTool = 0, kOneProject = 1, kIndependent = 2 };

const QString kSection = QStringLiteral("Parameters\\Teacher");
const QString kTeacherInfo = QStringLiteral("TeacherInfo");

// An IpcError gives nullptr; every use of the event checks for that, so the dialog works without
// it.
std::unique_ptr<NamedManualResetEvent> OpenLiveEvent() {
    try {
        auto event = std::make_unique<NamedManualResetEvent>(kTeacherLiveEventName);
        event->Reset();
        return event;
    } catch (const IpcError&) {
        return nullptr;  // nothing waits on it
    }
}

}  // namespace

// CustomizeWindowHint with only the title hint added requests a title bar without the default
// buttons, so the window offers no close button of its own.
TTeacher::TTeacher(TProject& project, TConfStore& conf, TTeacherHost host, QWidget* parent)
    : KDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      project_(project),
      conf_(conf),
      host_(std::move(host)),
      liveEvent_(OpenLiveEvent()) {
    setWindowTitle(QStringLiteral("TMPR -- New Application is Detected"));
    BuildControls();
    // The stay-on-top flag comes back on any application state change, but not while a New prompt
    // is open, because the prompt must stay above this window.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] {
        if (promptCount_ == 0) SetTopmost(true);
    });
}

// The shared-memory name is unlinked only when the event was opened, and only after the event
// object itself has been released.
TTeacher::~TTeacher() {
    if (liveEvent_) {
        liveEvent_.reset();
        UnlinkSharedMemory(IpcObjectName(kTeacherLiveEventName));
    }
}

// Widgets end up owned by the group box and the dialog through their layouts. New is not
// auto-default, so Enter triggers Associate; the "do not show" box takes focus only by click.
void TTeacher::BuildControls() {
    auto* group = new QGroupBox;
    auto* inner = new QVBoxLayout(group);
    auto* intro =
        new QLabel(QStringLiteral("A new application has been detected. Please associate it with "
                                  "the most suitable project."));
    intro->setWordWrap(true);
    inner->addWidget(intro);
    inner->addWidget(BoldLabel(QStringLiteral("Application : "), nullptr));
    appNm_ = new QLineEdit;
    inner->addWidget(appNm_);
    inner->addWidget(BoldLabel(QStringLiteral("Associate it with the project :"), nullptr));
    auto* projectRow = new QHBoxLayout;
    cbUnions_ = new TProjectComboBox(host_.ListSource);
    cbUnions_->setMaxVisibleItems(14);
    projectRow->addWidget(cbUnions_, 1);
    button2_ = new QPushButton(QStringLiteral("New"));
    button2_->setAutoDefault(false);
    projectRow->addWidget(button2_);
    inner->addLayout(projectRow);
    inner->addWidget(BoldLabel(QStringLiteral("Association mode :"), nullptr));
    cbFlagSel_ = new TUsageModeCombo;
    cbFlagSel_->addItems(
        {QStringLiteral("This application may be used in more than one project: it counts for "
                        "the active project. Typically used for tools and utilities."),
         QStringLiteral("Only for THIS project, like a development environment: working in it "
                        "makes THIS project active, unless the active project has a copy."),
         QStringLiteral("Independent, like an email client or games: it counts for THIS "
                        "project, unless the active project has a copy of it.")});
    inner->addWidget(cbFlagSel_);
    c6_ = new QCheckBox(QStringLiteral("Skip autogrouped applications"));
    c7_ = new QCheckBox(QStringLiteral("Skip unknown applications"));
    inner->addWidget(c6_);
    inner->addWidget(c7_);
    inner->addStretch(1);

    cb1_ = new QCheckBox(QStringLiteral("Do not show me this window again"));
    cb1_->setFocusPolicy(Qt::ClickFocus);
    button1_ = new QPushButton(QStringLiteral("Associate"));
    button1_->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cb1_, 1);
    bottom->addWidget(button1_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(bottom);
    setFixedSize(365, 380);

    // Associate goes through the overridden done, so it too is refused while the name cannot be
    // stored.
    connect(button1_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(button2_, &QPushButton::clicked, this, &TTeacher::NewProjectClick);
}

// Checked in order: the teacher turned off skips every entry; an unknown element is skipped when
// SkipUnknown is set; an entry whose owning project has categories is skipped when SkipAutogrouped
// is set.
bool TTeacher::Skipped(const TPrjElement& element) const {
    if (!conf_.ShowTeacher) return true;
    if (conf_.SkipUnknown && element.Element != nullptr && element.Element->IsUnknown())
        return true;
    const TPrjElement* owner = element.GetProject();
    return conf_.SkipAutogrouped && owner != nullptr && !owner->Categories.isEmpty();
}

// Front is read before the skip check, so the guard also restores it after a skipped run; it
// activates front only when the foreground window has changed, and only when both window callbacks
// are set.
void TTeacher::Execute(TPrjElement& element) {
    const WindowId front = host_.ForegroundWindow ? host_.ForegroundWindow() : 0;
    // Whatever the run did, the user goes back to the window they worked in.
    const auto restoreFront = qScopeGuard([this, front] {
        if (host_.ForegroundWindow && host_.ActivateWindow && host_.ForegroundWindow() != front)
            host_.ActivateWindow(front);
    });
    if (Skipped(element)) return;

    // An exception from the modal loop is held so that the choices are still applied, the
    // configuration-mode scope still ends and UpdateFromConfig still runs before it is rethrown.
    std::exception_ptr failure;
    {
        const TConfigModeScope configMode(host_.ConfigMode);
        if (liveEvent_) liveEvent_->Reset();
        FillControls(element);
        try {
            exec();
        } catch (...) {
            failure = std::current_exception();
        }
        // The modal result is not looked at: Esc applies the choices as shown.
        ApplyChoices();
    }
    if (host_.UpdateFromConfig) host_.UpdateFromConfig();
    if (failure) std::rethrow_exception(failure);
}

void TTeacher::FillProjects(const TPrjElement* selected) {
    ShowProjectList(*cbUnions_, FillProjectList(project_));
    // No selected project, or a GUID not in the list, gives row -1, which leaves the combo with no
    // current item.
    const int row = selected ? cbUnions_->findData(selected->GUID, kElementGuidRole) : -1;
    cbUnions_->setCurrentIndex(row);
}

void TTeacher::FillControls(TPrjElement& element) {
    element_ = &element;
    elementProject_ = element.GetProject();
    shownName_ = element.GetShowAs();
    appNm_->setText(shownName_);
    FillProjects(elementProject_);
    // ManualByWork is checked after AutoByWork, so an entry with both rules shows as Independent.
    int mode = kSharedTool;
    if (element.Rules.IsAutoByWork()) mode = kOneProject;
    if (element.Rules.IsManualByWork()) mode = kIndependent;
    cbFlagSel_->setCurrentIndex(mode);
    cb1_->setChecked(!conf_.ShowTeacher);
    c6_->setChecked(conf_.SkipAutogrouped);
    c7_->setChecked(conf_.SkipUnknown);
    // Read with a default of true, so a missing value counts as on; ApplyChoices writes back this
    // value.
    teacherInfo_ = ReadRegistryValue(kProgramKeyPath, kSection, true, kTeacherInfo);
}

// Returns nullptr both when nothing is chosen and when the chosen GUID is no longer in the
// project.
TPrjElement* TTeacher::ChosenEntry() const {
    const int row = cbUnions_->currentIndex();
    if (row < 0) return nullptr;
    return project_.FindByGUID(cbUnions_->itemData(row, kElementGuidRole).toUuid());
}

// The three settings are taken from the boxes before the entry is filed, so they apply even when
// FileEntry returns early.
void TTeacher::ApplyChoices() {
    conf_.ShowTeacher = !cb1_->isChecked();
    conf_.SkipAutogrouped = c6_->isChecked();
    conf_.SkipUnknown = c7_->isChecked();
    FileEntry();
    // Written back as read, last: a failed write loses none of the choices.
    WriteRegistryValue(kProgramKeyPath, kSection, teacherInfo_, kTeacherInfo);
}

void TTeacher::FileEntry() {
    TPrjElement* element = element_;
    // Contains guards against an entry deleted while the modal loop ran; element_ is also cleared
    // after a merge, so a second call does nothing.
    if (element == nullptr || !project_.Contains(element)) return;

    // A name the file cannot store was refused when the window closed; one
    // that still comes here (the loop ended by an exception) keeps the old name.
    if (FitsStoredString(appNm_->text())) element->Caption = appNm_->text();
    // Mode 0 resets the rules with Init, so choosing the shared-tool mode clears an earlier auto
    // or manual rule.
    switch (cbFlagSel_->currentIndex()) {
        case kOneProject: element->Rules.SetAutoByWork(true); break;
        case kIndependent: element->Rules.SetManualByWork(true); break;
        default: element->Rules.Init(); break;
    }

    TPrjElement* chosen = ChosenEntry();
    // Choosing the entry's own project, or nothing, keeps it where it is; the name and usage mode
    // above still apply.
    if (chosen == nullptr || chosen == elementProject_) return;
    TPrjElement* target = element;
    TPrjElement* twin = project_.FindSame(chosen, *element);
    // A twin in the chosen project absorbs the entry: the new entry is deleted and the twin
    // becomes the target. element_ is cleared first so no later step touches the deleted entry.
    if (twin != nullptr && twin != element) {
        // The existing entry's name is the user's; only a name typed here replaces it.
        if (appNm_->text() != shownName_ && FitsStoredString(appNm_->text()))
            twin->Caption = element->GetShowAs();
        element_ = nullptr;
        project_.DeleteElement(element);
        target = twin;
    } else {
        project_.SetParentLocked(element, chosen);
    }
    // The chosen project becomes current only when the target has neither by-work rule and the
    // project is a user project; a folder, the root or an autogroup never becomes current.
    if (!target->Rules.IsAutoByWork() && !target->Rules.IsManualByWork() && chosen->IsUserProject())
        project_.SetCurrentProject(chosen);
}

// The counter keeps the application-state handler from turning stay-on-top back on while the
// prompt is open; this method itself does not restore it.
void TTeacher::NewProjectClick() {
    ++promptCount_;
    const auto leave = qScopeGuard([this] { --promptCount_; });
    SetTopmost(false);
    TPrjElement* created = host_.CreateProjectByPrompt ? host_.CreateProjectByPrompt() : nullptr;
    if (created == nullptr) return;
    FillProjects(created);
    if (host_.RebuildProjectButtons) host_.RebuildProjectButtons();
}

void TTeacher::SetTopmost(bool on) {
    // On the existing window: new widget flags would make a new window.
    if (QWindow* window = windowHandle()) window->setFlag(Qt::WindowStaysOnTopHint, on);
}

void TTeacher::showEvent(QShowEvent* event) {
    KDialog::showEvent(event);
    raise();
    activateWindow();
    // The host is also asked to activate the window by its native id, besides Qt's raise and
    // activate.
    if (host_.ActivateWindow) host_.ActivateWindow(static_cast<WindowId>(winId()));
}

void TTeacher::done(int result) {
    // Every way out applies the name, so each of them keeps the window open
    // until the name can be stored.
    if (!AcceptNameForStoring(appNm_->text())) return;
    // The event is set only once the name has been accepted and the dialog really closes.
    if (liveEvent_) liveEvent_->Set();
    KDialog::done(result);
}

}  // namespace kairon
