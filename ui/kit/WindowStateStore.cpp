/*
 * Runs a write of window state; a SettingsError it raises is told, never passed on, while other
 * exceptions pass through.
 */
#include "ui/kit/WindowStateStore.h"

#include <QString>

#include "platform/settings/SettingsError.h"
#include "tracking/SettingsFailures.h"

namespace kairon {

void StoreWindowState(const std::function<void()>& write) {
    try {
        write();
    } catch (const SettingsError& e) {
        TellSettingsFailure(QString::fromUtf8(e.what()));
    }
}

}  // namespace kairon
