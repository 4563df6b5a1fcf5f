#pragma once
// Words and vocabularies of the template language. Names are ASCII and are
// looked up without regard to case; a vocabulary keeps its words in
// definition order and lookup finds the oldest of equal names.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "reports/Cells.h"

namespace kairon {

class TInterpreter;

using TWordRoutine = std::function<void(TInterpreter&)>;

class TArticle {
public:
    explicit TArticle(TWordRoutine routine) : Routine(std::move(routine)) {}
    void Execute(TInterpreter& interpreter) const { Routine(interpreter); }

    TWordRoutine Routine;
};

class TWordList final : public TCellObject {
public:
    explicit TWordList(QString name = {}) : Name(std::move(name)) {}

    void AddWord(const QByteArray& name, TWordRoutine routine);
    // The oldest word called Name (ASCII case ignored), or nullptr.
    const TArticle* FindWord(const QByteArray& name) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    const QByteArray& NameAt(int index) const { return entries_[static_cast<size_t>(index)].name; }

    QString Name;

private:
    struct Entry {
        QByteArray name;
        TArticle article;
    };
    std::vector<Entry> entries_;
};

}  // namespace kairon
