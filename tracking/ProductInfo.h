#pragma once
// The program's name and title.
#include <QString>

namespace kairon {

inline constexpr const char* kProductName = "Tempiro Desk Chronicle";

// "Tempiro Desk Chronicle <major>.<minor> Pro".
QString GetVersionTitle();

}  // namespace kairon
