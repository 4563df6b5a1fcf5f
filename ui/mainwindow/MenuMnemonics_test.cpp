// The menus a user opens on the tray icon, the indicator and the main
// window's application list: each entry has a letter of its own in its menu.
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/indicator/Indicator.h"
#include "ui/kit/QMListView.h"
#include "ui/testing/MainWindowFixture.h"
#include "ui/testing/MenuChecks.h"

namespace kairon {
namespace {

// Built as the program builds them: the tray's menu first, then the
// indicator, then a main window, whose menus share the tray's actions.
TEST(MenuMnemonics, EveryEntryHasALetterOfItsOwnInItsMenu) {
    MainWindowFixture f;
    TIndicatorHost host;
    host.Project = [&f] { return f.project; };
    host.SetTopmost = [](bool) {};
    TfIndicator indicator(f.dataMod, f.store.conf, host);
    auto window = f.MakeWindow();

    std::vector<std::pair<std::string, QList<QAction*>>> menus = {
        {"tray and indicator menu", f.dataMod.TrayMenu.actions()},
        {"application list", window->List()->actions()},
        {"main window's menu bar", window->findChild<QMenuBar*>()->actions()},
    };
    for (const QToolButton* button : indicator.findChildren<QToolButton*>())
        if (button->menu() != nullptr)
            menus.push_back({"indicator's " + button->defaultAction()->text().toStdString(),
                             button->menu()->actions()});
    ASSERT_EQ(menus.size(), 5u) << "the indicator's two task menus";
    for (const auto& [name, actions] : menus) {
        SCOPED_TRACE(name);
        ExpectMnemonics(actions);
    }
}

}  // namespace
}  // namespace kairon
