#include "model/CategoryFile.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace kairon {
namespace {

// "A(B,C(D)),E": each node with its children in brackets.
QString Shape(const std::vector<TCategoryNode>& nodes) {
    QStringList parts;
    for (const TCategoryNode& node : nodes) {
        parts << (node.Children.empty() ? node.Text
                                        : node.Text + u'(' + Shape(node.Children) + u')');
    }
    return parts.join(u',');
}

TEST(CategoryFile, TreesByLeadingBlanks) {
    struct Case {
        const char* name;
        QByteArray file;
        const char* shape;
    };
    const Case cases[] = {
        {"child and sibling", "Office\n\tText\nGames\n", "Office(Text),Games"},
        {"CR LF and a blank line", "Office\r\n\tText\r\n \t\r\n\r\nGames\r\n",
         "Office(Text),Games"},
        {"blanks count like TABs", "A\n B\n  C\n B2\nD", "A(B(C),B2),D"},
        {"a shallower line closes levels", "A\n\tB\n\t\tC\n\tD\nE", "A(B(C),D),E"},
        {"an indented first line is a top node", "\tA\nB\n\tC", "A,B(C)"},
        {"a UTF-8 mark", "\xEF\xBB\xBFOffice\n\tText", "Office(Text)"},
        {"older files", "Caf\xE9\n\tMen\xFC", "Caf\u00E9(Men\u00FC)"},
        {"empty file", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shape(ParseCategoryFile(c.file)).toStdString(), c.shape);
    }
}

TEST(CategoryFile, ALevelJumpIsAnError) {
    struct Case {
        QByteArray file;
        const char* message;
    };
    const Case cases[] = {
        {"Office\n\t\tX\n", "Invalid level (2) for item \"X\""},
        {"\t\tA\n\t\tB\n", "Invalid level (2) for item \"B\""},
        {"A\n\tB\n\t\t\t\tC\n", "Invalid level (4) for item \"C\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            ParseCategoryFile(c.file);
            ADD_FAILURE() << "no error";
        } catch (const ECategoryFile& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace kairon
