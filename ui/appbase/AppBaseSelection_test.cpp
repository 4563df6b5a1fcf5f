/*
 * Checks WriteSelection against expected files built from fixture records. Incomplete descriptions
 * drop out, and the order follows the selection. markSent changes only the written bytes.
 * NamesText and Items match what was written.
 */
#include "ui/appbase/AppBaseSelection.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "base/BinaryStream.h"
#include "model/AppBase.h"
#include "ui/testing/AppBaseFixtures.h"

namespace kairon {
namespace {

// Builds an item by loading the fixture's serialised record, so it carries exactly the fields that
// the expected file holds.
TAppBaseItem Item(const RecordFields& f) {
    TAppBaseItem item;
    QByteArray bytes = DescriptionRecord(f);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader in(buffer);
    item.LoadFromStream(in);
    return item;
}

TEST(AppBaseSelection, OnlyCompleteDescriptionsAreWrittenInTheOrderGiven) {
    TAppBaseItem writer = Item(kWriter);
    TAppBaseItem nameOnly = Item(kNameOnly);
    TAppBaseItem noCategory = Item(kNoCategory);
    TAppBaseItem chess = Item(kChess);
    // The expected record for the marked case is the writer fixture with sent set, as
    // WriteSelection's copy should be written.
    RecordFields writerSent = kWriter;
    writerSent.sent = 1;
    const struct {
        const char* name;
        std::vector<TAppBaseItem*> selected;
        bool markSent;
        QByteArray bytes;
        QStringList names;
    } cases[] = {
        {"complete", {&writer}, false, DescriptionFile({kWriter}), {"Writer"}},
        {"complete, marked sent",
         {&writer, &chess},
         true,
         DescriptionFile({writerSent, kChess}),
         {"Writer", "Chess"}},
        {"Show As equal to the executable", {&nameOnly}, false, DescriptionFile({}), {}},
        {"no category", {&noCategory, &chess}, false, DescriptionFile({kChess}), {"Chess"}},
        {"nothing selected", {}, true, DescriptionFile({}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TAppBaseSelection selection = WriteSelection(c.selected, c.markSent);
        // Compared as hex text, which gtest can print readably when the bytes differ.
        EXPECT_EQ(selection.Bytes.toHex().toStdString(), c.bytes.toHex().toStdString());
        EXPECT_EQ(selection.NamesText(), c.names.join('\n'));
        // Items holds only the items written, so skipped incomplete ones make its size equal the
        // expected name count.
        EXPECT_EQ(selection.Items.size(), static_cast<size_t>(c.names.size()));
        // Marking the items is left to the caller, once the mail went out.
        EXPECT_EQ(writer.Sent, 0);
    }
}

}  // namespace
}  // namespace kairon
