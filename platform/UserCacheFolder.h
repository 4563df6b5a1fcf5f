#pragma once
// The user's cache folder: $XDG_CACHE_HOME when it holds an absolute path,
// else ~/.cache (a relative value is ignored, as the XDG base directory
// rules require). Read from the environment at each call.
#include <QString>

namespace kairon {

QString UserCacheFolder();

}  // namespace kairon
