#pragma once
// The entry that starts a program when the user logs on: an XDG autostart
// entry "<Name>.desktop" in $XDG_CONFIG_HOME/autostart (~/.config/autostart
// when XDG_CONFIG_HOME is unset).
#include <QString>
#include <stdexcept>

namespace kairon {

class AutostartError : public std::runtime_error {
public:
    explicit AutostartError(const QString& message)
        : std::runtime_error(message.toUtf8().toStdString()) {}
};

// The user's autostart folder, worked out from the environment at each call.
QString GetStartupFolder();

// Whether the entry Name exists. Names are plain file names: an empty name
// or one holding "/" throws std::invalid_argument.
bool StartupShortcutExists(const QString& Name);

// With Create, writes the entry Name for the program Target (replacing an
// existing one atomically); without, deletes the entry when it exists.
// Failures raise AutostartError and leave an existing entry as it was.
void SetStartupShortcut(const QString& Target, const QString& Name, bool Create);

}  // namespace kairon
