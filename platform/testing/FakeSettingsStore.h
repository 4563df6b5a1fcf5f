#pragma once
// Settings kept in memory, for tests. Values are addressed like the real
// store's (same section paths, case-sensitive names).
#include <QMap>
#include <stdexcept>

#include "platform/settings/SettingsPath.h"
#include "platform/settings/SettingsStore.h"

namespace kairon {

class FakeSettingsStore final : public ISettingsStore {
public:
    std::optional<QVariant> Read(const QString& section, const QString& name) const override {
        const auto it = values_.find(SettingsKey(section, name));
        if (it == values_.end()) return std::nullopt;
        return *it;
    }
    bool Contains(const QString& section, const QString& name) const override {
        return values_.contains(SettingsKey(section, name));
    }
    void WriteString(const QString& section, const QString& name, const QString& value) override {
        values_.insert(SettingsKey(section, name), value);
    }
    void WriteBytes(const QString& section, const QString& name, const QByteArray& value) override {
        values_.insert(SettingsKey(section, name), value);
    }
    void RemoveSection(const QString& section) override {
        const QString group = SettingsGroupPath(section);
        if (group.isEmpty()) throw std::invalid_argument("The settings root can't be removed");
        const QString prefix = group + u'/';
        values_.removeIf([&](const auto& item) { return item.key().startsWith(prefix); });
    }

    // Stores a value of any type, as a hand-edited file may hold one.
    void WriteRaw(const QString& section, const QString& name, const QVariant& value) {
        values_.insert(SettingsKey(section, name), value);
    }
    // Every value by its full key ("Parameters/Teacher/SkipUnknown").
    const QMap<QString, QVariant>& Values() const { return values_; }

private:
    QMap<QString, QVariant> values_;
};

// Installs a store for the lifetime of the object.
class ScopedSettingsStore {
public:
    explicit ScopedSettingsStore(ISettingsStore& store) { SetSettingsStore(&store); }
    ~ScopedSettingsStore() { SetSettingsStore(nullptr); }
    ScopedSettingsStore(const ScopedSettingsStore&) = delete;
    ScopedSettingsStore& operator=(const ScopedSettingsStore&) = delete;
};

}  // namespace kairon
