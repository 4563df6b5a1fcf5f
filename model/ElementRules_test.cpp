/*
 * Tests the activation rules: what each preset sets and keeps, the predicates over all flag
 * combinations, Init and Assign, and the exact bytes of the stored block with its round trip. A
 * block of another version must stop after its version word.
 */
#include "model/ElementRules.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include "model/testing/ByteBuilder.h"

namespace kairon {
namespace {

struct Flags {
    bool autoActivate;
    bool byCaption;
    bool byWork;
    // The defaulted comparison lets EXPECT_EQ compare all three flags at once.
    bool operator==(const Flags&) const = default;
};

Flags Of(const TuseElementRules& rules) {
    return {rules.AutoActivate, rules.ByCaption, rules.ByWork};
}

TEST(ElementRules, PresetsSetTheirFlagsAndKeepTheOthers) {
    using Preset = void (TuseElementRules::*)(bool);
    struct Case {
        const char* name;
        Flags before;
        Preset preset;
        bool flag;
        Flags after;
    };
    // Starting from all flags set shows which flags a preset clears or keeps. Starting from none
    // shows what it turns on.
    const Flags all{true, true, true};
    const Flags none{false, false, false};
    const Preset autoByCaption = &TuseElementRules::SetAutoByCaption;
    const Preset autoByWork = &TuseElementRules::SetAutoByWork;
    const Preset manualByWork = &TuseElementRules::SetManualByWork;
    const Case cases[] = {
        {"auto by caption on", all, autoByCaption, true, {true, true, false}},
        {"auto by caption off keeps ByWork", all, autoByCaption, false, {false, false, true}},
        {"auto by caption off, no ByWork", none, autoByCaption, false, none},
        {"auto by work on", all, autoByWork, true, {true, false, true}},
        {"auto by work off keeps ByCaption", all, autoByWork, false, {false, true, false}},
        {"manual by work on", all, manualByWork, true, {false, false, true}},
        {"manual by work off keeps ByCaption", all, manualByWork, false, {false, true, false}},
        {"manual by work on from nothing", none, manualByWork, true, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TuseElementRules rules;
        rules.AutoActivate = c.before.autoActivate;
        rules.ByCaption = c.before.byCaption;
        rules.ByWork = c.before.byWork;
        (rules.*c.preset)(c.flag);
        EXPECT_EQ(Of(rules), c.after);
    }
}

TEST(ElementRules, Predicates) {
    struct Case {
        Flags flags;
        bool autoByCaption, autoByWork, hasRules, autoActivating, manualWithRules, manualByCaption,
            manualByWork;
    };
    // AutoActivate alone counts as no rules, so nothing is activating. ByCaption plus ByWork
    // without AutoActivate makes both manual predicates true.
    const Case cases[] = {
        {{false, false, false}, false, false, false, false, false, false, false},
        {{true, false, false}, false, false, false, false, false, false, false},
        {{true, true, false}, true, false, true, true, false, false, false},
        {{true, false, true}, false, true, true, true, false, false, false},
        {{false, true, false}, false, false, true, false, true, true, false},
        {{false, false, true}, false, false, true, false, true, false, true},
        {{false, true, true}, false, false, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.flags.autoActivate << c.flags.byCaption << c.flags.byWork);
        TuseElementRules rules;
        rules.AutoActivate = c.flags.autoActivate;
        rules.ByCaption = c.flags.byCaption;
        rules.ByWork = c.flags.byWork;
        EXPECT_EQ(rules.IsAutoByCaption(), c.autoByCaption);
        EXPECT_EQ(rules.IsAutoByWork(), c.autoByWork);
        EXPECT_EQ(rules.HasRules(), c.hasRules);
        EXPECT_EQ(rules.IsAutoActivating(), c.autoActivating);
        EXPECT_EQ(rules.IsManualWithRules(), c.manualWithRules);
        EXPECT_EQ(rules.IsManualByCaption(), c.manualByCaption);
        EXPECT_EQ(rules.IsManualByWork(), c.manualByWork);
    }
}

TEST(ElementRules, InitKeepsTheExpressionAndAssignCopiesIt) {
    TuseElementRules rules;
    rules.RulesVersion = 7;
    rules.SetAutoByCaption(true);
    rules.Regexp = QStringLiteral("^Report");
    // Init resets RulesVersion from 7 to 1 and clears the flags, but leaves Regexp as it was.
    rules.Init();
    EXPECT_EQ(Of(rules), (Flags{false, false, false}));
    EXPECT_EQ(rules.RulesVersion, 1);
    EXPECT_EQ(rules.Regexp, "^Report");

    TuseElementRules source;
    // The source's version 7 does not carry over: the copy reads the version word of the written
    // block, which is 1.
    source.RulesVersion = 7;
    source.SetManualByWork(true);
    source.Regexp = QStringLiteral("x+");
    TuseElementRules copy;
    copy.Assign(source);
    EXPECT_EQ(Of(copy), Of(source));
    EXPECT_EQ(copy.Regexp, "x+");
    EXPECT_EQ(copy.RulesVersion, 1);
}

// The block stores the flags in the reverse of their declared order.
TEST(ElementRules, BlockRoundTrip) {
    struct Case {
        const char* name;
        Flags flags;
    };
    // Each case sets a single flag, so a byte written in the wrong place shows as a mismatch.
    const Case cases[] = {
        {"ByWork only", {false, false, true}},
        {"ByCaption only", {false, true, false}},
        {"AutoActivate only", {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected bytes are built independently of the codec, so the test fixes the layout
        // rather than only the round trip.
        const QByteArray expected = ByteBuilder()
                                        .I32(1)
                                        .Flag(c.flags.byWork)
                                        .Flag(c.flags.byCaption)
                                        .Flag(c.flags.autoActivate)
                                        .Str("^Caption \\d+$")
                                        .bytes;
        TuseElementRules rules;
        // A version other than 1 shows that SaveToStream overwrites RulesVersion.
        rules.RulesVersion = 5;
        rules.AutoActivate = c.flags.autoActivate;
        rules.ByCaption = c.flags.byCaption;
        rules.ByWork = c.flags.byWork;
        rules.Regexp = QStringLiteral("^Caption \\d+$");

        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        TBinaryWriter writer(out);
        rules.SaveToStream(writer);
        EXPECT_EQ(bytes, expected);
        EXPECT_EQ(rules.RulesVersion, 1);

        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        TBinaryReader reader(in);
        TuseElementRules read;
        read.LoadFromStream(reader);
        // Loading must consume exactly the block, leaving nothing unread.
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(Of(read), c.flags);
        EXPECT_EQ(read.Regexp, "^Caption \\d+$");
    }
}

// A block of another version ends after its version word; the rules keep
// the values they had.
TEST(ElementRules, BlockOfAnotherVersionReadsOnlyTheVersion) {
    // A version word of 2 is followed by a word whose bytes would read as set flags, if they were
    // read at all.
    QByteArray bytes = ByteBuilder().I32(2).I32(0x01010101).bytes;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TBinaryReader reader(in);
    TuseElementRules rules;
    rules.SetManualByWork(true);
    rules.Regexp = QStringLiteral("kept");
    rules.LoadFromStream(reader);
    EXPECT_EQ(rules.RulesVersion, 2);
    EXPECT_EQ(Of(rules), (Flags{false, false, true}));
    EXPECT_EQ(rules.Regexp, "kept");
    // The reader stands right after the version word, which shows that nothing past it was
    // consumed.
    EXPECT_EQ(reader.ReadInt32(), 0x01010101);
}

}  // namespace
}  // namespace kairon
