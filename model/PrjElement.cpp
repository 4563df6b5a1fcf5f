/*
 * Behaviour of a project tree entry. Its kind queries go through the bound library element, and
 * its display names come from the caption, executable and workspace texts. Its upward searches
 * share one bounded walk over Parent links, capped by the owning project's entry count, so a chain
 * that loops still ends. The busy counter lets background jobs keep an entry from being deleted.
 */
#include "model/PrjElement.h"

#include <QStringList>

#include "base/Assert.h"
#include "base/ProcessLibrary.h"
#include "model/Project.h"

namespace kairon {

namespace {

// Calls Visit for each ancestor of Node, nearest first, until Visit returns
// false, the top is reached or Limit links were followed.
template <typename Visit>
void ForEachAncestor(const TPrjElement& node, Visit visit) {
    const int limit = node.WalkLimit();
    int steps = 0;
    for (TPrjElement* p = node.Parent; p != nullptr && steps < limit; p = p->Parent, ++steps)
        if (!visit(*p)) return;
}

}  // namespace

// Library is read from the process-wide published library at construction, not from owner_; the
// three helpers get a reference back to this entry.
TPrjElement::TPrjElement(const TProject& owner)
    : Library(ElementLibrary()),
      CountingRules(*this),
      Params(*this),
      Information(*this),
      owner_(owner) {}

TPrjElement::~TPrjElement() = default;

int TPrjElement::WalkLimit() const { return owner_.Count(); }

const TElement& TPrjElement::BoundElement() const {
    KAIRON_ASSERT(Element != nullptr, "TPrjElement: library element not bound");
    return *Element;
}

bool TPrjElement::IsSimpleApp() const { return BoundElement().IsSimpleApp(); }

bool TPrjElement::IsWorkspaceApp() const { return BoundElement().IsWorkspace(); }

bool TPrjElement::IsProject() const { return BoundElement().IsProject(); }

bool TPrjElement::IsFolder() const { return BoundElement().IsFolder(); }

bool TPrjElement::IsRoot() const { return BoundElement().IsRoot(); }

QString TPrjElement::GetShowAs() const {
    if (!Caption.isEmpty()) return Caption;
    return DerivedShowAs(Element, WorkspaceName, ExeName);
}

QString TPrjElement::DerivedShowAs(const TElement* element, const QString& workspaceName,
                                   const QString& exeName) {
    // An executable name wins over everything but the caption. E.g. element "Editor" with
    // workspace "notes.txt" gives "Editor (notes.txt)"; with no element bound it gives just "
    // (notes.txt)".
    if (!exeName.isEmpty()) return exeName;
    QString name = element ? element->GetName() : QString();
    if (!workspaceName.isEmpty()) name += QStringLiteral(" (") + workspaceName + QLatin1Char(')');
    return name;
}

QString TPrjElement::GetAncestorPath() const {
    // The root (no parent) and entries directly below it give "". For an application under project
    // P under folder F under the root, the walk yields "P\F".
    if (Parent == nullptr || Parent->Parent == nullptr) return {};
    QStringList names;
    ForEachAncestor(*this, [&](const TPrjElement& ancestor) {
        if (ancestor.ElementID != kRootElementID) names.append(ancestor.GetShowAs());
        return true;
    });
    return names.join(QLatin1Char('\\'));
}

QString TPrjElement::GetKindText() const {
    if (Element == nullptr) return {};
    if (IsAutogroup) return QStringLiteral("Autogroup");
    return Element->GetKindName();
}

TPrjElement* TPrjElement::GetProject() const {
    TPrjElement* project = nullptr;
    ForEachAncestor(*this, [&](TPrjElement& ancestor) {
        // The walk stops at the first project, so nested projects give the innermost one; nullptr
        // when no project lies above within the walk limit.
        if (ancestor.IsProject()) project = &ancestor;
        return project == nullptr;
    });
    return project;
}

TPrjElement* TPrjElement::GetProjectOrSelf(TPrjElement* node) {
    if (node == nullptr) return nullptr;
    return node->IsProject() ? node : node->GetProject();
}

TPrjElement* TPrjElement::GetAutogroup() const {
    TPrjElement* project = GetProject();
    return project != nullptr && project->IsAutogroup ? project : nullptr;
}

bool TPrjElement::IsDescendantOf(const TPrjElement* ancestor) const {
    bool found = false;
    ForEachAncestor(*this, [&](const TPrjElement& node) {
        // A null Ancestor never matches, so the result is then false; the entry itself is never
        // compared.
        found = &node == ancestor;
        return !found;
    });
    return found;
}

bool TPrjElement::SameAs(const TPrjElement& other) const {
    return Rules.Regexp == other.Rules.Regexp && Element == other.Element &&
           WorkspaceName == other.WorkspaceName && ExeName == other.ExeName;
}

void TPrjElement::SetElementPtr(const TElement* value) {
    KAIRON_ASSERT(value != nullptr, "TPrjElement.SetElementPtr: Value = nil");
    Element = value;
    // ElementID follows the pointer, so the two agree after every binding.
    ElementID = value->ID;
}

void TPrjElement::SetParent(TPrjElement* node) {
    Parent = node;
    // ParentID mirrors the pointer, so a save writes the link currently in force.
    ParentID = node != nullptr ? node->ID : 0;
}

void TPrjElement::Unlock() {
    int32_t count = BusyCount.load();
    // Decrements only while positive, so an extra Unlock leaves the count at zero. A failed
    // compare_exchange_weak reloads count and the loop retries.
    while (count > 0 && !BusyCount.compare_exchange_weak(count, count - 1)) {
    }
}

}  // namespace kairon
