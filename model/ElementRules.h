#pragma once
// Activation rules of a tree entry: whether the entry is picked only when a
// caption expression matches one of its process's windows (ByCaption), and
// whether using it makes its project current (AutoActivate, with ByCaption
// or ByWork).
#include <QString>
#include <cstdint>

#include "base/BinaryStream.h"

namespace kairon {

class TuseElementRules {
public:
    int32_t RulesVersion = 1;
    bool AutoActivate = false;
    bool ByCaption = false;
    bool ByWork = false;
    QString Regexp;  // caption expression for ByCaption

    TuseElementRules() { Init(); }

    // Sets the version and clears the three flags; Regexp is kept.
    void Init();
    // Copies the rules of Other by writing its block and reading it back.
    void Assign(const TuseElementRules& other);

    // The stored block: int32 version 1, the bytes ByWork, ByCaption and
    // AutoActivate, then Regexp. A block of another version ends after the
    // version word; the rules then keep their values.
    void LoadFromStream(TBinaryReader& in);
    // Writes the version-1 block; RulesVersion becomes 1.
    void SaveToStream(TBinaryWriter& out);

    bool IsAutoByCaption() const { return AutoActivate && ByCaption; }
    bool IsAutoByWork() const { return AutoActivate && ByWork; }
    bool HasRules() const { return ByCaption || ByWork; }
    bool IsAutoActivating() const { return AutoActivate && HasRules(); }
    bool IsManualWithRules() const { return !AutoActivate && HasRules(); }
    bool IsManualByCaption() const { return !AutoActivate && ByCaption; }
    bool IsManualByWork() const { return !AutoActivate && ByWork; }

    // On: AutoActivate and ByCaption on, ByWork off.
    // Off: AutoActivate and ByCaption off, ByWork kept.
    void SetAutoByCaption(bool flag);
    // On: AutoActivate and ByWork on, ByCaption off.
    // Off: AutoActivate and ByWork off, ByCaption kept.
    void SetAutoByWork(bool flag);
    // On: ByWork on, AutoActivate and ByCaption off.
    // Off: AutoActivate and ByWork off, ByCaption kept.
    void SetManualByWork(bool flag);

private:
    static constexpr int32_t kBlockVersion = 1;

    void WriteBlock(TBinaryWriter& out) const;
};

}  // namespace kairon
