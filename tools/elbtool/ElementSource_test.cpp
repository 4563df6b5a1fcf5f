/*
 * Tests parsing and checking of the element source together, comparing the formatted problems
 * exactly and in order. Problems lists the parse problems first and the check problems after them,
 * just as a caller formatting both lists would. WithFixed wraps application lines in a minimal
 * sound frame, so each case shows only the problems of its own lines. The other tests cover
 * reading columns with a byte-order mark, CRLF line ends and comments, and reading the retired-ID
 * list.
 */
#include "tools/elbtool/ElementSource.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kairon::elbtool {
namespace {

// The fixed elements with the kinds the checker requires: 9 for root, 8 for folder, 7 for project;
// their empty trailing fields still make six columns.
const char kRoot[] = "0\t9\tRoot\t\t\t";
const char kFolder[] = "1\t8\tFolder\t\t\t";
const char kProject[] = "2\t7\tProject\t\t\t";
// The unknown application as CheckUnknownApplication wants it: kind 0, with "*" as both class
// masks and caption pattern.
const char kUnknown[] = "10000\t0\tUnknown application\t*\t*\t";

// The fixed elements first, the given application lines (from line 4 on),
// the unknown application last.
QByteArray WithFixed(const QStringList& applications) {
    // The lines are joined with LF and no final newline, so line numbers are root 1, folder 2,
    // project 3, applications from 4, unknown last.
    return (QStringList{kRoot, kFolder, kProject} + applications + QStringList{kUnknown})
        .join(u'\n')
        .toUtf8();
}

QStringList Problems(const QByteArray& text, const std::set<int32_t>& retired = {}) {
    const ElementSource source = ParseElementSource(text);
    QStringList found;
    for (const SourceProblem& problem : source.Problems) found << FormatProblem(problem);
    for (const SourceProblem& problem : CheckElements(source.Elements, retired)) {
        found << FormatProblem(problem);
    }
    return found;
}

TEST(ElementSourceTest, ReportsEveryBrokenRuleWithItsLine) {
    // The "Office\\Text\\" prefix plus 65536 one-byte characters goes past the 65535-byte limit,
    // so only the path length is reported.
    const QString tooLong = QStringLiteral("Office\\Text\\") + QString(65536, u'x');
    // A case gives the retired IDs passed to CheckElements and the formatted problems expected, in
    // order.
    struct Case {
        const char* name;
        QByteArray text;
        std::set<int32_t> retired;
        QStringList problems;
    };
    const Case cases[] = {
        {"a sound library",
         WithFixed({"500\t1\tOffice\\Text\\Editor\tEditor\t^(.+) - Editor$\tEditor",
                    "510\t0\tOffice\\Text\\Viewer\tViewer\t^(?:Viewer|Reader)$\tViewer",
                    "1500\t0\tInternet\\Web\\Browser\tBrowser\t*\tBrowser"}),
         {},
         {}},
        {"an ID used twice",
         WithFixed({"1500\t0\tA\\B\\One\tOne\t*\t", "1500\t0\tA\\B\\Two\tTwo\t*\t"}),
         {},
         {"line 5: ID 1500 is used again (first on line 4)"}},
        {"a retired ID",
         WithFixed({"1500\t0\tA\\B\\One\tOne\t*\t"}),
         {1500},
         {"line 4: ID 1500 is retired and must not be used again"}},
        {"a fixed element of the wrong kind",
         (QStringList{kRoot, "1\t7\tFolder\t\t\t", kProject, kUnknown}).join(u'\n').toUtf8(),
         {},
         {"line 2: element 1 (folder) must have kind 8, not 7"}},
        {"fixed elements missing",
         QByteArray(kUnknown),
         {},
         {"element 0 (root, kind 9) is missing", "element 1 (folder, kind 8) is missing",
          "element 2 (project, kind 7) is missing"}},
        {"the unknown application missing",
         (QStringList{kRoot, kFolder, kProject}).join(u'\n').toUtf8(),
         {},
         {"element 10000 (the unknown application) is missing"}},
        {"the unknown application before another element",
         (QStringList{kRoot, kFolder, kProject, kUnknown, "1500\t0\tA\\B\\One\tOne\t*\t"})
             .join(u'\n')
             .toUtf8(),
         {},
         {"line 4: element 10000 (the unknown application) must be the last element"}},
        {"the unknown application not a catch-all simple app",
         (QStringList{kRoot, kFolder, kProject, "10000\t1\tUnknown application\t*\t?*\t"})
             .join(u'\n')
             .toUtf8(),
         {},
         {"line 4: element 10000 must have kind 0, not 1",
          "line 4: element 10000 must have the class masks \"*\" and the caption pattern \"*\""}},
        {"application IDs out of range",
         WithFixed({"3\t0\tA\\B\\Three\tX\t*\t", "12000\t0\tA\\B\\Big\tX\t*\t",
                    "-5\t0\tA\\B\\Negative\tX\t*\t"}),
         {},
         {"line 4: application IDs are 4 to 9999, not 3",
          "line 5: application IDs are 4 to 9999, not 12000",
          "line 6: application IDs are 4 to 9999, not -5"}},
        {"an application of a structural kind",
         WithFixed({"1500\t7\tA\\B\\X\tX\t*\t"}),
         {},
         {"line 4: applications have kind 0 (simple) or 1 (workspace), not 7"}},
        {"a workspace matched by caption masks",
         WithFixed({"1500\t1\tA\\B\\X\tX\t*\t"}),
         {},
         {"line 4: a workspace application (kind 1) needs an ID from 4 to 999, whose caption "
          "pattern is a regular expression"}},
        {"a pattern that does not compile",
         WithFixed({"500\t1\tA\\B\\X\tX\t^(x\t"}),
         {},
         {"line 4: caption pattern does not compile: missing closing parenthesis (at offset 3)"}},
        {"a workspace pattern without a group",
         WithFixed({"500\t1\tA\\B\\X\tX\t^x - X$\t"}),
         {},
         {"line 4: a workspace caption pattern needs group 1 to capture the workspace name"}},
        {"simple applications with capturing groups",
         WithFixed({"510\t0\tA\\B\\X\tX\t^(x|y)\t", "511\t0\tA\\B\\Y\tY\t^(?<name>y)\t"}),
         {},
         {"line 4: a simple application's caption pattern may use only non-capturing groups "
          "(?:...)",
          "line 5: a simple application's caption pattern may use only non-capturing groups "
          "(?:...)"}},
        {"paths without a category",
         WithFixed({"1500\t0\tBrowser\tX\t*\t", "1501\t0\tA\\Browser\tX\t*\t"}),
         {},
         {"line 4: the path \"Browser\" has no category (\"Category\\Name\", the category of 2 "
          "characters or more)",
          "line 5: the path \"A\\Browser\" has no category (\"Category\\Name\", the category of "
          "2 characters or more)"}},
        {"paths with empty or blank-led parts",
         WithFixed({"1500\t0\tOffice\\\\X\tX\t*\t", "1501\t0\tOffice\\ Text\\Y\tY\t*\t",
                    "1502\t0\tOffice\\Text\\\tZ\t*\t"}),
         {},
         {"line 4: the path \"Office\\\\X\" has an empty part or a part that starts with a blank",
          "line 5: the path \"Office\\ Text\\Y\" has an empty part or a part that starts with a "
          "blank",
          "line 6: the path \"Office\\Text\\\" has an empty part or a part that starts with a "
          "blank"}},
        {"an application above another one's category",
         WithFixed({"1500\t0\tOffice\\Text\\X\tX\t*\t", "1501\t0\tOffice\\Text\\Notes\\Y\tY\t*\t",
                    "1502\t0\tOffice\\Textual\\Z\tZ\t*\t"}),
         {},
         {"line 4: the category \"Office\\Text\" has the sub-category \"Office\\Text\\Notes\" "
          "(line 5); applications belong in leaf categories only"}},
        {"a string too long to store",
         WithFixed({"1500\t0\t" + tooLong + "\tX\t*\t"}),
         {},
         {"line 4: path is longer than 65535 bytes"}},
        {"lines that can't be read",
         WithFixed(
             {"1500\t0\tA\\B\\X\t*", "x5\t0\tA\\B\\X\tX\t*\t", "1501\t300\tA\\B\\X\tX\t*\t"}) +
             "\n1502\t0\tA\\B\\\xFF\tX\t*\t",
         {},
         {"line 4: expected 6 TAB-separated columns (id, kind, path, class_masks, "
          "caption_pattern, class_name), found 4",
          "line 5: the ID \"x5\" is not a whole number",
          "line 6: the kind \"300\" is not a number from 0 to 255", "line 8: not valid UTF-8"}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE names the case in any failure, because all cases share one EXPECT_EQ.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Problems(c.text, c.retired), c.problems);
    }
}

TEST(ElementSourceTest, ReadsColumnsInOrderSkippingCommentsAndBlankLines) {
    const QByteArray text =
        "\xEF\xBB\xBF# comment\r\n"
        "\r\n"
        "  # indented comment\n"
        "500\t1\tOffice\\Text\\B\xC3\xBCro\tTextEditor|texteditor\t^(.+) - Editor$\tTextEditor\r\n";
    const ElementSource source = ParseElementSource(text);
    EXPECT_TRUE(source.Problems.empty());
    ASSERT_EQ(source.Elements.size(), 1u);
    const SourceElement& element = source.Elements[0];
    EXPECT_EQ(element.Line, 4);
    EXPECT_EQ(element.Element.ID, 500);
    EXPECT_EQ(element.Element.Kind, 1);
    EXPECT_EQ(element.Element.Path, QStringLiteral(u"Office\\Text\\B\u00FCro"));
    EXPECT_EQ(element.Element.ClassMasks, QStringLiteral("TextEditor|texteditor"));
    EXPECT_EQ(element.Element.CaptionPattern, QStringLiteral("^(.+) - Editor$"));
    EXPECT_EQ(element.Element.ClassName, QStringLiteral("TextEditor"));
}

TEST(ElementSourceTest, RetiredIdsAreOneALine) {
    std::vector<SourceProblem> problems;
    const std::set<int32_t> ids =
        ParseRetiredIds("# Retired IDs.\n\n1500\n  42  \r\nabc\n# 77\n", problems);
    EXPECT_EQ(ids, (std::set<int32_t>{42, 1500}));
    EXPECT_EQ(problems, (std::vector<SourceProblem>{{5, "\"abc\" is not an element ID"}}));
}

}  // namespace
}  // namespace kairon::elbtool
