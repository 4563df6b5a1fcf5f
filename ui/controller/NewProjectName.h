#pragma once
// The name typed for a new project file. It becomes a file in the projects
// folder, so it must stay a plain file name there: no folder part, nothing
// that reaches another folder, no control characters, and never nameless.
#include <QString>

namespace kairon {

struct TNewProjectName {
    enum Kind {
        Nothing,  // empty or blank: treated as a cancel
        Invalid,  // refused with a warning
        Valid,
    };
    Kind kind = Nothing;
    QString name;  // Valid: the file name without ".tpr"
};

// A typed ".tpr" ending, in any case, is dropped.
TNewProjectName CheckNewProjectName(const QString& typed);

}  // namespace kairon
