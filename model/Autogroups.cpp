#include "model/Autogroups.h"

#include <QRegularExpression>
#include <QStringList>

#include "base/AsciiText.h"
#include "model/ElementLibrary.h"
#include "model/Project.h"

namespace kairon {

namespace {

bool IsAutogroupProject(const TPrjElement& node) { return node.IsAutogroup && node.IsProject(); }

// Text split into lines at CR, LF or CR LF; a break at the very end starts
// no further line, and an empty text has none.
QStringList TextLines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

bool AutogroupMatches(const TPrjElement& node, const QString& categoryPath) {
    if (!IsAutogroupProject(node)) return false;
    const QStringList entries = node.Categories.split(QLatin1Char(','));
    const qsizetype examined = std::min<qsizetype>(entries.size(), kMaxAutogroupEntries);
    for (qsizetype i = 0; i < examined; ++i) {
        const QString& entry = entries[i];
        if (!entry.isEmpty() && categoryPath.startsWith(entry, Qt::CaseInsensitive)) return true;
    }
    return false;
}

TPrjElement* TProject::FindAutogroupFor(const QString& categoryPath) const {
    for (const auto& e : elements_)
        if (e->Enabled && AutogroupMatches(*e, categoryPath)) return e.get();
    return nullptr;
}

TPrjElement* TProject::FindAutogroupByCategory(const QString& category) const {
    for (const auto& e : elements_) {
        if (!IsAutogroupProject(*e)) continue;
        QString text = e->Categories;
        for (const QString& line : TextLines(text.replace(QLatin1Char(','), QLatin1Char('\n'))))
            if (CompareText(line, category) == 0) return e.get();
    }
    return nullptr;
}

std::vector<TAutogroupItem> TProject::GetAutogroups() const {
    std::vector<TAutogroupItem> items;
    for (const auto& e : elements_)
        if (IsAutogroupProject(*e)) items.push_back({e->GetShowAs(), e.get()});
    return items;
}

void TProject::RemoveAllAutogroups() {
    for (const TAutogroupItem& item : GetAutogroups()) {
        // An autogroup below an earlier one went with it.
        if (Contains(item.Node)) DeleteElement(item.Node);
    }
}

TPrjElement* TProject::GetAutoGroupsFolder() {
    TPrjElement* known = FindByGUID(kAutoGroupsFolderGuid);
    if (known != nullptr && known->IsFolder()) return known;
    TPrjElement* root = GetRoot();
    if (root == nullptr) return nullptr;
    return AddPreparedElement(library_.FindByID(kFolderElementID), root, [](TPrjElement& folder) {
        folder.Caption = kAutoGroupsFolderCaption;
        folder.GUID = kAutoGroupsFolderGuid;
    });
}

TPrjElement* TProject::GetAutogroupsParent() {
    for (const auto& group : elements_) {
        if (!IsAutogroupProject(*group)) continue;
        for (const auto& folder : elements_)
            if (folder->IsFolder() && group->IsDescendantOf(folder.get())) return folder.get();
    }
    return GetAutoGroupsFolder();
}

}  // namespace kairon
