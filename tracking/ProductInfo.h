#pragma once
// The program's name, title and the root of its settings.
#include <QString>

namespace kairon {

inline constexpr const char* kProductName = "Tempiro Desk Chronicle";
// Settings root of the program; every stored value lives below it.
inline constexpr const char* ProgramKey = "Software\\Quenmark\\Kairon";

// "Tempiro Desk Chronicle <major>.<minor> Pro".
QString GetVersionTitle();

}  // namespace kairon
