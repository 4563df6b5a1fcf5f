#pragma once
// The user's settings: named values in nested sections (see SettingsPath.h).
// A value is either text or binary data. Failures to read or write raise
// SettingsError; a missing value or section is not a failure.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace kairon {

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    // The value as stored: a QString for text, a QByteArray for binary
    // data, anything else only when the file was edited by hand. Empty when
    // the value is missing.
    virtual std::optional<QVariant> Read(const QString& section, const QString& name) const = 0;
    virtual bool Contains(const QString& section, const QString& name) const = 0;
    virtual void WriteString(const QString& section, const QString& name, const QString& value) = 0;
    virtual void WriteBytes(const QString& section, const QString& name, const QByteArray& value) = 0;
    // Erases the section with every value and section below it. The root
    // itself can't be erased (std::invalid_argument).
    virtual void RemoveSection(const QString& section) = 0;
};

// The store in use: the user's settings file until another is installed.
ISettingsStore& SettingsStore();
// Installs a store (nullptr restores the settings file). The caller keeps
// ownership; install before other threads start.
void SetSettingsStore(ISettingsStore* store);

}  // namespace kairon
