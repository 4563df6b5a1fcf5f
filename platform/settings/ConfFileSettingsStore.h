#pragma once
// The settings kept in the user's INI file $XDG_CONFIG_HOME/Quenmark/Kairon.conf
// (~/.config when XDG_CONFIG_HOME is unset). Every call opens the file on
// its own and every write is on disk before it returns: the file is replaced
// atomically (a temporary file, synced, then renamed over it), once per call.
//
// A line the INI reader cannot parse (IniLines.h) leaves the other values
// readable; a write saves them without it, and then raises a SettingsError
// naming the file and the line.
//
// A text value edited by hand with an unquoted comma ("/a, b/") is what the
// INI format calls a list; it reads back as one text, its parts joined with
// ", ".
#include "platform/settings/SettingsStore.h"

namespace kairon {

// The path of the settings file, worked out from the environment at each call.
QString SettingsFilePath();

class ConfFileSettingsStore final : public ISettingsStore {
public:
    std::optional<QVariant> Read(const QString& section, const QString& name) const override;
    bool Contains(const QString& section, const QString& name) const override;
    void WriteString(const QString& section, const QString& name, const QString& value) override;
    void WriteBytes(const QString& section, const QString& name, const QByteArray& value) override;
    void RemoveSection(const QString& section) override;
    SettingsValues ReadValues(const QStringList& keys) const override;
    void WriteValues(const SettingsValues& values) override;
};

}  // namespace kairon
