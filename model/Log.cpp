/*
 * Keeps the activity log: a header tag followed by fixed-size records. Construction creates the
 * file when missing, converts a log without the tag from the older layout or rewrites a damaged
 * header, keeping a copy of the original aside, and only then opens the read handle. Reads go
 * through the read-ahead block under mutex_. Rewrite and Append open the file for writing on each
 * call and forget the read-ahead first, so later reads see the new bytes. Scans walk backward in
 * growing blocks and empty any record whose entry no longer exists. SecondsInPeriod keeps
 * lastIndex_ between calls so that the next period resumes where the last one stopped.
 */
#include "model/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Assert.h"
#include "base/BinaryStream.h"
#include "base/Clock.h"
#include "base/FileCopy.h"
#include "base/FileErrors.h"
#include "base/FileNames.h"
#include "base/PosixFile.h"
#include "base/UserMessages.h"
#include "model/EntryLookup.h"
#include "model/Project.h"
#include "model/Tasks.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

namespace kairon {

namespace {

// Scans read this many records at first and double it per block, so a scan
// that stops early reads little and a long one reads in large blocks.
constexpr int kFirstScanBlock = 64;
// The blocks run 64, 128, and so on up to 4096, then stay at 4096.
constexpr int kLargestScanBlock = 4096;
// 1 MiB per copy step, both when copying files and when buffering a conversion.
constexpr int64_t kCopyChunk = 1 << 20;

// Being noreturn lets callers use it without a return after it.
[[noreturn]] void IndexOutOfBounds() { throw ELog(QStringLiteral("Index out of bounds")); }

// Start times that a real record can hold: 1990-01-01 to 2100-01-01.
constexpr double kEarliestStart = 32874.0;
constexpr double kLatestStart = 73051.0;
// How many records of a file without the tag are looked at to tell the two
// layouts apart.
constexpr int64_t kLayoutSample = 16;

// Whether the records that start at First and follow each other every Step
// bytes look like records of the activity log: start times in the range
// above (or an emptied record) and a duration a record can have. At least
// one record must be there and not emptied.
bool ReadsAsRecords(const TPosixFile& file, int64_t size, int64_t first, int64_t step) {
    // Only whole records inside the size are looked at, and at most 16 of them. A short read
    // counts as not matching.
    bool anyRecord = false;
    for (int64_t i = 0; i < kLayoutSample && first + step * i + kLogRecordSize <= size; ++i) {
        char bytes[kLogRecordSize];
        if (file.ReadAt(first + step * i, bytes, kLogRecordSize) != kLogRecordSize) return false;
        const double start = qFromLittleEndian<double>(bytes);
        const int32_t duration = qFromLittleEndian<qint32>(bytes + 24);
        // A zero start with no positive duration is an emptied record; it is neither evidence for
        // the layout nor against it.
        if (start == 0.0 && duration <= 0) continue;
        // Written with a negation so that a NaN start also fails.
        if (!(start >= kEarliestStart && start <= kLatestStart)) return false;
        // A duration of -1 is accepted here, but IsBadRecord would reject it.
        if (duration < -1 || duration > kMaxRecordSeconds) return false;
        anyRecord = true;
    }
    return anyRecord;
}

// Only the tag is written into the header bytes, little-endian.
QByteArray HeaderBytes() {
    char bytes[kLogHeaderSize];
    qToLittleEndian<quint32>(kLogHeaderTag, bytes);
    return QByteArray(bytes, kLogHeaderSize);
}

}  // namespace

TLog::TLog(const QString& fileName, TProject& project)
    : fileName_(LogFileName(fileName)), project_(project) {
    // Conversion has to come first so that the read handle opens the converted file. When the file
    // is shorter than the header, headerTag_ is not set here.
    OpenOrConvert();
    readFile_ = std::make_unique<TPosixFile>(fileName_, TPosixFile::Mode::Read);
    char tag[kLogHeaderSize];
    if (readFile_->ReadAt(0, tag, kLogHeaderSize) == kLogHeaderSize)
        headerTag_ = qFromLittleEndian<quint32>(tag);
}

TLog::~TLog() = default;

QString TLog::LogFileName(const QString& fileName) {
    // Only the two names the program itself passes are taken as they are; any
    // other name (a project called "report.doc") gets its own ".log", so a
    // file of the user's is never taken for the log.
    if (fileName.endsWith(QLatin1String(".log")) || fileName.endsWith(QLatin1String(".~lg")))
        return fileName;
    return fileName + QStringLiteral(".log");
}

void TLog::OpenOrConvert() {
    CreateFileIfMissing(fileName_);
    int64_t size = 0;
    uint32_t tag = 0;
    bool damagedHeader = false;
    {
        // The scope closes this handle before the file is replaced below. For example, an empty
        // file has tag 0 and no readable records, so it is converted. That conversion writes just
        // the header and keeps no copy.
        TPosixFile file(fileName_, TPosixFile::Mode::ReadWrite);
        size = file.Size();
        char bytes[kLogHeaderSize];
        // A file shorter than the header leaves tag at 0, so it counts as having no tag.
        if (size >= kLogHeaderSize && file.ReadAt(0, bytes, kLogHeaderSize) == kLogHeaderSize)
            tag = qFromLittleEndian<quint32>(bytes);
        // Without the tag the file is an older log, unless its records read
        // well in the current layout and not in the older one.
        damagedHeader = tag != kLogHeaderTag &&
                        ReadsAsRecords(file, size, kLogHeaderSize, kLogRecordSize) &&
                        !ReadsAsRecords(file, size, 0, kOldLogRecordSize);
    }
    if (damagedHeader)
        RestoreHeader(size);
    else if (tag != kLogHeaderTag)
        ConvertOldLog(size);
}

void TLog::RestoreHeader(int64_t size) {
    // The copy is kept aside before anything is replaced, so the damaged original survives even if
    // a later step throws.
    const QString keptAs = KeepAside();
    const QString newName = fileName_ + QStringLiteral(".new");
    {
        TPosixFile damaged(fileName_, TPosixFile::Mode::Read);
        TPosixFile restored(newName, TPosixFile::Mode::Replace);
        const QByteArray header = HeaderBytes();
        restored.WriteAt(0, header.constData(), header.size());
        std::vector<char> chunk(kCopyChunk);
        // Copying starts at the header size, so only the header bytes are rewritten and every
        // record keeps its offset.
        for (int64_t offset = kLogHeaderSize; offset < size;) {
            const int64_t got = damaged.ReadAt(offset, chunk.data(),
                                               std::min<int64_t>(kCopyChunk, size - offset));
            // A short or failed read before the known size throws instead of looping forever.
            if (got <= 0) throw EReadError();
            restored.WriteAt(offset, chunk.data(), got);
            offset += got;
        }
        // Synced before the rename so the replaced log already holds its data.
        restored.Sync();
    }
    ReplaceFile(newName, fileName_);
    UserMessages().Show(
        MessageKind::Warning, QStringLiteral("Activity log"),
        QStringLiteral("The header of the activity log \"%1\" was damaged. It was written again "
                       "and every record was kept. The original file was kept as \"%2\".")
            .arg(fileName_, keptAs));
}

void TLog::ConvertOldLog(int64_t oldSize) {
    // Fewer than 4 bytes hold nothing worth keeping.
    const QString keptAs = oldSize >= kLogHeaderSize ? KeepAside() : QString();

    const QString newName = fileName_ + QStringLiteral(".new");
    {
        QFile old(fileName_);
        QString reason;
        // The old file is opened only if it is a regular file; otherwise EFOpenError is thrown
        // with the reason.
        if (!OpenRegularFileForReading(old, reason)) throw EFOpenError(fileName_, reason);
        TPosixFile converted(newName, TPosixFile::Mode::Replace);
        QByteArray pending = HeaderBytes();
        int64_t written = 0;
        // Each flush writes pending at the next offset. The first flush therefore puts the header
        // at offset 0 ahead of the first records.
        const auto flush = [&] {
            converted.WriteAt(written, pending.constData(), pending.size());
            written += pending.size();
            pending.clear();
        };
        TLogRec rec;
        char bytes[kLogRecordSize];
        // Only whole old records are converted; a trailing partial record is dropped.
        for (int64_t i = 0, n = oldSize / kOldLogRecordSize; i < n; ++i) {
            rec.ReadOld(old);
            // Old records with a duration of -1 are not carried over.
            if (rec.Duration == -1) continue;
            rec.SaveToBytes(bytes);
            pending.append(bytes, kLogRecordSize);
            // The pending buffer never grows much beyond 1 MiB plus one record.
            if (pending.size() >= kCopyChunk) flush();
        }
        // This last flush writes the header even when no record was converted.
        flush();
        converted.Sync();
    }
    ReplaceFile(newName, fileName_);

    // The message appears only when a copy was kept, so a file too short to hold a header converts
    // silently.
    if (!keptAs.isEmpty()) {
        UserMessages().Show(
            MessageKind::Warning, QStringLiteral("Activity log"),
            QStringLiteral("The activity log \"%1\" did not start with the header of the current "
                           "format and was converted from the older format. The original file "
                           "was kept as \"%2\".")
                .arg(fileName_, keptAs));
    }
}

// Tries the names .preconvert, .preconvert1, .preconvert2 and so on, taking the first that can be
// newly created. It copies in 1 MiB chunks and syncs to disk before returning the name.
QString TLog::KeepAside() const {
    QFile original(fileName_);
    QString reason;
    if (!OpenRegularFileForReading(original, reason)) throw EFOpenError(fileName_, reason);
    for (int n = 0;; ++n) {
        const QString name = fileName_ + QStringLiteral(".preconvert") +
                             (n == 0 ? QString() : QString::number(n));
        QFile copy(name);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // NewOnly fails on an existing file, so this check separates a taken name, which moves
            // on to the next, from any other failure, which throws.
            if (QFileInfo::exists(name)) continue;
            throw EFCreateError(name, copy.errorString());
        }
        while (!original.atEnd()) {
            const QByteArray chunk = original.read(kCopyChunk);
            // read() returns empty both at the end of the file and on error; error() tells the two
            // apart.
            if (chunk.isEmpty() && original.error() != QFileDevice::NoError) throw EReadError();
            if (copy.write(chunk) != chunk.size()) throw EWriteError();
        }
        if (!copy.flush() || ::fsync(copy.handle()) != 0) throw EWriteError();
        return name;
    }
}

int TLog::Count() const {
    std::lock_guard lock(mutex_);
    const int count = LogRecordsInFile(readFile_->Size());
    // Another program may have shortened the file since the block was read.
    readAhead_.KeepBelow(count);
    return count;
}

// Throws for a negative first index, or when the file does not hold all count records from first
// onward.
void TLog::ReadRaw(int first, int count, char* buffer) const {
    if (first < 0) IndexOutOfBounds();
    // Computed in 64 bits so that a large count times the record size cannot overflow an int.
    const int64_t bytes = int64_t{kLogRecordSize} * count;
    int64_t got = 0;
    {
        std::lock_guard lock(mutex_);
        got = readFile_->ReadAt(LogRecordOffset(first), buffer, bytes);
    }
    // A record that is not whole in the file is not a record.
    if (got < bytes) IndexOutOfBounds();
}

TLogRec TLog::Read(int index) const {
    TLogRec rec = ReadAsStored(index);
    // A record whose entry cannot be found is returned emptied; ReadAsStored returns the bytes as
    // they are.
    if (rec.GetElement() == nullptr) rec.Clear();
    return rec;
}

TLogRec TLog::ReadAsStored(int index) const {
    TLogRec rec(&project_);
    std::lock_guard lock(mutex_);
    rec.SetStoredBytes(readAhead_.Record(*readFile_, index));
    return rec;
}

void TLog::Rewrite(int index, const TLogRec& rec) {
    char bytes[kLogRecordSize];
    rec.SaveToBytes(bytes);
    std::lock_guard lock(mutex_);
    TPosixFile file(fileName_, TPosixFile::Mode::ReadWrite);
    // The bound is checked against the file's current size, not a cached count.
    if (index < 0 || index >= LogRecordsInFile(file.Size())) IndexOutOfBounds();
    // Forgetting the read-ahead before writing keeps a later Read from returning the old bytes.
    readAhead_.Forget();
    file.WriteAt(LogRecordOffset(index), bytes, kLogRecordSize);
}

void TLog::Append(const TLogRec& rec) {
    char bytes[kLogRecordSize];
    std::lock_guard lock(mutex_);
    TPosixFile file(fileName_, TPosixFile::Mode::ReadWrite);
    const int n = LogRecordsInFile(file.Size());
    if (n > 0) {
        // The last record is read straight from the file, not through the read-ahead.
        if (file.ReadAt(LogRecordOffset(n - 1), bytes, kLogRecordSize) != kLogRecordSize)
            throw ELog(QStringLiteral("Stream read error"));
        TLogRec last(&project_);
        last.LoadFromBytes(bytes);
        // Whole milliseconds, halves to even as the log has always compared them.
        const int64_t recEnd =
            DaysToMillisecondsHalfEven(rec.StartTime) + int64_t{rec.Duration} * 1000;
        // Appending is refused when the last record starts after the new one ends. For example, if
        // the last record starts at 10:00:00 and the new one starts at 09:59:00 and lasts 30 s, it
        // is refused; with 60 s the two times are equal and it is accepted. An emptied last
        // record, with a start of 0, never blocks an append. A refusal only sets appendRefused_,
        // and a later success clears it.
        if (last.StartTime != 0 && DaysToMillisecondsHalfEven(last.StartTime) > recEnd) {
            appendRefused_.store(true);
            return;
        }
    }
    rec.SaveToBytes(bytes);
    readAhead_.Forget();
    file.WriteAt(LogRecordOffset(n), bytes, kLogRecordSize);
    appendRefused_.store(false);
}

void TLog::Truncate() {
    std::lock_guard lock(mutex_);
    TPosixFile file(fileName_, TPosixFile::Mode::ReadWrite);
    readAhead_.Forget();
    // Only the header is kept. lastIndex_ is reset so that no continued scan points past the end.
    file.SetSize(kLogHeaderSize);
    lastIndex_.store(0);
}

template <typename Visit>
void TLog::ScanBack(int last, Visit&& visit) const {
    std::vector<char> bytes;
    TLogRec rec(&project_);
    TEntryLookup entries(project_);
    int block = kFirstScanBlock;
    for (int end = last; end >= 0;) {
        const int first = std::max(0, end - block + 1);
        const int count = end - first + 1;
        bytes.resize(static_cast<size_t>(count) * kLogRecordSize);
        ReadRaw(first, count, bytes.data());
        for (int i = end; i >= first; --i) {
            rec.SetStoredBytes(bytes.data() + static_cast<size_t>(i - first) * kLogRecordSize);
            // Records of entries that no longer exist reach the visitor emptied.
            if (entries.Find(rec.GUID) == nullptr) rec.Clear();
            if (!visit(i, rec)) return;
        }
        end = first - 1;
        block = std::min(block * 2, kLargestScanBlock);
    }
}

bool TLog::IsBadRecord(const TLogRec& rec, TDateTime now) {
    // Rejects a non-finite start, a start later than now, and a negative duration or one above
    // kMaxRecordSeconds.
    return !std::isfinite(rec.StartTime) || rec.StartTime > now ||
           rec.Duration > kMaxRecordSeconds || rec.Duration < 0;
}

int TLog::DeleteBadRecords() {
    const TDateTime now = Now();
    std::vector<int> bad;
    std::vector<QUuid> owners;
    // Bad records are collected in descending index order because the scan runs backward.
    ScanBack(Count() - 1, [&](int index, const TLogRec& rec) {
        if (!IsBadRecord(rec, now)) return true;
        bad.push_back(index);
        owners.push_back(rec.GUID);
        return true;
    });
    if (bad.empty()) return 0;
    // The repair copy is made before any record is changed.
    KeepRepairCopy();
    // The emptied records may already be in their entries' totals.
    for (const QUuid& owner : owners) project_.RecountFrom(project_.FindByGUID(owner));
    const TLogRec empty(&project_);
    for (int index : bad) Rewrite(index, empty);
    return static_cast<int>(bad.size());
}

void TLog::KeepRepairCopy() const {
    // Holding the lock while copying keeps any write from landing mid-copy.
    std::lock_guard<std::mutex> lock(mutex_);
    CopyFileKeepingTime(fileName_, RepairCopyName());
}

void TLog::MoveRecordsAndDelete(TPrjElement* source, TPrjElement* target) {
    KAIRON_ASSERT(source != nullptr && target != nullptr,
                  "TLog.MoveRecordsAndDelete: Source and Target are required");
    // First, so that no totals keep the records whatever stops the move.
    project_.RecountFrom(source);
    project_.RecountFrom(target);
    const int count = Count();
    std::vector<char> bytes;
    TLogRec rec(&project_);
    TEntryLookup entries(project_);
    // The scan runs forward in blocks of 4096. Each matching record is rewritten on its own, and
    // each rewrite takes the lock and forgets the read-ahead.
    for (int first = 0; first < count; first += kLargestScanBlock) {
        const int n = std::min(kLargestScanBlock, count - first);
        bytes.resize(static_cast<size_t>(n) * kLogRecordSize);
        ReadRaw(first, n, bytes.data());
        for (int i = 0; i < n; ++i) {
            rec.SetStoredBytes(bytes.data() + static_cast<size_t>(i) * kLogRecordSize);
            // Only records whose GUID resolves to source are moved.
            if (entries.Find(rec.GUID) != source) continue;
            rec.GUID = target->GUID;
            Rewrite(first + i, rec);
        }
    }
    // Outside the log lock: deleting takes the tracking lock.
    project_.DeleteElement(source);
}

TCommentElement* TLog::FindTaskFor(const TLogRec& rec) const {
    const TPrjElement* project = rec.GetProject();
    if (project == nullptr) return nullptr;
    const TCommentList& tasks = project->Tasks;
    // Tasks are searched from last to first, and the first match wins. An active task matches any
    // record starting at or after its start. A finished task needs the start within
    // Started..Finished, inclusive at both ends.
    for (int i = tasks.Count() - 1; i >= 0; --i) {
        TCommentElement* task = tasks.Items(i);
        if (task->IsActive() && task->Started <= rec.StartTime) return task;
        if (task->IsFinished() && task->Started <= rec.StartTime &&
            rec.StartTime <= task->Finished)
            return task;
    }
    return nullptr;
}

QString TLog::GetTaskActionItem(const TLogRec& rec) const {
    const TCommentElement* task = FindTaskFor(rec);
    // Returns an empty string when no task matches.
    return task != nullptr ? task->ActionItem : QString();
}

int64_t TLog::SecondsInPeriod(bool continueScan, TDateTime periodStart, TDateTime periodEnd) {
    // Only a fresh scan starts from the last record; a continued scan resumes at the record where
    // the previous call stopped.
    if (!continueScan) lastIndex_.store(Count() - 1);
    int64_t sum = 0;
    ScanBack(lastIndex_.load(), [&](int index, const TLogRec& rec) {
        // The stopping record is counted here and visited again by the next continued call. A
        // record that spans the start of this period therefore also counts its part of the earlier
        // period.
        sum += rec.SecondsInside(periodStart, periodEnd);
        // Emptied records, with a start of 0, never end the scan.
        if (rec.StartTime != 0 && rec.StartTime <= periodStart) {
            lastIndex_.store(index);
            return false;
        }
        return true;
    });
    return sum;
}

}  // namespace kairon
