/*
 * Classifies a typed project name: blank input means nothing, one ".tpr" ending is dropped, and
 * the rest must be a single plain file name.
 */
#include "ui/controller/NewProjectName.h"

#include <algorithm>

namespace kairon {

namespace {

const QString kProjectSuffix = QStringLiteral(".tpr");

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == u'.' || name == QStringLiteral("..")) return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        // Refuses both slash kinds and control characters, so "a/b" and "..\x" are Invalid.
        return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control;
    });
}

}  // namespace

TNewProjectName CheckNewProjectName(const QString& typed) {
    // Blank input is checked before the ending is chopped, so "  " is Nothing but ".tpr" chops to
    // empty and is Invalid.
    if (typed.trimmed().isEmpty()) return {};
    QString name = typed;
    if (name.endsWith(kProjectSuffix, Qt::CaseInsensitive)) name.chop(kProjectSuffix.size());
    if (!IsPlainFileName(name)) return {TNewProjectName::Invalid, {}};
    return {TNewProjectName::Valid, name};
}

}  // namespace kairon
