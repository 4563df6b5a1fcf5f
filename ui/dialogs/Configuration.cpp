/*
 * Configuration dialog with three tabs (Main, Database, Other) that edits the fields of a
 * TConfStore. Execute enters the host's configuration mode, fills the controls from the store,
 * runs the dialog, and on kOk writes the controls back and saves. A scope guard then leaves the
 * mode and applies the settings on every exit. Checkboxes and tab changes call UpdateControls,
 * which enables groups of controls by tag numbers given at creation, according to their boxes and
 * the vexo-off box. The colour combo remembers its last real colour so that "Custom..." can be
 * cancelled. A new log size limit goes through a question before it is kept.
 */
#include "ui/dialogs/Configuration.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Assert.h"
#include "base/UserMessages.h"
#include "tracking/ConfStore.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"
#include "ui/dialogs/SoundTest.h"
#include "ui/dialogs/VexoBoxCaption.h"
#include "ui/kit/Colors.h"
#include "ui/kit/FolderPicker.h"
#include "ui/kit/FormControls.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/InfoPanel.h"
#include "ui/kit/QmCheckBox.h"
#include "ui/kit/QuestionDialog.h"

namespace kairon {
namespace {

// The standard entries carry their BGR value as item data, so findData can locate a stored colour;
// this value marks the entry that opens the colour dialog instead.
constexpr int kNoColor = -1;  // item data of "Custom..."

// The sixteen standard colours, as 0x00BBGGRR.
struct TNamedColor {
    const char* name;
    int32_t bgr;
};
constexpr TNamedColor kStandardColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

// The index in this list is the value stored as MaxLogSize; 0 means unlimited.
const QStringList kRetentionItems = {QStringLiteral("- Unlimited - "), QStringLiteral("1 week"),
                                     QStringLiteral("1 month"), QStringLiteral("3 months")};

QIcon Swatch(int32_t bgr) {
    QPixmap pixmap(24, 14);
    // A 24 by 14 pixel swatch filled with the colour and framed in black.
    pixmap.fill(ColorOfTColor(bgr));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // The frame is shrunk by one pixel because drawRect with a one-pixel pen on the full rect
    // would put the right and bottom edges outside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

// The tag passed here is the number UpdateControls later enables the spin box by.
QSpinBox* Spin(QWidget* parent, const char* name, int minimum, int maximum, int tag = 0) {
    auto* spin = Named(new QSpinBox(parent), name, tag);
    spin->setRange(minimum, maximum);
    return spin;
}

QLabel* Label(QWidget* parent, const QString& text, const char* name, int tag = 0) {
    return Named(new QLabel(text, parent), name, tag);
}

// Fills in only the question, folder, sound file and colour dialogs. ConfigMode, ApplySettings,
// SaveSettings, UpdateFromConfig, ScreenSaverState and SaveProject are not defaulted here, and
// calling an empty one throws std::bad_function_call.
TConfigHost WithDefaults(TConfigHost host) {
    if (!host.Ask) host.Ask = &TuMsg::AskQuestion;
    if (!host.BrowseFolder) host.BrowseFolder = &BrowseForFolder;
    if (!host.ChooseSoundFile)
        host.ChooseSoundFile = [](QWidget* owner, const QString& start) {
            // No caption, starting folder as given, wave files only; Cancel returns an empty
            // string.
            return QFileDialog::getOpenFileName(owner, {}, start,
                                                QStringLiteral("Wave files (*.wav)"));
        };
    if (!host.ChooseColor)
        host.ChooseColor = [](QWidget* owner, const QColor& initial) {
            // Returns an invalid colour on Cancel, which ColorChosen checks.
            return QColorDialog::getColor(initial, owner);
        };
    return host;
}

}  // namespace

// An empty field means the projects folder, an absolute path is kept, and a relative one is
// resolved against the program folder. Example: "Backup" with program folder "C:/Prog" stores
// "C:/Prog/Backup".
QString BackupFolderToStore(const QString& text, const QString& projectsFolder,
                            const QString& programFolder) {
    if (text.isEmpty()) return projectsFolder;
    if (QDir::isAbsolutePath(text)) return text;
    return QDir(programFolder).absoluteFilePath(text);
}

TfConfig::TfConfig(TConfigHost host, QWidget* parent)
    : KDialog(parent), host_(WithDefaults(std::move(host))) {
    setObjectName(QStringLiteral("fConfig"));
    setWindowTitle(QStringLiteral("Configuration"));
    pc_ = Named(new QTabWidget(this), "PC");
    pc_->addTab(BuildMainPage(), QStringLiteral("Main"));
    pc_->addTab(BuildDatabasePage(), QStringLiteral("Database"));
    pc_->addTab(BuildOtherPage(), QStringLiteral("Other"));
    pc_->setCurrentIndex(0);

    auto* ok = Named(new QPushButton(QStringLiteral("Ok"), this), "Button1");
    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "Button2");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(kOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kCancel); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pc_);
    layout->addLayout(buttons);
    resize(510, 372);
    // Connected last, because it needs the checkboxes that the page builders create.
    BindUpdates();
}

QWidget* TfConfig::BuildMainPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Named(MakeHintPanel(page, QStringLiteral("DumbHint")), "DumbHint"));
    c3_ = Named(new QCheckBox(DisableVexoCaption(), page), "c3");
    c8_ =
        Named(new QCheckBox(QStringLiteral("Show quick info panel (too slow on huge bases)"), page),
              "c8");
    c1_ = Named(
        new QCheckBox(QStringLiteral("Slow computer (minimize detection time and painting)"), page),
        "c1");
    e11_ = Named(new QComboBox(page), "e11");
    // The sixteen named colours come first and "Custom..." last. SelectColor relies on that order
    // when it inserts a colour before the last entry.
    for (const TNamedColor& color : kStandardColors)
        e11_->addItem(Swatch(color.bgr), QString::fromLatin1(color.name), color.bgr);
    e11_->addItem(QStringLiteral("Custom..."), kNoColor);
    // activated fires only on a user's choice, not on setCurrentIndex, so LoadFromStore selecting
    // a colour never opens the colour dialog.
    connect(e11_, &QComboBox::activated, this, &TfConfig::ColorChosen);
    c0_ = Named(new QCheckBox(QStringLiteral("Automatic start on login"), page), "c0");
    c7_ = Named(new QCheckBox(QStringLiteral("Animated icon in the system tray"), page), "c7");
    for (QWidget* box :
         {static_cast<QWidget*>(c3_), static_cast<QWidget*>(c8_), static_cast<QWidget*>(c1_)})
        layout->addWidget(box);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(Label(page, QStringLiteral("The indicator's dockline color :"), "Label2"));
    colorRow->addWidget(e11_);
    colorRow->addStretch();
    layout->addLayout(colorRow);
    layout->addWidget(c0_);
    layout->addWidget(c7_);
    layout->addStretch();
    return page;
}

QWidget* TfConfig::BuildDatabasePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* saveRow = new QHBoxLayout;
    c2_ = Named(new QCheckBox(QStringLiteral("Autosave every :"), page), "c2");
    // Tag 2: the autosave interval and its unit follow the c2 box.
    e2_ = Spin(page, "e2", 1, 600, 2);
    saveRow->addWidget(c2_);
    saveRow->addWidget(e2_);
    saveRow->addWidget(Label(page, QStringLiteral("min"), "l2", 2));
    saveRow->addStretch();
    auto* b2 = Named(new QPushButton(QStringLiteral("Save projects info now"), page), "b2");
    connect(b2, &QPushButton::clicked, this, &TfConfig::b2Click);
    saveRow->addWidget(b2);
    layout->addLayout(saveRow);

    // Every control in the group tagged 31 follows the c31 box.
    auto* group = Named(new QGroupBox(QStringLiteral("Auto Backup"), page), "GroupBox1");
    auto* grid = new QGridLayout(group);
    c31_ = Named(new QCheckBox(QStringLiteral("Backup project files automatically"), group), "c31");
    grid->addWidget(c31_, 0, 0, 1, 4);
    grid->addWidget(Label(group, QStringLiteral("Backup to folder :"), "XPLabel1", 31), 1, 0);
    e32_ = Named(new QLineEdit(group), "e32", 31);
    grid->addWidget(e32_, 1, 1, 1, 2);
    auto* b32 = Named(new QToolButton(group), "b32", 31);
    b32->setText(QStringLiteral("..."));
    connect(b32, &QToolButton::clicked, this, &TfConfig::b32Click);
    grid->addWidget(b32, 1, 3);
    grid->addWidget(Label(group, QStringLiteral("Number of backups :"), "XPLabel2", 31), 2, 0);
    e33_ = Spin(group, "e33", 1, 10, 31);
    grid->addWidget(e33_, 2, 1);
    c34_ = Named(new QCheckBox(QStringLiteral("Make a daily backup."), group), "c34", 31);
    c35_ = Named(new QCheckBox(QStringLiteral("Make a weekly backup."), group), "c35", 31);
    grid->addWidget(c34_, 3, 0, 1, 4);
    grid->addWidget(c35_, 4, 0, 1, 4);
    grid->addWidget(Label(group, QStringLiteral("Maximum log size:"), "XPLabel3", 31), 5, 0);
    c36_ = Named(new QComboBox(group), "c36");
    c36_->addItems(kRetentionItems);
    grid->addWidget(c36_, 5, 1);
    grid->addWidget(Label(group, QStringLiteral("Remove old records every:"), "Label5"), 6, 0);
    c37_ = Spin(group, "c37", 1, 31, 31);
    grid->addWidget(c37_, 6, 1);
    grid->addWidget(Label(group, QStringLiteral("day(s)"), "Label6"), 6, 2);
    grid->setColumnStretch(2, 1);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* TfConfig::BuildOtherPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Named(MakeHintPanel(page, QStringLiteral("ConfHint1")), "ConfHint1"));
    auto* grid = new QGridLayout;
    // Tag 7 disables this box when the vexo functions are off.
    c5_ = Named(
        new QCheckBox(
            QStringLiteral("Switch active project to \"Other apps\" if no confirmation within:"),
            page),
        "c5", 7);
    e5_ = Spin(page, "e5", 1, 600, 5);
    grid->addWidget(c5_, 0, 0);
    grid->addWidget(e5_, 0, 1);
    grid->addWidget(Label(page, QStringLiteral("min"), "Label1", 5), 0, 2);

    c6_ =
        Named(new QCheckBox(QStringLiteral("Play a sound when the active project changes:"), page),
              "c6", 7);
    grid->addWidget(c6_, 1, 0, 1, 3);
    auto* soundRow = new QHBoxLayout;
    // Tag 6 on the frame covers the file field and its browse button together.
    auto* soundFile = Named(new QWidget(page), "e6Frame", 6);
    auto* soundFileLayout = new QHBoxLayout(soundFile);
    soundFileLayout->setContentsMargins(0, 0, 0, 0);
    soundFileLayout->setSpacing(0);
    e6_ = Named(new QLineEdit(soundFile), "e6", 6);
    auto* browse = Named(new QToolButton(soundFile), "e6Browse");
    browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // The file dialog starts in the program folder; Cancel gives an empty name and leaves the
    // field as it was.
    connect(browse, &QToolButton::clicked, this, [this] {
        const QString file = host_.ChooseSoundFile(this, host_.ProgramFolder);
        if (!file.isEmpty()) e6_->setText(file);
    });
    soundFileLayout->addWidget(e6_);
    soundFileLayout->addWidget(browse);
    auto* s6 = Named(new QToolButton(page), "s6", 6);
    s6->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    connect(s6, &QToolButton::clicked, this, &TfConfig::s6Click);
    soundRow->addSpacing(20);
    soundRow->addWidget(soundFile, 1);
    soundRow->addWidget(s6);
    grid->addLayout(soundRow, 2, 0, 1, 3);

    c13_ = Named(
        new TqmCheckBox(QStringLiteral("Don't switch the active project automatically until "
                                       "the user has pressed more than N keys in the application:"),
                        page),
        "c13", 7);
    e13_ = Spin(page, "e13", 1, 200, 13);
    grid->addWidget(c13_, 3, 0);
    grid->addWidget(e13_, 3, 1, Qt::AlignTop);
    grid->addWidget(Label(page, QStringLiteral("keys"), "Label4", 13), 3, 2, Qt::AlignTop);
    c12_ = Named(new TqmCheckBox(QStringLiteral("Pause time tracking if the user has not been "
                                                "working on the computer for more than:"),
                                 page),
                 "c12");
    // Tag 9: the idle time follows c12 only, even with the vexo functions off.
    e12_ = Spin(page, "e12", 1, 600, 9);
    grid->addWidget(c12_, 4, 0);
    grid->addWidget(e12_, 4, 1, Qt::AlignTop);
    grid->addWidget(Label(page, QStringLiteral("sec"), "Label3", 9), 4, 2, Qt::AlignTop);
    c14_ = Named(new TqmCheckBox(kScreensaverCaption, page), "c14");
    grid->addWidget(c14_, 5, 0, 1, 3);
    c10_ =
        Named(new QCheckBox(
                  QStringLiteral("Use autogroups only if project \"Other apps\" is active."), page),
              "c10");
    grid->addWidget(c10_, 6, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

void TfConfig::BindUpdates() {
    // Only boxes that other controls depend on are connected; each toggle recomputes every enabled
    // state.
    for (QCheckBox* box : {c2_, c31_, c34_, c35_, c5_, c6_, c3_, c8_, static_cast<QCheckBox*>(c12_),
                           static_cast<QCheckBox*>(c13_), static_cast<QCheckBox*>(c14_)})
        connect(box, &QCheckBox::toggled, this, &TfConfig::UpdateControls);
    // A tab change runs UpdateControls too, which asks the host for the screensaver state again.
    connect(pc_, &QTabWidget::currentChanged, this, &TfConfig::UpdateControls);
}

void TfConfig::SelectColor(int32_t bgr) {
    // Example: with the 16 standard colours and "Custom...", a colour not in the list is inserted
    // at index 16, before "Custom...", which moves to 17.
    int index = e11_->findData(bgr);
    if (index < 0) {
        // A colour outside the list gets its own swatch, so "Ok" keeps it.
        index = e11_->count() - 1;
        const QColor color = ColorOfTColor(bgr);
        e11_->insertItem(index, Swatch(bgr), color.name(), bgr);
    }
    e11_->setCurrentIndex(index);
    // Only a real colour's index is kept here, never the "Custom..." entry, because SaveToStore
    // reads the colour from this index.
    lastColorIndex_ = index;
}

void TfConfig::ColorChosen(int index) {
    // A choice other than "Custom..." just becomes the new remembered colour.
    if (e11_->itemData(index).toInt() != kNoColor) {
        lastColorIndex_ = index;
        return;
    }
    const QColor chosen =
        host_.ChooseColor(this, ColorOfTColor(e11_->itemData(lastColorIndex_).toInt()));
    if (chosen.isValid()) SelectColor(TColorOfColor(chosen));
    else e11_->setCurrentIndex(lastColorIndex_);
}

void TfConfig::Execute(TConfStore& store) {
    // Entering and leaving configuration mode have no default, so the host must supply both.
    KAIRON_ASSERT(host_.ConfigMode.Enter && host_.ConfigMode.Leave,
                  "The indicator's configuration mode is not set");
    host_.ConfigMode.Enter();
    // Runs on every exit, Cancel and exceptions included: the mode is left first, then the
    // settings are applied.
    const auto after = qScopeGuard([this] {
        host_.ConfigMode.Leave();
        host_.ApplySettings();
    });
    // The controls are filled again at every run, so changes left from a cancelled run do not
    // carry over.
    LoadFromStore(store);
    if (exec() == kOk) SaveToStore(store);
}

void TfConfig::LoadFromStore(const TConfStore& store) {
    c3_->setChecked(store.DumbMode);
    c8_->setChecked(store.ShowQuickInfo);
    c1_->setChecked(store.SlowComputer);
    SelectColor(store.DockLineColor);
    c0_->setChecked(store.Autostart);
    c7_->setChecked(store.AnimatedTryIcon);
    c2_->setChecked(store.AutoSave);
    e2_->setValue(store.AutoSaveTime);
    c31_->setChecked(store.AutoBackup);
    e32_->setText(store.AutoBkpFolder);
    e33_->setValue(store.AutoBkpCount);
    c34_->setChecked(store.AutoBkpDaily);
    c35_->setChecked(store.AutoBkpWeekly);
    // A stored value outside the list selects nothing, which StoreRetention then treats as no
    // change. Example: MaxLogSize 5 gives index -1, and the 5 is kept.
    c36_->setCurrentIndex(
        store.MaxLogSize >= 0 && store.MaxLogSize < c36_->count() ? store.MaxLogSize : -1);
    c37_->setValue(store.TruncEveryDays);
    c5_->setChecked(store.AutoDeactivate);
    e5_->setValue(store.AutoDeactivateTimer);
    c6_->setChecked(store.PrjChangeSnd);
    e6_->setText(store.PrjChangeSndFile);
    c13_->setChecked(store.DelayPrjSwitching);
    e13_->setValue(store.DelayPrjSwtKeys);
    c12_->setChecked(store.ToStopTracking());
    e12_->setValue(store.StopTrackingTime());
    c14_->setChecked(store.PauseOnScreensaver());
    c10_->setChecked(store.autoGrpOnOtherApp);
    // setChecked emits toggled only when the state changes, so this call covers boxes whose state
    // stayed the same and refreshes the screensaver box.
    UpdateControls();
}

void TfConfig::SaveToStore(TConfStore& store) {
    store.DumbMode = c3_->isChecked();
    store.ShowQuickInfo = c8_->isChecked();
    store.SetSlowComputer(c1_->isChecked());
    // Read from the remembered index, not the current one, so the colour is always a real one.
    store.DockLineColor = e11_->itemData(lastColorIndex_).toInt();
    store.Autostart = c0_->isChecked();
    store.AnimatedTryIcon = c7_->isChecked();
    store.AutoSave = c2_->isChecked();
    store.AutoSaveTime = e2_->value();
    store.AutoBackup = c31_->isChecked();
    store.AutoBkpFolder =
        BackupFolderToStore(e32_->text(), host_.ProjectsFolder, host_.ProgramFolder);
    store.AutoBkpCount = e33_->value();
    store.AutoBkpDaily = c34_->isChecked();
    store.AutoBkpWeekly = c35_->isChecked();
    store.TruncEveryDays = c37_->value();
    store.SetAutoDeactivate(c5_->isChecked());
    store.SetAutoDeactivateTimer(e5_->value());
    store.PrjChangeSnd = c6_->isChecked();
    store.PrjChangeSndFile = e6_->text();
    store.DelayPrjSwitching = c13_->isChecked();
    store.DelayPrjSwtKeys = e13_->value();
    store.SetToStopTracking(c12_->isChecked());
    store.SetStopTrackingTime(e12_->value());
    store.SetPauseOnScreensaver(c14_->isChecked());
    store.autoGrpOnOtherApp = c10_->isChecked();
    // Done after the other fields and before saving; it may ask the user a question.
    StoreRetention(store);
    // The fields in memory are what the program works with, saved or not.
    const auto update = qScopeGuard([this] { host_.UpdateFromConfig(); });
    // If saving raises, the guard above still updates the program from the fields in memory.
    host_.SaveSettings();
}

void TfConfig::StoreRetention(TConfStore& store) {
    const int chosen = c36_->currentIndex();
    // Nothing happens when nothing is selected or the choice is unchanged.
    if (chosen < 0 || chosen == store.MaxLogSize) return;
    // Going back to unlimited needs no confirmation.
    if (chosen == 0) {
        store.MaxLogSize = 0;
        return;
    }
    if (host_.Ask(kTruncQuestionCaption, kTruncQuestionText, kTruncQuestionKey, false, false) ==
        TuMsg::kAnswerYes) {
        // A confirmed limit clears the last truncation date.
        store.MaxLogSize = chosen;
        store.LastTruncDate = 0;
    } else {
        // A declined limit becomes unlimited rather than the old value. Example: stored 1, chosen
        // 3, answered No, gives 0.
        store.MaxLogSize = 0;
    }
}

void TfConfig::UpdateControls() {
    const bool dumb = c3_->isChecked();
    // Tags 5, 6 and 13 need both their own box ticked and the vexo functions on; tag 7 is the
    // boxes themselves; tags 2, 9 and 31 follow only their boxes.
    EnableControlsByTag(2, c2_->isChecked(), *this);
    EnableControlsByTag(5, c5_->isChecked() && !dumb, *this);
    EnableControlsByTag(6, c6_->isChecked() && !dumb, *this);
    EnableControlsByTag(7, !dumb, *this);
    EnableControlsByTag(9, c12_->isChecked(), *this);
    EnableControlsByTag(13, c13_->isChecked() && !dumb, *this);
    EnableControlsByTag(31, c31_->isChecked(), *this);
    // -1 from the host means the screensaver state cannot be read; the box is then disabled and
    // its caption gets the unsupported suffix.
    const bool known = host_.ScreenSaverState() != -1;
    c14_->setEnabled(known);
    c14_->SetCaption(known ? kScreensaverCaption : kScreensaverCaption + kUnsupportedSuffix);
}

void TfConfig::b2Click() {
    // Saves the projects at once, apart from "Ok", and confirms it with an information message.
    host_.SaveProject();
    UserMessages().Show(MessageKind::Information, QString::fromLatin1(kProductName),
                        kProjectsStoredText);
}

void TfConfig::s6Click() {
    // Without a sound player the button does nothing.
    if (host_.Sound) host_.Sound->Play(e6_->text());
}

void TfConfig::b32Click() {
    // Starts in the home folder: nothing is preselected.
    QString folder;
    if (host_.BrowseFolder(this, QStringLiteral("Please select backup folder"), folder))
        e32_->setText(folder);
}

void TfConfig::showEvent(QShowEvent* event) {
    KDialog::showEvent(event);
    // Only for a show started by the program, not for spontaneous ones coming from the window
    // system, and only when restoring positions is enabled.
    if (!event->spontaneous() && RestorePositions) RestoreFormPlacement(this);
}

void TfConfig::done(int result) {
    // Every close goes through done, Esc and the close box included through reject, so the
    // placement is saved each time.
    SaveFormPlacement(this);
    KDialog::done(result);
}

// Esc and the close box return kCancel instead of QDialog's Rejected, which Execute compares with
// kOk.
void TfConfig::reject() { done(kCancel); }

}  // namespace kairon
