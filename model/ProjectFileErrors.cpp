/*
 * Shows an unsupported-version message as an error, then ends the load by throwing EFatalError.
 */
#include "model/ProjectFileErrors.h"

#include "base/FatalError.h"
#include "base/UserMessages.h"

namespace kairon {

void RefuseUnsupportedVersion(const QString& message) {
    UserMessages().Show(MessageKind::Error, QStringLiteral("Error"), message);
    throw EFatalError(message);
}

}  // namespace kairon
