/*
 * Stores one activity-log record as 32 little-endian bytes, reads it back with an entry check,
 * reads the older 52-byte layout and measures a record's overlap with a period. SaveToBytes and
 * SetStoredBytes handle the raw bytes. LoadFromBytes adds the check against Project. The stream
 * methods and Assign go through that pair, so a copy is checked the same way as a read. ReadOld
 * skips the check and fills only the fields it read in full.
 */
#include "model/LogRec.h"

#include <QByteArrayView>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/BinaryStream.h"
#include "base/Guid.h"
#include "model/Project.h"

namespace kairon {

namespace {

// Field offsets, shared by both layouts.
constexpr int kStartTimeAt = 0;
constexpr int kGuidAt = 8;
constexpr int kDurationAt = 24;
constexpr int kReservedAt = 28;
// These two exist only in the 52-byte layout: 32 + 16 puts OldValue at 48, and 48 + 4 ends at
// kOldLogRecordSize.
constexpr int kOldGuidAt = 32;
constexpr int kOldValueAt = 48;

// Reinterprets the 8 bytes as the double's bit pattern with no numeric conversion, so stored NaN
// or infinity patterns come through unchanged.
double DoubleAt(const char* in) {
    return std::bit_cast<double>(qFromLittleEndian<quint64>(in));
}
int32_t Int32At(const char* in) { return qFromLittleEndian<qint32>(in); }
QUuid GuidAt(const char* in) { return GuidFromBytes(QByteArrayView(in, kGuidSize)); }

}  // namespace

// Project is not touched, so a cleared record can still resolve entries.
void TLogRec::Clear() {
    StartTime = 0;
    GUID = QUuid();
    Duration = 0;
    Reserved = 0;
    OldGUID = QUuid();
    OldValue = 0;
}

bool TLogRec::IsEmpty() const {
    return StartTime == 0 && GUID.isNull() && Duration == 0 && Reserved == 0 &&
           OldGUID.isNull() && OldValue == 0;
}

// The entry check runs against this record's Project, not the source's. Only the four stored
// fields travel, so OldGUID and OldValue keep their values unless the check clears the record.
void TLogRec::Assign(const TLogRec* source) {
    if (source == nullptr) {
        Clear();
        return;
    }
    // Left uninitialised on purpose: SaveToBytes fills all 32 bytes (8 + 16 + 4 + 4).
    char bytes[kLogRecordSize];
    source->SaveToBytes(bytes);
    LoadFromBytes(bytes);
}

TPrjElement* TLogRec::GetElement() const {
    // Without a project, every record counts as having no entry.
    return Project != nullptr ? Project->FindByGUID(GUID) : nullptr;
}

TPrjElement* TLogRec::GetProject() const { return TPrjElement::GetProjectOrSelf(GetElement()); }

void TLogRec::SaveToBytes(char* out) const {
    qToLittleEndian<quint64>(std::bit_cast<quint64>(StartTime), out + kStartTimeAt);
    const QByteArray guid = GuidToBytes(GUID);
    std::memcpy(out + kGuidAt, guid.constData(), kGuidSize);
    qToLittleEndian<qint32>(Duration, out + kDurationAt);
    qToLittleEndian<qint32>(Reserved, out + kReservedAt);
}

void TLogRec::LoadFromBytes(const char* in) {
    SetStoredBytes(in);
    // A GUID with no entry leaves the record IsEmpty, so callers cannot tell a deleted entry's
    // record from a zeroed one.
    if (GetElement() == nullptr) Clear();
}

void TLogRec::SetStoredBytes(const char* in) {
    StartTime = DoubleAt(in + kStartTimeAt);
    GUID = GuidAt(in + kGuidAt);
    Duration = Int32At(in + kDurationAt);
    Reserved = Int32At(in + kReservedAt);
}

void TLogRec::SaveToStream(QIODevice& stream) const {
    char bytes[kLogRecordSize];
    SaveToBytes(bytes);
    // A partial write counts as a failure too.
    if (stream.write(bytes, kLogRecordSize) != kLogRecordSize) throw EWriteError();
}

void TLogRec::LoadFromStream(QIODevice& stream) {
    char bytes[kLogRecordSize];
    if (stream.read(bytes, kLogRecordSize) != kLogRecordSize) {
        // Clears first, so no half-read record survives the exception.
        Clear();
        throw ELog(QStringLiteral("Stream read error"));
    }
    LoadFromBytes(bytes);
}

void TLogRec::ReadOld(QIODevice& stream) {
    // Zeroes first, so a field the stream did not reach holds 0 rather than a value from an
    // earlier record.
    Clear();
    char bytes[kOldLogRecordSize];
    // A read error returns -1; clamping it to 0 makes every field incomplete.
    const qint64 got = std::max<qint64>(0, stream.read(bytes, kOldLogRecordSize));
    // With got = 30, Duration (24 + 4 = 28) is taken, but Reserved (28 + 4 = 32) is not.
    const auto complete = [got](int at, int size) { return at + size <= got; };
    if (complete(kStartTimeAt, 8)) StartTime = DoubleAt(bytes + kStartTimeAt);
    if (complete(kGuidAt, kGuidSize)) GUID = GuidAt(bytes + kGuidAt);
    if (complete(kDurationAt, 4)) Duration = Int32At(bytes + kDurationAt);
    if (complete(kReservedAt, 4)) Reserved = Int32At(bytes + kReservedAt);
    if (complete(kOldGuidAt, kGuidSize)) OldGUID = GuidAt(bytes + kOldGuidAt);
    if (complete(kOldValueAt, 4)) OldValue = Int32At(bytes + kOldValueAt);
}

int TLogRec::SecondsInside(TDateTime periodStart, TDateTime periodEnd) const {
    // A damaged record may hold any bit pattern as its start time.
    if (!std::isfinite(StartTime) || !std::isfinite(periodStart) || !std::isfinite(periodEnd))
        return 0;
    // A negative Duration puts end before StartTime, so the overlap below comes out empty.
    const TDateTime end = StartTime + SecondsToDays(Duration);
    const TDateTime from = std::max(StartTime, periodStart);
    const TDateTime to = std::min(end, periodEnd);
    // Intervals that only touch give 0.
    if (to <= from) return 0;
    // Halves to even, as the log's figures have always been rounded.
    return static_cast<int>(DaysToSecondsHalfEven(to - from));
}

}  // namespace kairon
