#pragma once
// Input, focus and searches through xdotool on the environment's X display:
// its input goes through the server as a user's would (XTEST's device).
#include <QStringList>

namespace kairon {

// Runs xdotool with Arguments until it ends (the event loop goes on meanwhile
// on the thread of a Qt application, see PollUntil); false when it failed or
// was still running at the poll deadline. Its output is given to Output when
// one is passed.
bool Xdotool(const QStringList& arguments, QString* output = nullptr);

}  // namespace kairon
