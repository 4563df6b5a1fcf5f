#pragma once
// The shipped files made from the element source.
#include <QByteArray>

#include <vector>

#include "model/Element.h"

namespace kairon::elbtool {

// "default.elb": the signature, then one record per element in this order,
// with scrambled strings. Raises EStreamError for a string over 65535 bytes.
QByteArray BuildLibraryFile(const std::vector<TElement>& elements);

// "category.tre": the category paths of the applications as a tree, one
// line per category, its depth given by leading TABs, children after their
// parent, each level in the order the categories first appear.
QByteArray BuildCategoryTree(const std::vector<TElement>& elements);

}  // namespace kairon::elbtool
