#pragma once
// The user's configuration folder: $XDG_CONFIG_HOME when it holds an absolute
// path, else ~/.config (a relative value is ignored, as the XDG base
// directory rules require). Read from the environment at each call.
#include <QString>

namespace kairon {

QString UserConfigFolder();

}  // namespace kairon
