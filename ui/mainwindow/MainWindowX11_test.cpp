// The main window under a real window manager, over a small project with an
// application that has a caption rule; writes screenshots/main-window.png,
// and main-window-<page>.png and -long.png for each page of the tab frame.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QDrag>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <vector>

#include "base/RegistryValues.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/kit/ElementListViews.h"
#include "ui/kit/ListViewState.h"
#include "ui/kit/QMListView.h"
#include "ui/mainwindow/PropPage.h"
#include "ui/mainwindow/PropTabs.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/MainWindowFixture.h"
#include "ui/testing/MenuChecks.h"
#include "ui/testing/PointerClicks.h"

namespace kairon {
namespace {

// Every button of the window's bars shows its whole text and sits inside
// the window, and no bar hides buttons behind its extension arrow. The tab
// frame's insides have their own screenshot test.
void ExpectButtonsWhole(TfMain& window) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (window.Tabs()->isAncestorOf(button)) continue;
        EXPECT_FALSE(button->objectName() == QLatin1String("qt_toolbar_ext_button") &&
                     button->isVisible())
            << "a bar is too narrow for its buttons";
        if (!button->isVisible() || button->text().isEmpty()) continue;
        EXPECT_GE(button->width(), button->sizeHint().width())
            << button->text().toStdString() << " is cut";
        const QRect inWindow(button->mapTo(&window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << button->text().toStdString();
    }
}

TEST(MainWindowX11, ShowsTheProjectTreeAndTheChosenApplication) {
    MainWindowFixture f;
    LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
    f.store.conf.DumbMode = false;
    f.editor->Rules.SetAutoByCaption(true);
    f.tree.Add(kTestSimpleAppID, f.website, "Mail");
    auto window = f.MakeWindow();
    int configDepthInside = -1;
    QTimer::singleShot(0, window.get(), [&] {
        // A failed assertion returns early; Execute's loop must still end.
        const auto closeWindow = qScopeGuard([&] { window->close(); });
        configDepthInside = f.configDepth;
        ASSERT_TRUE(PollUntil(
            [&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
        ASSERT_TRUE(PollUntil([&] {
            return window->Refresher().QueuedCount() == 0 &&
                   window->Tabs()->CurrentElement() == f.editor->GUID;
        }));
        ExpectButtonsWhole(*window);
        EXPECT_TRUE(PollUntil([&] { return WrappedTextsFit(*window->Tabs()); }))
            << "a wrapped text of the tab frame is cut";
        ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
        EXPECT_TRUE(window->grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/main-window.png")));
    });
    window->Execute(f.editor->GUID, TfMain::kNormalMode);
    HintsList.clear();
    EXPECT_EQ(configDepthInside, 1);
    EXPECT_EQ(f.configDepth, 0);
    EXPECT_FALSE(window->isVisible());
}

// The window as the program opens it, on the test's screen (a run of its
// own at 800x600 too), at first and at a place kept from a larger screen
// (a window the user made as large as that screen): with its frame within
// the screen, every text whole (the status bar's, the hint panels' clear of
// their close cross) and its parts apart, once its tab frame shows the
// application; writes screenshots/main-window-<width>x<height>[-kept].png.
TEST(MainWindowX11, FitsTheScreenWithEveryTextWhole) {
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "a place kept from a larger screen" : "first opening");
        MainWindowFixture f;
        LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
        const auto clearHints = qScopeGuard([] { HintsList.clear(); });
        f.store.conf.DumbMode = false;
        QScreen& screen = *QGuiApplication::primaryScreen();
        if (kept) {
            const QString section = QStringLiteral("Forms\\fMain");
            WriteRegistryValue(kProgramKeyPath, section, qRound(screen.logicalDotsPerInch()),
                               QStringLiteral("PixelsPerInch"));
            WriteRegistryValue(kProgramKeyPath, section, QStringLiteral("0,0,1600,1200"),
                               QStringLiteral("NormPos"));
        }
        auto window = f.MakeWindow();
        window->Open(f.editor->GUID, TfMain::kNormalMode);
        ASSERT_TRUE(PollUntil([&] {
            return window->windowHandle() && window->windowHandle()->isExposed() &&
                   window->Refresher().QueuedCount() == 0 &&
                   window->Tabs()->CurrentElement() == f.editor->GUID;
        }));
        ExpectOnScreen(*window);
        EXPECT_TRUE(PollUntil([&] { return WrappedTextsFit(*window); })) << "a wrapped text is cut";
        ExpectWholeAndApart(*window);
        ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
        // The whole screen, to show the frame within it.
        EXPECT_TRUE(screen.grabWindow(0).save(
            BuildTreePath(KAIRON_SCREENSHOT_DIR "/main-window-%1x%2%3.png")
                .arg(screen.size().width())
                .arg(screen.size().height())
                .arg(kept ? "-kept" : "")));
        window->close();
    }
}

// A project opened in the window, with the fixture's names and with long
// ones (a 120-character project, a 60-character task): the bars, the list,
// the hints and every page of the tab frame, each opened by a click on its
// tab, show every text whole, and a name the list cuts is in its tooltip.
TEST(MainWindowX11, EveryPageShowsItsTextsWithShortAndLongNames) {
    const struct {
        const char* suffix;
        QString project;
        QString task;
    } cases[] = {
        {"", QStringLiteral("Website"), QStringLiteral("Fix the login form")},
        {"-long", QString("Website relaunch for the customer ").repeated(4).left(120),
         QString("Fix the login form ").repeated(4).left(60)},
    };
    const char* const pages[] = {"properties", "quickinfo", "todo"};
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project.toStdString());
        MainWindowFixture f;
        LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
        const auto clearHints = qScopeGuard([] { HintsList.clear(); });
        f.store.conf.DumbMode = false;
        f.store.conf.ShowQuickInfo = true;
        f.website->Caption = c.project;
        f.website->Tasks.Add()->ActionItem = c.task;
        auto window = f.MakeWindow();
        window->Open(f.editor->GUID, TfMain::kNormalMode);
        TfrPropTabs& tabs = *window->Tabs();
        ASSERT_TRUE(PollUntil([&] {
            return window->windowHandle() && window->windowHandle()->isExposed() &&
                   window->Refresher().QueuedCount() == 0 &&
                   tabs.PropertyPage()->Element() == f.editor->GUID;
        }));
        // The project itself comes into the tab frame when chosen in "Look in:".
        QComboBox& lookIn = *window->LookInBox();
        LeftClick(lookIn, lookIn.rect().center());
        ASSERT_TRUE(PollUntil([&] { return lookIn.view()->isVisible(); }));
        const QModelIndex entry =
            lookIn.model()->index(lookIn.findData(f.website->GUID, kElementGuidRole), 0);
        // The open list ignores a release that comes too soon after it
        // opened, as a user's second click would come later: click until it
        // takes the entry.
        QElapsedTimer sinceClick;
        ASSERT_TRUE(PollUntil([&] {
            if (!lookIn.view()->isVisible()) return true;
            if (!sinceClick.isValid() || sinceClick.hasExpired(100)) {
                QWidget& list = *lookIn.view()->viewport();
                const QPoint at = lookIn.view()->visualRect(entry).center();
                SendMouse(list, QEvent::MouseMove, at, Qt::NoButton);
                LeftClick(list, at);
                sinceClick.start();
            }
            return false;
        }));
        ASSERT_TRUE(PollUntil([&] {
            return window->Refresher().QueuedCount() == 0 &&
                   tabs.PropertyPage()->Element() == f.website->GUID;
        }));
        ExpectButtonsWhole(*window);
        for (int page = 0; page < tabs.Pages()->count(); ++page) {
            SCOPED_TRACE(pages[page]);
            ClickTab(*tabs.Pages(), page);
            ASSERT_TRUE(PollUntil([&] { return tabs.Pages()->currentIndex() == page; }));
            ExpectOnceSettled([&] {
                EXPECT_TRUE(WrappedTextsFit(*window)) << "a wrapped text is cut";
                ExpectTextsWhole(*window);
                ExpectTabsWhole(*window);
            });
            ExpectChoosersWholeOrTipped(*window);
            for (auto* view : window->findChildren<QAbstractItemView*>())
                if (view->isVisible()) ExpectItemsWholeOrTipped(*view);
            EXPECT_TRUE(
                window->grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/main-window-%1%2.png")
                                        .arg(pages[page], c.suffix)));
        }
        // One level up, the element list names the project itself.
        QToolButton* up = nullptr;
        for (QToolButton* button : window->findChildren<QToolButton*>())
            if (button->defaultAction() == window->LevelUp && button->isVisible()) up = button;
        ASSERT_NE(up, nullptr);
        LeftClick(*up, up->rect().center());
        ASSERT_TRUE(PollUntil([&] {
            return window->Refresher().QueuedCount() == 0 &&
                   FindItemByData(*window->List(), f.website->GUID) != nullptr;
        }));
        ExpectChoosersWholeOrTipped(*window);
        ExpectItemsWholeOrTipped(*window->List());
        EXPECT_TRUE(window->grab().save(
            BuildTreePath(KAIRON_SCREENSHOT_DIR "/main-window-root%1.png").arg(c.suffix)));
        window->close();
    }
}

// After the wizard's Ok in the simple mode and a Yes to the question, the
// pointer glides to "Add project..." and its click asks for the name.
TEST(MainWindowX11, AfterTheWizardThePilotClicksAddProject) {
    MainWindowFixture f;
    f.store.conf.WorkMode = 1;
    f.confirmAnswer = true;
    QCursor::setPos(40, 500);
    TMainWindowHost host = f.Host();
    host.ExecuteConfWizard = [](QWidget*, bool) { return 1; };
    bool asked = false;
    host.AskProjectName = [&]() -> std::optional<QString> {
        asked = true;
        return std::nullopt;
    };
    TfMain window(f.dataMod, f.store.conf, host);
    QPoint buttonCentre;
    QTimer probe;
    const QDeadlineTimer deadline(kPollDeadline);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!asked && !deadline.hasExpired()) return;
        probe.stop();
        for (QToolButton* button : window.findChildren<QToolButton*>())
            if (button->defaultAction() == window.AddProject)
                buttonCentre = button->mapToGlobal(button->rect().center());
        window.close();
    });
    probe.start(20);
    window.Execute({}, TfMain::kFirstRunMode);
    EXPECT_TRUE(asked) << "the pilot did not click \"Add project...\"";
    EXPECT_EQ(f.confirmations,
              std::vector<QString>{QStringLiteral("Do you want to create some projects now?")});
    EXPECT_LT(QLineF(QCursor::pos(), buttonCentre).length(), 5.0);
}

// Starts xdotool with Arguments without waiting, so that the test's own
// event loop goes on serving the window meanwhile.
void XdotoolAsync(const QStringList& arguments) {
    QProcess::startDetached(QStringLiteral("xdotool"), arguments);
}

QStringList MoveTo(const QPoint& at) {
    return {"mousemove", QString::number(at.x()), QString::number(at.y())};
}

// Alt and a menu's letter, typed on the real keyboard, opens that menu.
TEST(MainWindowX11, EveryMenuOpensWithAltAndItsLetter) {
    MainWindowFixture f;
    auto window = f.MakeWindow();
    window->Open(f.editor->GUID, TfMain::kNormalMode);
    window->activateWindow();
    ASSERT_TRUE(PollUntil([&] {
        return window->windowHandle() && window->windowHandle()->isExposed() &&
               window->isActiveWindow();
    }));
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ExpectMnemonics(bar->actions());
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        const qsizetype at = title->text().indexOf(u'&');
        if (menu == nullptr || at < 0) continue;
        const QString key = QStringLiteral("alt+") + title->text()[at + 1].toLower();
        SCOPED_TRACE(key.toStdString());
        XdotoolAsync({"key", key});
        EXPECT_TRUE(PollUntil([&] { return menu->isVisible(); })) << "the menu did not open";
        XdotoolAsync({"key", "Escape"});
        EXPECT_TRUE(PollUntil(
            [&] { return !menu->isVisible() && QApplication::activePopupWidget() == nullptr; }));
    }
    window->close();
}

// Drives the pointer through xdotool from inside a drag's own loop, which
// must go on serving events meanwhile: each step runs one xdotool and waits
// until it ended and the window reached the state the step needs. The drag
// acts on pointer moves only, so a step whose state is late runs its input
// again (a step's input takes the try's number, to move a pixel aside).
class PointerSteps {
public:
    using Input = std::function<QStringList(int attempt)>;
    void Add(Input input, std::function<bool()> reached) {
        steps_.push_back({std::move(input), std::move(reached)});
    }
    // Starts the first step; the steps then go on in the event loop.
    void Start() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Advance(); });
        timer_.start(50);
        Run();
    }
    // How many steps reached their state.
    int Reached() const { return reached_; }
    bool Done() const { return reached_ == int(steps_.size()); }

private:
    struct Step {
        Input input;
        std::function<bool()> reached;
    };
    void Run() {
        tool_.start(QStringLiteral("xdotool"), steps_[reached_].input(attempt_++));
        runStarted_.start();
    }
    void Advance() {
        if (Done() || tool_.state() != QProcess::NotRunning) return;
        if (deadline_.hasExpired()) {
            timer_.stop();
            tool_.start(QStringLiteral("xdotool"), {"mouseup", "1"});
            return;
        }
        if (steps_[reached_].reached()) {
            attempt_ = 0;
            if (++reached_ == int(steps_.size())) timer_.stop();
            else Run();
        } else if (runStarted_.elapsed() > 500) {
            Run();
        }
    }

    std::vector<Step> steps_;
    int reached_ = 0;
    int attempt_ = 0;
    QProcess tool_;
    QElapsedTimer runStarted_;
    QTimer timer_;
    const QDeadlineTimer deadline_{kPollDeadline};
};

// An application dragged from the list onto the "Look in:" chooser: the drop
// panel opens there (screenshots/main-window-drop-panel.png, and
// main-window-drop-panel-long.png with a 120-character project name) with
// every entry in sight, and a drop on another project moves the application.
TEST(MainWindowX11, DraggingAnApplicationOntoTheDropPanelMovesIt) {
    const struct {
        const char* shot;
        QString research;
    } cases[] = {
        {"main-window-drop-panel.png", QStringLiteral("Research")},
        {"main-window-drop-panel-long.png",
         QString("Research and development ").repeated(5).left(120)},
    };
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        MainWindowFixture f;
        f.research->Caption = c.research;
        const QUuid guid = f.editor->GUID;
        auto window = f.MakeWindow();
        window->Open(guid, TfMain::kNormalMode);
        ASSERT_TRUE(PollUntil([&] {
            return window->windowHandle() && window->windowHandle()->isExposed() &&
                   window->Refresher().QueuedCount() == 0 && window->SelectedElement() == f.editor;
        }));
        QTreeWidget* list = window->List();
        QListWidget* dropList = window->DropList();
        const auto itemCentre = [](QAbstractItemView* view, const QRect& item) {
            return view->viewport()->mapToGlobal(item.center());
        };
        const auto researchEntry = [&]() -> QListWidgetItem* {
            for (int i = 0; i < dropList->count(); ++i)
                if (dropList->item(i)->data(kElementGuidRole).toUuid() == f.research->GUID)
                    return dropList->item(i);
            return nullptr;
        };
        bool listShownWhole = false;
        bool rowsInsideList = false;

        PointerSteps drag;
        drag.Add(
            [&](int) {
                const QPoint from = itemCentre(list, list->visualItemRect(list->currentItem()));
                return MoveTo(from) + QStringList{"mousedown", "1"};
            },
            [] { return true; });
        // Past the distance that starts a drag, a little further each try.
        drag.Add(
            [&](int attempt) {
                const QPoint from = itemCentre(list, list->visualItemRect(list->currentItem()));
                return MoveTo(from + QPoint(0, 12 + 2 * attempt));
            },
            [&] { return list->findChild<QDrag*>() != nullptr; });
        drag.Add(
            [&](int attempt) {
                QComboBox* lookIn = window->LookInBox();
                return MoveTo(lookIn->mapToGlobal(lookIn->rect().center()) +
                              QPoint(attempt % 2, 0));
            },
            [&] {
                if (!window->DropPanel()->isVisible()) return false;
                const QRect last = dropList->visualItemRect(dropList->item(dropList->count() - 1));
                // No entry may be hidden below.
                listShownWhole = !dropList->verticalScrollBar()->isVisible() && last.top() >= 0 &&
                                 last.bottom() < dropList->viewport()->height();
                // A name too long for the panel ends in "...", as in the other
                // lists: no row reaches past the list's edge.
                rowsInsideList = !dropList->horizontalScrollBar()->isVisible();
                for (int i = 0; i < dropList->count(); ++i)
                    if (dropList->visualItemRect(dropList->item(i)).right() >=
                        dropList->viewport()->width())
                        rowsInsideList = false;
                EXPECT_TRUE(window->grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/") + c.shot));
                return true;
            });
        drag.Add(
            [&](int attempt) {
                QListWidgetItem* entry = researchEntry();
                if (!entry) return QStringList{"sleep", "0.1"};
                return MoveTo(itemCentre(dropList, dropList->visualItemRect(entry)) +
                              QPoint(attempt % 2, 0));
            },
            [&] { return researchEntry() && dropList->currentItem() == researchEntry(); });
        drag.Add(
            [](int) {
                return QStringList{"mouseup", "1"};
            },
            [&] { return !window->DropPanel()->isVisible(); });
        drag.Start();

        EXPECT_TRUE(PollUntil([&] { return drag.Done(); }))
            << "the drag stopped before step " << drag.Reached() + 1;
        EXPECT_EQ(f.editor->Parent, f.research) << "the drop moved nothing";
        EXPECT_EQ(f.editor->GUID, guid);
        EXPECT_TRUE(listShownWhole) << "the drop panel's list hides entries";
        EXPECT_TRUE(rowsInsideList) << "a name runs past the drop panel's edge";
        window->close();
    }
}

}  // namespace
}  // namespace kairon
