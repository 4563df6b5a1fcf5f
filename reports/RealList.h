#pragma once
// A list with a cursor, walked by the replay words (FetchFirst, FetchNext,
// DoUntilEOL). Its items belong to the report data that built the list.
#include <vector>

#include "reports/Cells.h"
#include "reports/TemplateErrors.h"

namespace kairon {

class TRealList : public TCellObject {
public:
    virtual int Count() const = 0;
    int Cursor = 0;

    void First() { Cursor = 0; }
    bool Next() {
        if (Cursor < Count()) ++Cursor;
        return Cursor < Count();
    }
    bool EOL() const { return Cursor >= Count(); }

protected:
    void CheckCursor() const {
        if (Cursor < 0 || Cursor >= Count()) throw EListIndexError(QStringLiteral("List index out of bounds"));
    }
};

template <typename T>
class TItemList final : public TRealList {
public:
    int Count() const override { return static_cast<int>(Items.size()); }
    // EListIndexError when the cursor is past the end.
    T& CurrentItem() {
        CheckCursor();
        return Items[static_cast<size_t>(Cursor)];
    }

    std::vector<T> Items;
};

}  // namespace kairon
