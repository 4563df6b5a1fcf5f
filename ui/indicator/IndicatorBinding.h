#pragma once
// The indicator bound to the running program's tracking: the activity
// thread of the open project (its activity, its seconds, the user's
// presence over the indicator), and the to-do and move-to commands on the
// loaded project, whose questions open inside configuration mode.
#include "ui/export/MDBConvert.h"
#include "ui/indicator/Indicator.h"

namespace kairon {

// Needs the project loader (ProgramTracking.h) while the indicator lives.
void BindIndicatorToTracking(TIndicatorHost& host, TConfigModeHooks configMode);

}  // namespace kairon
