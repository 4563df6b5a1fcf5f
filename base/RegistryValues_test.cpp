/*
 * Tests the typed settings values against a temporary config home. It covers which types compile,
 * that values round-trip as text, that missing or unreadable values give the default, and that
 * non-text values raise. It also checks how sections are laid out in the settings file and that
 * other root paths fail the assertion.
 */
#include "base/RegistryValues.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <type_traits>

#include "base/Assert.h"
#include "platform/settings/SettingsError.h"
#include "platform/settings/SettingsStore.h"
#include "platform/testing/TemporaryConfigHome.h"

namespace kairon {
namespace {

// Only int, bool and QString are stored; other types don't compile.
template <typename T>
concept Readable = requires(T value) {
    // The requirement holds only when a call with a value of type T picks an overload that is not
    // deleted. The deleted templates therefore make these concepts false for every other type.
    ReadRegistryValue(kProgramKeyPath, QString(), value, QString());
};
template <typename T>
concept Writable = requires(T value) {
    WriteRegistryValue(kProgramKeyPath, QString(), value, QString());
};
static_assert(Readable<int> && Readable<bool> && Readable<QString>);
static_assert(Writable<int> && Writable<bool> && Writable<QString>);
// For const char*, long, unsigned and char, the deleted template is an exact match. It wins over
// the overloads that need a conversion, so these calls fail to compile.
static_assert(!Readable<double> && !Readable<const char*> && !Readable<long> &&
              !Readable<unsigned> && !Readable<char>);
static_assert(!Writable<double> && !Writable<const char*> && !Writable<qint64>);
// The value has the type of the default.
static_assert(std::is_same_v<decltype(ReadRegistryValue(kProgramKeyPath, {}, true, {})), bool>);
static_assert(std::is_same_v<decltype(ReadRegistryValue(kProgramKeyPath, {}, 1, {})), int>);
static_assert(
    std::is_same_v<decltype(ReadRegistryValue(kProgramKeyPath, {}, QString(), {})), QString>);

// A single backslash in the section splits it into nested groups, as the settings-file test shows.
const QString kSection = "Parameters\\ProjectLoader";

class RegistryValuesTest : public ::testing::Test {
protected:
    QString Stored(const QString& name) const {
        return SettingsStore().Read(kSection, name).value_or(QVariant()).toString();
    }
    // Provides the directory whose Path() holds the settings file that the tests inspect.
    TemporaryConfigHome home_;
};

TEST_F(RegistryValuesTest, ValuesRoundTripAsText) {
    WriteRegistryValue(kProgramKeyPath, kSection, 0, "Zero");
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int before it is negated.
    WriteRegistryValue(kProgramKeyPath, kSection, -2147483647 - 1, "Min");
    WriteRegistryValue(kProgramKeyPath, kSection, 2147483647, "Max");
    WriteRegistryValue(kProgramKeyPath, kSection, true, "On");
    WriteRegistryValue(kProgramKeyPath, kSection, false, "Off");
    WriteRegistryValue(kProgramKeyPath, kSection, QString("/home/u/a, b/default"), "Path");
    WriteRegistryValue(kProgramKeyPath, kSection, QString(), "Empty");

    EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, 7, "Zero"), 0);
    EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, 7, "Min"), -2147483647 - 1);
    EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, 7, "Max"), 2147483647);
    EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, false, "On"), true);
    EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, true, "Off"), false);
    EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, QString("x"), "Path"),
              QString("/home/u/a, b/default"));
    EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, QString("x"), "Empty"), QString());

    // The stored texts: decimal integers, "1"/"0" for booleans.
    EXPECT_EQ(Stored("Min"), "-2147483648");
    EXPECT_EQ(Stored("On"), "1");
    EXPECT_EQ(Stored("Off"), "0");
}

TEST_F(RegistryValuesTest, MissingValuesGiveTheDefault) {
    EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, 42, "None"), 42);
    EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, true, "None"), true);
    EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, false, "None"), false);
    EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, QString("dflt"), "None"), "dflt");
    // Reading never creates the settings file: after reads alone, the file is still absent.
    EXPECT_FALSE(QFile::exists(home_.Path() + "/Quenmark/Kairon.conf"));
}

TEST_F(RegistryValuesTest, NumbersAreReadFromTheStoredText) {
    struct Case {
        const char* stored;
        int asInt;    // default 5
        bool asBool;  // default false
    };
    // Each stored text is read twice, as an int with default 5 and as a bool with default false.
    // "99999999999" overflows int and falls back just like text that is not a number.
    const Case cases[] = {
        {"12", 12, true},   {"-3", -3, true},  {"0", 0, false},      {"2", 2, true},
        {"abc", 5, false},  {"", 5, false},    {"1.5", 5, false},    {"12abc", 5, false},
        {"99999999999", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SettingsStore().WriteString(kSection, "Value", c.stored);
        EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, 5, "Value"), c.asInt);
        EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, false, "Value"), c.asBool);
    }
    SettingsStore().WriteString(kSection, "Value", "abc");
    // With default true, unreadable text reads as true. This shows that the bool default reaches
    // the int reader as 1.
    EXPECT_EQ(ReadRegistryValue(kProgramKeyPath, kSection, true, "Value"), true);
}

TEST_F(RegistryValuesTest, AValueThatIsNotTextRaises) {
    // Stores four raw bytes rather than text, so every typed read of them must raise.
    SettingsStore().WriteBytes(kSection, "Binary", QByteArray("\x01\x00\x00\x00", 4));
    const std::function<void()> reads[] = {
        [] { ReadRegistryValue(kProgramKeyPath, kSection, 1, "Binary"); },
        [] { ReadRegistryValue(kProgramKeyPath, kSection, true, "Binary"); },
        [] { ReadRegistryValue(kProgramKeyPath, kSection, QString(), "Binary"); },
    };
    for (const auto& read : reads) {
        try {
            read();
            ADD_FAILURE() << "no error";
        } catch (const SettingsError& e) {
            EXPECT_STREQ(e.what(), "Invalid data type for 'Binary'");
        }
    }
}

TEST_F(RegistryValuesTest, SectionPathsBecomeNestedGroupsOfTheSettingsFile) {
    WriteRegistryValue(kProgramKeyPath, kSection, QString("/home/u/p/work"), "LastLoaded");
    WriteRegistryValue(kProgramKeyPath, "Parameters\\ConfWizard", true, "CloseWin");

    QFile file(home_.Path() + "/Quenmark/Kairon.conf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each section is split at the backslash into a group and a key prefix. The keys appear in an
    // order different from the order of the write calls.
    EXPECT_EQ(file.readAll(), QByteArray("[Parameters]\n"
                                         "ConfWizard\\CloseWin=1\n"
                                         "ProjectLoader\\LastLoaded=/home/u/p/work\n"));
}

TEST_F(RegistryValuesTest, OnlyTheProgramKeyIsAccepted) {
    // Backslashes around the key are trimmed before the check, so this path passes. A parent key,
    // an unrelated key and an empty path all raise AssertionFailure.
    EXPECT_NO_THROW(ReadRegistryValue("\\Software\\Quenmark\\Kairon\\", kSection, 1, "X"));
    EXPECT_THROW(ReadRegistryValue("Software\\Other", kSection, 1, "X"), AssertionFailure);
    EXPECT_THROW(WriteRegistryValue("Software\\Quenmark", kSection, 1, "X"), AssertionFailure);
    EXPECT_THROW(WriteRegistryValue("", kSection, QString("v"), "X"), AssertionFailure);
}

}  // namespace
}  // namespace kairon
