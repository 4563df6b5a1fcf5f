#pragma once
// Checks of menus shared by the window tests.
#include <QAction>
#include <QList>
#include <QMenu>
#include <QSet>

#include <gtest/gtest.h>

namespace kairon {

// Each entry of Actions (one menu) and of their submenus has a mnemonic of
// its own within its menu.
inline void ExpectMnemonics(const QList<QAction*>& actions) {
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

}  // namespace kairon
