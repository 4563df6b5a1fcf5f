#include "model/ProjectFileErrors.h"

#include "model/FatalError.h"
#include "model/UserMessages.h"

namespace kairon {

void RefuseUnsupportedVersion(const QString& message) {
    UserMessages().Show(MessageKind::Error, QStringLiteral("Error"), message);
    throw EFatalError(message);
}

}  // namespace kairon
