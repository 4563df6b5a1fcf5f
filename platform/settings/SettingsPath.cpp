/*
 * Turns a section, with parts split by "\" or "/", into a QSettings group path, joins a group path
 * and a name into a full key, and splits a full key at its last slash.
 */
#include "platform/settings/SettingsPath.h"

#include <QStringList>
#include <stdexcept>

namespace kairon {

QString SettingsGroupPath(const QString& section) {
    QString path = section;
    path.replace(u'\\', u'/');
    // "\\Parameters\\Teacher\\" becomes "/Parameters/Teacher/"; skipping the empty parts gives
    // "Parameters/Teacher", and "" or "\\" gives the root.
    return path.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

QString SettingsKey(const QString& section, const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        throw std::invalid_argument("Invalid settings value name: '" + name.toStdString() + "'");
    const QString group = SettingsGroupPath(section);
    return group.isEmpty() ? name : group + u'/' + name;
}

SettingsKeyParts SplitSettingsKey(const QString& key) {
    const qsizetype slash = key.lastIndexOf(u'/');
    if (slash < 0) return {QString(), key};
    // Only the last slash splits, so "a/b/c" gives section "a/b" and name "c".
    return {key.left(slash), key.mid(slash + 1)};
}

}  // namespace kairon
