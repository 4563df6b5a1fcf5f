#pragma once
// The time of a period per project and, inside each project, per entry:
// the data of the projects-and-applications reports, built from records
// without the interpreter.
//
// Records are added one by one (Add); a record counts for the nearest
// project above its entry and is ignored when there is none. Projects keep
// the order in which their first record came. Finish then gives every entry
// its percent, sorts each project's entries by seconds, largest first (ties
// keep their first-met order), and keeps the largest ResultVal of them; the
// percents are taken over all entries, before the cut.
#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "reports/RealList.h"

namespace kairon {

class IUserMessages;
class TPrjElement;

// What an entry's percent is measured against.
enum class TAppPercentBase {
    LargestApplication,  // the entry with the most seconds in the whole report
    OwnProject,          // the total of the entry's own project
};

struct TProjectAppsPolicy {
    TAppPercentBase PercentBase;
    // Negative seconds (a damaged log) are set to 0, and the user is told
    // once per entry; otherwise they are kept and give negative percents.
    bool RepairNegative;
    const char* EndWord;
};

// Percent of the largest application.
extern const TProjectAppsPolicy kReport04Policy;
// Percent within each project.
extern const TProjectAppsPolicy kReport07Policy;

inline const QString kNegativeSecondsCaption = QStringLiteral("Attention! error?");
inline const QString kNegativeSecondsText = QStringLiteral("sum < 0: this is strange...");

// One entry of a project.
struct TApplic {
    int64_t Seconds = 0;
    int Percent = 0;  // at most 100 after Finish
    TPrjElement* Element = nullptr;
    QString Name;  // the entry's display name when it was first met
};

// One project with its entries.
struct TAplList {
    std::shared_ptr<TItemList<TApplic>> Applics = std::make_shared<TItemList<TApplic>>();
    int64_t Total = 0;
    TPrjElement* Project = nullptr;
    QString Name;  // the project's display name when it was first met
};

using TUnionsList = TItemList<TAplList>;

// SharePercent (reports/RowPercents.h).
int AppPercent(int64_t seconds, int64_t reference);

class TProjectAppsBuilder {
public:
    explicit TProjectAppsBuilder(const TProjectAppsPolicy& policy) : policy_(policy) {}

    void Add(TPrjElement* element, int32_t duration);
    // Percents, sort and cut, once, after the last Add; Messages gets the
    // warnings of repaired entries.
    void Finish(int32_t resultVal, IUserMessages& messages);

    int64_t Total = 0;
    std::shared_ptr<TUnionsList> Unions = std::make_shared<TUnionsList>();

private:
    void SetPercents(IUserMessages& messages);

    // Where an entry's seconds go; Project is npos for an entry outside
    // every project.
    struct Slot {
        size_t Project;
        size_t Applic;
    };
    static constexpr size_t npos = static_cast<size_t>(-1);

    TProjectAppsPolicy policy_;
    std::unordered_map<const TPrjElement*, Slot> slots_;
    std::unordered_map<const TPrjElement*, size_t> projects_;
};

}  // namespace kairon
