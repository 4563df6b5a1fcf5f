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

bool IsSection(const QByteArray& text, const TIniLine& line) { return text[line.start] == '['; }

bool IsReadable(const QByteArray& text, const TIniLine& line) {
    if (IsSection(text, line)) {
        const qsizetype close = text.indexOf(']', line.start);
        return close != -1 && close < line.start + line.length;
    }
    return line.hasEquals;
}

// A section whose name is blank or begins with "/" ("[]", "[/a]"): QSettings
// files its values under keys no name reaches ("/x"), and writes them back
// under other ones, so they never read back as they were.
bool NamesNoSection(const QByteArray& text, const TIniLine& line) {
    if (!IsSection(text, line)) return false;
    const qsizetype close = text.indexOf(']', line.start);
    if (close == -1 || close >= line.start + line.length) return false;
    const QByteArray name = text.mid(line.start + 1, close - line.start - 1).trimmed();
    return name.isEmpty() || name.startsWith('/');
}

// Calls Visit(line, inNamelessSection) for each line of Text.
template <typename Visitor>
void VisitLines(const QByteArray& text, Visitor visit) {
    qsizetype pos = 0;
    bool inNameless = false;
    while (pos < text.size()) {
        const TIniLine line = NextLine(text, pos);
        if (line.length == 0) continue;
        if (IsSection(text, line)) inNameless = NamesNoSection(text, line);
        visit(line, inNameless);
    }
}

}  // namespace

QList<int> UnreadableIniLines(const QByteArray& text) {
    QList<int> lines;
    VisitLines(text, [&](const TIniLine& line, bool inNameless) {
        if (inNameless || !IsReadable(text, line))
            lines.append(static_cast<int>(text.left(line.start).count('\n')) + 1);
    });
    return lines;
}

QByteArray WithoutNamelessSections(const QByteArray& text) {
    QByteArray result = text;
    VisitLines(text, [&](const TIniLine& line, bool inNameless) {
        if (!inNameless) return;
        // Blanked in place, line ends kept, so the other lines keep their numbers.
        for (qsizetype i = line.start; i < line.start + line.length; ++i)
            if (result[i] != '\n' && result[i] != '\r') result[i] = ' ';
    });
    return result;
}

}  // namespace kairon
