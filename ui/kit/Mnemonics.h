#pragma once
// Keyboard mnemonics for a menu bar and its menus: every entry that has none
// gets one (the "&" before a letter of its text), unique within its own menu,
// so Alt and the letter opens a menu and the letter alone picks an entry.
// A word's first letter is taken when it is free, else any free letter or
// digit; an entry whose every letter is taken keeps its text.
#include <QList>

class QAction;

namespace kairon {

// Assigns the mnemonics of Actions, one menu level, and of their submenus.
// Texts that already hold a mnemonic keep it, and their letters are taken.
void AssignMnemonics(const QList<QAction*>& actions);

}  // namespace kairon
