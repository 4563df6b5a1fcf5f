// Reading and writing of the element record of the project file.
//
// Version 3 is the one written (fields in PrjElement.h). Versions 1 and 2
// are only read: after the version word come the statistics block, the
// 33-byte budget block, the 12-byte counting block, the window list, the
// to-do list, ID, ParentID, ElementID, WorkspaceName, Caption, ExeName, two
// unused texts, an unused flag byte, another unused flag byte, Enabled, an
// unused flag byte, the rule flags A, B and C, the caption expression,
// Completed and the GUID; version 2 adds Categories and IsAutogroup. The
// rules come from the flags: AutoActivate = A or C, ByWork = A or B,
// ByCaption = C.
#include <QString>

#include "model/ElementLibrary.h"
#include "base/Guid.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "model/ProjectFileErrors.h"
#include "model/StringCodec.h"

namespace kairon {

namespace {

// The versions that older programs wrote; they are only read.
constexpr int32_t kRecordVersion1 = 1;
constexpr int32_t kRecordVersion2 = 2;

bool ReadFlag(TBinaryReader& in) { return in.ReadUInt8() != 0; }

void WriteFlag(TBinaryWriter& out, bool value) { out.WriteUInt8(value ? 1 : 0); }

}  // namespace

bool TPrjElement::IsKnownRecordVersion(int32_t version) {
    return version == kRecordVersion1 || version == kRecordVersion2 ||
           version == kCurrentRecordVersion;
}

TLibraryBinding TPrjElement::BindStoredElement() {
    const TElementLibrary& library = owner_.GetLibrary();
    if (const TElement* element = library.FindByID(ElementID)) {
        SetElementPtr(element);
        return TLibraryBinding::Stored;
    }
    // A library without the unknown application fails the assertion here,
    // and so the record.
    SetElementPtr(library.FindByID(kUnknownElementID));
    return TLibraryBinding::Unknown;
}

TLibraryBinding TPrjElement::LoadFromStream(TBinaryReader& in) {
    RecordVersion = in.ReadInt32();
    TLibraryBinding binding = TLibraryBinding::Stored;
    if (RecordVersion == kRecordVersion1 || RecordVersion == kRecordVersion2) {
        binding = ReadLegacyRecord(in);
    } else if (RecordVersion == kCurrentRecordVersion) {
        Statistics.LoadFromStream(in);
        Tasks.LoadFromStream(in);
        ID = in.ReadInt32();
        ParentID = in.ReadInt32();
        ElementID = in.ReadInt32();
        binding = BindStoredElement();
        WorkspaceName = LoadStringFromStream(in);
        Caption = LoadStringFromStream(in);
        ExeName = LoadStringFromStream(in);
        Enabled = ReadFlag(in);
        Completed = ReadFlag(in);
        GUID = GuidFromBytes(in.ReadBytes(kGuidSize));
        Categories = LoadStringFromStream(in);
        IsAutogroup = ReadFlag(in);
        Rules.LoadFromStream(in);
    } else {
        RefuseUnsupportedVersion(
            QStringLiteral(
                "Detected an unsupported version (#%1.0) of an element record. Is the project "
                "library corrupted?\nPress \"Ok\" button to terminate Tempiro Desk Chronicle.")
                .arg(RecordVersion));
    }
    if (IsEmptyGuid(GUID)) GUID = NewGuid();
    return binding;
}

TLibraryBinding TPrjElement::ReadLegacyRecord(TBinaryReader& in) {
    Statistics.LoadFromStream(in);
    Params.LoadFromStream(in);
    CountingRules.LoadFromStream(in);
    WindowsList.LoadFromStream(in);
    Tasks.LoadFromStream(in);
    ID = in.ReadInt32();
    ParentID = in.ReadInt32();
    ElementID = in.ReadInt32();
    WorkspaceName = LoadStringFromStream(in);
    Caption = LoadStringFromStream(in);
    ExeName = LoadStringFromStream(in);
    LoadStringFromStream(in);  // two texts nothing uses any more
    LoadStringFromStream(in);
    in.ReadUInt8();  // flag nothing uses any more
    const TLibraryBinding binding = BindStoredElement();
    in.ReadUInt8();  // flag nothing uses any more
    Enabled = ReadFlag(in);
    in.ReadUInt8();  // flag nothing uses any more
    // Three flags of the older rules, from which the rules are derived.
    const bool a = ReadFlag(in);
    const bool b = ReadFlag(in);
    const bool c = ReadFlag(in);
    Rules.AutoActivate = a || c;
    Rules.ByWork = a || b;
    Rules.ByCaption = c;
    Rules.Regexp = LoadStringFromStream(in);
    Completed = ReadFlag(in);
    GUID = GuidFromBytes(in.ReadBytes(kGuidSize));
    if (RecordVersion == kRecordVersion2) {
        Categories = LoadStringFromStream(in);
        IsAutogroup = ReadFlag(in);
    }
    return binding;
}

void TPrjElement::SaveToStream(TBinaryWriter& out) {
    RecordVersion = kCurrentRecordVersion;
    out.WriteInt32(RecordVersion);
    Statistics.SaveToStream(out);
    Tasks.SaveToStream(out);
    out.WriteInt32(ID);
    out.WriteInt32(ParentID);
    out.WriteInt32(ElementID);
    SaveStringToStream(WorkspaceName, out);
    SaveStringToStream(Caption, out);
    SaveStringToStream(ExeName, out);
    WriteFlag(out, Enabled);
    WriteFlag(out, Completed);
    out.WriteBytes(GuidToBytes(GUID));
    SaveStringToStream(Categories, out);
    WriteFlag(out, IsAutogroup);
    Rules.SaveToStream(out);
}

}  // namespace kairon
