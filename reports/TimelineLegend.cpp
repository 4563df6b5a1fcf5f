/*
 * Gives each project, and the gap, one legend colour, which it keeps. A colour is assigned the
 * first time it is asked for, by the entry's position in the legend.
 */
#include "reports/TimelineLegend.h"

#include <array>

namespace kairon {

namespace {

constexpr std::array<const char*, 15> kPalette = {
    "#33CC33", "#0066FF", "#FF33CC", "#006600", "red",     "#66FFFF", "lime",    "#CC9900",
    "#000099", "#FF6600", "#990000", "#666699", "#CC99FF", "#6600CC", "#FFFF66",
};
constexpr const char* kGapColor = "#EAEAEA";

}  // namespace

QString LegendColorOf(TRep2Legend& legend, TPrjElement* project) {
    for (const TRep2LegendItem& item : legend.Items) {
        if (item.Project == project) return item.Color;
    }
    // The palette index is the entry count before the push, modulo 15. If the gap is asked for
    // first, it takes position 0, so the first project gets the second palette colour. A sixteenth
    // entry wraps back to the first colour.
    const QString color = QString::fromLatin1(project ? kPalette[legend.Items.size() % kPalette.size()] : kGapColor);
    legend.Items.push_back({color, project});
    return color;
}

}  // namespace kairon
