/*
 * Builds the main window top to bottom and handles how it opens, shows and closes. The actions are
 * made first, because the top strip, the folder box, the menus and the list's context menu all
 * place the same QAction objects. Then come the menu bar, the "Look in:" strip, a hint panel, a
 * splitter with the folder box beside the element tabs, and a status bar. Execute waits in a
 * nested event loop that the Closed signal ends, while Open only shows the window. The first
 * showEvent restores placement and splitter width and posts the first refresh. Closing commits the
 * tabs and stores placement unless the program is ending, and a minimise is turned into a close.
 */
#include "ui/mainwindow/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/RegistryValues.h"
#include "tracking/ConfStore.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"
#include "ui/controller/DataMod.h"
#include "ui/kit/ElementListViews.h"
#include "ui/kit/ElidedItemDelegate.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/Icons.h"
#include "ui/kit/InfoPanel.h"
#include "ui/kit/Mnemonics.h"
#include "ui/kit/PrivateMessages.h"
#include "ui/kit/ProjectComboBox.h"
#include "ui/kit/QMListView.h"
#include "ui/kit/WindowStateStore.h"

namespace kairon {
namespace {

// The folder box width in pixels that showEvent passes to ReadRegistryValue next to the "GBWidth"
// name; closeEvent writes the real width back under the same name.
constexpr int kDefaultGBWidth = 215;
// The one section that both showEvent and closeEvent use for GBWidth.
const QString kMainWindowSection = QStringLiteral("Parameters\\MainWindow");

}  // namespace

TfMain::TfMain(TDataMod& dataMod, TConfStore& conf, TMainWindowHost host)
    : KForm(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint),
      dataMod_(dataMod),
      conf_(conf),
      host_(std::move(host)) {
    setObjectName(QStringLiteral("fMain"));
    // Closing only hides the window, so Execute can return after Closed and the window is freed
    // afterwards by its owner rather than by Qt.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumSize(630, 440);
    resize(676, 538);
    KeepFrameOnScreen(*this);
    // The tab frame gets its own host, but an empty Project or Log getter falls back to the window
    // host's; host_ is already initialised at this point, so reading it is sound.
    TPropTabsHost tabsHost = host_.Tabs;
    if (!tabsHost.Project) tabsHost.Project = host_.Project;
    if (!tabsHost.Log) tabsHost.Log = host_.Log;
    fTabs = new TfrPropTabs(conf_, std::move(tabsHost), this);

    // Must run before the strip, folder box and menus are built: they add these action pointers,
    // which have no initial value until BuildActions sets them.
    BuildActions();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    // setMenuBar puts the bar above every item of the layout instead of among them.
    layout->setMenuBar(menuBar_);
    layout->addWidget(BuildTopStrip());
    MainWinHint = new TInfoPanel(this);
    MainWinHint->SetHint(QStringLiteral("MainWinHint"));
    MainWinHint->SetCaption(GetHintText(QStringLiteral("MainWinHint")));
    layout->addWidget(MainWinHint);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(3);
    splitter_->addWidget(BuildFolderContent());
    splitter_->addWidget(fTabs);
    // Only the tabs (index 1) stretch, so a wider window widens the tabs and the folder box keeps
    // its width.
    splitter_->setStretchFactor(1, 1);
    layout->addWidget(splitter_, 1);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // The three status labels share the bar's width 1:1:2.
    status->addWidget(new QLabel(QStringLiteral("Status"), status), 1);
    status->addWidget(new QLabel(status), 1);
    status->addWidget(new QLabel(status), 2);
    layout->addWidget(status);
    // BuildMenus needs lvApp from BuildFolderContent for the context menu, and ConnectActions
    // comes last because it connects the list, the combo and every action made above.
    BuildMenus();
    BuildDropPanel();
    ConnectActions();
    // Without a wizard hook from the host, "Configuration wizard..." stays disabled for the
    // window's whole life.
    ConfWizard->setEnabled(static_cast<bool>(host_.ExecuteConfWizard));
}

TfMain::~TfMain() = default;

TElementListSource TfMain::ListSource() const {
    // The predicate captures conf_ by reference and reads DumbMode at each call, so views built
    // now see later changes; the store must outlive every view given this source.
    return {host_.Project, [&conf = conf_] { return !conf.DumbMode; }};
}

QAction* TfMain::MakeAction(const QString& name, const QString& caption, const QString& hint,
                            const QString& shortcut) {
    // The picture is looked up as "main_" + name, e.g. "main_Delete" for the Delete action.
    auto* action = new QAction(NamedIcon(QStringLiteral("main_") + name), caption, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        // A window shortcut fires only while this window is active, not from other windows of the
        // program.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

// Two sets of actions are made: the plain ones act on the list's selection, and the li ones act on
// the element chosen in "Look in:". UpdateActions sets which of them are enabled and checked.
void TfMain::BuildActions() {
    const QString deleteHint = QStringLiteral("Delete selected element and all subelements");
    const QString disableHint = QStringLiteral("Disable/Enable project");
    const QString activateHint = QStringLiteral("Activate selected project");
    const QString completeHint = QStringLiteral("Project complete");
    Delete = MakeAction("Delete", "Delete...", deleteHint, "Ctrl+D");
    DisableEl = MakeAction("DisableEl", "Disable project", disableHint, "Ctrl+E");
    AddProject = MakeAction("AddProject", "Add project...", "Add new project", "Ctrl+U");
    SelectUn = MakeAction("SelectUn", "Activate project", activateHint, "Ctrl+S");
    UnionComplete = MakeAction("UnionComplete", "Project complete", completeHint, "Ctrl+L");
    HideUnknown = MakeAction("HideUnknown", "Hide unknown applications",
                             "Hides the applications that the program does not know, until you "
                             "rename one or give it a rule.");
    HideUnknown->setCheckable(true);
    MoveTo = MakeAction("MoveTo", "Move to...", "Move selected element(s) to another project");
    LevelUp = MakeAction("LevelUp", "Up one level", "Level Up");
    AddApplication = MakeAction("AddApplication", "Add application...", "Add new applications");
    liDelete = MakeAction("liDelete", "Delete", deleteHint);
    liUnionComplete = MakeAction("liUnionComplete", "Project complete", completeHint);
    liDisableEl = MakeAction("liDisableEl", "Disable project", disableHint);
    liActivate = MakeAction("liActivate", "Activate project", activateHint);
    // These two show their state as a check, which UpdateActions sets from the look-in element.
    for (QAction* toggle : {liUnionComplete, liDisableEl}) toggle->setCheckable(true);
    ConfigureGroups = MakeAction("ConfigureGroups", "Configure groups", "Configure AutoGroups");
    // Replaces the "main_" picture with the one the top strip's groups button uses.
    ConfigureGroups->setIcon(AppListIcon(43));
    ConfWizard = MakeAction("ConfWizard", "Configuration wizard...", {});
}

QWidget* TfMain::BuildTopStrip() {
    auto* strip = new QToolBar(this);
    strip->setToolButtonStyle(Qt::ToolButtonIconOnly);
    strip->setIconSize(QSize(16, 16));
    auto* lookIn = new QLabel(QStringLiteral("Look in:"), strip);
    lookIn->setContentsMargins(4, 0, 4, 0);
    strip->addWidget(lookIn);
    cbUnions = new TProjectComboBox(ListSource(), strip);
    cbUnions->setFixedWidth(213);
    cbUnions->setMaxVisibleItems(18);
    // The combo must accept drops for drags to reach it at all; the event filter then opens the
    // drop panel over it.
    cbUnions->setAcceptDrops(true);
    cbUnions->installEventFilter(this);
    strip->addWidget(cbUnions);
    for (QAction* action :
         {LevelUp, AddProject, liActivate, liUnionComplete, liDisableEl, liDelete, dataMod_.Report})
        strip->addAction(action);
    // Kept so the first-run pilot in OfferFirstSteps can glide to this exact button.
    addProjectButton_ = qobject_cast<QToolButton*>(strip->widgetForAction(AddProject));
    // A separate action from ConfigureGroups, wired straight to EditGroups.
    QAction* groups = strip->addAction(AppListIcon(43), QStringLiteral("Configure AutoGroups"));
    groups->setToolTip(QStringLiteral("Manage AutoGroups"));
    connect(groups, &QAction::triggered, this, &TfMain::EditGroups);
    strip->addAction(dataMod_.Help);
    // The expanding spacer pushes the Close button to the strip's right end.
    auto* spacer = new QWidget(strip);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    strip->addWidget(spacer);
    auto* close = new QPushButton(QStringLiteral("Close"), strip);
    // Goes through close(), and so through closeEvent's saving and the Closed signal.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    strip->addWidget(close);
    return strip;
}

QWidget* TfMain::BuildFolderContent() {
    gb_ = new QGroupBox(QStringLiteral(" Folder Content "), this);
    auto* layout = new QVBoxLayout(gb_);
    layout->setContentsMargins(2, 2, 2, 2);
    AssApps = new TInfoPanel(gb_);
    AssApps->SetHint(QStringLiteral("AssApps"));
    AssApps->SetCaption(GetHintText(QStringLiteral("AssApps")));
    layout->addWidget(AssApps);
    lvApp = new TQMListView(gb_);
    lvApp->setObjectName(QStringLiteral("lvApp"));
    lvApp->setHeaderLabels({QStringLiteral("Application")});
    lvApp->setHeaderHidden(true);
    lvApp->setRootIsDecorated(false);
    // Several items can be selected at once for Delete, Move to and the drag.
    lvApp->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvApp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvApp->setDragEnabled(true);
    // Items can be dragged out onto the drop panel, but the list itself takes no drops.
    lvApp->setDragDropMode(QAbstractItemView::DragOnly);
    lvApp->setItemDelegate(new TProjectListDelegate(ListSource(), lvApp));
    // The context menu is the list's own actions list, filled at the end of BuildMenus.
    lvApp->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The filter sees the QDrag appear as a child of the list, so the drop panel can be hidden
    // when the drag ends.
    lvApp->installEventFilter(this);
    layout->addWidget(lvApp, 1);
    auto* bottom = new QToolBar(gb_);
    bottom->setIconSize(QSize(16, 16));
    for (QAction* action : {SelectUn, UnionComplete, DisableEl, Delete, MoveTo, HideUnknown})
        bottom->addAction(action);
    layout->addWidget(bottom);
    return gb_;
}

void TfMain::BuildMenus() {
    QMenu* file = menuBar_->addMenu(QStringLiteral("File"));
    QMenu* action = file->addMenu(QStringLiteral("Action"));
    action->addActions({AddProject, AddApplication});
    action->addSeparator();
    action->addAction(LevelUp);
    QMenu* files = file->addMenu(QStringLiteral("Project files"));
    files->addActions({dataMod_.ActionNewPrjFile, dataMod_.ActionOpenPrjFile,
                       dataMod_.ActionSavePrjFile, dataMod_.ActionSavePrjFileAs});
    files->addSeparator();
    files->addAction(dataMod_.ActionClearPrjFile);
    file->addSeparator();
    QMenu* base = file->addMenu(QStringLiteral("Application base"));
    base->addActions({dataMod_.TraceApps, dataMod_.DescribeApps});
    file->addActions({dataMod_.ViewLog, dataMod_.ActionExportMDB});

    QMenu* view = menuBar_->addMenu(QStringLiteral("View"));
    view->addAction(HideUnknown);
    view->addSeparator();
    view->addActions({dataMod_.ShowAllQuest, dataMod_.ShowAllHints});

    menuBar_->addMenu(QStringLiteral("Reports"))->addAction(dataMod_.Report);

    QMenu* config = menuBar_->addMenu(QStringLiteral("Config"));
    config->addAction(ConfigureGroups);
    QMenu* wizards = config->addMenu(QStringLiteral("Wizards"));
    wizards->addActions({ConfWizard, dataMod_.ActionUseTeach});
    config->addSeparator();
    config->addAction(dataMod_.Config);

    QMenu* help = menuBar_->addMenu(QStringLiteral("Help"));
    help->menuAction()->setToolTip(QStringLiteral("Show help contents"));
    help->addActions({dataMod_.Help, dataMod_.showTutorial});
    help->addSeparator();
    QMenu* feedback = help->addMenu(QStringLiteral("Feedback"));
    feedback->addActions(
        {dataMod_.fbSuggestions, dataMod_.fbInformationRequest, dataMod_.fbBugReport});
    QMenu* web = help->addMenu(QStringLiteral("Visit the web"));
    web->addActions({dataMod_.fbHomePage, dataMod_.fbNewsPage, dataMod_.fbDownloadPage});
    help->addSeparator();
    help->addAction(dataMod_.AboutEx);
    AssignMnemonics(menuBar_->actions());

    // Each call makes a new separator, because a widget holds any one QAction only once in its
    // actions list.
    auto separator = [this] {
        auto* line = new QAction(this);
        line->setSeparator(true);
        return line;
    };
    // This order is the order of the list's context menu.
    lvApp->addActions({LevelUp, separator(), Delete, MoveTo, separator(), SelectUn, UnionComplete,
                       DisableEl, separator(), AddProject, AddApplication, separator(),
                       HideUnknown});
    AssignMnemonics(lvApp->actions());
}

// The panel is a child of the window outside the layout: ShowDropPanel places it over the "Look
// in:" combo when a drag enters the combo, and it stays hidden until then.
void TfMain::BuildDropPanel() {
    lbUnPan = new QFrame(this);
    lbUnPan->setFrameShape(QFrame::Box);
    lbUnPan->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(lbUnPan);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto* header = new QLabel(QStringLiteral("Please select target project :"), lbUnPan);
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    // The header takes the tooltip colours so it stands out from the list below it.
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    header->setPalette(palette);
    layout->addWidget(header);
    lbUnions = new QListWidget(lbUnPan);
    ShowRowsElided(*lbUnions, new TProjectListDelegate(ListSource(), lbUnions));
    lbUnions->setAcceptDrops(true);
    // An item view gets drag events on its viewport, so the viewport accepts drops and carries the
    // filter.
    lbUnions->viewport()->setAcceptDrops(true);
    lbUnions->viewport()->installEventFilter(this);
    layout->addWidget(lbUnions);
    lbUnPan->setAcceptDrops(true);
    lbUnPan->installEventFilter(this);
    lbUnPan->hide();
}

void TfMain::Execute(const QUuid& element, int mode) {
    // The scope spans the loop below, so the configuration mode lasts until the window has closed.
    TConfigModeScope configMode(host_.ConfigMode);
    QEventLoop loop;
    // Connected before Open, so any Closed emitted after the window shows ends the loop.
    connect(this, &TfMain::Closed, &loop, &QEventLoop::quit);
    Open(element, mode);
    // The loop runs only if the window is visible after Open; otherwise it would wait for a Closed
    // that never comes.
    if (isVisible()) loop.exec();
}

void TfMain::Open(const QUuid& element, int mode) {
    // RefreshAll picks this element up on the first refresh that showEvent posts.
    fPendingElement = element;
    fMode = mode;
    // Blocks input to the program's other windows, but unlike Execute it returns at once.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void TfMain::showEvent(QShowEvent* event) {
    KForm::showEvent(event);
    // Placement, splitter width and the first refresh happen once in the window's life, not on
    // each re-show.
    if (shown_) return;
    shown_ = true;
    if (!RestoreFormPlacement(this) && screen()) {
        const QRect area = screen()->availableGeometry();
        // With no stored placement, the window is centred in the screen's available area.
        move(area.center() - rect().center());
    }
    const int width = ReadRegistryValue(kProgramKeyPath, kMainWindowSection, kDefaultGBWidth,
                                        QStringLiteral("GBWidth"));
    // The tabs get the rest of the splitter, but at least 1 pixel: with a splitter 660 wide and a
    // stored 215, the sizes are {215, 445}.
    splitter_->setSizes({width, std::max(1, splitter_->width() - width)});
    setWindowTitle(GetVersionTitle());
    fRefresher.Post<&TfMain::RefreshAll>(this, 1);
    RefreshInfoPanels();
    // The zero timer starts the wizard once the show has finished and the event loop runs again.
    if (fMode == kFirstRunMode) QTimer::singleShot(0, this, [this] { RunWizard(false); });
}

void TfMain::closeEvent(QCloseEvent* event) {
    // A window manager may report the minimise more than once, and each
    // report queues a close.
    if (!isVisible()) return KForm::closeEvent(event);
    // From here on, ListChanged ignores the list's clicks and selection changes.
    listTag_ = true;
    // At the program's end the window is closed with the others, and the
    // orderly end alone saves and reports what cannot be saved.
    if (!IsApplicationClosing()) {
        // Pending edits in the tabs are committed before the window hides.
        fTabs->CommitChanges();
        StoreWindowState([this] {
            WriteRegistryValue(kProgramKeyPath, kMainWindowSection, gb_->width(),
                               QStringLiteral("GBWidth"));
        });
        SaveFormPlacement(this);
    }
    KForm::closeEvent(event);
    // Emitted after the base close has run; this is what ends Execute's loop.
    emit Closed();
}

void TfMain::changeEvent(QEvent* event) {
    KForm::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized))
        return;
    // A minimise closes the window; its placement stays the normal one.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    QTimer::singleShot(0, this, &QWidget::close);
}

void TfMain::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window, with the same saving as the Close button.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    KForm::keyPressEvent(event);
}

bool TfMain::event(QEvent* event) {
    switch (PrivateMessageOf(event)) {
        case WM_CONFIGCHANGED:
            // A configuration change re-shows the current element, so the tabs pick up the new
            // settings.
            fTabs->ShowElement(fTabs->CurrentElement());
            fRefresher.Post<&TfMain::RefreshAll>(this, 1);
            return true;
        case WM_ELEMENTSCHANGED: fRefresher.Post<&TfMain::RefreshAll>(this, 1); return true;
        // Runs at once, so the element the tab page has just associated is selected and revealed.
        case WM_ASSOCIATIONADDED: SelectElement(fTabs->PageElement()); return true;
        default: return KForm::event(event);
    }
}

}  // namespace kairon
