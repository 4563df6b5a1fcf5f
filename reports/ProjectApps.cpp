/*
 * Builds per-project entry tables from single records. Add keeps one slot per element that points
 * by index at its project and entry. Finish, after the last Add, computes the percents under the
 * chosen policy, then sorts and cuts each project's entries. The two policy constants hold the
 * settings of reports 4 and 7.
 */
#include "reports/ProjectApps.h"

#include <algorithm>

#include "base/UserMessages.h"
#include "model/PrjElement.h"
#include "reports/RowPercents.h"

namespace kairon {

const TProjectAppsPolicy kReport04Policy{TAppPercentBase::LargestApplication, true, "EndReport4"};
const TProjectAppsPolicy kReport07Policy{TAppPercentBase::OwnProject, false, "EndReport"};

int AppPercent(int64_t seconds, int64_t reference) { return SharePercent(seconds, reference); }

void TProjectAppsBuilder::Add(TPrjElement* element, int32_t duration) {
    // The first record of an element decides its slot, and later records of it only add seconds;
    // an element with no project keeps npos, so its records are dropped without a new lookup.
    auto found = slots_.find(element);
    if (found == slots_.end()) {
        // Slots hold indices rather than references, and these stay valid while more projects and
        // entries are appended.
        Slot slot{npos, 0};
        if (TPrjElement* project = element->GetProject()) {
            auto known = projects_.find(project);
            if (known == projects_.end()) {
                TAplList entry;
                entry.Project = project;
                entry.Name = project->GetShowAs();
                known = projects_.emplace(project, Unions->Items.size()).first;
                Unions->Items.push_back(std::move(entry));
            }
            slot.Project = known->second;
            auto& applics = Unions->Items[slot.Project].Applics->Items;
            slot.Applic = applics.size();
            applics.push_back({0, 0, element, element->GetShowAs()});
        }
        found = slots_.emplace(element, slot).first;
    }
    const Slot slot = found->second;
    // Records outside every project count nowhere, not even in Total.
    if (slot.Project == npos) return;
    Total += duration;
    TAplList& project = Unions->Items[slot.Project];
    project.Total += duration;
    project.Applics->Items[slot.Applic].Seconds += duration;
}

void TProjectAppsBuilder::Finish(int32_t resultVal, IUserMessages& messages) {
    SetPercents(messages);
    // A negative ResultVal is taken as 0, so no entry is kept.
    const auto keep = static_cast<size_t>(std::max(resultVal, 0));
    for (TAplList& project : Unions->Items) {
        auto& applics = project.Applics->Items;
        // The sort is stable, so entries with equal seconds keep their first-met order; for
        // example, Mail 100 and then Viewer 100 stay in that order.
        std::stable_sort(applics.begin(), applics.end(),
                         [](const TApplic& a, const TApplic& b) { return a.Seconds > b.Seconds; });
        if (applics.size() > keep) applics.resize(keep);
    }
}

void TProjectAppsBuilder::SetPercents(IUserMessages& messages) {
    int64_t largest = 0;
    for (const TAplList& project : Unions->Items)
        for (const TApplic& applic : project.Applics->Items) largest = std::max(largest, applic.Seconds);
    for (TAplList& project : Unions->Items) {
        // largest starts at 0 and is found before any repair, so a negative entry is never the
        // reference.
        const int64_t reference = policy_.PercentBase == TAppPercentBase::OwnProject ? project.Total : largest;
        for (TApplic& applic : project.Applics->Items) {
            // Repair zeroes only the entry itself: the project Total and the builder Total keep
            // the negative seconds, which is why Beta can show -50.
            if (policy_.RepairNegative && applic.Seconds < 0) {
                applic.Seconds = 0;
                messages.Show(MessageKind::Warning, kNegativeSecondsCaption, kNegativeSecondsText);
            }
            applic.Percent = AppPercent(applic.Seconds, reference);
        }
    }
}

}  // namespace kairon
