#pragma once
// GUIDs as the files and the log store them: the 16 bytes of the Windows
// structure, Data1 as a little-endian uint32, Data2 and Data3 as
// little-endian uint16, then the eight bytes of Data4 as they are.
// QUuid::toRfc4122() is big-endian in the first eight bytes, so it must not
// be used for storage.
#include <QByteArray>
#include <QByteArrayView>
#include <QUuid>

namespace kairon {

inline constexpr int kGuidSize = 16;

// A new random GUID from the system.
QUuid NewGuid();

// True when the first eight bytes (Data1, Data2, Data3) are zero; such an
// item is given a new GUID when it is read.
bool IsEmptyGuid(const QUuid& guid);

// The 16 stored bytes of Guid.
QByteArray GuidToBytes(const QUuid& guid);
// The GUID stored in Bytes, which must hold exactly 16 bytes.
QUuid GuidFromBytes(QByteArrayView bytes);

}  // namespace kairon
