#pragma once
// The category file "category.tre" beside the element library: one category
// per line, in stored text (base/StoredText.h). A line's depth is the number
// of blanks and TABs at its start, one level each; the rest is the name.
// Depths are compared with the tree depth of the node the line before made:
// the same is a sibling, one more a child, less closes levels. The first
// line is a top node whatever its depth. Empty and blank lines, and the CR
// of a CR LF ending, are skipped.
#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

namespace kairon {

struct TCategoryNode {
    QString Text;
    std::vector<TCategoryNode> Children;
};

// A line more than one level deeper than the node before it.
class ECategoryFile : public std::runtime_error {
public:
    explicit ECategoryFile(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The top nodes of the file. Raises ECategoryFile "Invalid level (<depth>)
// for item \"<name>\"" for a level jump.
std::vector<TCategoryNode> ParseCategoryFile(const QByteArray& bytes);

}  // namespace kairon
