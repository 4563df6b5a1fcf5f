#include "ui/kit/Mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QSet>

#include <optional>

namespace kairon {

namespace {

// The mnemonic of Text: the character after a single "&", if any.
std::optional<QChar> MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        ++i;  // "&&" is a plain "&"
    }
    return std::nullopt;
}

// Where the mnemonic of Text goes: a free word start first, then any free
// letter or digit.
std::optional<qsizetype> FreePlace(const QString& text, const QSet<QChar>& taken) {
    const auto freeAt = [&](qsizetype i) {
        return text[i].isLetterOrNumber() && !taken.contains(text[i].toLower());
    };
    for (qsizetype i = 0; i < text.size(); ++i)
        if ((i == 0 || !text[i - 1].isLetterOrNumber()) && freeAt(i)) return i;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (freeAt(i)) return i;
    return std::nullopt;
}

}  // namespace

void AssignMnemonics(const QList<QAction*>& actions) {
    QSet<QChar> taken;
    for (const QAction* action : actions)
        if (const std::optional<QChar> mnemonic = MnemonicOf(action->text()))
            taken.insert(*mnemonic);
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        if (QMenu* menu = action->menu()) AssignMnemonics(menu->actions());
        QString text = action->text();
        if (MnemonicOf(text)) continue;
        // A plain "&" is written "&&" and is no letter, so no place is next to one.
        const std::optional<qsizetype> place = FreePlace(text, taken);
        if (!place) continue;
        taken.insert(text[*place].toLower());
        text.insert(*place, u'&');
        action->setText(text);
    }
}

}  // namespace kairon
