/*
 * Holds a vocabulary's words as named articles in the order they were added. Lookup is a linear
 * scan that compares names while ignoring ASCII case.
 */
#include "reports/WordList.h"

namespace kairon {

void TWordList::AddWord(const QByteArray& name, TWordRoutine routine) {
    // Adding a name that already exists appends a second entry; nothing is replaced.
    entries_.push_back({name, TArticle(std::move(routine))});
}

const TArticle* TWordList::FindWord(const QByteArray& name) const {
    for (const Entry& entry : entries_) {
        // The length check skips differing names before the case-blind compare.
        if (entry.name.size() == name.size() &&
            qstrnicmp(entry.name.constData(), entry.name.size(), name.constData(), name.size()) == 0)
            return &entry.article;
    }
    return nullptr;
}

}  // namespace kairon
