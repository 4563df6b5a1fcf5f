#pragma once
// The user's base folders of the XDG base directory rules: the variable's
// value when it holds an absolute path, else a folder under the home (a
// relative value is ignored, as the rules require). Read from the
// environment at each call.
#include <QString>

namespace kairon {

// Variable's value, or the home folder + "/" + UnderHome.
QString XdgBaseFolder(const char* variable, const QString& underHome);

}  // namespace kairon
