/*
 * Owns the entries of one project tree in a flat vector and keeps their Parent links, the active
 * and previous entries and the current and previous projects consistent. Additions, reparenting
 * and deletions change elements_ and the tracking pointers under trackingLock_, while lookups and
 * tree walks scan elements_ linearly. Moving or deleting entries resets the log index along every
 * ancestor chain they leave or join. ResolveParents rebuilds the pointer links from stored
 * ParentIDs, mending missing or looping ones.
 */
#include "model/Project.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "base/Assert.h"
#include "model/Broadcast.h"
#include "base/Clock.h"
#include "model/ElementLibrary.h"
#include "base/Guid.h"
#include "base/ProcessLibrary.h"

namespace kairon {

// The library is held for the project's lifetime and released in the destructor.
TProject::TProject(TElementLibrary& library) : library_(library) { HoldElementLibrary(&library); }

TProject::~TProject() { ReleaseElementLibrary(&library_); }

TPrjElement* TProject::AddElement(const TElement* libElement, TPrjElement* parent) {
    return AddPreparedElement(libElement, parent, {});
}

TPrjElement* TProject::AddElement(const TElement* libElement, TPrjElement* parent,
                                  const TEntryTexts& texts) {
    return AddPreparedElement(libElement, parent, [&texts](TPrjElement& made) {
        made.Caption = texts.Caption;
        made.WorkspaceName = texts.WorkspaceName;
        made.ExeName = texts.ExeName;
    });
}

TPrjElement* TProject::AddPreparedElement(const TElement* libElement, TPrjElement* parent,
                                          const std::function<void(TPrjElement&)>& prepare) {
    // The entry is fully built before the lock is taken; only the push into elements_ is guarded.
    // Only project entries post WM_PROJECTCHANGED.
    std::unique_ptr<TPrjElement> node = MakeElement(libElement, parent, NextID(), Now(), prepare);
    TPrjElement* added = node.get();
    {
        std::lock_guard lock(trackingLock_);
        elements_.push_back(std::move(node));
    }
    if (added->IsProject()) BroadcastSink().Post(WM_PROJECTCHANGED);
    return added;
}

std::unique_ptr<TPrjElement> TProject::MakeElement(
    const TElement* libElement, TPrjElement* parent, int32_t id, TDateTime firstUse,
    const std::function<void(TPrjElement&)>& prepare) {
    // Plain new, because the constructor is private and TProject is its friend.
    std::unique_ptr<TPrjElement> node(new TPrjElement(*this));
    // Bound first, so a missing library element adds nothing.
    node->SetElementPtr(libElement);
    node->ID = id;
    node->GUID = NewGuid();
    node->Statistics.FirstUse = firstUse;
    node->SetParent(parent);
    // Workspace applications start with automatic activation by work; prepare runs last, so what
    // it sets overrides these defaults.
    node->Rules.SetAutoByWork(node->IsWorkspaceApp());
    if (prepare) prepare(*node);
    return node;
}

TPrjElement* TProject::AddElementUnder(const TElement* libElement, TPrjElement* parent) {
    // A null parent adds nothing, unlike AddElement, which would add a parentless entry.
    return parent != nullptr ? AddElement(libElement, parent) : nullptr;
}

void TProject::SetParentLocked(TPrjElement* node, TPrjElement* parent) {
    KAIRON_ASSERT(node != nullptr, "TProject.SetParentLocked: Node = nil");
    const bool moves = node->Parent != parent;
    // The chain the entry leaves is reset while the entry is still linked to it, and the chain it
    // joins after the link is set; nothing happens when the parent stays.
    if (moves) RecountFrom(node->Parent);
    {
        const std::lock_guard lock(trackingLock_);
        node->SetParent(parent);
    }
    if (moves) RecountFrom(parent);
}

void TProject::RecountFrom(TPrjElement* node) {
    // A damaged chain of parents that loops ends after every entry was seen.
    int steps = Count();
    // steps runs from Count() down to 0, so at most Count() + 1 entries are reset; a null start
    // only bumps recounts_.
    for (TPrjElement* e = node; e != nullptr && steps >= 0; e = e->Parent, --steps)
        e->Statistics.LastLogIndex = 0;
    ++recounts_;
}

void TProject::DeleteElement(TPrjElement* node) {
    KAIRON_ASSERT(node != nullptr, "TProject.DeleteElement: Node = nil");
    std::vector<TPrjElement*> order;
    GetElementChilds(node, order);
    // GetElementChilds lists parents before children; reversed, every child precedes its parent
    // and node comes last. E.g. N with children A (child A1) and B gives B, A1, A, N; if A is
    // busy, B and A1 are deleted and the error names A.
    std::reverse(order.begin(), order.end());
    order.push_back(node);
    const size_t deleted = DeleteUpToBusy(order);
    if (deleted < order.size()) ThrowBusy(*order[deleted]);
    // Posted only when everything was deleted, since a busy entry throws first.
    BroadcastSink().Post(WM_PROJECTCHANGED);
}

void TProject::DeleteOne(TPrjElement* node) {
    KAIRON_ASSERT(node != nullptr, "TProject.DeleteOne: Node = nil");
    // Children of node stay in the project and become parentless.
    if (DeleteUpToBusy({node}) == 0) ThrowBusy(*node);
}

void TProject::ThrowBusy(const TPrjElement& node) {
    throw EPrjElementError(
        QStringLiteral("Unable to delete \"%1\". This element is busy.").arg(node.GetShowAs()));
}

size_t TProject::DeleteUpToBusy(const std::vector<TPrjElement*>& order) {
    // Entries become busy on the interface thread only, so none of those
    // looked at here turns busy before it is deleted.
    const auto busy =
        std::find_if(order.begin(), order.end(), [](const TPrjElement* e) { return e->IsBusy(); });
    // Only the prefix before the first busy entry is deleted.
    const std::unordered_set<const TPrjElement*> doomed(order.begin(), busy);
    if (doomed.empty()) return 0;
    // Every doomed entry must appear in elements_ exactly once.
    KAIRON_ASSERT(std::count_if(elements_.begin(), elements_.end(),
                                [&doomed](const auto& e) { return doomed.count(e.get()) != 0; }) ==
                      static_cast<std::ptrdiff_t>(doomed.size()),
                  "TProject.DeleteOne: the element is not in this project");
    // Their records no longer count for the entries that stay above them.
    std::unordered_set<TPrjElement*> recounted;
    // Each surviving parent is reset once, before anything is unlinked, while the Parent pointers
    // are still valid.
    for (auto it = order.begin(); it != busy; ++it)
        if (doomed.count((*it)->Parent) == 0 && recounted.insert((*it)->Parent).second)
            RecountFrom((*it)->Parent);

    std::vector<std::unique_ptr<TPrjElement>> removed;  // freed once the lock is released
    removed.reserve(doomed.size());
    {
        std::lock_guard lock(trackingLock_);
        // Entries left below one of them lose their parent instead of
        // pointing at a freed one.
        for (const auto& e : elements_)
            if (doomed.count(e->Parent) != 0 && doomed.count(e.get()) == 0) e->SetParent(nullptr);
        // Tracking pointers are cleared under the same lock CreditActiveSeconds takes, so it never
        // credits a freed entry.
        for (auto it = order.begin(); it != busy; ++it) ForgetReferencesTo(*it);
        // stable_partition keeps survivors in their order and gathers the doomed at the end, from
        // where they move into removed.
        const auto kept =
            std::stable_partition(elements_.begin(), elements_.end(),
                                  [&doomed](const auto& e) { return doomed.count(e.get()) == 0; });
        std::move(kept, elements_.end(), std::back_inserter(removed));
        elements_.erase(kept, elements_.end());
    }
    return doomed.size();
}

void TProject::ForgetReferencesTo(const TPrjElement* node) {
    // Goes through ChangeActiveLocked so the leaving handler is told.
    if (activeElement_ == node) ChangeActiveLocked(nullptr);
    if (previousElement_ == node) previousElement_ = nullptr;
    if (currentProject_ == node) currentProject_ = nullptr;
    if (previousProject_ == node) previousProject_ = nullptr;
}

void TProject::Clear() {
    Version = {1, 0, 0, 0};
    Name.clear();
    Magic = kMagicCurrent;

    // The swap empties elements_ under the lock; the entries are destroyed only when removed
    // leaves scope after the lock is released.
    std::vector<std::unique_ptr<TPrjElement>> removed;
    {
        std::lock_guard lock(trackingLock_);
        ChangeActiveLocked(nullptr);
        previousElement_ = nullptr;
        currentProject_ = nullptr;
        previousProject_ = nullptr;
        removed.swap(elements_);
    }
}

TPrjElement* TProject::FindByID(int32_t id) const {
    for (const auto& e : elements_)
        if (e->ID == id) return e.get();
    return nullptr;
}

TPrjElement* TProject::FindByGUID(const QUuid& guid) const {
    for (const auto& e : elements_)
        if (e->GUID == guid) return e.get();
    return nullptr;
}

// Ignores case, so an empty text finds the first entry without a caption.
TPrjElement* TProject::FindByCaption(const QString& text) const {
    for (const auto& e : elements_)
        if (QString::compare(e->Caption, text, Qt::CaseInsensitive) == 0) return e.get();
    return nullptr;
}

// A null parent matches nothing, because IsDescendantOf is false for it.
TPrjElement* TProject::FindSame(const TPrjElement* parent, const TPrjElement& node) const {
    for (const auto& e : elements_)
        if (e->IsDescendantOf(parent) && e->SameAs(node)) return e.get();
    return nullptr;
}

TPrjElement* TProject::FindElementByTask(const TCommentElement* task) const {
    if (task == nullptr) return nullptr;
    for (const auto& e : elements_)
        if (e->Tasks.HasTask(task->GUID)) return e.get();
    return nullptr;
}

bool TProject::Contains(const TPrjElement* node) const {
    return std::any_of(elements_.begin(), elements_.end(),
                       [node](const auto& e) { return e.get() == node; });
}

void TProject::GetElementChilds(const TPrjElement* node, std::vector<TPrjElement*>& list) const {
    // Iterative, and every entry is listed once, so a damaged tree whose
    // parent links loop neither recurses without end nor lists forever.
    struct Level {
        const TPrjElement* parent;
        size_t next;  // where the scan for the parent's next child goes on
    };
    // node is marked as listed but never appended; results are appended to list, which is not
    // cleared.
    std::unordered_set<const TPrjElement*> listed{node};
    std::vector<Level> stack{{node, 0}};
    while (!stack.empty()) {
        Level& level = stack.back();
        // Each level resumes its scan at next, so the output is depth-first, parents before
        // children, siblings in elements_ order.
        while (level.next < elements_.size() && (elements_[level.next]->Parent != level.parent ||
                                                 listed.count(elements_[level.next].get()) != 0)) {
            ++level.next;
        }
        if (level.next == elements_.size()) {
            stack.pop_back();
            continue;
        }
        TPrjElement* child = elements_[level.next++].get();
        listed.insert(child);
        list.push_back(child);
        stack.push_back({child, 0});
    }
}

// E.g. IDs 1, 4 and 7 give 8; an empty project gives 1.
int32_t TProject::NextID() const {
    int32_t highest = 0;
    for (const auto& e : elements_) highest = std::max(highest, e->ID);
    return highest + 1;
}

TPrjElement* TProject::GetRoot() const {
    for (const auto& e : elements_)
        if (e->Element != nullptr && e->Element->ID == kRootElementID) return e.get();
    return nullptr;
}

int TProject::ResolveParents() {
    const bool rootAdded = GetRoot() == nullptr;
    // AddElement takes trackingLock_ itself, so the missing root is added before the lock below.
    if (rootAdded) AddElement(library_.FindByID(kRootElementID), nullptr);
    TPrjElement* root = GetRoot();

    std::lock_guard lock(trackingLock_);
    int mended = 0;
    std::vector<TPrjElement*> strays;  // entries to place below the root
    // All pointers are cleared first; the ParentIDs stay and are rebound in elements_ order.
    for (const auto& e : elements_) e->Parent = nullptr;
    for (const auto& e : elements_) {
        if (e.get() == root) {
            // A root stored with a parent counts as mended.
            if (root->ParentID != 0) ++mended;
            root->SetParent(nullptr);
            continue;
        }
        if (e->ParentID == 0) {
            // Stored without parent; only the root that was added for them
            // keeps such entries in view.
            if (rootAdded) strays.push_back(e.get());
            continue;
        }
        TPrjElement* parent = FindByID(e->ParentID);
        // The links bound so far form no loop; this one closes one when
        // the entry already lies above its parent.
        if (parent == nullptr || parent == e.get() || parent->IsDescendantOf(e.get())) {
            strays.push_back(e.get());
            continue;
        }
        e->SetParent(parent);
    }
    // The root has no parent, so no link to it closes a loop.
    for (TPrjElement* stray : strays) stray->SetParent(root);
    return mended + static_cast<int>(strays.size());
}

TPrjElement* TProject::GetDefaultProject() {
    for (const auto& e : elements_)
        if (e->IsDefaultProject()) return e.get();

    // With no default project, one captioned "Other apps" is made below the root and becomes
    // current; without a root nothing is made.
    TPrjElement* root = GetRoot();
    if (root == nullptr) return nullptr;
    TPrjElement* project = AddPreparedElement(library_.FindByID(kProjectElementID), root,
                                              [](TPrjElement& made) {
                                                  made.WorkspaceName = kDefaultProjectMarker;
                                                  made.Caption = QStringLiteral("Other apps");
                                              });
    SetCurrentProject(project);
    return project;
}

TPrjElement* TProject::GetCurrentProject() {
    // May create the default project as a side effect.
    return currentProject_ != nullptr ? currentProject_ : GetDefaultProject();
}

void TProject::SetCurrentProject(TPrjElement* project) {
    // Autogroups never become current, and setting the same project does nothing.
    if (project == currentProject_ || (project != nullptr && project->IsAutogroup)) return;
    previousProject_ = currentProject_;
    currentProject_ = project;
    // A null or disabled choice falls back to the default project, which may be created then.
    if (currentProject_ == nullptr || !currentProject_->Enabled)
        currentProject_ = GetDefaultProject();
    // The handler receives the argument as passed, even when the fallback replaced it.
    if (OnCurrentProjectChange) OnCurrentProjectChange(project);
}

void TProject::SetActiveElement(TPrjElement* node) {
    std::lock_guard lock(trackingLock_);
    if (activeElement_ != nullptr) previousElement_ = activeElement_;
    ChangeActiveLocked(node);
}

void TProject::SetActiveElementLeaving(std::function<void(TPrjElement*)> handler) {
    std::lock_guard lock(trackingLock_);
    activeLeaving_ = std::move(handler);
}

void TProject::ChangeActiveLocked(TPrjElement* node, bool activeStillHere) {
    if (node == activeElement_) return;
    // The handler runs with trackingLock_ held; it gets the outgoing entry, or nullptr when
    // activeStillHere is false.
    if (activeLeaving_) activeLeaving_(activeStillHere ? activeElement_ : nullptr);
    activeElement_ = node;
}

bool TProject::ValidateActiveElements() {
    std::lock_guard lock(trackingLock_);
    // The active entry may already be freed here, so false keeps it from reaching the handler.
    if (!Contains(activeElement_)) ChangeActiveLocked(nullptr, false);
    if (!Contains(previousElement_)) previousElement_ = nullptr;
    return previousElement_ != nullptr;
}

bool TProject::CreditActiveSeconds(int32_t seconds) {
    std::lock_guard lock(trackingLock_);
    if (activeElement_ == nullptr) return false;
    // Under the lock, so the active entry cannot be deleted meanwhile; the increment itself is
    // atomic.
    activeElement_->Statistics.ActiveSeconds.fetch_add(seconds);
    return true;
}

bool TProject::HasUserProjects() const {
    // The root is neither a project nor a folder.
    return std::any_of(elements_.begin(), elements_.end(), [](const auto& e) {
        // Autogroups count, being projects; only the default project is left out.
        return (e->IsProject() || e->IsFolder()) && !e->IsDefaultProject();
    });
}

bool TProject::HasNoAutoActivation(const TPrjElement* project) const {
    return std::none_of(elements_.begin(), elements_.end(), [project](const auto& e) {
        // Only entries whose nearest project above is project count; entries of projects nested
        // inside belong to those, and a null project checks entries with no project above.
        return e->GetProject() == project &&
               (e->Rules.IsAutoByWork() || e->Rules.IsAutoByCaption());
    });
}

bool TProject::GetTotals(const TPrjElement* node, TElementTotals& totals) const {
    if (node == nullptr) return false;
    std::vector<TPrjElement*> members;
    GetElementChilds(node, members);

    // The node's own figures and those of all its descendants are summed; progress is the highest
    // percentage, not a sum.
    double cost = node->Information.GetCost();
    int64_t seconds = node->Information.GetActiveSeconds();
    int32_t progress = node->Information.GetProgressPercent();
    for (const TPrjElement* e : members) {
        cost += e->Information.GetCost();
        seconds += e->Information.GetActiveSeconds();
        progress = std::max(progress, e->Information.GetProgressPercent());
    }
    totals.Cost = static_cast<float>(cost);
    totals.Seconds = static_cast<int32_t>(seconds);  // wraps like the stored 32-bit sum
    totals.Progress = progress;
    return true;
}

}  // namespace kairon
