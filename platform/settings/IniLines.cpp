#include "platform/settings/IniLines.h"

#include <QByteArrayView>
#include <QStringView>
#include <algorithm>
#include <optional>

namespace kairon {
namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// What QSettings skips before a line; a "\f" or "\v" begins one.
bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One line as QSettings cuts it.
struct TCut {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;  // the first "=" outside quotes
};

TCut NextLine(const QByteArray& text, qsizetype& pos) {
    const qsizetype size = text.size();
    TCut line;
    line.start = pos;
    while (line.start < size && IsLineSpace(text[line.start])) ++line.start;
    bool inQuotes = false;
    qsizetype i = line.start;
    while (i < size) {
        const char c = text[i++];
        if (c == '=') {
            if (!inQuotes && line.equals == -1) line.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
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
        } else if (c == ';') {
            if (i == line.start + 1) {
                // A comment: up to the line end; the line goes on after it.
                while (i < size && text[i] != '\n' && text[i] != '\r') ++i;
                while (i < size && IsLineSpace(text[i])) ++i;
                line.start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.length = i - line.start;
    return line;
}

// Counts the line ends ("\n", "\r\n" or a lone "\r") on the way through a text.
class TLineNumbers {
public:
    explicit TLineNumbers(const QByteArray& text) : text_(text) {}
    // The number of the line that Pos is on; Pos never goes back.
    int At(qsizetype pos) {
        for (; seen_ < pos; ++seen_) {
            const char c = text_[seen_];
            if (c == '\n' || (c == '\r' && (seen_ + 1 == text_.size() || text_[seen_ + 1] != '\n')))
                ++number_;
        }
        return number_;
    }

private:
    const QByteArray& text_;
    qsizetype seen_ = 0;
    int number_ = 1;
};

// A key or section name with its escapes decoded, as QSettings decodes it.
QString UnescapedKey(QByteArrayView key) {
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    QString result;
    result.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const QChar c = decoded[i];
        if (c == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == size - 1) {
            result += c;
            ++i;
            continue;
        }
        const int digits = decoded[i + 1] == u'U' ? 4 : 2;
        const qsizetype first = digits == 4 ? i + 2 : i + 1;
        bool ok = false;
        const ushort code = first + digits <= size
                                ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16)
                                : 0;
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// Whether a value filed under Key is found and written back under it: no
// part is empty, and the first part is no other spelling of "General", which
// QSettings writes as the section "[%General]".
bool IsWritableKey(const QString& key) {
    const QStringList parts = key.split(u'/');
    if (std::any_of(parts.begin(), parts.end(), [](const QString& part) { return part.isEmpty(); }))
        return false;
    const QString& first = parts.first();
    return parts.size() == 1 || first.compare(u"general", Qt::CaseInsensitive) != 0 ||
           first == u"General";
}

// The prefix that a section header gives its keys ("Main/", or "" for the
// root), or none for a header whose values can't be written back under it.
std::optional<QString> SectionPrefix(QByteArrayView header) {
    const qsizetype close = header.indexOf(']');
    if (close < 0) return std::nullopt;
    const QByteArrayView name = header.sliced(1, close - 1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0) return QString();
    const QString section = name.compare("%general", Qt::CaseInsensitive) == 0
                                ? QString::fromLatin1(name.sliced(1))
                                : UnescapedKey(name);
    if (!IsWritableKey(section + QStringLiteral("/x"))) return std::nullopt;
    return section + u'/';
}

}  // namespace

TIniText::TIniText(const QByteArray& text) : text_(text) {
    if (text_.startsWith(kByteOrderMark)) bodyStart_ = kByteOrderMark.size();
    TLineNumbers numbers(text_);
    std::optional<QString> prefix = QString();
    qsizetype pos = bodyStart_;
    while (pos < text_.size()) {
        const TCut cut = NextLine(text_, pos);
        if (cut.length == 0) continue;
        TLine line{cut.start, cut.length, numbers.At(cut.start), {}, false};
        const QByteArrayView body = QByteArrayView(text_).sliced(cut.start, cut.length);
        bool writable = false;
        if (body.startsWith('[')) {
            prefix = SectionPrefix(body);
            writable = prefix.has_value();
        } else if (cut.equals >= 0) {
            line.key = prefix.value_or(QString()) +
                       UnescapedKey(body.first(cut.equals - cut.start).trimmed());
            writable = prefix.has_value() && IsWritableKey(line.key);
        }
        if (!writable) unwritable_.append(line.number);
        line.unwritable = !writable;
        lines_.append(std::move(line));
    }
}

QList<int> TIniText::LinesOfKeys(const QSet<QString>& keys) const {
    QList<int> found;
    for (const TLine& line : lines_)
        if (!line.unwritable && !line.key.isEmpty() && keys.contains(line.key))
            found.append(line.number);
    return found;
}

QByteArray TIniText::Without(const QSet<int>& lines) const {
    QByteArray result = text_;
    for (const TLine& line : lines_) {
        if (!lines.contains(line.number)) continue;
        for (qsizetype i = line.start; i < line.start + line.length; ++i)
            if (result[i] != '\n' && result[i] != '\r') result[i] = ' ';
    }
    return result.sliced(bodyStart_);
}

}  // namespace kairon
