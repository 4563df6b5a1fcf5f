#pragma once
// Typed values under the program's settings key (see SettingsStore): each
// call reads or writes one value Name in the section Section, stored as text:
// integers in decimal, booleans "0" or "1", strings as they are.
//
// The type of Default (or Value) picks the overload. Only int, bool and
// QString are stored this way; any other type, a string literal included,
// is rejected by the compiler.
#include <QString>
#include <QVariant>
#include <optional>

namespace kairon {

// The program's key: the root of the settings store, and the only RootPath
// the functions below accept.
inline const QString kProgramKeyPath = QStringLiteral("Software\\Quenmark\\Kairon");

// The stored value, or Default when it is missing or not a number (int,
// bool; a boolean is true for any non-zero number). A value that is not
// text raises SettingsError "Invalid data type for '<Name>'".
int ReadRegistryValue(const QString& RootPath, const QString& Section, int Default,
                      const QString& Name);
bool ReadRegistryValue(const QString& RootPath, const QString& Section, bool Default,
                       const QString& Name);
QString ReadRegistryValue(const QString& RootPath, const QString& Section,
                          const QString& Default, const QString& Name);
template <typename T>
T ReadRegistryValue(const QString&, const QString&, T, const QString&) = delete;

// The same readings of a value already read from the store (std::nullopt
// when it is missing), for callers that read many values in one go.
int RegistryValueAsInt(const std::optional<QVariant>& Stored, int Default, const QString& Name);
QString RegistryValueAsText(const std::optional<QVariant>& Stored, const QString& Default,
                            const QString& Name);

void WriteRegistryValue(const QString& RootPath, const QString& Section, int Value,
                        const QString& Name);
void WriteRegistryValue(const QString& RootPath, const QString& Section, bool Value,
                        const QString& Name);
void WriteRegistryValue(const QString& RootPath, const QString& Section, const QString& Value,
                        const QString& Name);
template <typename T>
void WriteRegistryValue(const QString&, const QString&, T, const QString&) = delete;

}  // namespace kairon
