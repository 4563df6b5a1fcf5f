#pragma once
// Activation rules of a tree entry: whether the entry is picked only when a
// caption expression matches one of its process's windows (ByCaption), and
// whether using it makes its project current (AutoActivate, with ByCaption
// or ByWork).
#include <QString>
#include <cstdint>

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
    // Copies the rules of Other (as written and read back, so at version 1).
    void Assign(const TuseElementRules& other);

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
};

}  // namespace kairon
