#include "model/CategoryFile.h"

#include <QStringList>

#include "base/StoredText.h"

namespace kairon {

namespace {

int LeadingBlanks(const QString& line) {
    int depth = 0;
    while (depth < line.size() && (line[depth] == u' ' || line[depth] == u'\t')) ++depth;
    return depth;
}

}  // namespace

std::vector<TCategoryNode> ParseCategoryFile(const QByteArray& bytes) {
    std::vector<TCategoryNode> top;
    // levels[k] holds the nodes of tree depth k on the current branch;
    // adding a node drops the deeper ones, so no stale pointer is kept.
    std::vector<std::vector<TCategoryNode>*> levels{&top};
    bool first = true;
    for (QString line : DecodeTextFile(bytes).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const int blanks = LeadingBlanks(line);
        const QString text = line.mid(blanks);
        const int previous = static_cast<int>(levels.size()) - 2;  // the last node's depth
        const int depth = first ? 0 : blanks;
        if (depth > previous + 1) {
            throw ECategoryFile(
                QStringLiteral("Invalid level (%1) for item \"%2\"").arg(depth).arg(text));
        }
        first = false;
        levels.resize(static_cast<size_t>(depth) + 1);
        std::vector<TCategoryNode>& siblings = *levels.back();
        siblings.push_back({text, {}});
        levels.push_back(&siblings.back().Children);
    }
    return top;
}

}  // namespace kairon
