/*
 * Edits an application base item's description in a four-tab dialog. Execute loads the item into
 * the controls, runs the dialog modally and writes the controls back only when Ok closed it. Two
 * check lists show the same window lines; each list's checks are stored as a string of '1' and
 * '0', one per row. The simple-app and multiproject checkboxes exclude each other, and each
 * enables the controls tagged for its page. Category choice goes through a host callback, which
 * defaults to the category selector.
 */
#include "ui/appbase/AppBaseDescEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/AppBase.h"
#include "tracking/Variables.h"
#include "ui/appbase/CatSelector.h"
#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/ElidedItemDelegate.h"
#include "ui/kit/FormControls.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/InfoPanel.h"
#include "ui/kit/TextFit.h"

namespace kairon {

namespace {

// Codes passed to done; Execute accepts only kOk, while the Cancel button and reject both give
// kCancel.
constexpr int kOk = 1;
constexpr int kCancel = 7;
// Tags marking the controls that UpdatePages enables or disables as a group through
// EnableControlsByTag.
constexpr int kSimpleTag = 10;
constexpr int kMultiprojectTag = 20;

// Stores the tag under kTagProperty and returns the same widget, so a construction can be wrapped
// in place.
template <typename T>
T* Tagged(T* widget, int tag) {
    widget->setProperty(kTagProperty, tag);
    return widget;
}

QLabel* Label(const char* text, QWidget* parent) {
    return new QLabel(QString::fromLatin1(text), parent);
}

QListWidget* CheckList(QWidget* parent, const char* name) {
    auto* list = Named(new QListWidget(parent), name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    ShowRowsElided(*list);
    return list;
}

// Each row shows the line up to the first kWindowCaptionEnd and keeps the whole line under
// UserRole, so SaveToItem can write the lines back unchanged. Rows start unchecked; a line
// containing kTopLevelWindowMark is shown bold.
void FillCheckList(QListWidget& list, const QStringList& lines) {
    list.clear();
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line.section(kWindowCaptionEnd, 0, 0), &list);
        item->setData(Qt::UserRole, line);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        if (line.contains(kTopLevelWindowMark)) {
            QFont bold = list.font();
            bold.setBold(true);
            item->setData(Qt::FontRole, bold);
        }
    }
}

// Row i is checked only when the string has '1' at index i; a shorter or empty string leaves the
// remaining rows unchecked and extra characters are ignored. Example: "10" over three rows checks
// only the first row.
void LoadCheckStates(QListWidget& list, const QString& states) {
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setCheckState(i < states.size() && states[i] == u'1' ? Qt::Checked
                                                                           : Qt::Unchecked);
}

// Inverse of LoadCheckStates, one character per row: checked, unchecked, checked gives "101".
QString CheckStates(const QListWidget& list) {
    QString states;
    for (int i = 0; i < list.count(); ++i)
        states += list.item(i)->checkState() == Qt::Checked ? u'1' : u'0';
    return states;
}

}  // namespace

TfAppBaseDescEd::TfAppBaseDescEd(TAppBaseDescEdHost host, QWidget* parent)
    : KDialog(parent), host_(std::move(host)) {
    // A host without a category chooser gets the library category selector.
    if (!host_.ChooseCategory) host_.ChooseCategory = ChooseCategoryWithSelector;
    setObjectName(QStringLiteral("fAppBaseDescEd"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = Named(MakeHintPanel(this, QStringLiteral("AppBaseDesc1")), "ApplicationDesc");
    hint->hide();
    layout->addWidget(hint);
    auto* advanced = Named(new QTabWidget(this), "Advanced");
    advanced->addTab(BuildMainPage(), QStringLiteral("Main"));
    advanced->addTab(BuildSimplePage(), QStringLiteral("Simple Application"));
    advanced->addTab(BuildMultiprojectPage(), QStringLiteral("Multiproject Apps"));
    advanced->addTab(BuildAdditionalPage(), QStringLiteral("Additional"));
    layout->addWidget(advanced, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = Named(new QPushButton(QStringLiteral("Ok"), this), "Button1");
    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "Button2");
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { done(kOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kCancel); });
    // Passing the clicked box tells UpdatePages which of the two to keep when both end up checked.
    connect(c11_, &QCheckBox::clicked, this, [this] { UpdatePages(c11_); });
    connect(c21_, &QCheckBox::clicked, this, [this] { UpdatePages(c21_); });
    KeepSizeAsMinimum(*this, {497, 413});
    CenterOnPrimaryScreen(*this);
}

QWidget* TfAppBaseDescEd::BuildMainPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    e1_ = Named(new QLineEdit(page), "e1");
    e2_ = Named(new QLineEdit(page), "e2");
    e3_ = Named(new QLineEdit(page), "e3");
    // The category can't be typed; it changes only through the chooser button.
    e3_->setReadOnly(true);
    auto* choose = Named(new QToolButton(page), "Button3");
    choose->setText(QStringLiteral("..."));
    connect(choose, &QToolButton::clicked, this, &TfAppBaseDescEd::ChooseCategory);
    e5_ = Named(new QPlainTextEdit(page), "e5");
    // Two text lines plus 12 pixels: with a line spacing of 16 that is 44 pixels.
    e5_->setFixedHeight(e5_->fontMetrics().lineSpacing() * 2 + 12);
    e6_ = Named(new QPlainTextEdit(page), "e6");
    grid->addWidget(Label("Program name :", page), 0, 0);
    grid->addWidget(e1_, 0, 1, 1, 2);
    grid->addWidget(Label("Ver :", page), 1, 0);
    grid->addWidget(e2_, 1, 1, 1, 2);
    grid->addWidget(Label("Category :", page), 2, 0);
    grid->addWidget(e3_, 2, 1);
    grid->addWidget(choose, 2, 2);
    grid->addWidget(Label("Other category : ", page), 3, 0, Qt::AlignTop);
    grid->addWidget(e5_, 3, 1, 1, 2);
    grid->addWidget(Label("Your comments (for TMPR developers) :", page), 4, 0, 1, 3);
    // The comments take the height the page leaves.
    grid->addWidget(e6_, 5, 0, 1, 3);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* TfAppBaseDescEd::BuildSimplePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Named(MakeHintPanel(page, QStringLiteral("WhatIsSingle")), "WhatIsSingle"));
    c11_ = Named(new QCheckBox(QStringLiteral("This application does not support projects "), page),
                 "c11");
    layout->addWidget(c11_);
    // The label, the list and the substring field share kSimpleTag, so checking c11_ enables them
    // together.
    auto* listLabel = Tagged(Label("Check window captions that contain the unique substring "
                                   "characteristic of this application :",
                                   page),
                             kSimpleTag);
    listLabel->setWordWrap(true);
    layout->addWidget(listLabel);
    e12_ = Tagged(CheckList(page, "e12"), kSimpleTag);
    layout->addWidget(e12_, 1);
    layout->addWidget(Tagged(Label("Please specify this unique substring :", page), kSimpleTag));
    e13_ = Tagged(Named(new QPlainTextEdit(page), "e13"), kSimpleTag);
    e13_->setFixedHeight(e13_->fontMetrics().lineSpacing() * 2 + 12);
    layout->addWidget(e13_);
    return page;
}

QWidget* TfAppBaseDescEd::BuildMultiprojectPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Named(MakeHintPanel(page, QStringLiteral("MultiProjectHint")), "MultiProjectHint"));
    c21_ = Named(new QCheckBox(QStringLiteral("This application supports projects (this is a "
                                              "development environment)"),
                               page),
                 "c21");
    layout->addWidget(c21_);
    // These controls share kMultiprojectTag and follow c21_ the same way.
    layout->addWidget(
        Tagged(Label("Check window captions that display the active project's name :", page),
               kMultiprojectTag));
    e22_ = Tagged(CheckList(page, "e22"), kMultiprojectTag);
    layout->addWidget(e22_, 1);
    layout->addWidget(Tagged(Label("Enter names of active projects (separated by comma) :", page),
                             kMultiprojectTag));
    e23_ = Tagged(Named(new QLineEdit(page), "e23"), kMultiprojectTag);
    layout->addWidget(e23_);
    return page;
}

QWidget* TfAppBaseDescEd::BuildAdditionalPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    e41_ = Named(new QLineEdit(page), "e41");
    e42_ = Named(new QLineEdit(page), "e42");
    e43_ = Named(new QPlainTextEdit(page), "e43");
    grid->addWidget(Label("Program url :", page), 0, 0);
    grid->addWidget(e41_, 0, 1);
    grid->addWidget(Label("Publisher :", page), 1, 0);
    grid->addWidget(e42_, 1, 1);
    grid->addWidget(Label("Program review (500 characters at most) :", page), 2, 0, 1, 2);
    grid->addWidget(e43_, 3, 0, 1, 2);
    grid->setRowStretch(3, 1);
    return page;
}

// Returns true only on Ok; on any other close the item is left untouched.
bool TfAppBaseDescEd::Execute(TAppBaseItem& item) {
    LoadFromItem(item);
    if (exec() != kOk) return false;
    SaveToItem(item);
    return true;
}

void TfAppBaseDescEd::LoadFromItem(const TAppBaseItem& item) {
    setWindowTitle(QStringLiteral("Description Editor -- [%1]").arg(item.ExeName));
    e1_->setText(item.ShowAs);
    e2_->setText(item.ProgramVersion);
    e3_->setText(item.Category);
    e5_->setPlainText(item.OtherCategory);
    e6_->setPlainText(item.Comments);
    c11_->setChecked(item.NoProjects != 0);
    e13_->setPlainText(item.UniqueSubstring);
    c21_->setChecked(item.SupportsProjects != 0);
    e23_->setText(item.ActiveProjects);
    e41_->setText(item.Url);
    e42_->setText(item.Publisher);
    e43_->setPlainText(item.Review);
    // The lists must be filled before the check states load, since LoadCheckStates walks the rows
    // already present.
    LoadCaptionLists(item.WindowLines);
    LoadCheckStates(*e12_, item.SingleChecks);
    LoadCheckStates(*e22_, item.ProjectChecks);
    // With nullptr, an item that has both flags set keeps SupportsProjects and loses NoProjects,
    // through UpdatePages' else branch.
    UpdatePages(nullptr);
}

void TfAppBaseDescEd::LoadCaptionLists(const QString& windowLines) {
    // Empty pieces, such as one after a trailing line break, are dropped.
    QStringList lines = windowLines.split(kWindowLineBreak, Qt::SkipEmptyParts);
    // A window without a caption can't be told by it.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].startsWith(kWindowCaptionEnd)) lines.removeAt(i);
    // Both lists get the same rows in the same order, so index i in either check string refers to
    // the same window line.
    FillCheckList(*e12_, lines);
    FillCheckList(*e22_, lines);
}

void TfAppBaseDescEd::SaveToItem(TAppBaseItem& item) const {
    item.ShowAs = e1_->text();
    item.ProgramVersion = e2_->text();
    item.Category = e3_->text();
    item.OtherCategory = e5_->toPlainText();
    item.Comments = e6_->toPlainText();
    item.NoProjects = c11_->isChecked() ? 1 : 0;
    item.UniqueSubstring = e13_->toPlainText();
    item.SupportsProjects = c21_->isChecked() ? 1 : 0;
    item.ActiveProjects = e23_->text();
    item.Url = e41_->text();
    item.Publisher = e42_->text();
    item.Review = e43_->toPlainText();
    QStringList lines;
    // WindowLines is rebuilt from the rows, so lines dropped while loading, empty ones or those
    // without a caption, are not written back.
    for (int i = 0; i < e12_->count(); ++i) lines << e12_->item(i)->data(Qt::UserRole).toString();
    item.WindowLines = lines.join(kWindowLineBreak);
    item.SingleChecks = CheckStates(*e12_);
    item.ProjectChecks = CheckStates(*e22_);
}

// When both boxes are checked, the one just clicked stays and the other is cleared; with nullptr
// or any other sender c11_ is cleared. Each tag group then follows its box.
void TfAppBaseDescEd::UpdatePages(const QCheckBox* clicked) {
    if (c11_->isChecked() && c21_->isChecked()) {
        if (clicked == c11_) c21_->setChecked(false);
        else c11_->setChecked(false);
    }
    EnableControlsByTag(kSimpleTag, c11_->isChecked(), *this);
    EnableControlsByTag(kMultiprojectTag, c21_->isChecked(), *this);
}

// The chooser starts from the current category; std::nullopt, as on cancel, leaves the field
// unchanged.
void TfAppBaseDescEd::ChooseCategory() {
    if (const std::optional<QString> chosen = host_.ChooseCategory(e3_->text()))
        e3_->setText(*chosen);
}

// Escape and closing the window go through done(kCancel) instead of QDialog's default rejected
// code, so Execute sees the same code as from the Cancel button.
void TfAppBaseDescEd::reject() { done(kCancel); }

// Holds controller configuration mode for the selector's whole lifetime through the scope object.
// The selector opens on the shipped category tree with the current path selected, and its path is
// returned only when its Execute returns true.
std::optional<QString> ChooseCategoryWithSelector(const QString& current) {
    TConfigModeScope configMode(ControllerConfigMode());
    TfCatSelector selector(QApplication::activeWindow());
    selector.SetLibrary(ElementLib);
    selector.SetCategoriesFile(Folders.ShippedData + QStringLiteral("ElLibs/category.tre"));
    selector.SelectPath(current);
    if (!selector.Execute()) return std::nullopt;
    return selector.Path();
}

}  // namespace kairon
