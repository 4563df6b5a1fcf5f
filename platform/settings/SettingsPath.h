#pragma once
// Where a setting lives. A section is a path of nested groups below the
// settings root, its parts separated by "\" ("Parameters\Teacher\"); "/"
// separates parts as well, and empty parts are ignored, so the empty section
// is the root itself. A value's name is one plain part.
#include <QString>

namespace kairon {

// The section as a group path: "Parameters\Teacher\" -> "Parameters/Teacher".
QString SettingsGroupPath(const QString& section);

// The full key of a value: "Parameters/Teacher/SkipUnknown". Throws
// std::invalid_argument for an empty name or one holding a separator.
QString SettingsKey(const QString& section, const QString& name);

// A full key taken apart again: "Parameters/Teacher/SkipUnknown" ->
// section "Parameters/Teacher", name "SkipUnknown"; a key without "/" is a
// value of the root.
struct SettingsKeyParts {
    QString section;
    QString name;
};
SettingsKeyParts SplitSettingsKey(const QString& key);

}  // namespace kairon
