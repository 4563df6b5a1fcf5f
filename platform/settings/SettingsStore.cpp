/*
 * Holds the process-wide store and the default one-key-at-a-time forms of ReadValues and
 * WriteValues. Those split each full key into a section and a name, then call the virtual Read,
 * WriteString and WriteBytes, so a store that overrides only those gets both.
 */
#include "platform/settings/SettingsStore.h"

#include <stdexcept>

#include "platform/settings/ConfFileSettingsStore.h"
#include "platform/settings/SettingsPath.h"

namespace kairon {

namespace {

ConfFileSettingsStore gSettingsFile;
// The file store is the default target and the one restored when SetSettingsStore is given
// nullptr.
ISettingsStore* gStore = &gSettingsFile;

}  // namespace

SettingsValues ISettingsStore::ReadValues(const QStringList& keys) const {
    SettingsValues values;
    for (const QString& key : keys) {
        const SettingsKeyParts parts = SplitSettingsKey(key);
        // A value Read reports as missing gets no entry at all, rather than an empty QVariant.
        if (std::optional<QVariant> value = Read(parts.section, parts.name))
            values.insert(key, *value);
    }
    return values;
}

void ISettingsStore::WriteValues(const SettingsValues& values) {
    for (auto it = values.begin(); it != values.end(); ++it) {
        const SettingsKeyParts parts = SplitSettingsKey(it.key());
        // Values are taken in key order. The QVariant's type alone picks the write, so a number
        // such as QVariant(5) is refused, not turned into text.
        if (it->typeId() == QMetaType::QByteArray)
            WriteBytes(parts.section, parts.name, it->toByteArray());
        else if (it->typeId() == QMetaType::QString)
            WriteString(parts.section, parts.name, it->toString());
        else
            throw std::invalid_argument("A setting is stored as text or bytes: '" +
                                        it.key().toStdString() + "'");
    }
}

ISettingsStore& SettingsStore() { return *gStore; }

void SetSettingsStore(ISettingsStore* store) { gStore = store ? store : &gSettingsFile; }

}  // namespace kairon
