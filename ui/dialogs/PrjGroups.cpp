/*
 * Implements the autogroup manager. ShowFor fills the chooser, the left tree from the selected
 * autogroup's comma-separated Categories, and the right tree from library categories that no
 * autogroup holds, then runs the modal loop inside the host's configuration mode. Moves between
 * the trees write the left tree's leaf paths back into Categories. Adding, deleting, removing all
 * and reading a template go through Refresh, which refills all three views and lets the host
 * rebuild its project buttons. The chooser keeps GUIDs, and SelectedAutogroup resolves them on
 * every use. Every close runs through done, which stores the form placement and the checkbox.
 */
#include "ui/dialogs/PrjGroups.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

#include "base/Assert.h"
#include "base/UserMessages.h"
#include "model/Autogroups.h"
#include "model/Element.h"
#include "model/ElementLibrary.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "tracking/ConfStore.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"
#include "ui/dialogs/CategoryDragTree.h"
#include "ui/kit/FormControls.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/Icons.h"
#include "ui/kit/InfoPanel.h"
#include "ui/kit/ProjectComboBox.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/TextFit.h"
#include "ui/kit/TreeHelpers.h"

namespace kairon {
namespace {

constexpr int kAutogroupImage = 42;
constexpr int kDeleteImage = 6;
// The trees end this far above the bottom of their panel.
constexpr int kTreeBottomMargin = 15;
// Characters of an autogroup's name the closed chooser has room for at least.
constexpr int kShortestNameShown = 16;

// The warning shown before a template replaces existing autogroups.
QString TemplateQuestionText() {
    return QStringLiteral(
               "If you press \"Yes\" then you will lose ALL tracked information in ALL "
               "autogroups.") +
           QStringLiteral("\r\n\r\nDo you really want to continue?");
}

}  // namespace

// The directory current now is made current again by the destructor.
TfPrjGroups::TfPrjGroups(TProject& project, TConfStore& conf, TPrjGroupsHost host, QWidget* parent)
    : KDialog(parent),
      project_(project),
      conf_(conf),
      host_(std::move(host)),
      startDirectory_(QDir::currentPath()) {
    // With a default in place, ReadFromTemplateExecute can call AskQuestion without checking it.
    if (!host_.AskQuestion) host_.AskQuestion = &TuMsg::AskQuestion;
    setObjectName(QStringLiteral("fPrjGroups"));
    setWindowTitle(QStringLiteral("Manage autogroups"));
    BuildActions();
    BuildControls();
}

TfPrjGroups::~TfPrjGroups() { QDir::setCurrent(startDirectory_); }

void TfPrjGroups::BuildActions() {
    // Each action belongs to the dialog and runs its handler when triggered; a tooltip is set only
    // for a non-empty hint.
    auto make = [this](const QString& caption, const QString& hint,
                       void (TfPrjGroups::*handler)()) {
        auto* action = new QAction(caption, this);
        if (!hint.isEmpty()) action->setToolTip(hint);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add_ = make(QStringLiteral("Add selected"), {}, &TfPrjGroups::AddExecute);
    remove_ = make(QStringLiteral("Remove selected"), {}, &TfPrjGroups::RemoveExecute);
    addNew_ = make(QStringLiteral("Add new..."), QStringLiteral("Add new AutoGroup"),
                   &TfPrjGroups::AddNewExecute);
    addNew_->setIcon(AppListIcon(kAutogroupImage));
    delete_ = make(QStringLiteral("Delete"), QStringLiteral("Delete selected AutoGroup"),
                   &TfPrjGroups::DeleteExecute);
    delete_->setIcon(AppListIcon(kDeleteImage));
    saveAsTemplate_ =
        make(QStringLiteral("Save as template..."), {}, &TfPrjGroups::SaveAsTemplateExecute);
    readFromTemplate_ =
        make(QStringLiteral("Read from template..."), {}, &TfPrjGroups::ReadFromTemplateExecute);
    removeAll_ =
        make(QStringLiteral("Remove all autogroups..."), {}, &TfPrjGroups::RemoveAllExecute);
}

void TfPrjGroups::BuildControls() {
    hint_ = MakeHintPanel(this, QStringLiteral("AutoGrpHint"));
    hint_->setObjectName(QStringLiteral("AutoGrpHint"));

    c1_ = new QCheckBox(QStringLiteral("Use autogroups"), this);
    c1_->setObjectName(QStringLiteral("c1"));
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Button4"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(kOk); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(c1_);
    bottom->addStretch(1);
    bottom->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint_);
    layout->addWidget(BuildGroupPanel(), 1);
    layout->addLayout(bottom);
    KeepSizeAsMinimum(*this, {596, 430});
}

QWidget* TfPrjGroups::BuildGroupPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("AGPan"));

    cbUnions_ = new TProjectComboBox(host_.ListSource, panel);
    cbUnions_->setObjectName(QStringLiteral("cbUnions"));
    cbUnions_->setMaxVisibleItems(14);
    // A long autogroup name is cut in the field, not pushing the commands away.
    cbUnions_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbUnions_->setMinimumContentsLength(kShortestNameShown);
    // A new current autogroup rebuilds the left tree; FillAutogroups blocks this signal, so its
    // callers call ShowAssociated themselves.
    connect(cbUnions_, &QComboBox::currentIndexChanged, this, &TfPrjGroups::ShowAssociated);

    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("ActionPopup"));
    popup->addActions({addNew_, delete_});
    popup->addSeparator();
    popup->addActions({saveAsTemplate_, readFromTemplate_});
    popup->addSeparator();
    popup->addAction(removeAll_);
    popup->addSeparator();
    // This entry has no handler: choosing it only closes the menu.
    popup->addAction(QStringLiteral("Cancel"));
    actionButton_ = new QToolButton(panel);
    actionButton_->setObjectName(QStringLiteral("DropDownButton1"));
    actionButton_->setText(QStringLiteral("Action     "));
    actionButton_->setMenu(popup);
    // The button opens the menu on a press and has no action of its own.
    actionButton_->setPopupMode(QToolButton::InstantPopup);
    actionButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* toolbar = new QToolBar(panel);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    toolbar->setIconSize(QSize(16, 16));
    toolbar->addActions({addNew_, delete_});
    // Every command keeps its own button; none waits behind an overflow arrow.
    toolbar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto* select = new QHBoxLayout;
    select->addWidget(BoldLabel(QStringLiteral("Select autogroup :"), panel));
    select->addWidget(cbUnions_, 1);
    select->addWidget(actionButton_);
    select->addWidget(toolbar);

    cbAssGroup_ = new TCategoryDragTree(panel);
    cbAssGroup_->setObjectName(QStringLiteral("cbAssGroup"));
    cbAvGroup_ = new TCategoryDragTree(panel);
    cbAvGroup_->setObjectName(QStringLiteral("cbAvGroup"));
    // Checked at each drop, so the trees refuse drops while no autogroup is selected.
    const auto hasAutogroup = [this] { return SelectedAutogroup() != nullptr; };
    cbAssGroup_->SetPartner(cbAvGroup_);
    cbAvGroup_->SetPartner(cbAssGroup_);
    cbAssGroup_->SetAcceptsDrops(hasAutogroup);
    cbAvGroup_->SetAcceptsDrops(hasAutogroup);
    // A drop on the left tree runs AddExecute, which moves the right tree's selected branch; a
    // drop on the right tree runs RemoveExecute the other way.
    connect(cbAssGroup_, &TCategoryDragTree::DroppedFromPartner, this, &TfPrjGroups::AddExecute);
    connect(cbAvGroup_, &TCategoryDragTree::DroppedFromPartner, this, &TfPrjGroups::RemoveExecute);

    auto* addButton = new QPushButton(QStringLiteral("<<"), panel);
    addButton->setObjectName(QStringLiteral("Button2"));
    auto* removeButton = new QPushButton(QStringLiteral(">>"), panel);
    removeButton->setObjectName(QStringLiteral("Button3"));
    for (QPushButton* button : {addButton, removeButton}) {
        // Not auto-default, so focusing an arrow button does not take Enter away from "Ok".
        button->setAutoDefault(false);
        button->setFixedWidth(40);
    }
    // The arrow buttons trigger the actions and follow their enabled state, so UpdateActions
    // governs both.
    connect(addButton, &QPushButton::clicked, add_, &QAction::trigger);
    connect(removeButton, &QPushButton::clicked, remove_, &QAction::trigger);
    connect(add_, &QAction::enabledChanged, addButton, &QPushButton::setEnabled);
    connect(remove_, &QAction::enabledChanged, removeButton, &QPushButton::setEnabled);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(addButton);
    middle->addWidget(removeButton);
    middle->addStretch(1);

    auto* trees = new QGridLayout;
    trees->addWidget(BoldLabel(QStringLiteral("Associated groups :"), panel), 0, 0);
    trees->addWidget(BoldLabel(QStringLiteral("Available categories :"), panel), 0, 2);
    trees->addWidget(cbAssGroup_, 1, 0);
    trees->addLayout(middle, 1, 1);
    trees->addWidget(cbAvGroup_, 1, 2);
    trees->setColumnStretch(0, 1);
    trees->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, kTreeBottomMargin);
    layout->addLayout(select);
    layout->addLayout(trees, 1);
    return panel;
}

QTreeWidget* TfPrjGroups::Associated() const { return cbAssGroup_; }
QTreeWidget* TfPrjGroups::Available() const { return cbAvGroup_; }

void TfPrjGroups::ShowFor(TPrjElement* autogroup) {
    // Both hooks must be set before the mode is entered.
    KAIRON_ASSERT(host_.ConfigMode.Enter && host_.ConfigMode.Leave,
                  "The indicator's configuration mode is not set");
    // The mode is held while the controls are filled and for the whole modal loop.
    const TConfigModeScope configMode(host_.ConfigMode);
    FillControls(autogroup);
    FillAvailable();
    exec();
}

void TfPrjGroups::FillAutogroups(const TPrjElement* select) {
    // Clearing, appending and setting the index would each emit currentIndexChanged and rebuild
    // the left tree; the blocker suppresses all of them.
    const QSignalBlocker quiet(cbUnions_);
    cbUnions_->clear();
    // Every entry complete and all of them inserted at once: the list and
    // the chooser take them in one change, not one change per autogroup.
    QList<QStandardItem*> entries;
    for (const TAutogroupItem& item : project_.GetAutogroups()) {
        auto* entry = new QStandardItem(item.Name);
        entry->setData(item.Node->GUID, kElementGuidRole);
        entries.append(entry);
    }
    // appendRows needs the chooser's own item model; a replaced model fails this assertion.
    auto* model = qobject_cast<QStandardItemModel*>(cbUnions_->model());
    KAIRON_ASSERT(model != nullptr, "TfPrjGroups: the autogroup chooser keeps its own model");
    model->invisibleRootItem()->appendRows(entries);
    // Row 0 is chosen when entries exist and no autogroup is asked for; a requested autogroup that
    // is not in the list gives findData's -1, so nothing is selected.
    int row = cbUnions_->count() > 0 ? 0 : -1;
    if (select != nullptr) row = cbUnions_->findData(select->GUID, kElementGuidRole);
    cbUnions_->setCurrentIndex(row);
}

void TfPrjGroups::FillControls(TPrjElement* preselected) {
    c1_->setChecked(conf_.UseAutogroups);
    FillAutogroups(preselected);
    ShowAssociated();
}

void TfPrjGroups::FillAvailable() {
    // The wait cursor is restored by the guard on every exit, including an exception.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    const TElementLibrary& library = project_.GetLibrary();
    // The categories held by autogroups are gathered once for the whole loop.
    const TAutogroupCategories held(project_);
    for (int i = 0; i < library.Count(); ++i) {
        const QString category = library.Items(i).GetCategory();
        // The right tree is not cleared here: ShowFor starts it empty, and Refresh clears it only
        // when rebuilding.
        if (category.isEmpty() || held.Holds(category)) continue;
        EnsureTreePath(category, *cbAvGroup_, folder);
    }
}

void TfPrjGroups::ShowAssociated() {
    // The left tree always mirrors the stored list of the autogroup that is current now.
    cbAssGroup_->clear();
    if (const TPrjElement* autogroup = SelectedAutogroup()) {
        const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
        // Every non-empty field: the list is stored back from this tree.
        for (const QString& field : autogroup->Categories.split(QLatin1Char(',')))
            if (!field.isEmpty()) EnsureTreePath(field, *cbAssGroup_, folder);
    }
    UpdateActions();
}

// Only leaves are stored; a parent counts only through its leaves' paths. A top item A with
// children B and C stores the paths of B and C, joined by commas.
void TfPrjGroups::StoreCategories() {
    TPrjElement* autogroup = SelectedAutogroup();
    if (autogroup == nullptr) return;
    QStringList leaves;
    for (int i = 0; i < cbAssGroup_->topLevelItemCount(); ++i) {
        // The list starts with the top item and gains its descendants, so a top item without
        // children is itself a leaf.
        std::vector<QTreeWidgetItem*> nodes{cbAssGroup_->topLevelItem(i)};
        CollectChildNodes(nodes.front(), nodes);
        for (const QTreeWidgetItem* node : nodes)
            if (node->childCount() == 0) leaves.append(GetNodePath(node));
    }
    autogroup->Categories = leaves.join(QLatin1Char(','));
}

// Rebuilding clears the right tree so it is refilled from the categories held now. Without a
// rebuild, the left tree is first stored into the autogroup that is still selected.
void TfPrjGroups::Refresh(TPrjElement* select, bool rebuild) {
    // After the selected autogroup is gone, StoreCategories stores nothing.
    if (rebuild) cbAvGroup_->clear();
    else StoreCategories();
    FillAutogroups(select);
    FillAvailable();
    ShowAssociated();
    // The host's callback is optional.
    if (host_.RebuildProjectButtons) host_.RebuildProjectButtons();
}

TPrjElement* TfPrjGroups::SelectedAutogroup() const {
    const int row = cbUnions_->currentIndex();
    if (row < 0) return nullptr;
    // A GUID whose entry has gone since the list was filled gives nullptr.
    TPrjElement* entry = project_.FindByGUID(cbUnions_->itemData(row, kElementGuidRole).toUuid());
    // An entry that is no longer an autogroup, or is not a project, also counts as no selection.
    return entry != nullptr && entry->IsAutogroup && entry->IsProject() ? entry : nullptr;
}

void TfPrjGroups::UpdateActions() {
    const bool selected = SelectedAutogroup() != nullptr;
    delete_->setEnabled(selected);
    remove_->setEnabled(selected);
    add_->setEnabled(selected);
    // Remove All depends only on the chooser having entries, not on a selection.
    removeAll_->setEnabled(cbUnions_->count() > 0);
}

void TfPrjGroups::MoveSelected(QTreeWidget& from, QTreeWidget& to) {
    // Without an autogroup nothing moves and nothing is stored.
    if (SelectedAutogroup() == nullptr) return;
    const QList<QTreeWidgetItem*> selected = from.selectedItems();
    if (!selected.isEmpty()) {
        // Only the first selected item moves, along with all of its descendants.
        QTreeWidgetItem* node = selected.front();
        std::vector<QTreeWidgetItem*> nodes;
        CollectChildNodes(node, nodes);
        // Descendants first, then the node: each path is recreated in the target tree before the
        // branch is deleted from the source tree.
        nodes.push_back(node);
        const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
        for (const QTreeWidgetItem* each : nodes) EnsureTreePath(GetNodePath(each), to, folder);
        DeleteTreeBranch(node);
    }
    // Storing also runs when nothing was selected, which rewrites the list in its cleaned form.
    StoreCategories();
}

void TfPrjGroups::AddExecute() { MoveSelected(*cbAvGroup_, *cbAssGroup_); }

void TfPrjGroups::RemoveExecute() { MoveSelected(*cbAssGroup_, *cbAvGroup_); }

void TfPrjGroups::AddNewExecute() {
    // Told before a name is asked for, so that nobody types one in vain.
    const size_t autogroups = project_.GetAutogroups().size();
    // When kMaxAutogroups autogroups already exist, only the warning is shown, with that count,
    // and nothing is created.
    if (autogroups >= size_t{kMaxAutogroups}) {
        UserMessages().Show(MessageKind::Warning, QString::fromUtf8(kProductName),
                            QStringLiteral("No autogroup was added: the project holds %1 "
                                           "autogroups, the most a template can hold. Delete an "
                                           "autogroup before you add a new one.")
                                .arg(autogroups));
        return;
    }
    // An unset callback, or a prompt the user dismissed, ends the command without a change.
    TPrjElement* created = host_.CreateProjectByPrompt ? host_.CreateProjectByPrompt() : nullptr;
    if (created == nullptr) return;
    created->IsAutogroup = true;
    // The new autogroup moves under the autogroups parent when the project has one; otherwise it
    // stays where the host created it.
    if (TPrjElement* parent = project_.GetAutogroupsParent())
        project_.SetParentLocked(created, parent);
    // Without a rebuild, Refresh first stores the left tree into the autogroup selected before,
    // and only then selects the new one.
    Refresh(created, false);
}

void TfPrjGroups::DeleteExecute() {
    TPrjElement* autogroup = SelectedAutogroup();
    if (autogroup == nullptr) return;
    if (!TfDelMsg::ConfirmDeleteElement(*autogroup, host_.DeleteQuestion)) return;
    // The guard refreshes after the deletion even if DeleteElement throws. It rebuilds so that the
    // right tree regains the deleted autogroup's categories.
    const auto refresh = qScopeGuard([this] { Refresh(nullptr, true); });
    project_.DeleteElement(autogroup);
}

void TfPrjGroups::RemoveAllExecute() {
    // Actions are updated on every exit, including a declined confirmation.
    const auto actions = qScopeGuard([this] { UpdateActions(); });
    if (!TfDelMsg::ConfirmDeleteAutogroups(project_, host_.DeleteQuestion)) return;
    // Those deleted before a busy entry are gone all the same.
    const auto refresh = qScopeGuard([this] { Refresh(nullptr, true); });
    project_.RemoveAllAutogroups();
}

// Returns the chosen path, or an empty string when nothing was chosen. A RunFileDialog hook
// receives the fully configured dialog in place of exec().
QString TfPrjGroups::RunTemplateDialog(bool save) {
    QFileDialog dialog(this);
    dialog.setObjectName(save ? QStringLiteral("SaveTmpl") : QStringLiteral("OpenTmpl"));
    dialog.setWindowTitle(save ? QStringLiteral("Save Autogroups as Template")
                               : QStringLiteral("Read Autogroups from Template"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("tap"));
    dialog.setNameFilter(QStringLiteral("Autogroup Templates (*.tap)"));
    dialog.setDirectory(host_.AutoGrpFolder);
    dialog.selectFile(QStringLiteral("template.tap"));
    if (host_.RunFileDialog) return host_.RunFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void TfPrjGroups::SaveAsTemplateExecute() {
    const QString file = RunTemplateDialog(true);
    if (file.isEmpty()) return;
    // The left tree is written into the selected autogroup before the template is saved.
    StoreCategories();
    project_.SaveAutogroupTemplate(file);
}

void TfPrjGroups::ReadFromTemplateExecute() {
    // The question is asked only when autogroups would be replaced; the key is passed along with
    // the question.
    if (cbUnions_->count() > 0) {
        if (host_.AskQuestion(QStringLiteral("Warning!"), TemplateQuestionText(),
                              QStringLiteral("PrjGrpReadTmpl"), true, false) != TuMsg::kAnswerYes)
            return;
    }
    const QString file = RunTemplateDialog(false);
    if (file.isEmpty()) return;
    // The dialog is refreshed even when reading fails and the exception leaves this handler.
    const auto refresh = qScopeGuard([this] { Refresh(nullptr, true); });
    project_.ReadAutogroupTemplate(file);
}

void TfPrjGroups::showEvent(QShowEvent* event) {
    KDialog::showEvent(event);
    // Placement is restored only for shows the program asks for, not spontaneous ones, and only
    // when RestorePositions is set.
    if (!event->spontaneous() && RestorePositions) RestoreFormPlacement(this);
}

void TfPrjGroups::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape closes with kEscape; changes made so far stay, since every change reached the
        // project at once.
        done(kEscape);
        return;
    }
    KDialog::keyPressEvent(event);
}

// Every close comes here, since QDialog's reject calls done too: the placement and the checkbox
// are saved whatever the result.
void TfPrjGroups::done(int result) {
    SaveFormPlacement(this);
    conf_.UseAutogroups = c1_->isChecked();
    KDialog::done(result);
}

}  // namespace kairon
