#pragma once
// The user's settings: named values in nested sections (see SettingsPath.h).
// A value is either text or binary data. Failures to read or write raise
// SettingsError; a missing value or section is not a failure.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace kairon {

// Values by full key (see SettingsKey): "Parameters/Teacher/SkipUnknown".
using SettingsValues = QMap<QString, QVariant>;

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

    // The values of the given full keys, read in one go, as Read gives them;
    // missing values are left out.
    virtual SettingsValues ReadValues(const QStringList& keys) const;
    // Writes every value (each a QString or a QByteArray) in one step: the
    // settings file is replaced once, so a crash leaves either all the old
    // values or all the new ones.
    virtual void WriteValues(const SettingsValues& values);
};

// The store in use: the user's settings file until another is installed.
ISettingsStore& SettingsStore();
// Installs a store (nullptr restores the settings file). The caller keeps
// ownership; install before other threads start.
void SetSettingsStore(ISettingsStore* store);

}  // namespace kairon
