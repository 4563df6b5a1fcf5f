/*
 * Shows each distinct settings failure text once as an error, keeping told texts in a set until
 * ForgetToldSettingsFailures clears it.
 */
#include "tracking/SettingsFailures.h"

#include <QSet>

#include "base/UserMessages.h"
#include "tracking/ProductInfo.h"

namespace kairon {
namespace {

QSet<QString> gTold;

}  // namespace

void TellSettingsFailure(const QString& text) {
    if (gTold.contains(text)) return;
    gTold.insert(text);
    UserMessages().Show(MessageKind::Error, QString::fromUtf8(kProductName), text);
}

void ForgetToldSettingsFailures() { gTold.clear(); }

}  // namespace kairon
