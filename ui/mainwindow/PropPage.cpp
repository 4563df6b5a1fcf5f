/*
 * Builds and drives the properties page: a scroll area holding a "not selected" label and four
 * panels (name, autogroup categories, rules, and the notice shown in dumb mode), with Apply and
 * Discard below. Load resolves the current GUID through the host's Project callback and fills the
 * controls and chooses which panels show. Each edit sets modified_ and queues UpdateControls
 * through refresher_, which enforces the rule boxes' exclusivity and enables the buttons.
 * ApplyChanges writes the name and rules under the project's tracking lock; Apply, AskSaveChanges
 * and AddRegExp build on it and then post a change message to all forms. The Build calls must run
 * before the connects, which read the controls they create.
 */
#include "ui/mainwindow/PropPage.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

#include <mutex>

#include "base/UserMessages.h"
#include "model/Broadcast.h"
#include "model/ElementMatching.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "model/StringCodec.h"
#include "tracking/ConfStore.h"
#include "ui/kit/FormControls.h"
#include "ui/kit/QmCheckBox.h"

namespace kairon {

namespace {

// Label shows its text as it is, wrapped.
QLabel* Plain(QLabel* label) {
    // Plain text, so that characters in element names are never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel* PlainLabel(const QString& text, QWidget* parent) { return Plain(new QLabel(text, parent)); }

QLabel* PlainBoldLabel(const QString& text, QWidget* parent) {
    return Plain(BoldLabel(text, parent));
}

QFrame* Panel(const char* name, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

// Element is checked first, so the two Is*App calls run only when it is non-null.
bool IsApplication(const TPrjElement& element) {
    return element.Element != nullptr && (element.IsSimpleApp() || element.IsWorkspaceApp());
}

// N of the rule texts: the unknown application is known by its own name.
QString RuleSubject(const TPrjElement& element) {
    // A null Element also falls back to the show-as text, so it is never dereferenced.
    if (element.ElementID == kUnknownElementID || element.Element == nullptr)
        return element.GetShowAs();
    return element.Element->GetName();
}

}  // namespace

TfrPropPage::TfrPropPage(const TConfStore& conf, TPropPageHost host, QWidget* parent)
    : KFrame(parent),
      conf_(conf),
      host_(std::move(host)),
      shownDumbMode_(conf.DumbMode),
      scroll_(new QScrollArea(this)) {
    setObjectName(QStringLiteral("frPropPage"));
    scroll_->setObjectName(QStringLiteral("Scroll"));
    // The content follows the viewport width and there is no horizontal scroll, so long labels
    // wrap.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setBackgroundRole(QPalette::Base);
    auto* content = new QWidget(scroll_);
    content->setBackgroundRole(QPalette::Base);
    content->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(5);
    column->setContentsMargins(5, 5, 20, 5);

    notSelected_ = PlainBoldLabel(QStringLiteral("\r\n - not selected - "), content);
    notSelected_->setObjectName(QStringLiteral("NotSelectedPanel"));
    notSelected_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(notSelected_);
    // Each Build call appends its panel to content->layout(), which is column, so their order is
    // the order on screen.
    BuildShowAsPanel(content);
    BuildAutogrpPanel(content);
    BuildRulesPage(content);
    BuildDumbPage(content);
    // Keeps the visible panels at the top when others are hidden.
    column->addStretch(1);
    scroll_->setWidget(content);

    btApply_ = new QPushButton(QStringLiteral("Apply"), this);
    btApply_->setObjectName(QStringLiteral("btApply"));
    btDiscard_ = new QPushButton(QStringLiteral("Discard"), this);
    btDiscard_->setObjectName(QStringLiteral("btDiscard"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btApply_);
    buttons->addWidget(btDiscard_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_, 1);
    layout->addLayout(buttons);

    connect(pre1_, &QLineEdit::textChanged, this, [this] { Edited(); });
    connect(pre6_, &QLineEdit::textChanged, this, [this] { Edited(); });
    // Connected to clicked, which setChecked does not emit, so loading never sets clicked_;
    // UpdateControls reads clicked_ to uncheck the other box.
    for (TqmCheckBox* box : {prc4_, prc5_, prc7_})
        connect(box, &QAbstractButton::clicked, this, [this, box] {
            clicked_ = box;
            Edited();
        });
    connect(btApply_, &QPushButton::clicked, this, [this] { Apply(); });
    connect(btDiscard_, &QPushButton::clicked, this, [this] { Discard(); });
    connect(prb2_, &QPushButton::clicked, this, [this] { ChangeAutogroup(); });
    connect(prb6_, &QPushButton::clicked, this, [this] { AddRegExp(); });
    // With no SwitchVexoMode callback the button does nothing.
    connect(pre8_, &QPushButton::clicked, this, [this] {
        if (host_.SwitchVexoMode) host_.SwitchVexoMode();
    });
    // current_ is still null here, so Load shows only the "not selected" label.
    Load();
    UpdateControls();
}

void TfrPropPage::BuildShowAsPanel(QWidget* content) {
    showAsPanel_ = Panel("ShowAsPanel", content);
    auto* grid = new QGridLayout(showAsPanel_);
    grid->setContentsMargins(0, 0, 0, 0);
    pre1_ = new QLineEdit(showAsPanel_);
    pre1_->setObjectName(QStringLiteral("pre1"));
    prl1_ = PlainBoldLabel(QString(), showAsPanel_);
    prl1_->setObjectName(QStringLiteral("prl1"));
    // Kept on one line so the kind text stays beside the name field.
    prl1_->setWordWrap(false);
    prl1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette navy = prl1_->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    prl1_->setPalette(navy);
    labprl2_ = PlainLabel(QString(), showAsPanel_);
    labprl2_->setObjectName(QStringLiteral("labprl2"));
    // A caption column of one line each: wrapped, "Sub Project :" needs two
    // lines in a row the grid sizes for one.
    labprl2_->setWordWrap(false);
    prl2_ = PlainLabel(QString(), showAsPanel_);
    prl2_->setObjectName(QStringLiteral("prl2"));
    grid->addWidget(PlainLabel(QStringLiteral("Show As:"), showAsPanel_), 0, 0);
    grid->addWidget(pre1_, 0, 1);
    grid->addWidget(prl1_, 0, 2);
    grid->addWidget(labprl2_, 1, 0);
    // The process or sub-project value spans both columns right of its caption.
    grid->addWidget(prl2_, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    content->layout()->addWidget(showAsPanel_);
}

void TfrPropPage::BuildAutogrpPanel(QWidget* content) {
    autogrpPanel_ = Panel("AutogrpPanel", content);
    auto* column = new QVBoxLayout(autogrpPanel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(PlainLabel(QStringLiteral("Autogroup. The list of associated categories :"),
                                 autogrpPanel_));
    pre2_ = new QPlainTextEdit(autogrpPanel_);
    pre2_->setObjectName(QStringLiteral("pre2"));
    // Changed only by ChangeAutogroup after the autogroup manager returns.
    pre2_->setReadOnly(true);
    pre2_->setFrameShape(QFrame::NoFrame);
    pre2_->setMaximumHeight(80);
    prb2_ = new QPushButton(QStringLiteral("Change..."), autogrpPanel_);
    prb2_->setObjectName(QStringLiteral("prb2"));
    column->addWidget(pre2_);
    column->addWidget(prb2_, 0, Qt::AlignRight);
    content->layout()->addWidget(autogrpPanel_);
}

void TfrPropPage::BuildRulesPage(QWidget* content) {
    rulesPage_ = Panel("RulesPage", content);
    auto* column = new QVBoxLayout(rulesPage_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    prl3_ = PlainBoldLabel(QString(), rulesPage_);
    prl3_->setObjectName(QStringLiteral("prl3"));
    prc3_ = new TqmCheckBox(rulesPage_);
    prc3_->setObjectName(QStringLiteral("prc3"));
    // Always checked and disabled: it shows the project condition that cannot be switched off, and
    // ApplyChanges never reads it.
    prc3_->setChecked(true);
    prc3_->setEnabled(false);
    prc4_ = new TqmCheckBox(rulesPage_);
    prc4_->setObjectName(QStringLiteral("prc4"));
    prc5_ = new TqmCheckBox(rulesPage_);
    prc5_->setObjectName(QStringLiteral("prc5"));
    pre6_ = new QLineEdit(rulesPage_);
    pre6_->setObjectName(QStringLiteral("pre6"));
    prb6_ = new QPushButton(QStringLiteral("Add RegExp..."), rulesPage_);
    prb6_->setObjectName(QStringLiteral("prb6"));
    prc7_ = new TqmCheckBox(
        QStringLiteral("To make this project active automatically if a user works with this app."),
        rulesPage_);
    prc7_->setObjectName(QStringLiteral("prc7"));
    auto* expressionRow = new QHBoxLayout;
    expressionRow->addWidget(pre6_, 1);
    expressionRow->addSpacing(30);
    expressionRow->addWidget(prb6_);
    column->addWidget(prl3_);
    column->addWidget(PlainLabel(QStringLiteral("To use this association if :"), rulesPage_));
    column->addWidget(prc3_);
    column->addWidget(prc4_);
    column->addWidget(prc5_);
    column->addLayout(expressionRow);
    column->addWidget(prc7_);
    content->layout()->addWidget(rulesPage_);
}

void TfrPropPage::BuildDumbPage(QWidget* content) {
    dumbPage_ = Panel("DumbPage", content);
    auto* column = new QVBoxLayout(dumbPage_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(PlainBoldLabel(
        QStringLiteral("Additional rules are available only when \"vexo\" mode is active."),
        dumbPage_));
    pre8_ = new QPushButton(QStringLiteral("Enable \"Vexo\" mode"), dumbPage_);
    pre8_->setObjectName(QStringLiteral("pre8"));
    column->addWidget(pre8_, 0, Qt::AlignLeft);
    content->layout()->addWidget(dumbPage_);
}

TPrjElement* TfrPropPage::Resolve() const {
    // Null when the host gives no Project callback, no project is open, or nothing is shown;
    // otherwise whatever FindByGUID returns for the kept GUID.
    TProject* project = host_.Project ? host_.Project() : nullptr;
    return project && !current_.isNull() ? project->FindByGUID(current_) : nullptr;
}

void TfrPropPage::ShowElement(const QUuid& element) {
    // With updates off, the panels change in one repaint; the guard runs on both the early return
    // and after Load, clearing modified_ and turning updates back on.
    scroll_->setUpdatesEnabled(false);
    const auto done = qScopeGuard([this] {
        modified_ = false;
        refresher_.Post<&TfrPropPage::UpdateControls>(this);
        scroll_->setUpdatesEnabled(true);
        scroll_->update();
    });
    // Same GUID in the same mode: nothing is reloaded. A DumbMode change reloads because it
    // decides between the rules page and the dumb page.
    if (element == current_ && shownDumbMode_ == conf_.DumbMode) return;
    // Must come before current_ changes, because it resolves the element that was shown.
    AskSaveChanges();
    current_ = element;
    shownDumbMode_ = conf_.DumbMode;
    Load();
}

void TfrPropPage::Reload() {
    // A vanished element is forgotten; Forget clears modified_ first, so no save question is asked
    // about it.
    if (Resolve() == nullptr) {
        Forget();
        return;
    }
    // With edits pending, the controls keep the user's text.
    if (!modified_) Load();
    refresher_.Post<&TfrPropPage::UpdateControls>(this);
}

void TfrPropPage::Forget() {
    modified_ = false;
    ShowElement(QUuid());
}

void TfrPropPage::Load() {
    // Blocks the textChanged signals, so filling the edits does not call Edited and mark the page
    // modified.
    const QSignalBlocker blockName(pre1_);
    const QSignalBlocker blockExpression(pre6_);
    TPrjElement* element = Resolve();
    notSelected_->setVisible(element == nullptr);
    showAsPanel_->setVisible(element != nullptr);
    autogrpPanel_->setVisible(element != nullptr && element->IsAutogroup);
    // Both hidden first; at most one is shown again below once the element is known to have rules.
    rulesPage_->setVisible(false);
    dumbPage_->setVisible(false);
    if (element == nullptr) {
        // Cleared so that no later comparison uses the name of an element no longer shown.
        loadedName_.clear();
        return;
    }
    loadedName_ = element->GetShowAs();
    pre1_->setText(loadedName_);
    prl1_->setText(element->GetKindText());
    const bool workspace = element->Element != nullptr && element->IsWorkspaceApp();
    const bool unknown = element->ElementID == kUnknownElementID;
    labprl2_->setText(workspace ? QStringLiteral("Sub Project :") : QStringLiteral("Process :"));
    prl2_->setText(workspace ? element->WorkspaceName : element->ExeName);
    // The second row shows for workspace apps ("Sub Project :" with WorkspaceName) and for the
    // unknown element ("Process :" with ExeName).
    labprl2_->setVisible(workspace || unknown);
    prl2_->setVisible(workspace || unknown);
    // Only autogroups refresh the categories text; for others the panel is hidden.
    if (element->IsAutogroup) pre2_->setPlainText(element->Categories);

    // Folders and nested projects have no rules to show or write.
    const bool rules = element->GetProject() != nullptr && element->GetAutogroup() == nullptr &&
                       IsApplication(*element);
    // DumbMode picks which of the two pages shows, but LoadRules runs either way, so the controls
    // always hold the element's rules.
    rulesPage_->setVisible(rules && !conf_.DumbMode);
    dumbPage_->setVisible(rules && conf_.DumbMode);
    if (rules) LoadRules(*element);
}

void TfrPropPage::LoadRules(TPrjElement& element) {
    // Load shows rules only when GetProject is non-null, so this dereference is covered.
    const QString project = element.GetProject()->GetShowAs();
    const QString subject = RuleSubject(element);
    prl3_->setText(
        QStringLiteral("The rules of activation of association \"%1\" located in project \"%2\".")
            .arg(element.GetShowAs(), project));
    prc3_->SetCaption(QStringLiteral("Project \"%1\" is active.").arg(project));
    prc4_->SetCaption(QStringLiteral("The user works with \"%1\".").arg(subject));
    prc5_->SetCaption(QStringLiteral("Application \"%1\" is active and its caption matches the "
                                     "regular expression entered in the field below:")
                          .arg(subject));
    // setChecked emits no clicked, so loading neither marks the page modified nor sets clicked_.
    prc4_->setChecked(element.Rules.ByWork);
    prc5_->setChecked(element.Rules.ByCaption);
    pre6_->setText(element.Rules.Regexp);
    prc7_->setChecked(element.Rules.AutoActivate);
}

void TfrPropPage::Edited() {
    modified_ = true;
    refresher_.Post<&TfrPropPage::UpdateControls>(this);
}

// The int argument is unused.
void TfrPropPage::UpdateControls(int) {
    // By work and by caption exclude each other: checking one unchecks the other, e.g. clicking
    // prc5_ while prc4_ is on turns prc4_ off. clicked_ is reset, so later passes do not repeat
    // this.
    if (clicked_ == prc4_ && prc4_->isChecked()) prc5_->setChecked(false);
    if (clicked_ == prc5_ && prc5_->isChecked()) prc4_->setChecked(false);
    clicked_ = nullptr;
    pre6_->setEnabled(prc5_->isChecked());
    // "Add RegExp..." is disabled only when the caption rule is on and its expression is empty.
    prb6_->setEnabled(!prc5_->isChecked() || !pre6_->text().isEmpty());
    const bool anyRule = prc4_->isChecked() || prc5_->isChecked();
    prc7_->setEnabled(anyRule);
    // Automatic activation needs at least one rule, so it is cleared when neither is checked.
    if (!anyRule) prc7_->setChecked(false);
    // Validated even while the field is disabled; an invalid expression shows in red and keeps
    // Apply disabled.
    expressionInvalid_ = !ValidateCaptionExpression(pre6_->text());
    QPalette palette = pre6_->palette();
    palette.setColor(QPalette::Text, expressionInvalid_ ? QColor(255, 0, 0) : QColor(0, 0, 0));
    pre6_->setPalette(palette);
    const bool shown = Resolve() != nullptr;
    btApply_->setEnabled(!expressionInvalid_ && shown && modified_);
    btDiscard_->setEnabled(shown && modified_);
    // Needs the ManageAutogroups callback, plus either no AutogroupsManageable callback or one
    // that answers true.
    prb2_->setEnabled(host_.ManageAutogroups &&
                      (!host_.AutogroupsManageable || host_.AutogroupsManageable()));
}

void TfrPropPage::AskSaveChanges() {
    // Nothing to ask about without edits or without a shown element.
    if (!modified_ || Resolve() == nullptr) return;
    // With no question callback or a No answer, the element is left unwritten.
    if (!host_.Questions.Ask ||
        !host_.Questions.Ask(
            QStringLiteral("ElementProp"), QStringLiteral("Question"),
            QStringLiteral("The element's properties were modified. Save these changes?"), false))
        return;
    // The guard still notifies every form and queues a refresh when ApplyChanges returns false or
    // throws.
    const auto tell = qScopeGuard([this] {
        PostToAllForms(WM_ELEMENTSCHANGED);
        refresher_.Post<&TfrPropPage::UpdateControls>(this);
    });
    ApplyChanges();
}

bool TfrPropPage::ApplyChanges() {
    TPrjElement* element = Resolve();
    if (element == nullptr) return false;
    // The field is compared with the show-as text from the last load, so an untouched derived name
    // counts as unedited.
    const bool nameEdited = pre1_->text() != loadedName_;
    if (nameEdited && !AcceptNameForStoring(pre1_->text())) return false;
    // For applications the expression length is checked even when the caption rule is off.
    if (IsApplication(*element) && !AcceptNameForStoring(pre6_->text())) return false;
    {
        // The tracking threads read names and rules while they match.
        std::lock_guard tree(host_.Project()->TrackingLock());
        // An untouched name stays derived: writing it would freeze the
        // library name and workspace into a fixed caption.
        if (nameEdited) element->Caption = pre1_->text();
        // Decided again under the lock, so the rule writes are guarded together with the name.
        if (IsApplication(*element)) {
            element->Rules.ByWork = prc4_->isChecked();
            element->Rules.ByCaption = prc5_->isChecked();
            // An invalid expression leaves the stored one in place while the boxes are still
            // written, and the call still returns true.
            if (!expressionInvalid_) element->Rules.Regexp = pre6_->text();
            element->Rules.AutoActivate = prc7_->isChecked();
        }
    }
    // Refreshed so that the next comparison starts from the name now stored.
    loadedName_ = element->GetShowAs();
    refresher_.Post<&TfrPropPage::UpdateControls>(this);
    modified_ = false;
    emit ElementWritten();
    return true;
}

void TfrPropPage::Apply() {
    // A refused edit stays in the controls for the user to shorten.
    if (!ApplyChanges()) return;
    // The texts that name the element show the name just written.
    Load();
    // Tells the other forms that the element has changed.
    PostToAllForms(WM_ELEMENTSCHANGED);
}

void TfrPropPage::Discard() {
    // Cleared before Load, so the controls return to the element's stored values.
    modified_ = false;
    Load();
    refresher_.Post<&TfrPropPage::UpdateControls>(this);
    PostToAllForms(WM_ELEMENTSCHANGED);
}

void TfrPropPage::ChangeAutogroup() {
    TPrjElement* element = Resolve();
    // Does nothing without a shown element or a manager callback.
    if (element == nullptr || !host_.ManageAutogroups) return;
    host_.ManageAutogroups(*element);
    // The manager may have deleted the autogroup.
    if (Resolve() == nullptr) {
        ShowElement(QUuid());
        return;
    }
    // The field is read only; the blocker keeps this refill from emitting its change signals.
    const QSignalBlocker block(pre2_);
    pre2_->setPlainText(Resolve()->Categories);
}

std::optional<QString> TfrPropPage::AskExpression() {
    // A host callback, when set, replaces the input dialog.
    if (host_.AskExpression) return host_.AskExpression();
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, QStringLiteral("Duplicating the association"),
                              QStringLiteral("Please enter a new regular expression:"),
                              QLineEdit::Normal, QString(), &ok);
    // Cancel gives nullopt; accepted empty text is returned and then validated like any other.
    if (!ok) return std::nullopt;
    return text;
}

void TfrPropPage::AddRegExp() {
    const std::optional<QString> answer = AskExpression();
    if (!answer) return;
    // Checked before anything is written.
    if (!ValidateCaptionExpression(*answer)) {
        UserMessages().Show(MessageKind::Error, QStringLiteral("Error"),
                            QStringLiteral("Regular expression is wrong."));
        return;
    }
    // Pending edits are written first; success also means Resolve and the project are non-null for
    // what follows.
    if (!ApplyChanges()) return;
    TPrjElement* shown = Resolve();
    TProject* project = host_.Project();
    // The derived name plus the expression in brackets, e.g. "Editor" and "^Doc" give "Editor
    // [^Doc]".
    const QString caption =
        TPrjElement::DerivedShowAs(shown->Element, shown->WorkspaceName, shown->ExeName) +
        QStringLiteral(" [") + *answer + QLatin1Char(']');
    // The caption holds the expression, so it is the longer of the two.
    if (!AcceptNameForStoring(caption)) return;
    // The copy shares the shown element's Element, Parent, workspace and exe name.
    TPrjElement* added = project->AddElement(
        shown->Element, shown->Parent, TEntryTexts{caption, shown->WorkspaceName, shown->ExeName});
    {
        std::lock_guard tree(project->TrackingLock());
        // A source that matches by caption passes on all its rules; otherwise the copy only turns
        // on automatic matching by caption. Either way its expression is the new one.
        if (shown->Rules.ByCaption) added->Rules.Assign(shown->Rules);
        else added->Rules.SetAutoByCaption(true);
        added->Rules.Regexp = *answer;
    }
    // ApplyChanges cleared modified_, so switching to the new element asks no save question.
    ShowElement(added->GUID);
    // Tells every form that an association was added.
    PostToAllForms(WM_ASSOCIATIONADDED);
}

}  // namespace kairon
