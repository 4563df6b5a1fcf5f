#pragma once
// One record of the activity log, bound to the project whose entries it
// points to. A record names its entry only through the entry's GUID, so a
// record of an entry that no longer exists reads back as an empty record.
//
// Stored layout, 32 bytes, little-endian, no padding:
//   +0  float64 StartTime (local date-time, days since 1899-12-30)
//   +8  16 bytes GUID (Windows layout, see model/Guid.h)
//   +24 int32   Duration (active seconds)
//   +28 int32   Reserved (kept as read and written back unchanged)
// The layout of older logs had 52 bytes: the same 32, then a 16-byte field
// and an int32, neither carried over.
#include <QIODevice>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <stdexcept>

#include "base/DateTime.h"

namespace kairon {

class TProject;
class TPrjElement;

inline constexpr int kLogRecordSize = 32;
inline constexpr int kOldLogRecordSize = 52;

// Errors of the activity log.
class ELog : public std::runtime_error {
public:
    explicit ELog(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class TLogRec {
public:
    TLogRec() = default;
    explicit TLogRec(TProject* project) : Project(project) {}

    TDateTime StartTime = 0;
    QUuid GUID;
    int32_t Duration = 0;  // seconds
    int32_t Reserved = 0;
    TProject* Project = nullptr;  // not owned
    // The last two fields of the older layout; filled only by ReadOld.
    QUuid OldGUID;
    int32_t OldValue = 0;

    // Every field zero; the project stays.
    void Clear();
    // All fields zero (what a record of a deleted entry reads as).
    bool IsEmpty() const;
    // Source's stored fields, passed through the same entry check as a read
    // from the file; nullptr clears the record.
    void Assign(const TLogRec* source);

    // The entry of Project with this GUID, or nullptr.
    TPrjElement* GetElement() const;
    // The entry when it is a project, else its nearest project; nullptr when
    // the record has no entry.
    TPrjElement* GetProject() const;

    // The 32 stored bytes. Save writes exactly kLogRecordSize bytes to Out.
    void SaveToBytes(char* out) const;
    // Takes the 32 stored bytes, then clears the record when no entry of
    // Project has its GUID.
    void LoadFromBytes(const char* in);
    // Takes the 32 stored bytes as they are, without the entry check.
    void SetStoredBytes(const char* in);
    // The same through a stream. A stream that ends before the 32 bytes
    // leaves the record cleared and raises ELog; a failed write raises
    // EWriteError.
    void SaveToStream(QIODevice& stream) const;
    void LoadFromStream(QIODevice& stream);
    // One record of the older 52-byte layout, fields in file order, without
    // the entry check. A short read is not an error: the fields that were not
    // read in full are zero.
    void ReadOld(QIODevice& stream);

    // Seconds that the record's interval [StartTime, StartTime + Duration s]
    // shares with [PeriodStart, PeriodEnd], rounded half to even; 0 when they
    // do not overlap or one of the times is not finite.
    int SecondsInside(TDateTime periodStart, TDateTime periodEnd) const;
};

}  // namespace kairon
