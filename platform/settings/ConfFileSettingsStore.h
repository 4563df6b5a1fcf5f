#pragma once
// The settings kept in the user's INI file $XDG_CONFIG_HOME/Quenmark/Kairon.conf
// (~/.config when XDG_CONFIG_HOME is unset). Every call opens the file on
// its own and every write is on disk before it returns: the file is replaced
// atomically (a temporary file, synced, then renamed over it), once per call.
//
// Any thread may call. The writes of this process run one at a time, each
// holding a lock from its reading of the file to the rename of the new one,
// so none loses what another wrote; a read sees the file before or after a
// write, never between.
//
// A line the INI reader cannot parse, or whose value it can't write back as
// it read it (IniLines.h), leaves the other values readable; a write saves
// them without it, and then tells the notices (see SetSettingsNotices) the
// file and the line. Being gone, it is told once. A value of the write's
// own that would not read back as it is raises SettingsError naming it, and
// leaves the file as it was.
//
// A text value edited by hand with an unquoted comma ("/a, b/") is what the
// INI format calls a list; it reads back as one text, its parts joined with
// ", ".
#include <functional>

#include "platform/settings/SettingsStore.h"

namespace kairon {

// The path of the settings file, worked out from the environment at each call.
QString SettingsFilePath();

// Where the store tells what a save did besides saving: the lines it left
// out. It is called on the thread that saves. Unset, nobody is told. Set
// before other threads start.
void SetSettingsNotices(std::function<void(const QString& text)> notices);

// Whether Name (a file name without folder) is a scratch copy that a save
// makes beside the settings file ("Kairon.conf.saving-XXXXXX"), or a file
// QSettings makes beside that copy while writing it: its lock
// ("<copy>.lock") and its own temporary copy ("<copy>.XXXXXX").
bool IsSettingsSaveLeftover(const QString& name);

// Removes what saves that a killed process left beside the settings file
// (IsSettingsSaveLeftover). Returns how many files went.
int RemoveSettingsLeftovers();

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
