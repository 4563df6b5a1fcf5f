/*
 * Writes the described items among a selection into export-file bytes headed by
 * kAppBaseFileVersion. It also keeps pointers to the items it wrote, so that their names can be
 * listed.
 */
#include "ui/appbase/AppBaseSelection.h"

#include <QBuffer>
#include <QStringList>

#include "base/BinaryStream.h"
#include "model/AppBase.h"

namespace kairon {

QString TAppBaseSelection::NamesText() const {
    QStringList names;
    for (const TAppBaseItem* item : Items) names << item->ShowAs;
    return names.join(u'\n');
}

TAppBaseSelection WriteSelection(const std::vector<TAppBaseItem*>& selected, bool markSent) {
    TAppBaseSelection selection;
    QBuffer buffer(&selection.Bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter out(buffer);
    out.WriteInt32(kAppBaseFileVersion);
    for (TAppBaseItem* item : selected) {
        if (!item->IsDescribed()) continue;
        // Writing a copy lets markSent put Sent = 1 into the bytes, while the caller's item keeps
        // its own Sent.
        TAppBaseItem record = *item;
        if (markSent) record.Sent = 1;
        record.SaveToStream(out);
        selection.Items.push_back(item);
    }
    return selection;
}

}  // namespace kairon
