#pragma once
// The legend of the timeline report: the projects (and the gap) whose
// colour the template has asked for, in the order it first asked.
#include <QString>

#include "reports/RealList.h"

namespace kairon {

class TPrjElement;

struct TRep2LegendItem {
    QString Color;                   // an HTML colour
    TPrjElement* Project = nullptr;  // nullptr for the gap
};

using TRep2Legend = TItemList<TRep2LegendItem>;

// The colour of Project (nullptr for the gap) in Legend, appending an entry
// for it when it has none: a colour of the palette by the entry's position,
// or a light grey for the gap, which still takes a position.
QString LegendColorOf(TRep2Legend& legend, TPrjElement* project);

}  // namespace kairon
