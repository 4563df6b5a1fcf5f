#pragma once
// The name an application the library does not know is filed under.
#include <QString>

namespace kairon {

// `exeName` is the executable's file name in lower case, `windowClass` the
// class of the window it was seen in. A program run by an interpreter or a
// shell (python3.11, perl, java, bash, ...) would otherwise be filed under
// the interpreter's name, one entry for every script, so it is named after
// its window class in lower case instead, when the window has one.
QString UnknownApplicationName(const QString& exeName, const QString& windowClass);

}  // namespace kairon
