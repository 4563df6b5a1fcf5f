/*
 * Checks IntegerLiteralValue against a table of accepted and rejected texts. It then runs report 8
 * templates through ReportFixture and compares each whole output page. The page tests cover the
 * item words, padding by characters with escaping done afterwards, the running count and total,
 * the stack after failed replays, and numbers being words only inside the report.
 */
#include <gtest/gtest.h>

#include <optional>

#include "model/PrjElement.h"
#include "reports/IntegerLiteral.h"
#include "reports/testing/ReportFixture.h"

namespace kairon {
namespace {

TEST(IntegerLiteral, ReadsDecimalAndHexadecimalThatFitsIn32Bits) {
    // Accepted: optional sign, leading blanks, decimal or hexadecimal with a 0x, $ or x prefix.
    // Values past the 32-bit signed range, trailing blanks, exponents, fractions and non-ASCII
    // digits give nullopt; "$FF" is 255 and "0x80000000" is one past INT32_MAX.
    const std::vector<std::pair<const char*, std::optional<int32_t>>> cases = {
        {"0", 0},
        {"20", 20},
        {"+20", 20},
        {"-5", -5},
        {"  42", 42},
        {"0x10", 16},
        {"0X1f", 31},
        {"$FF", 255},
        {"x10", 16},
        {"X10", 16},
        {"-0x10", -16},
        {"-$10", -16},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"0x7FFFFFFF", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"0x80000000", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
        {"12ab", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"--5", std::nullopt},
        {"+-5", std::nullopt},
        {"0x-5", std::nullopt},
        {"0x0x5", std::nullopt},
        {"5 ", std::nullopt},
        {"1e3", std::nullopt},
        {"1.0", std::nullopt},
        {"\xd9\xa3", std::nullopt},  // an Arabic-Indic digit
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(IntegerLiteralValue(QString::fromUtf8(text)), value) << '"' << text << '"';
    }
}

class Report8Page : public testing::Test {
protected:
    ReportFixture f;
};

TEST_F(Report8Page, ListsEachRecordWithItsWords) {
    f.WriteStandardLog();
    // The numbers jump from 2 to 4 because the fixture's record 3 is not replayed. $ItemTotalDur
    // shows the Reserved field, which is 0:00:07 for the first record, and IsComment always gives
    // "no".
    EXPECT_EQ(f.Run("{ BeginReport8 CutBy: @@ }\r\n"
                    "{ $ItemNum . }|{ $ItemAddDate . }|{ $ItemName . }|{ $ItemUnion . }|{ $ItemDur . }|"
                    "{ $ItemTotalDur . }|{ $ItemComment IsComment [IF] .( yes) [ELSE] .( no) [THEN] }\r\n"
                    "@@ :ForEachRec }\r\n"
                    "{ EndReport }end\r\n"),
              "0|01.01.24 09:10|Writer|Website|1:30:00|0:00:07|no\r\n"
              "1|01.01.24 10:40|Mail|Beta|0:10:00|0:00:00|no\r\n"
              "2|01.01.24 11:00|loose|nil|0:05:00|0:00:00|no\r\n"
              "4|01.01.24 12:00|Writer|Website|0:20:00|0:00:00|no\r\n"
              "\r\nend\r\n");
    // The replays leave no cells behind on the stack.
    EXPECT_EQ(f.reporter->CellsLeftByLastRun(), 0);
}

TEST_F(Report8Page, PadsNamesByCharactersAndEscapesThemAfterwards) {
    f.writer->Caption = QString::fromUtf8("<Zoë> & 😀 notes");           // 15 characters
    f.mail->Caption = QString::fromUtf8("ääääääääääääääääääääää");       // 22 characters
    f.loose->Caption = QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀");  // 22 characters
    f.WriteStandardLog();
    // 20 left counts characters, each emoji as one: the 15-character name gets five spaces and the
    // 22-character names are cut to 20. Escaping to &lt; and &amp; comes after padding, and 10
    // right puts three spaces before the seven-character 1:30:00.
    EXPECT_EQ(QString::fromUtf8(f.Run("{ BeginReport8 CutBy: @@ }\r\n"
                                      "|{ $ItemName 20 left . }|{ $ItemDur 10 right . }|\r\n"
                                      "@@ :ForEachRec EndReport }\r\n")),
              QString::fromUtf8("|&lt;Zoë&gt; &amp; 😀 notes     |   1:30:00|\r\n"
                                "|ääääääääääääääääääää|   0:10:00|\r\n"
                                "|😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀|   0:05:00|\r\n"
                                "|&lt;Zoë&gt; &amp; 😀 notes     |   0:20:00|\r\n"
                                "\r\n"));
}

TEST_F(Report8Page, CountsTheReplayedRecordsUntilTheNextBegin) {
    TestBytes log;
    log.Header().Record(FixtureTime(9, 0), 2, 60).Record(FixtureTime(9, 5), 5, 120).Record(FixtureTime(9, 10), 4, 30);
    f.OpenLog(log);
    // 60, 120 and 30 seconds total 210 seconds, 0:03:30. The second :ForEachRec carries the count
    // on to 6, and a new BeginReport8 starts again at 0.
    EXPECT_EQ(f.Run("{ BeginReport8 CutBy: @@ }\r\n"
                    "{ $Count . SPACE $Total . }\r\n"
                    "@@ :ForEachRec }\r\n"
                    "{ $Count . SPACE $Total . CutBy: @@ }\r\n"
                    "@@ :ForEachRec SPACE $Count . }\r\n"
                    "{ BeginReport8 $Count . SPACE $Total . EndReport }\r\n"),
              "0 0:00:00\r\n1 0:01:00\r\n2 0:03:00\r\n\r\n"
              "3 0:03:30 6\r\n"
              "0 0:00:00\r\n");
}

TEST_F(Report8Page, AReplayThatFailsLeavesTheStackAndInputAsTheyWere) {
    f.WriteStandardLog();
    // Each round leaves three cells and ends its block with an error.
    EXPECT_EQ(f.Run("{ BeginReport8 $Total CutBy: @@ }\r\n"
                    "{ 1 2 $ItemName left . }x\r\n"
                    "@@ :ForEachRec . }\r\n"
                    "{ EndReport }end\r\n"),
              "x\r\nx\r\nx\r\nx\r\n0:00:00\r\nend\r\n");
    EXPECT_EQ(f.reporter->CellsLeftByLastRun(), 0);
}

TEST_F(Report8Page, AWordThatIsNoNumberEndsOnlyTheReplayedText) {
    f.WriteStandardLog();
    // The unknown 12ab reports its error in every round, yet all four records still replay.
    // Outside the replay the same word stops the page, so "never" is not printed.
    EXPECT_EQ(f.Run("{ BeginReport8 CutBy: @@ }\r\n"
                    "{ $ItemNum . 12ab }a\r\n"
                    "b\r\n"
                    "@@ :ForEachRec }\r\n"
                    "{ 0x3 12ab }c\r\n"
                    "never\r\n"),
              "0\r\n12ab -word not found. Use WORDS to print the recognized words.\r\na\r\n"
              "1\r\n12ab -word not found. Use WORDS to print the recognized words.\r\na\r\n"
              "2\r\n12ab -word not found. Use WORDS to print the recognized words.\r\na\r\n"
              "4\r\n12ab -word not found. Use WORDS to print the recognized words.\r\na\r\n"
              "\r\n"
              "\r\n12ab -word not found. Use WORDS to print the recognized words.\r\nc\r\n");
}

TEST_F(Report8Page, NumbersAreWordsOnlyWhileTheReportRuns) {
    f.WriteStandardLog();
    // Inside the report 0x10 is 16 and pads "0" to 16 characters; after EndReport the plain 16 is
    // an unknown word.
    EXPECT_EQ(f.Run("{ BeginReport8 $Count 0x10 left . EndReport }|\r\n"
                    "{ 16 }\r\n"),
              "0               |\r\n"
              "\r\n16 -word not found. Use WORDS to print the recognized words.\r\n\r\n");
}

}  // namespace
}  // namespace kairon
