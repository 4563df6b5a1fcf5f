/*
 * A modal dialog over a category tree view. A library and a categories file fill the tree, and
 * SelectPath or the user moves the current node. UpdateOkButton enables Ok only for a category
 * node with no sub-categories. Execute runs the dialog and records the chosen node's path.
 */
#include "ui/appbase/CatSelector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "tracking/Variables.h"
#include "ui/kit/ElBaseView.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/TreeHelpers.h"

namespace kairon {

namespace {
// Result codes passed to done() and compared in Execute; only kOk makes Execute return true.
constexpr int kOk = 1;
constexpr int kCancel = 2;
}  // namespace

TfCatSelector::TfCatSelector(QWidget* parent) : KDialog(parent) {
    setObjectName(QStringLiteral("fCatSelector"));
    setWindowTitle(QStringLiteral("Category selector"));
    resize(340, 380);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Select category :"), this);
    lv_ = new TElBaseView(this);
    lv_->setObjectName(QStringLiteral("LV"));
    label->setBuddy(lv_);
    layout->addWidget(label);
    layout->addWidget(lv_, 1);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("bOk"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("bCancel"));
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] { done(kOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kCancel); });
    connect(lv_, &QTreeWidget::currentItemChanged, this, &TfCatSelector::UpdateOkButton);
    connect(lv_, &QTreeWidget::itemExpanded, this, &TfCatSelector::UpdateOkButton);

    // Centred first, so the window has a place when no saved placement is restored.
    CenterOnPrimaryScreen(*this);
    // Only the main window comes back to its place after "-nopos".
    if (RestorePositions) RestoreFormPlacement(this);
}

TfCatSelector::~TfCatSelector() { SaveFormPlacement(this); }

void TfCatSelector::SetLibrary(const TElementLibrary* library) { lv_->SetLibrary(library); }

void TfCatSelector::SetCategoriesFile(const QString& fileName) { lv_->SetCategories(fileName); }

void TfCatSelector::SelectPath(const QString& path) {
    if (QTreeWidgetItem* node = FindTreeNodeByPath(path, *lv_, {}, false))
        lv_->setCurrentItem(node);
    UpdateOkButton();
}

bool TfCatSelector::Execute() {
    // Cleared first, so that a cancelled run leaves Path() empty rather than holding an earlier
    // choice.
    path_.clear();
    UpdateOkButton();
    const int result = exec();
    if (result == kOk && lv_->currentItem()) path_ = GetNodePath(lv_->currentItem());
    return result == kOk;
}

void TfCatSelector::UpdateOkButton() {
    const QTreeWidgetItem* node = lv_->currentItem();
    // A leaf category is a node that is no application and whose children, if any, are
    // applications; the first child decides. For example, Office\Text with child Editor (an
    // element) passes, Office, whose first child is the category Text, fails, and Games with no
    // children passes.
    const bool leafCategory =
        node != nullptr && lv_->ElementOf(node) == nullptr &&
        (node->childCount() == 0 || lv_->ElementOf(node->child(0)) != nullptr);
    ok_->setEnabled(leafCategory);
}

// Routed through done(kCancel), so Esc and the close button give Execute the same code as Cancel.
void TfCatSelector::reject() { done(kCancel); }

}  // namespace kairon
