// The project file, Path + ".tpr". Numbers are little-endian, nothing is
// padded, texts are stored as StringCodec.h says.
//
// Current layout, the one written:
//   magic "\Tem" (uint32 0x6D65545C), version bytes 1, 0, 0, 0 (a reader
//   keeps all four and checks only the first), int32 ID of the current
//   project (-1: none), Name, int32 record count, the element records
//   (PrjElement.h), the end marker uint32 0xBEEF1180. A reader takes the
//   records to end where the marker, the file's last four bytes, begins; a
//   file where they don't is loaded only in part.
// Legacy layout, only read:
//   the 35 bytes "[Tempiro Desk Chronicle Project]v1:" (the first four are
//   the magic "[Tem"), the version bytes, the current project ID, Name, then
//   element records up to the end of the file; no count and no end marker.
#include <QBuffer>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

#include "base/FatalError.h"
#include "base/FileErrors.h"
#include "base/UserMessages.h"
#include "model/Broadcast.h"
#include "model/Project.h"
#include "model/ProjectFileErrors.h"
#include "model/StringCodec.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

namespace kairon {

namespace {

constexpr uint32_t kEndMarker = 0xBEEF1180;
constexpr QByteArrayView kLegacySignature("[Tempiro Desk Chronicle Project]v1:");
constexpr qint64 kMagicSize = 4;
constexpr qint64 kVersionSize = 4;
constexpr qint64 kEndMarkerSize = 4;
constexpr uint8_t kFileVersion = 1;

[[noreturn]] void RefuseFileVersion(int version) {
    RefuseUnsupportedVersion(
        QStringLiteral(
            "Detected an unsupported version (#%1.0) of the project file. Please use "
            "the conversion tool.\nPress \"Ok\" button to terminate Tempiro Desk Chronicle.")
            .arg(version));
}

uint32_t ReadUInt32At(QIODevice& stream, qint64 pos, bool& complete) {
    uint32_t value = 0;
    complete = stream.seek(pos) &&
               stream.read(reinterpret_cast<char*>(&value), sizeof value) == sizeof value;
    return qFromLittleEndian(value);
}

bool IsDamagedFromStart(QIODevice& stream) {
    const qint64 size = stream.size();
    bool complete = false;
    const uint32_t magic = ReadUInt32At(stream, 0, complete);
    if (!complete) return true;
    if (magic == kMagicLegacy) return size < kLegacySignature.size();
    if (magic != kMagicCurrent) return true;
    if (size < kMagicSize + kVersionSize) return true;
    const uint32_t last = ReadUInt32At(stream, size - 4, complete);
    return !complete || last != kEndMarker;
}

// The reader stands on the end marker, and the marker ends the stream. The
// position is kept.
bool AtEndMarker(TBinaryReader& in) {
    const qint64 position = in.Pos();
    if (position != in.Size() - kEndMarkerSize) return false;
    const auto value = static_cast<uint32_t>(in.ReadInt32());
    in.Seek(position);
    return value == kEndMarker;
}

// Where a damaged or partly read file is kept: FileName + ".damaged", or
// that name with the first free number appended.
QString FreeKeepAsideName(const QString& fileName) {
    const QString base = fileName + QStringLiteral(".damaged");
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n) name = base + QString::number(n);
    return name;
}

}  // namespace

bool TProject::IsDamaged(QIODevice& stream) {
    const qint64 position = stream.pos();
    const bool damaged = IsDamagedFromStart(stream);
    stream.seek(position);
    return damaged;
}

bool TProject::IsFileDamaged(const QString& fileName) {
    QFile file(fileName);
    QString reason;
    if (!OpenRegularFileForReading(file, reason)) throw EFOpenError(fileName, reason);
    return IsDamaged(file);
}

void TProject::SaveToStream(QIODevice& stream) {
    if (!stream.seek(0)) throw EWriteError();
    Magic = kMagicCurrent;
    Version = {kFileVersion, 0, 0, 0};
    TBinaryWriter out(stream);
    out.WriteInt32(static_cast<int32_t>(Magic));
    for (uint8_t byte : Version) out.WriteUInt8(byte);
    // This may add the default project, so the count is taken afterwards.
    const TPrjElement* current = GetCurrentProject();
    out.WriteInt32(current != nullptr ? current->ID : -1);
    SaveStringToStream(Name, out);
    out.WriteInt32(Count());
    for (const auto& e : elements_) e->SaveToStream(out);
    out.WriteInt32(static_cast<int32_t>(kEndMarker));
}

void TProject::SaveToFile(const QString& path) {
    const QString fileName = path + QStringLiteral(".tpr");
    if (!keepAsideBeforeSave_.isEmpty() &&
        keepAsideBeforeSave_ == QFileInfo(fileName).absoluteFilePath()) {
        KeepDamagedFileAside(fileName);
        keepAsideBeforeSave_.clear();
    }
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    SaveToStream(content);
    WriteFileAtomically(fileName, content.data());
}

void TProject::KeepDamagedFileAside(const QString& fileName) {
    if (!QFileInfo::exists(fileName)) return;
    const QString aside = FreeKeepAsideName(fileName);
    if (!QFile::copy(fileName, aside)) {
        throw EProject(QStringLiteral("Unable to keep a copy of the damaged project file \"%1\" "
                                      "as \"%2\". The project was not saved.")
                           .arg(fileName, aside));
    }
}

void TProject::LoadFromFile(const QString& path) {
    FileName = path;
    const QString fileName = path + QStringLiteral(".tpr");
    QFile file(fileName);
    QString reason;
    if (!OpenRegularFileForReading(file, reason)) throw EFOpenError(fileName, reason);
    if (IsDamaged(file)) {
        // Saving the tree as it is would overwrite the file the user may
        // still want to recover.
        keepAsideBeforeSave_ = QFileInfo(fileName).absoluteFilePath();
        UserMessages().Show(MessageKind::Warning, QStringLiteral("Automatic recovery"),
                            QStringLiteral("The project file is damaged"));
        return;
    }
    LoadFromStream(file);
    if (!loadLosses_.Any()) return;

    keepAsideBeforeSave_ = QFileInfo(fileName).absoluteFilePath();
    QString text = QStringLiteral("The project file \"%1\" could not be taken over completely.")
                       .arg(fileName);
    if (loadLosses_.UnknownElements > 0) {
        text += QStringLiteral("\n%1 of its entries name applications that the element library "
                               "does not know; they are kept as unknown applications.")
                    .arg(loadLosses_.UnknownElements);
    }
    if (loadLosses_.RecordFailed) {
        text += QStringLiteral("\nAn entry could not be read; it and the entries after it are "
                               "left out.");
    }
    if (loadLosses_.LayoutMismatch) {
        text += QStringLiteral("\nIts entries do not end where the file ends: the number of "
                               "entries or a length in it is wrong. Every entry that could be "
                               "read is kept.");
    }
    if (loadLosses_.ParentLinksMended > 0) {
        text += QStringLiteral("\n%1 of its entries had no sound place in the tree (a missing "
                               "parent, or a parent that lies below the entry itself); they are "
                               "placed below the root.")
                    .arg(loadLosses_.ParentLinksMended);
    }
    text += QStringLiteral("\nBefore the project is saved, the file as it is now is copied to "
                           "\"%1\".")
                .arg(FreeKeepAsideName(fileName));
    UserMessages().Show(MessageKind::Warning, QStringLiteral("Project file"), text);
}

void TProject::LoadFromStream(QIODevice& stream) {
    Clear();
    loadLosses_ = {};
    keepAsideBeforeSave_.clear();
    TBinaryReader in(stream);
    in.Seek(0);
    const auto magic = static_cast<uint32_t>(in.ReadInt32());
    if (magic == kMagicLegacy) {
        ReadLegacyLayout(in);
    } else if (magic == kMagicCurrent) {
        ReadCurrentLayout(in);
    } else {
        RefuseFileVersion(static_cast<int32_t>(magic));
    }
    loadLosses_.ParentLinksMended = ResolveParents();
    BroadcastSink().Post(WM_PROJECTCHANGED);
}

void TProject::ReadVersion(TBinaryReader& in) {
    const QByteArray bytes = in.ReadBytes(kVersionSize);
    std::copy(bytes.begin(), bytes.end(), Version.begin());
    if (Version[0] != kFileVersion) RefuseFileVersion(Version[0]);
}

void TProject::ReadCurrentLayout(TBinaryReader& in) {
    ReadVersion(in);
    // In a sound file the last record ends where the end marker begins.
    const qint64 recordsEnd = in.Size() - kEndMarkerSize;
    int32_t currentID = -1;
    int32_t count = 0;
    try {
        currentID = in.ReadInt32();
        Name = LoadStringFromStream(in);
        count = in.ReadInt32();
    } catch (const EReadError&) {
        // A damaged name length ran the header past the end of the file.
        loadLosses_.LayoutMismatch = true;
        return;
    }
    // The count comes from the file: records are read one by one, so a
    // wrong count ends in a failed record or at the end marker rather than
    // in a huge allocation.
    bool reading = true;
    for (int32_t i = 0; reading && i < count; ++i) {
        // A count too high would take the end marker for a record version.
        if (AtEndMarker(in)) {
            loadLosses_.LayoutMismatch = true;
            reading = false;
        } else {
            reading = ReadRecord(in, recordsEnd, false);
        }
    }
    // Records left before the marker: the count was too low, negative or
    // zero. They are read as long as they read soundly.
    if (reading && in.Pos() < recordsEnd) {
        loadLosses_.LayoutMismatch = true;
        while (in.Pos() < recordsEnd && ReadRecord(in, recordsEnd, true)) {
        }
    }
    if (!loadLosses_.RecordFailed && !AtEndMarker(in)) loadLosses_.LayoutMismatch = true;
    currentProject_ = FindByID(currentID);
}

void TProject::ReadLegacyLayout(TBinaryReader& in) {
    const auto wrongSignature = [] { return EProject(QStringLiteral("Signature is wrong.")); };
    if (in.Size() < kLegacySignature.size()) throw wrongSignature();
    in.Seek(0);
    if (in.ReadBytes(kLegacySignature.size()) != kLegacySignature) throw wrongSignature();
    Magic = kMagicLegacy;
    ReadVersion(in);
    const int32_t currentID = in.ReadInt32();
    Name = LoadStringFromStream(in);
    while (in.Pos() < in.Size() && ReadRecord(in, in.Size(), false)) {
    }
    currentProject_ = FindByID(currentID);
}

bool TProject::ReadRecord(TBinaryReader& in, qint64 recordsEnd, bool recovering) {
    std::unique_ptr<TPrjElement> node(new TPrjElement(*this));
    TLibraryBinding binding;
    try {
        if (recovering) {
            const qint64 start = in.Pos();
            const bool known = TPrjElement::IsKnownRecordVersion(in.ReadInt32());
            in.Seek(start);
            if (!known) throw EReadError();
        }
        binding = node->LoadFromStream(in);
        // A record that took bytes of the end marker is not whole.
        if (in.Pos() > recordsEnd) throw EReadError();
    } catch (const EFatalError&) {
        throw;
    } catch (const std::exception&) {
        // A broken record ends the reading; the entries read so far stay.
        loadLosses_.RecordFailed = true;
        return false;
    }
    if (binding == TLibraryBinding::Unknown) ++loadLosses_.UnknownElements;
    std::lock_guard lock(trackingLock_);
    elements_.push_back(std::move(node));
    return true;
}

}  // namespace kairon
