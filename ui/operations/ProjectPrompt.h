#pragma once
// A new project named by the user, added under the root of the open project.
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kairon {

class TPrjElement;
class TProject;

// Asks for a name; empty when the user cancelled.
using TProjectNamePrompt = std::function<std::optional<QString>()>;

// The input box "Create a new project".
TProjectNamePrompt ProjectNameInputBox(QWidget* parent);
// The input box "Create a new autogroup": the same new project, named for
// the autogroup it is about to become.
TProjectNamePrompt AutogroupNameInputBox(QWidget* parent);

// A new project entry under the root, captioned with the answer before any
// other thread can see it; nullptr and nothing added when the user cancelled
// or gave an empty name, or the project has no root. A name the project file
// cannot store is refused with a message (AcceptNameForStoring).
TPrjElement* CreateProjectByPrompt(TProject& project, const TProjectNamePrompt& ask);

}  // namespace kairon
