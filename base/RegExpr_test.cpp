/*
 * Tests TRegExpr on several fronts: syntax errors with their offsets, unanchored search and group
 * text, reuse of one compiled pattern, group counting, the work limits against runaway
 * backtracking, and captions that hold broken characters.
 */
#include "base/RegExpr.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace kairon {
namespace {

TEST(TRegExprTest, SyntaxErrorsThrowWithTheirPosition) {
    struct Case {
        const char* pattern;
        int offset;
    };
    // Offsets are UTF-8 byte positions where PCRE2 stops. For example, "(abc" fails at 4, the end
    // of the pattern, because the closing parenthesis is missing.
    for (const Case& c : {Case{"(abc", 4}, Case{"ab)", 2}, Case{"x[", 2}, Case{"a{2,1}", 5}}) {
        SCOPED_TRACE(c.pattern);
        try {
            TRegExpr expression(QString::fromUtf8(c.pattern));
            ADD_FAILURE() << "compiled";
        } catch (const ERegExpr& error) {
            EXPECT_EQ(error.Offset(), c.offset);
            // The message must carry the offset text that the ERegExpr constructor appends.
            EXPECT_NE(std::string(error.what()).find("offset"), std::string::npos) << error.what();
        }
    }
}

TEST(TRegExprTest, MatchesAnywhereAndGivesGroups) {
    struct Case {
        QString pattern;
        QString subject;
        bool matches;
        QString group1;
    };
    // Each case gives the expected results of Exec and of group 1. An empty group1 covers a
    // missing group, an unset group and no match at all.
    const Case cases[] = {
        {"^(.+) - Editor$", "notes.txt - Editor", true, "notes.txt"},
        {"- (\\w+) -", "main.cpp - kairon - Code", true, "kairon"},  // not anchored
        {"Editor", "My Editor window", true, ""},                    // no group 1
        {"(x)?y", "y", true, ""},                                    // group 1 unset
        {"(?:a|b)(c)", "zbc", true, "c"},
        {"editor", "Editor", false, ""},  // case-sensitive
        {"^(.)", QString::fromUtf8("Ünïcode"), true,
         QString::fromUtf8("Ü")},  // characters, not bytes
        {"^(.+)$", "", false, ""},
        {"- (.+)$", QStringLiteral(u"Editor - \uFEFFdraft"), true,
         QStringLiteral(u"\uFEFFdraft")},  // a group keeps a leading U+FEFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.toStdString() + " over " + c.subject.toStdString());
        TRegExpr expression(c.pattern);
        EXPECT_EQ(expression.Exec(c.subject), c.matches);
        EXPECT_EQ(expression.Match(1), c.group1);
        // No pattern here has seven groups, so group 7 must come back empty in every case.
        EXPECT_EQ(expression.Match(7), QString());
    }
}

TEST(TRegExprTest, OneCompiledPatternServesManyMatches) {
    TRegExpr expression(QStringLiteral("^(\\w+) - Viewer$"));
    EXPECT_EQ(expression.CaptureCount(), 1);
    ASSERT_TRUE(expression.Exec(QStringLiteral("first - Viewer")));
    EXPECT_EQ(expression.Match(0), QStringLiteral("first - Viewer"));
    EXPECT_EQ(expression.Match(1), QStringLiteral("first"));
    EXPECT_FALSE(expression.Exec(QStringLiteral("second - Editor")));
    // A failed Exec sets matched_ to false, so Match stops returning the groups of the earlier
    // success.
    EXPECT_EQ(expression.Match(1), QString());  // nothing from the earlier match
    ASSERT_TRUE(expression.Exec(QStringLiteral("third - Viewer")));
    EXPECT_EQ(expression.Match(1), QStringLiteral("third"));
}

TEST(TRegExprTest, CaptureCountCountsCapturingGroupsOnly) {
    struct Case {
        const char* pattern;
        int count;
    };
    for (const Case& c :
         {Case{"abc", 0}, Case{"(?:a)(?=b)", 0}, Case{"(a)(?:b)(c)", 2}, Case{"(?<name>a)", 1}}) {
        EXPECT_EQ(TRegExpr(QString::fromUtf8(c.pattern)).CaptureCount(), c.count) << c.pattern;
    }
}

TEST(TRegExprTest, CatastrophicBacktrackingEndsQuicklyWithoutAMatch) {
    // Thirty thousand a's followed by a b make each nested-quantifier pattern fail only after a
    // huge amount of backtracking, unless a limit stops it.
    const QString caption = QString(30000, u'a') + u'b';
    QElapsedTimer timer;
    timer.start();
    for (const char* pattern : {"(a+)+$", "(a|aa)+$", "^(a*)*$"}) {
        SCOPED_TRACE(pattern);
        TRegExpr expression(QString::fromUtf8(pattern));
        EXPECT_FALSE(expression.Exec(caption));
        EXPECT_EQ(expression.Match(1), QString());
    }
    EXPECT_LT(timer.elapsed(), 5000);

    // The limits leave ordinary work over the same text alone.
    TRegExpr ordinary(QStringLiteral("(a{10})b$"));
    // This pattern needs little backtracking, so it stays within kMatchLimit and captures the last
    // ten a's before the b.
    EXPECT_TRUE(ordinary.Exec(caption));
    EXPECT_EQ(ordinary.Match(1), QString(10, u'a'));
}

TEST(TRegExprTest, CaptionsWithBrokenCharactersMatchWithoutErrors) {
    // A lone surrogate, a replacement character and a NUL.
    QString caption = QStringLiteral("a");
    // A high surrogate with no low surrogate after it, so the QString holds malformed UTF-16.
    caption += QChar(0xD800);
    caption += QStringLiteral("b \uFFFD c");
    caption += QChar(0);
    caption += QStringLiteral("d - Editor");
    TRegExpr expression(QStringLiteral("^a(.)b (.) c.d - (Editor)$"));
    ASSERT_TRUE(expression.Exec(caption));
    // A real U+FFFD in the caption comes back unchanged in its group.
    EXPECT_EQ(expression.Match(2), QStringLiteral("\uFFFD"));
    EXPECT_EQ(expression.Match(3), QStringLiteral("Editor"));
}

}  // namespace
}  // namespace kairon
