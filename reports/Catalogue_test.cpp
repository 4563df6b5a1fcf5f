/*
 * Tests the report catalogue: which definition files TReportList lists, and how it checks indexes
 * and result file types. It also covers how TReportItem loads defaults, marks changes and saves
 * only its settings section, and how INI date texts are read. A fixed clock makes the default
 * period predictable.
 */
#include <QDir>

#include <gtest/gtest.h>

#include "base/testing/FixedClock.h"
#include "reports/IniFile.h"
#include "reports/ReportList.h"
#include "reports/testing/ReportFixture.h"

namespace kairon {
namespace {

// The clock's fixed now; the default period runs from seven days before it up to it.
const TDateTime kNow = 45300.5;  // 09.01.2024 12:00

class CatalogueTest : public testing::Test {
protected:
    // Ends in a slash because the tests append file names to it directly.
    QString Folder() const { return fixture.dir.filePath("Templates") + u'/'; }
    void SetUp() override {
        QDir().mkpath(Folder());
        fixture.WriteStandardLog();
    }

    FixedClock clock{kNow};
    ReportFixture fixture;
};

TEST_F(CatalogueTest, ListsRegularVisibleDefinitionsOnly) {
    // Only regular, visible files with the ini extension in any case count: a directory named
    // x.ini, a hidden file and a txt file are left out, and base names come sorted without the
    // extension.
    for (const char* name : {"b.ini", "a.INI", ".hidden.ini", "c.txt"}) WriteFileBytes(Folder() + name, "[Const]\r\n");
    QDir().mkpath(Folder() + "x.ini");
    TReportList list(fixture.tree.project, *fixture.log, Folder());
    EXPECT_EQ(list.BaseNames(), (QStringList{Folder() + "a", Folder() + "b"}));
    EXPECT_EQ(list.Items(1).BaseName, Folder() + "b");
    try {
        list.Items(2);
        FAIL() << "no error";
    } catch (const EReportList& error) {
        EXPECT_STREQ(error.what(), "Index 2 out of range");
    }
    // Negative indexes raise the same error as indexes past the end.
    EXPECT_THROW(list.Items(-1), EReportList);
}

TEST_F(CatalogueTest, AnEmptyOrMissingFolderGivesAnEmptyCatalogue) {
    TReportList list(fixture.tree.project, *fixture.log, Folder() + "missing/");
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(CatalogueTest, ADefinitionWithoutSettingsGivesTheLastWeek) {
    // Quotes round the title are stripped, and 2 counts as true since any non-zero number does;
    // keys absent from the file take their defaults.
    WriteFileBytes(Folder() + "r.ini", "[Const]\r\nReptName=\"Quoted title\"\r\nPeriodSupported=2\r\n");
    TReportItem item;
    item.LoadFromIni(Folder() + "r");
    EXPECT_EQ(item.ReptName, "Quoted title");
    EXPECT_TRUE(item.PeriodSupported);
    EXPECT_FALSE(item.IntervalSupported);
    EXPECT_EQ(item.ResultCmt, "apps");
    EXPECT_EQ(item.ReportStart, kNow - 7);
    EXPECT_EQ(item.ReportEnd, kNow);
    EXPECT_EQ(item.PreSetID, 1501);
    EXPECT_EQ(item.Interval, 1);
    EXPECT_EQ(item.ResultVal, 10);
    EXPECT_EQ(item.DescriptionFile(), Folder() + "r.htm");
}

TEST_F(CatalogueTest, SettersMarkRealChangesOnly) {
    TReportItem item;
    item.LoadFromIni(Folder() + "none");
    // Setting the value the item already has leaves it unmodified.
    item.SetReportEnd(kNow);
    EXPECT_FALSE(item.Modified);
    item.SetReportEnd(kNow + 1);
    EXPECT_TRUE(item.Modified);
}

TEST_F(CatalogueTest, SavingChangesTheSettingsSectionOnly) {
    const QByteArray constPart = "; written by hand\r\n[Const]\r\nReptName=Mine\r\nReportType=\"txt\"\r\n\r\n";
    WriteFileBytes(Folder() + "r.ini",
                   constPart + "[variable]\r\nUnknownKey=kept\r\nUsePeriod=0\r\n\r\n[Other]\r\nX=1\r\n");
    TReportItem item;
    item.LoadFromIni(Folder() + "r");
    const QString guids = "{8F1D0C4E-0000-4000-8000-000000000001},{8F1D0C4E-0000-4000-8000-000000000002}";
    item.SetUsePeriod(true);
    item.SetReportStart(45292.25);
    item.SetReportEnd(45299.0);
    item.SetCheckedUnions(guids);
    item.SetIntervalFmt(0);
    item.SaveVariables(Folder() + "r");

    const QByteArray saved = ReadFileBytes(Folder() + "r.ini");
    // The hand-written part before the settings section is kept byte for byte, an unknown key
    // stays ahead of the written ones, and a whole-day value is written as a date alone.
    EXPECT_TRUE(saved.startsWith(constPart));
    EXPECT_TRUE(saved.contains("UnknownKey=kept\r\nUsePeriod=1\r\nReportStart=01.01.2024 06:00\r\n"
                               "ReportEnd=08.01.2024\r\n"));
    // New keys go after the section's last key, keeping the blank line before the following
    // section.
    EXPECT_TRUE(saved.endsWith("PreSetID=1501\r\n\r\n[Other]\r\nX=1\r\n"));

    TReportItem again;
    again.LoadFromIni(Folder() + "r");
    EXPECT_FALSE(again.Modified);
    EXPECT_TRUE(again.UsePeriod);
    EXPECT_EQ(again.ReportStart, 45292.25);
    EXPECT_EQ(again.ReportEnd, 45299.0);
    EXPECT_EQ(again.CheckedUnions, guids);
    EXPECT_EQ(again.IntervalFmt, 0);
    EXPECT_EQ(again.ReportType, "txt");
}

// An item loaded from a missing file and left unchanged creates no file.
TEST_F(CatalogueTest, AnUnchangedItemWritesNothing) {
    TReportItem item;
    item.LoadFromIni(Folder() + "absent");
    item.SaveVariables(Folder() + "absent");
    EXPECT_FALSE(QFile::exists(Folder() + "absent.ini"));
}

struct DateCase {
    const char* text;
    TDateTime expected;
};

class IniDates : public testing::TestWithParam<DateCase> {};

TEST_P(IniDates, ReadFourAndTwoDigitYears) {
    EXPECT_EQ(IniDateTimeValue(QString::fromLatin1(GetParam().text), -1), GetParam().expected);
}

// Text that is not a date, or empty text, gives back the default of -1.
INSTANTIATE_TEST_SUITE_P(Table, IniDates,
                         testing::Values(DateCase{"01.01.2024 06:00", 45292.25}, DateCase{"01.01.2024", 45292},
                                         DateCase{"01.01.24 06:00", 45292.25}, DateCase{"31.12.99", 73050},
                                         DateCase{"yesterday", -1}, DateCase{"", -1}));

TEST_F(CatalogueTest, ResultFileTypeIsChecked) {
    TReportList list(fixture.tree.project, *fixture.log, Folder());
    TReportItem item;
    // A type holding path characters falls back to html, so the result file stays in the templates
    // folder.
    item.ReportType = "../../x";
    EXPECT_EQ(list.ResultFileFor(item), Folder() + "$result.html");
    item.ReportType = "txt";
    EXPECT_EQ(list.ResultFileFor(item), Folder() + "$result.txt");
}

}  // namespace
}  // namespace kairon
