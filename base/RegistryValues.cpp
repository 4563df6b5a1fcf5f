/*
 * Reads and writes typed values through the settings store, after checking that the root path
 * names the program's key. Readers fetch the optional stored QVariant, require it to hold a
 * string, and turn it into an int or a QString. The bool reader goes through the int reader, and
 * the int and bool writers go through the string writer, so every value is stored as text.
 */
#include "base/RegistryValues.h"

#include <optional>

#include "base/Assert.h"
#include "platform/settings/SettingsError.h"
#include "platform/settings/SettingsStore.h"

namespace kairon {

namespace {

// The settings store holds the program's key only; "\Software\...\" with
// surrounding backslashes names the same key.
void CheckRootPath(const QString& rootPath) {
    // A path with one leading and one trailing backslash ends with first at 1 and end one short of
    // the size, which leaves the key itself. An empty path trims to empty and fails the check.
    qsizetype first = 0;
    qsizetype end = rootPath.size();
    while (first < end && rootPath[first] == u'\\') ++first;
    while (end > first && rootPath[end - 1] == u'\\') --end;
    KAIRON_ASSERT(QStringView(rootPath).sliced(first, end - first) == kProgramKeyPath,
                  "registry value outside the program's key");
}

std::optional<QVariant> ReadStored(const QString& rootPath, const QString& section,
                                   const QString& name) {
    CheckRootPath(rootPath);
    // Only Section and Name reach the store; the root path is checked but not passed on.
    return SettingsStore().Read(section, name);
}

std::optional<QString> TextOf(const std::optional<QVariant>& stored, const QString& name) {
    if (!stored) return std::nullopt;
    // A stored value of any type other than QString, such as raw bytes, raises instead of falling
    // back to the default.
    if (stored->typeId() != QMetaType::QString) throw SettingsError::InvalidDataType(name);
    return stored->toString();
}

}  // namespace

int RegistryValueAsInt(const std::optional<QVariant>& Stored, int Default, const QString& Name) {
    const std::optional<QString> text = TextOf(Stored, Name);
    if (!text) return Default;
    bool ok = false;
    // Base 10 and the ok flag reject "1.5", "12abc" and numbers beyond the range of int, and all
    // of these give Default.
    const int value = text->toInt(&ok, 10);
    return ok ? value : Default;
}

QString RegistryValueAsText(const std::optional<QVariant>& Stored, const QString& Default,
                            const QString& Name) {
    return TextOf(Stored, Name).value_or(Default);
}

int ReadRegistryValue(const QString& RootPath, const QString& Section, int Default,
                      const QString& Name) {
    return RegistryValueAsInt(ReadStored(RootPath, Section, Name), Default, Name);
}

bool ReadRegistryValue(const QString& RootPath, const QString& Section, bool Default,
                       const QString& Name) {
    // A boolean is read as the int with default 1 or 0. So any non-zero number reads as true, and
    // unreadable text returns the boolean's own default.
    return ReadRegistryValue(RootPath, Section, Default ? 1 : 0, Name) != 0;
}

QString ReadRegistryValue(const QString& RootPath, const QString& Section,
                          const QString& Default, const QString& Name) {
    return RegistryValueAsText(ReadStored(RootPath, Section, Name), Default, Name);
}

void WriteRegistryValue(const QString& RootPath, const QString& Section, int Value,
                        const QString& Name) {
    WriteRegistryValue(RootPath, Section, QString::number(Value), Name);
}

void WriteRegistryValue(const QString& RootPath, const QString& Section, bool Value,
                        const QString& Name) {
    WriteRegistryValue(RootPath, Section, Value ? 1 : 0, Name);
}

void WriteRegistryValue(const QString& RootPath, const QString& Section, const QString& Value,
                        const QString& Name) {
    CheckRootPath(RootPath);
    SettingsStore().WriteString(Section, Name, Value);
}

}  // namespace kairon
