// The main window under a real window manager, over a small project with an
// application that has a caption rule; writes screenshots/main-window.png.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/kit/ElementListViews.h"
#include "ui/kit/QMListView.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/MainWindowFixture.h"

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
    LoadHints(QStringLiteral(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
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
        ASSERT_TRUE(QDir().mkpath(KAIRON_SCREENSHOT_DIR));
        EXPECT_TRUE(window->grab().save(QStringLiteral(KAIRON_SCREENSHOT_DIR "/main-window.png")));
    });
    window->Execute(f.editor->GUID, TfMain::kNormalMode);
    HintsList.clear();
    EXPECT_EQ(configDepthInside, 1);
    EXPECT_EQ(f.configDepth, 0);
    EXPECT_FALSE(window->isVisible());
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
              std::vector<QString>{QStringLiteral("Do you want to create some projects now ?")});
    EXPECT_LT(QLineF(QCursor::pos(), buttonCentre).length(), 5.0);
}

// Starts xdotool with Arguments without waiting: a drag runs its own loop,
// which must go on serving events meanwhile.
void XdotoolAsync(const QStringList& arguments) {
    QProcess::startDetached(QStringLiteral("xdotool"), arguments);
}

QStringList MoveTo(const QPoint& at) {
    return {"mousemove", QString::number(at.x()), QString::number(at.y())};
}

// Each entry of Actions (one menu) and of their submenus has a mnemonic of
// its own within its menu.
void ExpectMnemonics(const QList<QAction*>& actions) {
    QSet<QChar> used;
    for (const QAction* action : actions) {
        if (action->isSeparator()) continue;
        const QString text = action->text();
        const qsizetype at = text.indexOf(u'&');
        ASSERT_TRUE(at >= 0 && at + 1 < text.size() && text[at + 1].isLetterOrNumber())
            << text.toStdString() << " has no mnemonic";
        const QChar key = text[at + 1].toLower();
        EXPECT_FALSE(used.contains(key)) << text.toStdString() << " shares its mnemonic";
        used.insert(key);
        if (action->menu()) ExpectMnemonics(action->menu()->actions());
    }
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

// An application dragged from the list onto the "Look in:" chooser: the drop
// panel opens there (screenshots/main-window-drop-panel.png), and a drop on
// another project moves the application.
TEST(MainWindowX11, DraggingAnApplicationOntoTheDropPanelMovesIt) {
    MainWindowFixture f;
    const QUuid guid = f.editor->GUID;
    auto window = f.MakeWindow();
    window->Open(guid, TfMain::kNormalMode);
    ASSERT_TRUE(PollUntil([&] {
        return window->windowHandle() && window->windowHandle()->isExposed() &&
               window->Refresher().QueuedCount() == 0 && window->SelectedElement() == f.editor;
    }));
    QTreeWidgetItem* item = window->List()->currentItem();
    const QRect itemRect = window->List()->visualItemRect(item);
    const QPoint from = window->List()->viewport()->mapToGlobal(itemRect.center());
    const QPoint combo = window->LookInBox()->mapToGlobal(window->LookInBox()->rect().center());

    // Each step waits for the window to take the previous one; the timer
    // keeps firing inside the drag's own loop.
    int step = 0;
    bool listShownWhole = false;
    const QDeadlineTimer deadline(kPollDeadline);
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QListWidget* list = window->DropList();
        if (deadline.hasExpired()) {
            driver.stop();
            XdotoolAsync({"mouseup", "1"});
        } else if (step == 0 && window->DropPanel()->isVisible()) {
            step = 1;
            listShownWhole = !list->verticalScrollBar()->isVisible();
            EXPECT_TRUE(window->grab().save(
                QStringLiteral(KAIRON_SCREENSHOT_DIR "/main-window-drop-panel.png")));
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->data(kElementGuidRole).toUuid() != f.research->GUID) continue;
                const QRect entry = list->visualItemRect(list->item(i));
                XdotoolAsync(MoveTo(list->viewport()->mapToGlobal(entry.center())));
            }
        } else if (step == 1 && list->currentItem() &&
                   list->currentItem()->data(kElementGuidRole).toUuid() == f.research->GUID) {
            step = 2;
            driver.stop();
            XdotoolAsync({"mouseup", "1"});
        }
    });
    driver.start(50);
    XdotoolAsync(MoveTo(from) + QStringList{"mousedown", "1", "sleep", "0.2"} +
                 MoveTo(from + QPoint(0, 12)) + QStringList{"sleep", "0.2"} +
                 MoveTo(combo + QPoint(-5, 0)) + QStringList{"sleep", "0.2"} + MoveTo(combo));

    EXPECT_TRUE(PollUntil([&] { return f.editor->Parent == f.research; }))
        << "the drop moved nothing (reached step " << step << ")";
    EXPECT_EQ(f.editor->GUID, guid);
    EXPECT_TRUE(listShownWhole) << "the drop panel's list needs a scroll bar";
    EXPECT_TRUE(PollUntil([&] { return !window->DropPanel()->isVisible(); }));
    window->close();
}

}  // namespace
}  // namespace kairon
