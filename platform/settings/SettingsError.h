#pragma once
// Failure to read or write the user's settings.
#include <QString>
#include <stdexcept>

namespace kairon {

class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& message)
        : std::runtime_error(message.toUtf8().toStdString()) {}

    // A stored value whose type is not the one its reader expects.
    static SettingsError InvalidDataType(const QString& name) {
        return SettingsError(QStringLiteral("Invalid data type for '%1'").arg(name));
    }
};

}  // namespace kairon
