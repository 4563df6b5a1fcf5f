#pragma once
// The readable source of the element library ("default.elb.tsv") and the
// rules a library must keep before it is shipped.
//
// The source is UTF-8 text, one element per line in priority order, with the
// TAB-separated columns id, kind, path, class_masks, caption_pattern and
// class_name. Blank lines and lines starting with "#" are skipped.
#include <QByteArray>
#include <QString>

#include <set>
#include <vector>

#include "model/Element.h"

namespace kairon::elbtool {

struct SourceProblem {
    int Line = 0;  // 1-based; 0 for the file as a whole
    QString Text;
    friend bool operator==(const SourceProblem&, const SourceProblem&) = default;
};

// "line N: text", or the text alone for the file as a whole.
QString FormatProblem(const SourceProblem& problem);

struct SourceElement {
    int Line = 0;
    TElement Element;
};

struct ElementSource {
    std::vector<SourceElement> Elements;
    std::vector<SourceProblem> Problems;  // lines that could not be read
};

ElementSource ParseElementSource(const QByteArray& text);

// The IDs listed in the file of retired IDs: one ID a line, blank lines and
// "#" comments allowed.
std::set<int32_t> ParseRetiredIds(const QByteArray& text, std::vector<SourceProblem>& problems);

// Every application element: all but the root, folder, project and unknown
// application.
bool IsApplication(const TElement& element);

// The rules of a shippable library; empty when it keeps them all.
std::vector<SourceProblem> CheckElements(const std::vector<SourceElement>& elements,
                                         const std::set<int32_t>& retiredIds);

}  // namespace kairon::elbtool
