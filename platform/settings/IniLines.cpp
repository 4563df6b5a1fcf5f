#include "platform/settings/IniLines.h"

namespace kairon {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// One line as QSettings cuts it from Text at Pos.
struct TIniLine {
    qsizetype start = 0;
    qsizetype length = 0;
    bool hasEquals = false;
};

TIniLine NextLine(const QByteArray& text, qsizetype& pos) {
    const qsizetype size = text.size();
    TIniLine line;
    qsizetype start = pos;
    while (start < size && IsSpace(text[start])) ++start;
    bool inQuotes = false;
    qsizetype i = start;
    while (i < size) {
        const char c = text[i++];
        if (c == '=') {
            if (!inQuotes) line.hasEquals = true;
        } else if (c == '\n' || c == '\r') {
            if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            // The next character, a line end among them, belongs to the line.
            if (i < size) {
                const char next = text[i++];
                if (i < size &&
                    ((next == '\n' && text[i] == '\r') || (next == '\r' && text[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';' && !inQuotes) {
            if (i == start + 1) {
                // A comment: up to the line end, then the next line.
                while (i < size && text[i] != '\n' && text[i] != '\r') ++i;
                while (i < size && IsSpace(text[i])) ++i;
                start = i;
                line.hasEquals = false;
            } else {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.start = start;
    line.length = i - start;
    return line;
}

bool IsReadable(const QByteArray& text, const TIniLine& line) {
    if (text[line.start] == '[') {
        const qsizetype close = text.indexOf(']', line.start);
        return close != -1 && close < line.start + line.length;
    }
    return line.hasEquals;
}

}  // namespace

QList<int> UnreadableIniLines(const QByteArray& text) {
    QList<int> lines;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const TIniLine line = NextLine(text, pos);
        if (line.length > 0 && !IsReadable(text, line))
            lines.append(static_cast<int>(text.left(line.start).count('\n')) + 1);
    }
    return lines;
}

}  // namespace kairon
