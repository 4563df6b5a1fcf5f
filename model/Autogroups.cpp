#include "model/Autogroups.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "base/AsciiText.h"
#include "base/Assert.h"
#include "base/Clock.h"
#include "model/Broadcast.h"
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

// The entries of an autogroup that FindAutogroupByCategory compares: its
// Categories with every comma made a line break, in lines.
QStringList WholeEntries(const TPrjElement& autogroup) {
    QString text = autogroup.Categories;
    return TextLines(text.replace(QLatin1Char(','), QLatin1Char('\n')));
}

// The entries below each entry (nullptr: those without parent), in
// collection order.
using TChildLists = std::unordered_map<const TPrjElement*, std::vector<TPrjElement*>>;

TChildLists ChildListsOf(const std::vector<std::unique_ptr<TPrjElement>>& elements) {
    TChildLists children;
    for (const auto& e : elements) children[e->Parent].push_back(e.get());
    return children;
}

// Appends every entry below Node that is not Listed, as GetElementChilds
// lists them, and lists it. An entry already listed is left out with
// everything below it, so a loop of parent links ends.
void AppendDescendants(const TChildLists& children, const TPrjElement* node,
                       std::unordered_set<const TPrjElement*>& listed,
                       std::vector<TPrjElement*>& list) {
    struct Level {
        const std::vector<TPrjElement*>* children;
        size_t next;
    };
    static const std::vector<TPrjElement*> none;
    const auto childrenOf = [&children](const TPrjElement* parent) {
        const auto found = children.find(parent);
        return found != children.end() ? &found->second : &none;
    };
    std::vector<Level> stack{{childrenOf(node), 0}};
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.children->size()) {
            stack.pop_back();
            continue;
        }
        TPrjElement* child = (*level.children)[level.next++];
        if (!listed.insert(child).second) continue;
        list.push_back(child);
        stack.push_back({childrenOf(child), 0});
    }
}

// Where each folder stands in the collection.
using TFolderPlaces = std::unordered_map<const TPrjElement*, size_t>;

TFolderPlaces FolderPlacesOf(const std::vector<std::unique_ptr<TPrjElement>>& elements) {
    TFolderPlaces places;
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i]->IsFolder()) places.emplace(elements[i].get(), i);
    return places;
}

// The first folder in collection order that Node lies below, or nullptr;
// found by walking up from Node, not by looking through every entry.
TPrjElement* FirstFolderAbove(const TPrjElement& node, const TFolderPlaces& folders) {
    TPrjElement* first = nullptr;
    size_t firstPlace = 0;
    int steps = 0;
    for (TPrjElement* p = node.Parent; p != nullptr && steps < node.WalkLimit();
         p = p->Parent, ++steps) {
        const auto found = folders.find(p);
        if (found != folders.end() && (first == nullptr || found->second < firstPlace)) {
            first = p;
            firstPlace = found->second;
        }
    }
    return first;
}

// The first folder in collection order that the first autogroup lying
// below a folder lies below, or nullptr when no autogroup does.
TPrjElement* FolderOfFirstAutogroup(const std::vector<std::unique_ptr<TPrjElement>>& elements) {
    const TFolderPlaces folders = FolderPlacesOf(elements);
    for (const auto& group : elements) {
        if (!IsAutogroupProject(*group)) continue;
        if (TPrjElement* folder = FirstFolderAbove(*group, folders)) return folder;
    }
    return nullptr;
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
        for (const QString& entry : WholeEntries(*e))
            if (CompareText(entry, category) == 0) return e.get();
    }
    return nullptr;
}

TAutogroupCategories::TAutogroupCategories(const TProject& project) {
    for (int i = 0; i < project.Count(); ++i) {
        const TPrjElement& node = *project.Items(i);
        if (!IsAutogroupProject(node)) continue;
        // Equal after CompareText's folding exactly when equal after this one.
        for (const QString& entry : WholeEntries(node)) held_.insert(AsciiLowerCase(entry));
    }
}

bool TAutogroupCategories::Holds(const QString& category) const {
    return held_.contains(AsciiLowerCase(category));
}

std::vector<TAutogroupItem> TProject::GetAutogroups() const {
    std::vector<TAutogroupItem> items;
    for (const auto& e : elements_)
        if (IsAutogroupProject(*e)) items.push_back({e->GetShowAs(), e.get()});
    return items;
}

void TProject::RemoveAllAutogroups() {
    // The order of deleting each autogroup in turn (DeleteElement: the
    // entries below it, the last one first, then itself), skipping those
    // already gone with an earlier one; deleted in one pass.
    const TChildLists children = ChildListsOf(elements_);
    std::unordered_set<const TPrjElement*> listed;
    std::vector<TPrjElement*> order;
    for (const auto& group : elements_) {
        if (!IsAutogroupProject(*group) || !listed.insert(group.get()).second) continue;
        const size_t first = order.size();
        AppendDescendants(children, group.get(), listed, order);
        std::reverse(order.begin() + static_cast<std::ptrdiff_t>(first), order.end());
        order.push_back(group.get());
    }
    const size_t deleted = DeleteUpToBusy(order);
    if (deleted > 0) BroadcastSink().Post(WM_PROJECTCHANGED);
    if (deleted < order.size()) ThrowBusy(*order[deleted]);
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
    if (TPrjElement* folder = FolderOfFirstAutogroup(elements_)) return folder;
    return GetAutoGroupsFolder();
}

void TProject::AddAutogroups(const std::vector<TAutogroupTexts>& groups) {
    if (groups.empty()) return;
    // GetAutogroupsParent goes by the first autogroup below a folder; while
    // there is none, the first one made here decides where the others go.
    TPrjElement* parent = FolderOfFirstAutogroup(elements_);
    const bool firstDecides = parent == nullptr;
    if (firstDecides) parent = GetAutoGroupsFolder();
    KAIRON_ASSERT(parent != nullptr, "TProject.AddAutogroups: the project has no root");
    const TElement* projectElement = library_.FindByID(kProjectElementID);
    int32_t id = NextID();
    const TDateTime firstUse = Now();
    std::vector<std::unique_ptr<TPrjElement>> made;
    made.reserve(groups.size());
    for (const TAutogroupTexts& texts : groups) {
        made.push_back(
            MakeElement(projectElement, parent, id++, firstUse, [&texts](TPrjElement& group) {
                group.Caption = texts.Name;
                group.Categories = texts.Categories;
                group.IsAutogroup = true;
            }));
        if (firstDecides && made.size() == 1)
            parent = FirstFolderAbove(*made.front(), FolderPlacesOf(elements_));
    }
    {
        std::lock_guard lock(trackingLock_);
        for (auto& group : made) elements_.push_back(std::move(group));
    }
    BroadcastSink().Post(WM_PROJECTCHANGED);
}

}  // namespace kairon
