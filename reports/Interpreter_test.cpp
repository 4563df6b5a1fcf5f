/*
 * Tests the interpreter end to end. TestInterpreter adds a small vocabulary of flags, a string and
 * an adopted object, and Run feeds template text through TextParser into a memory stream whose
 * bytes are compared. Table cases cover block parsing, line ends, errors that end one block,
 * conditional skipping and the word-listing kernel words. Separate tests look at lookup order, the
 * not-found hook, the data stack and CaptureUntil.
 */
#include "reports/Interpreter.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

// An interpreter with a few words to feed the kernel words.
class TestInterpreter : public TInterpreter {
public:
    TestInterpreter() {
        auto words = std::make_shared<TWordList>(QStringLiteral("wl_test"));
        words->AddWord("FALSE", [](TInterpreter& in) { in.PushFlag(false); });
        words->AddWord("TRUE", [](TInterpreter& in) { in.PushFlag(true); });
        words->AddWord("TEXT", [](TInterpreter& in) { in.PushString(QStringLiteral("t")); });
        words->AddWord("MAKE", [](TInterpreter& in) {
            auto stream = std::make_shared<TMemoryStream>();
            // Once the routine returns, the arena is where this stream lives. Freeing it expires
            // the pushed cell, so the second FREE of "MAKE DUP FREE FREE" meets a freed object.
            in.Adopt(stream);
            in.PushObject(stream);
        });
        // Also puts wl_test above the kernel, so its words are found before kernel words; Current
        // stays the kernel.
        Also(words);
    }

    // Each Run gives a fresh input and output stream. The data stack carries over from earlier
    // calls, which the stack test relies on.
    QByteArray Run(const QByteArray& text) {
        SetInput(std::make_shared<TMemoryStream>(text));
        auto output = std::make_shared<TMemoryStream>();
        SetOutput(output);
        TextParser();
        return output->Bytes();
    }
};

// WordNotFound types its own CR LF, then the word, then this text and a closing CR LF.
const QByteArray kNotFound = " -word not found. Use WORDS to print the recognized words.\r\n";

struct GoldenCase {
    const char* name;
    QByteArray text;
    QByteArray expected;
};

class InterpreterGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(InterpreterGolden, GivesTheExpectedBytes) {
    TestInterpreter in;
    EXPECT_EQ(in.Run(GetParam().text), GetParam().expected);
}

// In BlockOverTwoLines the block is evaluated as " SPACE" and then "SPACE " before "y" is copied.
// UnknownWordEndsTheInput drops the line "next" but still copies "b", the rest of its own line.
// DotParenWithoutCloseTypesTheRest and BlockOpenAtTheEnd end inside an open block, so no CR LF
// follows. In ErrorInOpenBlockCopiesItsLines, DROP's error ends the block, the empty rest of the
// first line gives "\r\n", and "more }" is copied as text.
INSTANTIATE_TEST_SUITE_P(
    Table, InterpreterGolden,
    testing::Values(
        GoldenCase{"BlocksBetweenText", "a{ CR }b{ SPACE }c\r\n", "a\r\nb c\r\n"},
        GoldenCase{"LineOfOnlyABlock", "{ SPACE }\r\n", " \r\n"},
        GoldenCase{"BlockOverTwoLines", "x{ SPACE\r\nSPACE }y\r\nz\r\n", "x  y\r\nz\r\n"},
        GoldenCase{"UnknownWordEndsTheInput", "a{ FOO }b\r\nnext\r\n",
                   "a\r\nFOO" + kNotFound + "b\r\n"},
        GoldenCase{"DropOnEmptyStack", "{ DROP }x\r\ny\r\n", "x\r\ny\r\n"},
        GoldenCase{"FalseIfSkipsLines", "{ FALSE [IF] }\r\nhidden\r\n{ [THEN] }\r\nafter\r\n",
                   "\r\nafter\r\n"},
        GoldenCase{"TrueIfKeepsLines", "{ TRUE [IF] }\r\nshown\r\n{ [THEN] }\r\nafter\r\n",
                   "\r\nshown\r\n\r\nafter\r\n"},
        GoldenCase{"LowerCaseIfRunsButLowerThenIsSkipped",
                   "{ FALSE [if] }\r\nhidden\r\n{ [then] }\r\nstill hidden\r\n{ [THEN] }\r\nafter\r\n",
                   "\r\nafter\r\n"},
        GoldenCase{"NestedSkipEndsAtElse",
                   "{ FALSE [IF] TRUE [IF] .( x) [THEN] .( y) [ELSE] .( z) [THEN] }\r\n", "z\r\n"},
        GoldenCase{"TabJoinsTwoWords", "{ DUP\tDROP }x\r\nnext\r\n", "\r\nDUP\tDROP" + kNotFound + "x\r\n"},
        GoldenCase{"LongLineStaysWhole", QByteArray(300, 'a') + "\r\nb\r\n",
                   QByteArray(300, 'a') + "\r\nb\r\n"},
        GoldenCase{"DotParenTypesItsText", "{ .( hello world) }!\r\n", "hello world!\r\n"},
        GoldenCase{"DotParenWithoutCloseTypesTheRest", "{ .( open\r\n", "open"},
        GoldenCase{"BraceOutsideBlockIsText", "a } b\r\n", "a } b\r\n"},
        GoldenCase{"BlockOpenAtTheEnd", "a{ SPACE\r\nSPACE", "a  "},
        GoldenCase{"ErrorInOpenBlockCopiesItsLines", "{ DROP\r\nmore }\r\n", "\r\nmore }\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same lines with each kind of line end.
class InterpreterLineEnds : public testing::TestWithParam<QByteArray> {};

TEST_P(InterpreterLineEnds, EndLinesWithoutLosingBytes) {
    // The first line gives "a b", and "cd" is copied. The block of the third line types CR LF
    // before its own empty text and line end. "e" has no line end but still ends with CR LF in the
    // output.
    QByteArray text = "a{ SPACE }b#cd#{ CR }e";
    text.replace("#", GetParam());
    TestInterpreter in;
    EXPECT_EQ(in.Run(text), "a b\r\ncd\r\n\r\ne\r\n");
}

INSTANTIATE_TEST_SUITE_P(Table, InterpreterLineEnds,
                         testing::Values(QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")));

TEST(InterpreterLines, EmptyLinesOfEveryKindAreKept) {
    // A CR followed by another CR is two line ends, not one, so each kind of empty line survives.
    TestInterpreter in;
    EXPECT_EQ(in.Run("a\r\n\r\nb\n\nc\r\rd"), "a\r\n\r\nb\r\n\r\nc\r\n\r\nd\r\n");
}

// Faulty templates end their block and leave later lines working.
class InterpreterMalformed : public testing::TestWithParam<QByteArray> {};

TEST_P(InterpreterMalformed, EndsTheBlockOnly) {
    TestInterpreter in;
    // Each case raises an error of the ETemplateError family inside the block: freeing twice, a
    // cell of the wrong kind, or too few cells. Nothing of the block is typed, and the rest of its
    // line and the next line are still copied.
    EXPECT_EQ(in.Run("{ " + GetParam() + " }x\r\nnext\r\n"), "x\r\nnext\r\n");
}

INSTANTIATE_TEST_SUITE_P(Table, InterpreterMalformed,
                         testing::Values(QByteArray("MAKE DUP FREE FREE"), QByteArray("TRUE FREE"),
                                         QByteArray("TEXT FREE"), QByteArray("TEXT VOC-NAME"),
                                         QByteArray("TEXT [IF]"), QByteArray("MAKE VOC-NAME"),
                                         QByteArray("DROP DROP"), QByteArray("TRUE 2DROP"),
                                         QByteArray("TRUE SWAP"), QByteArray("OVER")));

TEST(InterpreterWords, WordsPrintsThreeNamesThenRowsOfFour) {
    TestInterpreter in;
    in.Only();
    auto five = std::make_shared<TWordList>(QStringLiteral("five"));
    for (const char* name : {"A", "B", "C", "D", "E"}) five->AddWord(name, [](TInterpreter&) {});
    in.Also(five);
    // After Only, the search order during Run is the kernel, five and wl_TextParser. The test
    // looks for five's part: newest names first, in columns of ten characters, with E, D and C on
    // the first row and B and A on the next.
    const QByteArray expected = "<----- five(" + QByteArray::number(five->Serial()) +
                                ") ----->\r\nE         D         C         \r\n"
                                "B         A         \r\n";
    EXPECT_TRUE(in.Run("{ WORDS }\r\n").contains(expected));
}

TEST(InterpreterWords, NamesOfTenCharactersGetAFullColumnOfBlanks) {
    TestInterpreter in;
    in.Only();
    auto list = std::make_shared<TWordList>(QStringLiteral("ten"));
    list->AddWord("ABCDEFGHIJ", [](TInterpreter&) {});
    in.Also(list);
    // A name that fills its ten-character column is still followed by ten blanks.
    EXPECT_TRUE(in.Run("{ WORDS }\r\n").contains(") ----->\r\nABCDEFGHIJ" + QByteArray(10, ' ') + "\r\n"));
}

TEST(InterpreterWords, OrderListsTheSearchOrderFromTheTop) {
    TestInterpreter in;
    // Before Run the top vocabulary is wl_test. During Run, TextParser's vocabulary sits above it,
    // and Current stays the kernel.
    const QByteArray top = QByteArray::number(in.TopVocabulary()->Serial());
    const QByteArray kernel = QByteArray::number(in.Kernel()->Serial());
    const QByteArray out = in.Run("{ ORDER }\r\n");
    EXPECT_TRUE(out.startsWith("Context: wl_TextParser("));
    EXPECT_TRUE(out.contains(") wl_test(" + top + ") wl_kernel(" + kernel + ") \r\nCurrent: wl_kernel(" +
                             kernel + ")\r\n"));
}

TEST(InterpreterWords, NothingIsTypedBeforeAnOutputIsSet) {
    TestInterpreter in;
    // Without SetOutput typing is disabled, so ORDER runs but writes nowhere.
    in.Evaluate("ORDER");  // no output yet: must not crash or write
    EXPECT_FALSE(in.OutputEnabled());
}

TEST(InterpreterWords, LookupIgnoresCaseAndFindsTheOldestOfEqualNames) {
    TestInterpreter in;
    auto list = std::make_shared<TWordList>();
    list->AddWord("Twice", [](TInterpreter& in) { in.TypeText(QStringLiteral("old")); });
    list->AddWord("TWICE", [](TInterpreter& in) { in.TypeText(QStringLiteral("new")); });
    in.Also(list);
    // If lookup took the newest name, the newer TWICE would win. The list returns the older Twice,
    // and it ignores case.
    EXPECT_EQ(in.Run("{ twice }\r\n"), "old\r\n");
}

TEST(InterpreterWords, NotFoundHookGetsTheUnknownWordAsAString) {
    TestInterpreter in;
    auto list = std::make_shared<TWordList>();
    list->AddWord("_NOTFOUND", [](TInterpreter& in) { in.TypeText(u'[' + *in.PopString() + u']'); });
    in.Also(list);
    // Interpret has no number conversion, so "12" reaches the hook as well. Each unknown word is
    // pushed as a string before the hook runs.
    EXPECT_EQ(in.Run("{ 12 ab }\r\nnext\r\n"), "[12][ab]\r\nnext\r\n");
}

TEST(InterpreterStack, DepthCountsDataCellsOnly) {
    TestInterpreter in;
    // Run leaves its three cells on the stack. After SetDepth(1) the TRUE flag is on top, so
    // PopString fails on the kind and leaves it there. SetDepth(0) then empties the stack for the
    // underflow check.
    in.Run("{ TRUE TEXT MAKE }\r\n");
    EXPECT_EQ(in.Depth(), 3);
    in.SetDepth(1);
    EXPECT_EQ(in.Depth(), 1);
    EXPECT_THROW(in.PopString(), EConvertError);
    in.SetDepth(0);
    EXPECT_THROW(in.Pop(), EListIndexError);
}

TEST(InterpreterStack, CaptureStopsAtTheBorderAndKeepsTheRestOfItsLine) {
    TestInterpreter in;
    in.SetInput(std::make_shared<TMemoryStream>(QByteArray("one\r\ntwo @@ rest\r\nafter\r\n")));
    auto outer = std::make_shared<TMemoryStream>();
    in.SetOutput(outer);
    auto captured = std::make_shared<TMemoryStream>();
    in.Line = "zero";
    // Line "zero" holds no border, so it is captured with CR LF, then "one", then "two " up to the
    // border. " rest" stays in Line, and the outer output is back afterwards.
    EXPECT_TRUE(in.CaptureUntil("@@", captured));
    EXPECT_EQ(captured->Bytes(), "zero\r\none\r\ntwo ");
    EXPECT_EQ(in.Line, " rest");
    in.TypeText(QStringLiteral("outer"));
    EXPECT_EQ(outer->Bytes(), "outer");
}

}  // namespace
}  // namespace kairon
