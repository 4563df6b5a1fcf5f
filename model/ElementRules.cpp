#include "model/ElementRules.h"

namespace kairon {

void TuseElementRules::Init() {
    RulesVersion = 1;
    AutoActivate = false;
    ByCaption = false;
    ByWork = false;
}

void TuseElementRules::Assign(const TuseElementRules& other) {
    RulesVersion = 1;
    AutoActivate = other.AutoActivate;
    ByCaption = other.ByCaption;
    ByWork = other.ByWork;
    Regexp = other.Regexp;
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
