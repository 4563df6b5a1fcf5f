// The main window's refreshes, actions, drops and first-run flow.
#include <QAction>
#include <QComboBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStyleOptionViewItem>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

#include "base/UserMessages.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "model/ProjectList.h"
#include "tracking/ConfStore.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"
#include "ui/controller/DataMod.h"
#include "ui/dialogs/MoveTo.h"
#include "ui/kit/ElementListViews.h"
#include "ui/kit/ListViewState.h"
#include "ui/kit/QMListView.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MousePilot.h"

namespace kairon {
namespace {

// A null item gives a null GUID, which Resolve turns into nullptr.
QUuid GuidOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kElementGuidRole).toUuid() : QUuid();
}

// The hint text with its first "%s" replaced once, so a name holding "%s"
// or "%1" shows as it is.
QString FormatHint(const QString& text, const QString& name) {
    // For example, "Add to %s?" has at = 7, and the two characters there are replaced by the name.
    const int at = text.indexOf(QLatin1String("%s"));
    return at < 0 ? text : QString(text).replace(at, 2, name);
}

// The width of List's widest row with its name whole.
int WholeNamesWidth(const QListWidget& list) {
    // Relies on the list carrying the TProjectListDelegate given in BuildDropPanel.
    const auto* delegate = static_cast<const TProjectListDelegate*>(list.itemDelegate());
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.widget = &list;
    int widest = 0;
    // An empty list gives 0.
    for (int row = 0; row < list.count(); ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        widest = std::max(widest, delegate->WholeRowSize(option, index).width());
    }
    return widest;
}

}  // namespace

TPrjElement* TfMain::Resolve(const QUuid& guid) const {
    TProject* project = Project();
    // The GUID is looked up in the open project at each call; with no project or a null GUID, the
    // result is nullptr without a lookup.
    return project && !guid.isNull() ? project->FindByGUID(guid) : nullptr;
}

TPrjElement* TfMain::LookInElement() const {
    // An empty combo has index -1, so there is no look-in element.
    if (cbUnions->currentIndex() < 0) return nullptr;
    return Resolve(cbUnions->currentData(kElementGuidRole).toUuid());
}

// Prefers the focused item when it is selected, and otherwise takes the first selected item in
// list order. With A, B and C listed, B and C selected and focus on A, the result is B.
TPrjElement* TfMain::SelectedElement() const {
    QTreeWidgetItem* focused = lvApp->currentItem();
    if (focused && focused->isSelected()) return Resolve(GuidOf(focused));
    for (int i = 0; i < lvApp->topLevelItemCount(); ++i)
        if (lvApp->topLevelItem(i)->isSelected()) return Resolve(GuidOf(lvApp->topLevelItem(i)));
    return nullptr;
}

// Top-level items in list order, with nothing resolved, so a GUID whose element is gone still
// appears here.
std::vector<QUuid> TfMain::SelectedGuids() const {
    std::vector<QUuid> guids;
    for (int i = 0; i < lvApp->topLevelItemCount(); ++i)
        if (lvApp->topLevelItem(i)->isSelected()) guids.push_back(GuidOf(lvApp->topLevelItem(i)));
    return guids;
}

TMainActionContext TfMain::ActionContext() const {
    TMainActionContext context;
    // Selected may contain nullptr for GUIDs that no longer resolve.
    for (const QUuid& guid : SelectedGuids()) context.Selected.push_back(Resolve(guid));
    context.SelectedElement = SelectedElement();
    context.LookIn = LookInElement();
    TProject* project = Project();
    context.Current = project ? project->GetCurrentProject() : nullptr;
    context.Vexo = !conf_.DumbMode;
    return context;
}

void TfMain::RefreshAll(int32_t keepSelection) {
    // With nothing loaded, both views are emptied and no action update is posted.
    if (!host_.IsLoaded()) {
        cbUnions->clear();
        lvApp->clear();
        return;
    }
    if (TProject* project = Project()) {
        if (!project->GetDefaultProject())
            throw std::runtime_error("Unable to open the \"Other apps\" project");
        // The look-in is remembered by GUID before the refill and found again after it. If it is
        // gone, the first entry is chosen, or -1 when the combo is empty.
        const QUuid lookIn = cbUnions->currentData(kElementGuidRole).toUuid();
        ShowProjectList(*cbUnions, FillProjectList(*project));
        const int index = cbUnions->findData(lookIn, kElementGuidRole);
        cbUnions->setCurrentIndex(index >= 0 ? index : (cbUnions->count() > 0 ? 0 : -1));
        // The list keeps its items, and so their selection by element, only
        // when the selection is to be kept.
        if (!keepSelection) lvApp->clear();
        // Selecting the pending element fills the list for its own look-in.
        if (Resolve(fPendingElement)) SelectElement(fPendingElement);
        else FillLookInContents();
        // Also cleared by SelectElement before its nested RefreshAll(0), so that call takes the
        // FillLookInContents branch and does not recurse again.
        fPendingElement = QUuid();
    }
    // Deferred, so a burst of refreshes leads to one action update.
    fRefresher.Post<&TfMain::UpdateActions>(this);
}

void TfMain::FillLookInContents() {
    if (cbUnions->currentIndex() < 0) return;
    TPrjElement* lookIn = LookInElement();
    if (!lookIn) return;
    // Set while filling, so selection signals from the refill do not reach ListChanged; the guard
    // clears the flag even if the fill throws.
    listTag_ = true;
    const auto untag = qScopeGuard([this] { listTag_ = false; });
    FillApplicationList(lookIn, *Project(), *lvApp, conf_.HideUnknown);
    // The root's children keep the tree's order.
    if (!lookIn->IsRoot()) lvApp->sortItems(0, Qt::AscendingOrder);
}

// The int is unused, so the method fits the refresher's Post signature.
void TfMain::UpdateActions(int32_t) {
    HideUnknown->setChecked(conf_.HideUnknown);
    const TMainActionContext context = ActionContext();
    // Up one level is possible only when the look-in element has a parent.
    LevelUp->setEnabled(context.LookIn && context.LookIn->Parent);
    const std::pair<QAction*, TMainActionKind> rules[] = {
        {MoveTo, akMoveTo},
        {Delete, akDelete},
        {DisableEl, akDisableEl},
        {SelectUn, akSelectUn},
        {UnionComplete, akUnionComplete},
        {liActivate, akLiActivate},
        {liDelete, akLiDelete},
        {liDisableEl, akLiDisableEl},
        {liUnionComplete, akLiUnionComplete},
    };
    for (const auto& [action, kind] : rules) action->setEnabled(CanExecute(kind, context));
    // The && short-circuits, so LookIn is read only after CanExecute has enabled the action.
    liDisableEl->setChecked(liDisableEl->isEnabled() && !context.LookIn->Enabled);
    liUnionComplete->setChecked(liUnionComplete->isEnabled() && context.LookIn->Completed);
    dataMod_.UpdateFromConfig();
    // The title reads "<version title> -- [<project file name>]".
    setWindowTitle(QStringLiteral("%1 -- [%2]").arg(GetVersionTitle(), host_.DisplayName()));
}

bool TfMain::ChooseLookIn(const QUuid& element) {
    // Returns false, with the combo unchanged, for a null GUID or an element not listed. A
    // programmatic setCurrentIndex does not emit activated, so LookInChosen does not run.
    const int index = element.isNull() ? -1 : cbUnions->findData(element, kElementGuidRole);
    if (index < 0) return false;
    cbUnions->setCurrentIndex(index);
    return true;
}

void TfMain::GoToProject(const QUuid& element, bool showInTabs) {
    if (!ChooseLookIn(element)) return;
    if (showInTabs) fTabs->ShowElement(element);
    // keepSelection 0: the refresh clears the list and refills it for the new look-in.
    fRefresher.Post<&TfMain::RefreshAll>(this, 0);
}

void TfMain::SelectElement(QUuid guid) {
    fPendingElement = QUuid();
    TPrjElement* element = Resolve(guid);
    if (!element) return;
    // An application or folder is listed by its parent; a project by itself.
    TPrjElement* holder = element->IsProject() ? element : element->Parent;
    // A root that is not a project has no parent, and the look-in then stays as it is.
    if (holder) ChooseLookIn(holder->GUID);
    // A synchronous refresh, so the item can be searched for right after; fPendingElement is
    // already cleared, so this refresh fills the list rather than calling back here.
    RefreshAll(0);
    if (QTreeWidgetItem* item = FindItemByData(*lvApp, guid)) {
        item->setSelected(true);
        lvApp->setCurrentItem(item);
        lvApp->scrollToItem(item);
    }
    fRefresher.Post<&TfMain::UpdateActions>(this);
}

void TfMain::MoveSelectedTo(const QUuid& target, const std::vector<QUuid>& items) {
    TProject* project = Project();
    TLog* log = host_.Log();
    TPrjElement* to = Resolve(target);
    if (!project || !log || !to || items.empty()) return;
    // One answer shared across the loop: once MoveElementToProject has an answer, the next items
    // reuse it instead of asking again.
    int answer = kNoAnswerYet;
    for (const QUuid& guid : items)
        if (TPrjElement* element = Resolve(guid))
            MoveElementToProject(*project, *log, element, to, answer, host_.Questions);
    // Told here, not on every refresh: a refresh for a look-in choice or a
    // setting leaves the tree as it was.
    fTabs->ElementsChanged();
    // Immediate, so the list shows the moved items before control returns.
    RefreshAll(1);
}

void TfMain::ProjectReloaded() {
    // The old tree is gone. The tabs, the pending element and the list rows drop every GUID of it
    // before the refresh that keeps the selection runs.
    fTabs->Forget();
    fPendingElement = QUuid();
    lvApp->clear();
    fRefresher.Post<&TfMain::RefreshAll>(this, 1);
}

void TfMain::ListChanged() {
    // Set while the list refills and once the window is closing.
    if (listTag_) return;
    if (TPrjElement* element = SelectedElement()) fTabs->ShowElement(element->GUID);
    fRefresher.Post<&TfMain::UpdateActions>(this);
}

void TfMain::LookInChosen() {
    // The old selection belongs to the previous look-in, so it is cleared before the deferred
    // refill. The tabs switch to the look-in at once.
    lvApp->clearSelection();
    lvApp->setCurrentItem(nullptr);
    fRefresher.Post<&TfMain::RefreshAll>(this, 1);
    if (TPrjElement* lookIn = LookInElement()) fTabs->ShowElement(lookIn->GUID);
}

void TfMain::ListDoubleClicked() {
    TPrjElement* element = SelectedElement();
    // Only projects and folders open as the new look-in; a double click on an application does
    // nothing.
    if (element && (element->IsProject() || element->IsFolder())) GoToProject(element->GUID, true);
}

bool TfMain::Confirm(const QString& text, bool okCancel) {
    // A host hook replaces both message boxes. Without one, okCancel picks an information box with
    // Ok and Cancel, and otherwise a Yes/No question.
    if (host_.Confirm) return host_.Confirm(text, okCancel);
    if (okCancel)
        return QMessageBox::information(this, GetVersionTitle(), text,
                                        QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    return QMessageBox::question(this, GetVersionTitle(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TfMain::ConnectActions() {
    connect(lvApp, &QTreeWidget::itemSelectionChanged, this, &TfMain::ListChanged);
    connect(lvApp, &QTreeWidget::itemClicked, this, &TfMain::ListChanged);
    connect(lvApp, &QTreeWidget::itemDoubleClicked, this, &TfMain::ListDoubleClicked);
    connect(cbUnions, &QComboBox::activated, this, &TfMain::LookInChosen);
    // Wraps an operation so that a deferred refresh is posted after it runs.
    auto refreshAfter = [this](auto operation) {
        return [this, operation] {
            operation();
            fRefresher.Post<&TfMain::RefreshAll>(this, 1);
        };
    };
    connect(Delete, &QAction::triggered, this, &TfMain::DeleteSelected);
    connect(liDelete, &QAction::triggered, this, &TfMain::DeleteLookIn);
    connect(AddProject, &QAction::triggered, this, &TfMain::NewProject);
    connect(MoveTo, &QAction::triggered, this, &TfMain::MoveSelected);
    connect(AddApplication, &QAction::triggered, this, &TfMain::AddApplications);
    connect(ConfigureGroups, &QAction::triggered, this, &TfMain::EditGroups);
    // true from the menu; the first run passes false from showEvent.
    connect(ConfWizard, &QAction::triggered, this, [this] { RunWizard(true); });
    connect(LevelUp, &QAction::triggered, this, [this] {
        TPrjElement* lookIn = LookInElement();
        if (lookIn && lookIn->Parent) GoToProject(lookIn->Parent->GUID, true);
    });
    connect(DisableEl, &QAction::triggered, this, refreshAfter([this] {
                std::vector<TPrjElement*> selected = ActionContext().Selected;
                if (TProject* project = Project()) ToggleSelectedDisabled(*project, selected);
            }));
    connect(UnionComplete, &QAction::triggered, this,
            refreshAfter([this] { ToggleSelectedComplete(ActionContext().Selected); }));
    connect(HideUnknown, &QAction::triggered, this,
            refreshAfter([this] { conf_.HideUnknown = !conf_.HideUnknown; }));
    connect(liUnionComplete, &QAction::triggered, this, refreshAfter([this] {
                // A fresh "no answer yet" for each trigger, so each toggle asks anew.
                int first = kNoAnswerYet;
                ToggleProjectComplete(LookInElement(), first);
            }));
    connect(liDisableEl, &QAction::triggered, this, refreshAfter([this] {
                int first = kNoAnswerYet;
                if (TProject* project = Project())
                    ToggleProjectDisabled(*project, LookInElement(), first);
            }));
    // Wraps a picker; the refresh is posted only when ActivateProject reports success.
    auto activate = [this](auto pick) {
        return [this, pick] {
            TProject* project = Project();
            if (project && ActivateProject(*project, pick()))
                fRefresher.Post<&TfMain::RefreshAll>(this, 1);
        };
    };
    connect(SelectUn, &QAction::triggered, this, activate([this] { return SelectedElement(); }));
    connect(liActivate, &QAction::triggered, this, activate([this] { return LookInElement(); }));
}

void TfMain::DeleteSelected() {
    TProject* project = Project();
    if (!project) return;
    // The targets are those the user was asked about, whatever refreshes
    // run during the question.
    const std::vector<QUuid> targets = SelectedGuids();
    if (!TfDelMsg::ConfirmDeleteSelected(*lvApp, *project, host_.AskDelete)) return;
    // The guard posts the refresh even if the deletion throws.
    const auto refresh = qScopeGuard([this] { fRefresher.Post<&TfMain::RefreshAll>(this, 1); });
    // The tabs are emptied before the delete, so they are not left showing an element that is
    // freed.
    fTabs->Clear();
    DeleteSelectedElements(*project, targets);
}

void TfMain::DeleteLookIn() {
    TProject* project = Project();
    TPrjElement* lookIn = LookInElement();
    if (!project || !lookIn) return;
    // The GUID is taken before the question and resolved again after it, so the delete finds the
    // element afresh once the question is answered.
    const QUuid target = lookIn->GUID;
    if (!TfDelMsg::ConfirmDeleteElement(*lookIn, host_.AskDelete)) return;
    const auto refresh = qScopeGuard([this] { fRefresher.Post<&TfMain::RefreshAll>(this, 1); });
    fTabs->Clear();
    DeleteElement(*project, Resolve(target));
}

void TfMain::NewProject() {
    TProject* project = Project();
    if (!project) return;
    // Without a host prompt, a default input box owned by this window asks for the name.
    const TProjectNamePrompt ask =
        host_.AskProjectName ? host_.AskProjectName : ProjectNameInputBox(this);
    TPrjElement* created = CreateProjectByPrompt(*project, ask);
    if (!created) return;
    const QUuid guid = created->GUID;
    // Synchronous, so the new project is in the combo before GoToProject's ChooseLookIn looks for
    // it.
    RefreshAll(1);
    host_.RebuildProjectButtons();
    GoToProject(guid, true);
}

void TfMain::MoveSelected() {
    // The items are taken before the dialog opens, so they are the selection the user chose the
    // target for.
    const std::vector<QUuid> items = SelectedGuids();
    TPrjElement* target = nullptr;
    if (host_.ChooseMoveTarget) {
        target = host_.ChooseMoveTarget(LookInElement());
    } else {
        TfMoveTo dialog(ListSource(), this);
        target = dialog.Execute(LookInElement());
    }
    if (target) MoveSelectedTo(target->GUID, items);
}

void TfMain::AddApplications() {
    TPrjElement* selected = SelectedElement();
    // The proposed target is the selected element's project, or the element itself.
    const TPrjElement* proposed = selected ? TPrjElement::GetProjectOrSelf(selected) : nullptr;
    TPrjElement* target = nullptr;
    if (host_.ChooseApplicationsTarget) {
        target = host_.ChooseApplicationsTarget(proposed);
    } else {
        TfMoveTo dialog(ListSource(), this);
        dialog.setWindowTitle(QStringLiteral("Add applications to project..."));
        dialog.SetPrompt(QStringLiteral(
            "Please select the target project with which you want to associate apps:"));
        target = dialog.ExecuteForApplications(proposed);
    }
    if (!target) return;
    const QString name = target->GetShowAs();
    // A completed or disabled project is refused with a warning before any question is asked.
    if (target->Completed || !target->Enabled) {
        UserMessages().Show(MessageKind::Warning, GetVersionTitle(),
                            QStringLiteral("The project \"%1\" is marked as \"Completed\" or as "
                                           "\"Disabled\". The operation was canceled.")
                                .arg(name));
        return;
    }
    // The GUID is kept so the project is resolved again after the question and the close.
    const QUuid guid = target->GUID;
    if (!Confirm(FormatHint(GetHintText(QStringLiteral("msgAddApps")), name), true)) return;
    close();
    TProject* project = Project();
    // Only an element that still resolves becomes the current project.
    if (TPrjElement* chosen = Resolve(guid); project && chosen) project->SetCurrentProject(chosen);
}

void TfMain::EditGroups() {
    if (TProject* project = Project()) {
        if (TPrjElement* def = project->GetDefaultProject()) GoToProject(def->GUID, true);
    }
    // The groups editor runs only when the controller has its action enabled.
    if (dataMod_.AutoGrpCont->isEnabled()) dataMod_.AutoGrpCont->trigger();
    fRefresher.Post<&TfMain::RefreshAll>(this, 1);
}

void TfMain::RunWizard(bool force) {
    // Only a wizard result of 1 (Ok) goes on to the refresh and the first steps.
    if (!host_.ExecuteConfWizard || host_.ExecuteConfWizard(this, force) != 1) return;
    dataMod_.UpdateFromConfig();
    // Synchronous, so the first steps start with the wizard's results shown.
    RefreshAll(1);
    OfferFirstSteps();
}

void TfMain::OfferFirstSteps() {
    // WorkMode 1 leads the pilot to the Add project button, and any other mode to Configure groups
    // in the menu bar.
    const bool simple = conf_.WorkMode == 1;
    if (!Confirm(simple ? QStringLiteral("Do you want to create some projects now?")
                        : QStringLiteral("Do you want to create some autogroups now?"),
                 false))
        return;
    auto* pilot =
        new TAutoMover(host_.PilotPointer ? host_.PilotPointer() : DesktopPointer(), this);
    // The pilot frees itself when it finishes, so nothing here keeps it.
    pilot->SetFreeOnFinish(true);
    if (simple) pilot->ClickToolButton(addProjectButton_);
    else pilot->ClickMenuItem(menuBar_, ConfigureGroups);
}

void TfMain::ShowDropPanel() {
    TProject* project = Project();
    // Nothing is shown while the combo's own popup is open.
    if (!project || cbUnions->view()->isVisible()) return;
    ShowProjectList(*lbUnions, FillProjectList(*project));
    // Wide enough for the longest name and tall enough for every entry
    // without a scroll bar, room permitting; a name wider than the room is
    // elided.
    const QMargins margins = lbUnPan->layout()->contentsMargins();
    const int sides =
        2 * lbUnPan->frameWidth() + margins.left() + margins.right() + 2 * lbUnions->frameWidth();
    const QPoint at = cbUnions->mapTo(this, QPoint(0, 0));
    const int room = std::max(this->width() - at.x(), 240);
    const int names = WholeNamesWidth(*lbUnions) + sides;
    // For example, with a frame of 1, margins of 1 and a list frame of 1, sides is 6. With a combo
    // 213 wide, names 300 wide and 616 pixels of room, the width is min(max(213, 240, 306), 616) =
    // 306.
    const int width = std::min(std::max({cbUnions->width(), 240, names}), room);
    const int rows = lbUnions->count() * lbUnions->sizeHintForRow(0);
    // With 10 rows of 18 pixels, the list is 180 + 2 + 1 = 183 high, and the panel is clamped to
    // the window's height below the combo.
    const int list = rows + 2 * lbUnions->frameWidth() + 1;
    const int header = lbUnPan->layout()->itemAt(0)->widget()->sizeHint().height();
    const int panel = 2 * lbUnPan->frameWidth() + margins.top() + margins.bottom() + header + list;
    const int height = std::min(panel, this->height() - at.y());
    lbUnPan->setGeometry(at.x(), at.y(), width, height);
    lbUnPan->show();
    lbUnPan->raise();
}

bool TfMain::DropAllowedAt(const QPoint& pos, QUuid* target) {
    // The item under the pointer becomes current as feedback; with no item there, target is left
    // untouched.
    QListWidgetItem* item = lbUnions->itemAt(pos);
    if (!item) return false;
    lbUnions->setCurrentItem(item);
    *target = item->data(kElementGuidRole).toUuid();
    return true;
}

bool TfMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == lvApp && type == QEvent::ChildAdded) {
        // The list's drag: whatever its end, the drop panel goes with it.
        if (auto* drag = qobject_cast<QDrag*>(static_cast<QChildEvent*>(event)->child()))
            connect(drag, &QObject::destroyed, lbUnPan, &QWidget::hide);
        return false;
    }
    // Events other than drags go to the base filter.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop &&
        type != QEvent::DragLeave)
        return KForm::eventFilter(watched, event);
    // The combo never takes the drop itself: the first entry opens the panel over it, and every
    // drag event there is consumed.
    if (watched == cbUnions) {
        if (type == QEvent::DragEnter) {
            ShowDropPanel();
            static_cast<QDragEnterEvent*>(event)->acceptProposedAction();
        }
        return true;
    }
    // Only the drop list's viewport is handled; a leave is passed on.
    if (watched != lbUnions->viewport() || type == QEvent::DragLeave) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    QUuid target;
    const bool fromOwnList = drop->source() == lvApp;
    // Entered, the list follows the pointer; each move then decides.
    if (type == QEvent::DragEnter && fromOwnList) drop->acceptProposedAction();
    // A drop is allowed only over a listed project that DropAccepted approves for the current
    // selection and source.
    const bool allowed = DropAllowedAt(drop->position().toPoint(), &target) &&
                         DropAccepted(Resolve(target), ActionContext(),
                                      Resolve(GuidOf(lvApp->currentItem())), fromOwnList);
    if (type == QEvent::Drop) {
        // The panel hides on any drop, allowed or not.
        lbUnPan->hide();
        if (!allowed) return true;
        drop->acceptProposedAction();
        // What moves is the list's selection, not anything carried in the drag's data.
        MoveSelectedTo(target, SelectedGuids());
        return true;
    }
    if (allowed) drop->acceptProposedAction();
    else if (type == QEvent::DragMove) drop->ignore();
    return true;
}

}  // namespace kairon
