#pragma once
// The box that turns the vexo functions off is offered both by the wizard
// and by "Configuration": one caption, so that the two never disagree on
// what it does.
#include <QString>

namespace kairon {

inline QString DisableVexoCaption() {
    return QStringLiteral("Disable all \"vexo\" functions (no rule switches the project)");
}

}  // namespace kairon
