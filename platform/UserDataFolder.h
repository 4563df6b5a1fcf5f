#pragma once
// The user's data folder: $XDG_DATA_HOME when it holds an absolute path,
// else ~/.local/share (a relative value is ignored, as the XDG base directory
// rules require). Read from the environment at each call.
#include <QString>

namespace kairon {

QString UserDataFolder();

}  // namespace kairon
