/*
 * Stores texts by encoding them with EncodeStoredText and writing them with WriteString, and reads
 * them back with ReadString and DecodeStoredText. The fit check measures the same encoded form, so
 * it agrees with what a save would write.
 */
#include "model/StringCodec.h"

#include "base/StoredText.h"
#include "base/UserMessages.h"

namespace kairon {

void SaveStringToStream(const QString& text, TBinaryWriter& out) {
    out.WriteString(EncodeStoredText(text));
}

QString LoadStringFromStream(TBinaryReader& in) { return DecodeStoredText(in.ReadString()); }

bool FitsStoredString(const QString& text) {
    return EncodeStoredText(text).size() <= kMaxStoredStringBytes;
}

bool AcceptNameForStoring(const QString& text) {
    if (FitsStoredString(text)) return true;
    // The message states the encoded size in bytes, which can exceed the character count.
    UserMessages().Show(
        MessageKind::Error, QStringLiteral("Error"),
        QStringLiteral("The name is too long: it takes %1 bytes, and the project file holds "
                       "names of at most %2 bytes (UTF-8). Please enter a shorter name.")
            .arg(EncodeStoredText(text).size())
            .arg(kMaxStoredStringBytes));
    return false;
}

}  // namespace kairon
