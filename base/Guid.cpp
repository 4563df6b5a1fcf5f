/*
 * Converts QUuid to and from the 16-byte stored layout with Qt's little-endian helpers, and makes
 * new random GUIDs.
 */
#include "base/Guid.h"

#include <QtEndian>

#include "base/Assert.h"

namespace kairon {

QUuid NewGuid() { return QUuid::createUuid(); }

bool IsEmptyGuid(const QUuid& guid) {
    // Data4 is not looked at: a GUID with zero Data1, Data2 and Data3 is empty whatever its last
    // eight bytes hold.
    return guid.data1 == 0 && guid.data2 == 0 && guid.data3 == 0;
}

QByteArray GuidToBytes(const QUuid& guid) {
    QByteArray bytes(kGuidSize, '\0');
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    // For Data1 0x01020304 the bytes are 04 03 02 01; Data4 is then copied in order to offsets 8
    // to 15.
    qToLittleEndian<quint32>(guid.data1, out);
    qToLittleEndian<quint16>(guid.data2, out + 4);
    qToLittleEndian<quint16>(guid.data3, out + 6);
    for (int i = 0; i < 8; ++i) out[8 + i] = guid.data4[i];
    return bytes;
}

QUuid GuidFromBytes(QByteArrayView bytes) {
    // Fails through KAIRON_ASSERT, before any byte is read, when the size is not 16.
    KAIRON_ASSERT(bytes.size() == kGuidSize, "GuidFromBytes: a GUID takes 16 bytes");
    const auto* in = reinterpret_cast<const uchar*>(bytes.data());
    return QUuid(qFromLittleEndian<quint32>(in), qFromLittleEndian<quint16>(in + 4),
                 qFromLittleEndian<quint16>(in + 6), in[8], in[9], in[10], in[11], in[12],
                 in[13], in[14], in[15]);
}

}  // namespace kairon
