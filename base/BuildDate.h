#pragma once
// When the running program was built.
#include "base/DateTime.h"

namespace kairon {

// The build time of the program, in local time.
TDateTime GetExecutableBuildDate();

}  // namespace kairon
