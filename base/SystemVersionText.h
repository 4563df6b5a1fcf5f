#pragma once
// Name and version of the operating system, for feedback mails.
#include <QString>

namespace kairon {

// For instance "Debian GNU/Linux 12 (bookworm) (Kernel 6.1.0-18-amd64)".
QString GetWindowsVersionText();

}  // namespace kairon
