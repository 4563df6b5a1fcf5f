/*
 * Joins the system's product name with its kernel version in parentheses.
 */
#include "base/SystemVersionText.h"

#include <QSysInfo>

namespace kairon {

QString GetWindowsVersionText() {
    return QSysInfo::prettyProductName() + QStringLiteral(" (Kernel ") + QSysInfo::kernelVersion() +
           u')';
}

}  // namespace kairon
