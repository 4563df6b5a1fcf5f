#include "model/ProjectList.h"

#include <QHash>

#include <unordered_set>
#include <utility>

#include "model/PrjElement.h"
#include "model/Project.h"

namespace kairon {
namespace {

bool IsListed(const TPrjElement& element) { return element.IsProject() || element.IsFolder(); }

}  // namespace

// Each child is inserted directly after its parent's entry, one level per
// pass: that is a walk of the tree, parent first, with every element's
// children taken in the reverse of the collection's order. The walk is
// done here in one go; an element is listed once even should its parent
// links loop.
std::vector<TProjectListEntry> FillProjectList(const TProject& project) {
    std::vector<TProjectListEntry> entries;
    const TPrjElement* root = project.GetRoot();
    if (root == nullptr) return entries;

    QHash<const TPrjElement*, std::vector<const TPrjElement*>> children;
    for (int i = 0; i < project.Count(); ++i) {
        const TPrjElement* element = project.Items(i);
        if (element->Parent != nullptr && IsListed(*element))
            children[element->Parent].push_back(element);
    }

    std::unordered_set<const TPrjElement*> listed{root};
    std::vector<std::pair<const TPrjElement*, int>> pending{{root, 0}};
    while (!pending.empty()) {
        const auto [element, depth] = pending.back();
        pending.pop_back();
        entries.push_back({depth, element->GetShowAs(), element->GUID});
        // Pushed in collection order, so they come off the stack reversed.
        for (const TPrjElement* child : children.value(element))
            if (listed.insert(child).second) pending.emplace_back(child, depth + 1);
    }
    return entries;
}

QStringList ProjectListStrings(const std::vector<TProjectListEntry>& entries) {
    QStringList strings;
    for (const TProjectListEntry& entry : entries)
        strings.append(entry.Depth == 0 ? entry.Name
                                        : QString::number(entry.Depth) + u',' + entry.Name);
    return strings;
}

}  // namespace kairon
