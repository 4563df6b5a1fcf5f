/*
 * Reads the TAB-separated element source and the list of retired IDs, and checks the parsed
 * elements against the rules a shippable library must keep. ParseElementSource turns each readable
 * line into a SourceElement that remembers its 1-based line number, recording unreadable lines as
 * problems rather than stopping. CheckElements then hands the elements and retired IDs to a
 * Checker, which walks them once for the per-element rules and then runs the whole-list checks.
 * Every rule is checked, and a problem is added for each one broken, so a single run reports all
 * faults. FormatProblem turns each problem into text, leaving out the line for problems about the
 * file as a whole.
 */
#include "tools/elbtool/ElementSource.h"

#include "base/BinaryStream.h"
#include "base/RegExpr.h"

#include <QStringDecoder>

#include <map>
#include <optional>

namespace kairon::elbtool {

namespace {

constexpr int kColumns = 6;
// The unknown application is checked before IsApplication is consulted, so its own ID is never
// held to this upper bound.
constexpr int32_t kLastApplicationID = 9999;

// The structural elements that must be present with a fixed kind; what is the name used in the
// messages.
struct FixedElement {
    int32_t id;
    uint8_t kind;
    const char* what;
};
// Read by CheckElement for the kind of each element and by CheckFixedElementsPresent for presence,
// so both report these elements in this order.
constexpr FixedElement kFixedElements[] = {
    {kRootElementID, kKindRoot, "root"},
    {kFolderElementID, kKindFolder, "folder"},
    {kProjectElementID, kKindProject, "project"},
};

// The lines of Text without their line ends, a leading byte-order mark taken
// off the first.
std::vector<QByteArray> SplitLines(QByteArray text) {
    // The mark is removed only at the very start of the text, not from later lines.
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    std::vector<QByteArray> lines;
    // Splitting on LF and chopping a trailing CR accepts both LF and CRLF files.
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        lines.push_back(line);
    }
    // A final newline leaves one empty piece, which is dropped so the line count matches an
    // editor's: "a\nb\n" gives ["a","b",""], then ["a","b"]. Only one piece is dropped, so "a\n\n"
    // keeps a blank second line, which IsSkipped ignores later.
    if (!lines.empty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

// Trimming first means "  # indented comment" and whitespace-only lines are skipped too.
bool IsSkipped(const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(u'#');
}

// A stateless decoder treats each line on its own, so one bad byte costs only its own line, which
// is then rejected whole.
std::optional<QString> DecodeUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

class Checker {
public:
    Checker(const std::vector<SourceElement>& elements, const std::set<int32_t>& retiredIds)
        : elements_(elements), retiredIds_(retiredIds) {}

    std::vector<SourceProblem> Run() {
        std::map<int32_t, int> firstLineOfId;
        for (const SourceElement& source : elements_) {
            const auto [it, isNew] = firstLineOfId.emplace(source.Element.ID, source.Line);
            if (!isNew) {
                Add(source.Line, QStringLiteral("ID %1 is used again (first on line %2)")
                                     .arg(source.Element.ID)
                                     .arg(it->second));
            }
            CheckElement(source);
        }
        CheckFixedElementsPresent(firstLineOfId);
        CheckLeafCategories();
        return problems_;
    }

private:
    void Add(int line, const QString& text) { problems_.push_back({line, text}); }

    // Fixed elements get only the kind check here. The unknown application and the applications
    // each go on to their own rules.
    void CheckElement(const SourceElement& source) {
        const TElement& e = source.Element;
        if (retiredIds_.count(e.ID)) {
            Add(source.Line,
                QStringLiteral("ID %1 is retired and must not be used again").arg(e.ID));
        }
        CheckLengths(source);
        for (const FixedElement& fixed : kFixedElements) {
            if (e.ID == fixed.id && e.Kind != fixed.kind) {
                Add(source.Line, QStringLiteral("element %1 (%2) must have kind %3, not %4")
                                     .arg(fixed.id)
                                     .arg(QString::fromUtf8(fixed.what))
                                     .arg(fixed.kind)
                                     .arg(e.Kind));
            }
        }
        if (e.ID == kUnknownElementID) {
            CheckUnknownApplication(source);
        } else if (IsApplication(e)) {
            CheckApplication(source);
        }
    }

    // Length is measured in UTF-8 bytes, not characters, against kMaxStoredStringBytes. Extra is
    // not listed, because the source has no column for it.
    void CheckLengths(const SourceElement& source) {
        const TElement& e = source.Element;
        const std::pair<const char*, const QString*> fields[] = {
            {"path", &e.Path},
            {"class_masks", &e.ClassMasks},
            {"caption_pattern", &e.CaptionPattern},
            {"class_name", &e.ClassName}};
        for (const auto& [name, value] : fields) {
            if (value->toUtf8().size() > kMaxStoredStringBytes) {
                Add(source.Line, QStringLiteral("%1 is longer than %2 bytes")
                                     .arg(QString::fromUtf8(name))
                                     .arg(kMaxStoredStringBytes));
            }
        }
    }

    // Comparing addresses asks whether this very element is the last one in elements_, so a second
    // element with this ID placed earlier is still reported.
    void CheckUnknownApplication(const SourceElement& source) {
        const TElement& e = source.Element;
        if (&source != &elements_.back()) {
            Add(source.Line,
                QStringLiteral("element %1 (the unknown application) must be the last element")
                    .arg(kUnknownElementID));
        }
        if (e.Kind != kKindSimpleApp) {
            Add(source.Line, QStringLiteral("element %1 must have kind 0, not %2")
                                 .arg(kUnknownElementID)
                                 .arg(e.Kind));
        }
        // Both fields must be exactly "*", so the unknown application matches any class and any
        // caption.
        if (e.ClassMasks != u"*" || e.CaptionPattern != u"*") {
            Add(source.Line, QStringLiteral("element %1 must have the class masks \"*\" and the "
                                            "caption pattern \"*\"")
                                 .arg(kUnknownElementID));
        }
    }

    // The range and kind checks return early, because the later rules assume a valid application
    // ID and kind. The workspace rule does not return, so the caption pattern and path are still
    // checked after it.
    void CheckApplication(const SourceElement& source) {
        const TElement& e = source.Element;
        // Both ends are inclusive. 3, -5 and 12000 each fail here, with kFirstApplicationID as the
        // lower end.
        if (e.ID < kFirstApplicationID || e.ID > kLastApplicationID) {
            Add(source.Line, QStringLiteral("application IDs are %1 to %2, not %3")
                                 .arg(kFirstApplicationID)
                                 .arg(kLastApplicationID)
                                 .arg(e.ID));
            return;
        }
        if (e.Kind != kKindSimpleApp && e.Kind != kKindWorkspace) {
            Add(source.Line,
                QStringLiteral("applications have kind 0 (simple) or 1 (workspace), not %1")
                    .arg(e.Kind));
            return;
        }
        // Above kLastRegexID the caption pattern is not compiled as a regular expression, so there
        // is no group to take a workspace name from; only simple applications may use those IDs.
        if (e.ID > kLastRegexID && e.Kind != kKindSimpleApp) {
            Add(source.Line, QStringLiteral("a workspace application (kind 1) needs an ID from "
                                            "%1 to %2, whose caption pattern is a regular "
                                            "expression")
                                 .arg(kFirstApplicationID)
                                 .arg(kLastRegexID));
        }
        if (e.ID <= kLastRegexID) CheckRegex(source);
        CheckPath(source);
    }

    // A pattern that does not compile reports the ERegExpr message and skips the group rules,
    // since there is no group count to test. A workspace needs at least one capture group and a
    // simple application none; the tests show that named groups count as capturing.
    void CheckRegex(const SourceElement& source) {
        const TElement& e = source.Element;
        int groups = 0;
        try {
            groups = TRegExpr(e.CaptionPattern).CaptureCount();
        } catch (const ERegExpr& error) {
            Add(source.Line, QStringLiteral("caption pattern does not compile: %1")
                                 .arg(QString::fromUtf8(error.what())));
            return;
        }
        if (e.Kind == kKindWorkspace && groups == 0) {
            Add(source.Line, QStringLiteral("a workspace caption pattern needs group 1 to "
                                            "capture the workspace name"));
        }
        if (e.Kind == kKindSimpleApp && groups > 0) {
            Add(source.Line, QStringLiteral("a simple application's caption pattern may use only "
                                            "non-capturing groups (?:...)"));
        }
    }

    // An empty category from GetCategory ends the check, so a path like "Browser" gets one
    // problem, not two. Otherwise every backslash-separated part must be non-empty and must not
    // start with whitespace. "Office\\\\X" splits into "Office", "" and "X" and fails on the empty
    // part. At most one path problem is added per element.
    void CheckPath(const SourceElement& source) {
        const TElement& e = source.Element;
        if (e.GetCategory().isEmpty()) {
            Add(source.Line, QStringLiteral("the path \"%1\" has no category "
                                            "(\"Category\\Name\", the category of 2 characters "
                                            "or more)")
                                 .arg(e.Path));
            return;
        }
        for (const QString& part : e.Path.split(u'\\')) {
            // A leading blank would read as one more level in "category.tre".
            if (part.isEmpty() || part.at(0).isSpace()) {
                Add(source.Line,
                    QStringLiteral("the path \"%1\" has an empty part or a part that starts "
                                   "with a blank")
                        .arg(e.Path));
                return;
            }
        }
    }

    void CheckFixedElementsPresent(const std::map<int32_t, int>& firstLineOfId) {
        for (const FixedElement& fixed : kFixedElements) {
            if (!firstLineOfId.count(fixed.id)) {
                Add(0, QStringLiteral("element %1 (%2, kind %3) is missing")
                           .arg(fixed.id)
                           .arg(QString::fromUtf8(fixed.what))
                           .arg(fixed.kind));
            }
        }
        if (!firstLineOfId.count(kUnknownElementID)) {
            Add(0, QStringLiteral("element %1 (the unknown application) is missing")
                       .arg(kUnknownElementID));
        }
    }

    // Applications are listed under leaf categories only: no application's
    // category may have sub-categories holding other applications.
    void CheckLeafCategories() {
        // The first pass maps each application category to the first line that uses it; emplace
        // ignores later lines with the same category.
        std::map<QString, int> firstLineOfCategory;
        for (const SourceElement& source : elements_) {
            if (!IsApplication(source.Element)) continue;
            const QString category = source.Element.GetCategory();
            if (!category.isEmpty()) firstLineOfCategory.emplace(category, source.Line);
        }
        for (const SourceElement& source : elements_) {
            if (!IsApplication(source.Element)) continue;
            const QString category = source.Element.GetCategory();
            if (category.isEmpty()) continue;
            // The trailing backslash keeps "Office\\Textual" from counting as under
            // "Office\\Text". Because the map is sorted, lower_bound reaches the first key at or
            // after the prefix, and all keys starting with it follow in a row. The break reports
            // only the first such sub-category in sort order. Every application whose category has
            // sub-categories gets its own problem.
            const QString prefix = category + u'\\';
            for (auto it = firstLineOfCategory.lower_bound(prefix);
                 it != firstLineOfCategory.end() && it->first.startsWith(prefix); ++it) {
                Add(source.Line, QStringLiteral("the category \"%1\" has the sub-category \"%2\" "
                                                "(line %3); applications belong in leaf "
                                                "categories only")
                                     .arg(category, it->first)
                                     .arg(it->second));
                break;
            }
        }
    }

    // References only: the vectors and set passed to the constructor must outlive Run.
    const std::vector<SourceElement>& elements_;
    const std::set<int32_t>& retiredIds_;
    std::vector<SourceProblem> problems_;
};

}  // namespace

QString FormatProblem(const SourceProblem& problem) {
    if (problem.Line == 0) return problem.Text;
    return QStringLiteral("line %1: %2").arg(problem.Line).arg(problem.Text);
}

// Line numbers count every line, including skipped, blank and unreadable ones, so they match the
// file as an editor shows it.
ElementSource ParseElementSource(const QByteArray& text) {
    ElementSource source;
    const std::vector<QByteArray> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const std::optional<QString> line = DecodeUtf8(lines[i]);
        if (!line) {
            source.Problems.push_back({lineNumber, QStringLiteral("not valid UTF-8")});
            continue;
        }
        if (IsSkipped(*line)) continue;
        const QStringList columns = line->split(u'\t');
        // QString::split keeps empty parts by default, so trailing empty columns count:
        // "0\t9\tRoot\t\t\t" has six columns.
        if (columns.size() != kColumns) {
            source.Problems.push_back(
                {lineNumber, QStringLiteral("expected %1 TAB-separated columns (id, kind, path, "
                                            "class_masks, caption_pattern, class_name), found %2")
                                 .arg(kColumns)
                                 .arg(columns.size())});
            continue;
        }
        bool idOk = false;
        bool kindOk = false;
        SourceElement element;
        element.Line = lineNumber;
        // A signed decimal parse: "x5" fails, while "-5" is accepted here and left to
        // CheckApplication to reject.
        element.Element.ID = columns[0].toInt(&idOk);
        const uint kind = columns[1].toUInt(&kindOk);
        if (!idOk) {
            source.Problems.push_back(
                {lineNumber,
                 QStringLiteral("the ID \"%1\" is not a whole number").arg(columns[0])});
        }
        // Kind is parsed unsigned and capped at 255 so it fits the uint8_t field; "300" fails
        // here.
        if (!kindOk || kind > 255) {
            source.Problems.push_back(
                {lineNumber,
                 QStringLiteral("the kind \"%1\" is not a number from 0 to 255").arg(columns[1])});
        }
        // A line with a bad ID or kind reports both problems, then is dropped, so the Checker
        // never sees it.
        if (!idOk || !kindOk || kind > 255) continue;
        element.Element.Kind = static_cast<uint8_t>(kind);
        element.Element.Path = columns[2];
        element.Element.ClassMasks = columns[3];
        element.Element.CaptionPattern = columns[4];
        element.Element.ClassName = columns[5];
        source.Elements.push_back(element);
    }
    return source;
}

// Each line is trimmed, so "  42  " is accepted. A line that is not a whole number is added to the
// caller's problems with its 1-based line number and then skipped. Repeated IDs collapse in the
// set.
std::set<int32_t> ParseRetiredIds(const QByteArray& text, std::vector<SourceProblem>& problems) {
    std::set<int32_t> ids;
    const std::vector<QByteArray> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        if (IsSkipped(line)) continue;
        bool ok = false;
        const int32_t id = line.trimmed().toInt(&ok);
        if (ok) {
            ids.insert(id);
        } else {
            problems.push_back({static_cast<int>(i) + 1,
                                QStringLiteral("\"%1\" is not an element ID").arg(line.trimmed())});
        }
    }
    return ids;
}

// Decided by ID alone, not by kind; any ID other than the four listed counts, even one outside the
// application range.
bool IsApplication(const TElement& element) {
    return element.ID != kRootElementID && element.ID != kFolderElementID &&
           element.ID != kProjectElementID && element.ID != kUnknownElementID;
}

std::vector<SourceProblem> CheckElements(const std::vector<SourceElement>& elements,
                                         const std::set<int32_t>& retiredIds) {
    // A new Checker is made for each call, so no problems carry over between calls.
    return Checker(elements, retiredIds).Run();
}

}  // namespace kairon::elbtool
