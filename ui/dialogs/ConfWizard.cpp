/*
 * Builds and runs a modal dialog that picks the work mode (Advanced or Simple), whether hint
 * panels show, and whether the dialog comes up again by itself. Execute checks the stored
 * "CloseWin" flag unless forced, fills the controls from the configuration store and the registry,
 * and shows the dialog through the host's RunModal. On kOk it writes the mode's settings into the
 * store and saves them. A TCloseWinWriter made right after the controls are filled writes the "do
 * not show again" box when Execute leaves, also when applying or saving raises. Empty host
 * callbacks are replaced with the real calls, so tests can swap any of them.
 */
#include "ui/dialogs/ConfWizard.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include <exception>

#include "base/RegistryValues.h"
#include "tracking/ConfStore.h"
#include "tracking/Variables.h"
#include "ui/dialogs/VexoBoxCaption.h"
#include "ui/kit/Icons.h"
#include "ui/kit/InfoPanel.h"

namespace kairon {

namespace {
// Section under the program key that holds both "CloseWin" and "ShowHints".
const QString kSection = QStringLiteral("Parameters\\ConfWizard");
const QString kCloseWin = QStringLiteral("CloseWin");
const QString kShowHints = QStringLiteral("ShowHints");
constexpr int kClientWidth = 492;
constexpr int kClientHeight = 327;
constexpr int kPictureWidth = 114;
constexpr int kPictureHeight = 290;
constexpr int kModeTextIndent = 20;  // under the radio button's text, past its circle

// Writes "CloseWin" from the box when the run leaves, however it leaves. A
// failed write is raised, unless the run is failing already: the first
// failure is the one worth telling.
class TCloseWinWriter {
public:
    explicit TCloseWinWriter(const QCheckBox& box) : box_(box) {}
    // A destructor is noexcept by default, and a throw out of it would end the program through
    // std::terminate; noexcept(false) lets a failed write reach Execute's caller.
    ~TCloseWinWriter() noexcept(false) {
        try {
            WriteRegistryValue(kProgramKeyPath, kSection, box_.isChecked(), kCloseWin);
        } catch (...) {
            // The count taken at construction tells whether an exception is already unwinding
            // through here. With the count unchanged the write failure is rethrown. If
            // ApplySettings raised, the count is one higher, so the write failure is dropped,
            // since a second throw during unwinding would call std::terminate.
            if (std::uncaught_exceptions() == failuresBefore_) throw;
        }
    }
    TCloseWinWriter(const TCloseWinWriter&) = delete;
    TCloseWinWriter& operator=(const TCloseWinWriter&) = delete;

private:
    // Held by reference, so the box must outlive the writer; in Execute it belongs to the dialog,
    // which does.
    const QCheckBox& box_;
    // Taken when the writer is built, after box_ is bound, in declaration order.
    const int failuresBefore_ = std::uncaught_exceptions();
};

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// A mode's radio button with its explanation below it.
QVBoxLayout* ModeBlock(QRadioButton* button, const QString& text, QWidget* parent) {
    // The left margin sets the explanation in from the radio circle, under the button's text.
    auto* explanation = WrappedLabel(text, parent);
    explanation->setContentsMargins(kModeTextIndent, 0, 0, 0);
    auto* block = new QVBoxLayout;
    // Small spacing keeps each explanation visually tied to its own radio button.
    block->setSpacing(2);
    block->addWidget(button);
    block->addWidget(explanation);
    return block;
}

}  // namespace

TfConfWizard::TfConfWizard(TConfStore& conf, TConfWizardHost host, QWidget* parent)
    : KDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      conf_(conf),
      host_(std::move(host)) {
    // ExecuteConfWizard passes an empty host, and tests fill in only some members, so each empty
    // callback falls back to the real call here. Calling an empty std::function would throw
    // std::bad_function_call.
    if (!host_.RunModal) host_.RunModal = [](QDialog& dialog) { return dialog.exec(); };
    if (!host_.ShowAllHints) host_.ShowAllHints = [] { kairon::ShowAllHints(); };
    if (!host_.HideAllHints) host_.HideAllHints = [] { kairon::HideAllHints(); };
    if (!host_.SaveSettings) host_.SaveSettings = [] { SaveAndUpdateConfigData(); };
    setObjectName(QStringLiteral("fConfWizard"));
    setWindowTitle(QStringLiteral("Tempiro Desk Chronicle -- Configuration wizard"));

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    Panel1 = frame;
    Image1 = new QLabel(Panel1);
    Image1->setPixmap(WizardIcon().pixmap(kPictureWidth, kPictureHeight));
    Image1->setAlignment(Qt::AlignCenter);
    auto* pictureLayout = new QVBoxLayout(Panel1);
    pictureLayout->setContentsMargins(2, 2, 2, 2);
    pictureLayout->addWidget(Image1);

    rb1 = new QRadioButton(QStringLiteral("Advanced"), this);
    rb3 = new QRadioButton(QStringLiteral("Simple"), this);
    // clicked is emitted only for a click (user or click()), not for setChecked, so LoadControls
    // has to call UpdateVexoBox itself.
    for (QRadioButton* button : {rb1, rb3})
        connect(button, &QRadioButton::clicked, this, &TfConfWizard::UpdateVexoBox);
    c1 = new QCheckBox(QStringLiteral("Show vexo hints (tm) -- recommended"), this);
    c2 = new QCheckBox(DisableVexoCaption(), this);
    auto* note = WrappedLabel(
        QStringLiteral("Note: you can always choose another mode or create your own settings."),
        this);
    note->setAlignment(Qt::AlignRight);
    c3 = new QCheckBox(QStringLiteral("Do not show this wizard again"), this);
    Button5 = new QPushButton(QStringLiteral("Ok"), this);
    Button5->setDefault(true);
    Button4 = new QPushButton(QStringLiteral("Cancel"), this);
    // Both buttons end the run through done with the wizard's own codes, which Execute compares
    // with kOk.
    connect(Button5, &QPushButton::clicked, this, [this] { done(kOk); });
    connect(Button4, &QPushButton::clicked, this, [this] { done(kCancel); });

    auto* choices = new QVBoxLayout;
    choices->addWidget(
        WrappedLabel(QStringLiteral("Please choose the appropriate working mode:"), this));
    choices->addLayout(ModeBlock(
        rb1,
        QStringLiteral("Choose this mode if you want to thoroughly track your working time (be "
                       "prepared to read the documentation, go through \"Show tutorial\" in the "
                       "\"Help\" menu and spend a few minutes adjusting the program settings). "
                       "The rules you set in an application's properties then choose the "
                       "project, while the box below that disables the vexo functions is clear. "
                       "A rule in another project counts only where the current project has no "
                       "copy of the application (a matching caption expression also beats a "
                       "copy there without a rule): merge the other copies into the one with "
                       "the rule."),
        this));
    choices->addLayout(ModeBlock(
        rb3,
        QStringLiteral("Choose this mode if you don't want to spend your time adjusting the "
                       "program and just want reports of the time spent on your projects. "
                       "You choose the project on the indicator, and all time goes to it "
                       "until you choose another. Recommended for the first start."),
        this));
    choices->addSpacing(4);
    choices->addWidget(c1);
    choices->addWidget(c2);
    choices->addStretch(1);
    choices->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(c3, 1);
    buttons->addWidget(Button5);
    buttons->addWidget(Button4);
    choices->addLayout(buttons);

    // The picture panel stays top-aligned at its own width; the choices column takes all the
    // stretch.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Panel1, 0, Qt::AlignTop);
    layout->addLayout(choices, 1);
    // Taller where a font wraps the mode texts into more lines.
    resize(kClientWidth, std::max(kClientHeight, layout->totalHeightForWidth(kClientWidth)));
}

int TfConfWizard::Execute(bool force) {
    // A missing value reads as false, so the wizard shows on the first run. When it is turned off
    // and not forced, it returns before the writer exists, so nothing is loaded, shown or written.
    if (!force && ReadRegistryValue(kProgramKeyPath, kSection, false, kCloseWin)) return kCancel;
    LoadControls();
    // Built after LoadControls has ticked c3, and destroyed after RunModal and ApplySettings, so
    // the box's final state is written on every way out, including a throw from either call.
    const TCloseWinWriter closeWin(*c3);
    Button5->setFocus();
    const int result = host_.RunModal(*this);
    // Only kOk changes the store. Cancel, Esc and the close box reach done(kCancel) and leave
    // every setting as it was.
    if (result == kOk) ApplySettings();
    return result;
}

void TfConfWizard::LoadControls() {
    // Ticked at every run, whatever is stored, so an "Ok" or Cancel that leaves the box alone
    // writes true and turns the wizard off.
    c3->setChecked(true);
    // Simple means the vexo functions are off: with them switched on since
    // (in "Configuration"), the wizard shows Advanced, so that its "Ok"
    // keeps them on.
    const bool simple = conf_.WorkMode == 1 && conf_.DumbMode;
    rb1->setChecked(!simple);
    rb3->setChecked(simple);
    // A missing "ShowHints" reads as true.
    c1->setChecked(ReadRegistryValue(kProgramKeyPath, kSection, true, kShowHints));
    c2->setChecked(conf_.DumbMode);
    // Needed here because setChecked above does not emit clicked.
    UpdateVexoBox();
}

void TfConfWizard::ApplyHints() {
    if (c1->isChecked()) host_.ShowAllHints();
    else host_.HideAllHints();
}

void TfConfWizard::UpdateVexoBox() {
    // With neither button checked, the box is treated as Advanced.
    const bool advanced = !rb3->isChecked();
    // Hiding the box keeps its checked state, but ApplySettings ignores that state in Simple mode.
    c2->setVisible(advanced);
    c2->setEnabled(advanced);
}

// QDialog's own reject would end with Rejected (0). Routing Esc and the close box through
// done(kCancel) makes Execute return kCancel.
void TfConfWizard::reject() { done(kCancel); }

void TfConfWizard::ApplySettings() {
    // The hint switch runs first, so if it raises, the store is left unchanged and nothing is
    // saved.
    ApplyHints();
    // If neither button is checked, WorkMode keeps its old value.
    if (rb1->isChecked()) conf_.WorkMode = 0;
    if (rb3->isChecked()) conf_.WorkMode = 1;
    // These three are reset to the same values on every "Ok", whatever mode is chosen.
    conf_.UseAutogroups = true;
    conf_.ShowTeacher = false;
    conf_.autoGrpOnOtherApp = false;
    // Simple (WorkMode 1) always turns the vexo functions off. Advanced takes c2 as it is.
    // Example: Advanced with c2 unticked gives DumbMode false.
    conf_.DumbMode = conf_.WorkMode == 1 || c2->isChecked();
    // Last step, and it may raise. The CloseWin writer still stores the box as the exception
    // leaves Execute.
    host_.SaveSettings();
}

// Runs over the global settings with the default host; the wizard lives on the stack only for this
// call.
int ExecuteConfWizard(QWidget* owner, bool force) {
    TfConfWizard wizard(*fConf, {}, owner);
    return wizard.Execute(force);
}

}  // namespace kairon
