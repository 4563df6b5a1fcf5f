#pragma once
// A settings file that can't be written fails every save until it is mended:
// the user hears of each failure once, wherever it shows first (the
// Configuration dialog's Ok, a window placement, the end). Interface thread
// only.
#include <QString>

namespace kairon {

// Shows Text as an error unless it was told before.
void TellSettingsFailure(const QString& text);
// A new run has told nothing yet.
void ForgetToldSettingsFailures();

}  // namespace kairon
