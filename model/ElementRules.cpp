/*
 * Implements an entry's activation rules: the three flags, their presets, and the versioned stored
 * block. Saving and copying both go through WriteBlock, and copying reads that block back with
 * LoadFromStream.
 */
#include "model/ElementRules.h"


#include "model/StringCodec.h"

namespace kairon {

void TuseElementRules::Init() {
    RulesVersion = 1;
    AutoActivate = false;
    ByCaption = false;
    ByWork = false;
}

void TuseElementRules::Assign(const TuseElementRules& other) {
    // Other stays unchanged because WriteBlock is const. The copy takes version 1 from the block,
    // whatever Other's RulesVersion holds.
    CopyThroughStream([&](TBinaryWriter& out) { other.WriteBlock(out); },
                      [&](TBinaryReader& in) { LoadFromStream(in); });
}

void TuseElementRules::LoadFromStream(TBinaryReader& in) {
    RulesVersion = in.ReadInt32();
    // For another version, nothing after the version word is read, so the caller's stream stays at
    // the first byte of the rest of the block.
    if (RulesVersion != kBlockVersion) return;
    ByWork = in.ReadUInt8() != 0;
    ByCaption = in.ReadUInt8() != 0;
    AutoActivate = in.ReadUInt8() != 0;
    Regexp = LoadStringFromStream(in);
}

void TuseElementRules::SaveToStream(TBinaryWriter& out) {
    RulesVersion = kBlockVersion;
    WriteBlock(out);
}

void TuseElementRules::WriteBlock(TBinaryWriter& out) const {
    out.WriteInt32(kBlockVersion);
    out.WriteUInt8(ByWork ? 1 : 0);
    out.WriteUInt8(ByCaption ? 1 : 0);
    out.WriteUInt8(AutoActivate ? 1 : 0);
    SaveStringToStream(Regexp, out);
}

void TuseElementRules::SetAutoByCaption(bool flag) {
    AutoActivate = flag;
    ByCaption = flag;
    if (flag) ByWork = false;
}

void TuseElementRules::SetAutoByWork(bool flag) {
    AutoActivate = flag;
    ByWork = flag;
    if (flag) ByCaption = false;
}

void TuseElementRules::SetManualByWork(bool flag) {
    AutoActivate = false;
    ByWork = flag;
    if (flag) ByCaption = false;
}

}  // namespace kairon
