#include "model/Element.h"

#include "base/Tokens.h"

namespace kairon {

namespace {

// Path up to its last "\", empty when it has none.
QString PathBeforeName(const QString& path) {
    const qsizetype last = path.lastIndexOf(u'\\');
    return last < 0 ? QString() : path.left(last);
}

}  // namespace

QString TElement::GetName() const { return GetTokenFromEnd(0, Path, u'\\'); }

QString TElement::GetCategory() const {
    const QString category = PathBeforeName(Path);
    return category.size() < 2 ? QString() : category;
}

bool TElement::InCategory(const QString& Category) const {
    return PathBeforeName(Path) == Category;
}

QString TElement::GetKindName() const {
    // Later tests override earlier ones.
    QString name = QStringLiteral("N/A");
    if (IsUnknown()) name = QStringLiteral("Unknown");
    if (IsWorkspace()) name = QStringLiteral("Workspace");
    if (IsSimpleApp()) name = QStringLiteral("Simple app");
    if (IsProject()) name = QStringLiteral("Project");
    if (IsFolder()) name = QStringLiteral("Folder");
    if (IsRoot()) name = QStringLiteral("Root");
    return name;
}

}  // namespace kairon
