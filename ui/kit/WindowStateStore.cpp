#include "ui/kit/WindowStateStore.h"

#include <QSet>
#include <QString>

#include "base/UserMessages.h"
#include "platform/settings/SettingsError.h"
#include "tracking/ProductInfo.h"

namespace kairon {

void StoreWindowState(const std::function<void()>& write) {
    static QSet<QString> told;
    try {
        write();
    } catch (const SettingsError& e) {
        const QString text = QString::fromUtf8(e.what());
        if (told.contains(text)) return;
        told.insert(text);
        UserMessages().Show(MessageKind::Error, QString::fromUtf8(kProductName), text);
    }
}

}  // namespace kairon
