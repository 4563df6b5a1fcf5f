#pragma once
// What the description list hands on: the complete ones among the selected
// descriptions, as an export file (int32 1, then their records in list
// order; model/AppBase.h) and as the names that the questions and the mail
// show.
#include <QByteArray>
#include <QString>

#include <vector>

namespace kairon {

class TAppBaseItem;

struct TAppBaseSelection {
    QByteArray Bytes;
    std::vector<TAppBaseItem*> Items;  // the items written, in list order
    // Their Show As names, one per line.
    QString NamesText() const;
};

// Selected holds the selected rows' items in list order. With MarkSent
// every record written carries Sent = 1; the items themselves are left
// as they are, so that they are marked only once the mail program took the
// message.
TAppBaseSelection WriteSelection(const std::vector<TAppBaseItem*>& selected, bool markSent);

}  // namespace kairon
