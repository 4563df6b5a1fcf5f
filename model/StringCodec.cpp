#include "model/StringCodec.h"

#include "base/StoredText.h"

namespace kairon {

void SaveStringToStream(const QString& text, TBinaryWriter& out) {
    out.WriteString(EncodeStoredText(text));
}

QString LoadStringFromStream(TBinaryReader& in) { return DecodeStoredText(in.ReadString()); }

}  // namespace kairon
