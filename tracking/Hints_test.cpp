#include "tracking/Hints.h"
#include "platform/testing/BuildTreePath.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kairon {
namespace {

QStringList LoadFrom(const QByteArray& content) {
    QTemporaryDir dir;
    const QString path = dir.filePath("hints.ini");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QStringList list;
    LoadHints(path, list);
    return list;
}

TEST(Hints, TextAfterFirstEqualsSignComesBackVerbatim) {
    const QStringList list = LoadFrom(
        "[Other]\nMainHint1=wrong section\n"
        "[VEXO_HINTS]\r\n"
        "MainHint1=Commas, \"quotes\", a=b and C:\\path\\ with 100% kept\r\n"
        "msgAddApps=Project \"%s\"\n");
    EXPECT_EQ(FindHintText(list, "MainHint1"),
              "Commas, \"quotes\", a=b and C:\\path\\ with 100% kept");
    EXPECT_EQ(FindHintText(list, "msgAddApps"), "Project \"%s\"");
}

TEST(Hints, KeyLookupIgnoresCase) {
    const QStringList list = LoadFrom("[VEXO_HINTS]\nAssApps=Applications\n");
    EXPECT_EQ(FindHintText(list, "assapps"), "Applications");
    EXPECT_EQ(FindHintText(list, "ASSAPPS"), "Applications");
    EXPECT_EQ(FindHintText(list, "AssApp"), "");
}

TEST(Hints, MissingFileOrSectionGivesNoTexts) {
    QStringList list{"stale=line"};
    LoadHints("/nonexistent/hints.ini", list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(LoadFrom("[Elsewhere]\nAssApps=x\n").isEmpty());
    EXPECT_EQ(FindHintText({}, "AssApps"), "");
}

TEST(Hints, AByteOrderMarkBeforeTheSectionIsSkipped) {
    const QStringList list = LoadFrom("\xEF\xBB\xBF[VEXO_HINTS]\r\nAssApps=Applications\r\n");
    EXPECT_EQ(FindHintText(list, "AssApps"), "Applications");
}

TEST(Hints, OldSingleByteFileIsReadAsWindows1252) {
    const QStringList list = LoadFrom("[VEXO_HINTS]\nMainHint2=caf\xE9 \x80 5\n");
    EXPECT_EQ(FindHintText(list, "MainHint2"), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC 5"));
}

}  // namespace
}  // namespace kairon

namespace kairon {
namespace {

TEST(ShippedHints, EveryHintKeyHasAText) {
    QStringList list;
    LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), list);
    for (const char* key :
         {"AssApps", "MainWinHint", "PropertiesDesc", "TodoList1", "CommentEditInfo", "DumbHint",
          "ConfHint1", "MainHint1", "MainHint2", "AppLogDesc", "AppBaseEditor1", "AppBaseDesc1",
          "WhatIsSingle", "MultiProjectHint", "AutoGrpHint", "msgAddApps"})
        EXPECT_FALSE(FindHintText(list, key).trimmed().isEmpty()) << key;
    // The add-applications text is formatted with exactly one project name.
    EXPECT_EQ(FindHintText(list, "msgAddApps").count("%s"), 1);
}

// The hints a new user reads about projects and applications tell where the
// time goes in each working mode: in Simple mode an application's project
// does not decide it, the project chosen on the indicator does; in Advanced
// mode a rule decides where the current project holds no copy of the
// application (ui/dialogs/AdvancedModeTexts_test.cpp holds every such text
// to the matcher). Moving an application takes its past records along, which
// changes old reports.
TEST(ShippedHints, ProjectHintsTellHowEachModeCountsTime) {
    QStringList list;
    LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), list);
    for (const char* key : {"MainHint2", "MainWinHint", "AssApps"}) {
        const QString text = FindHintText(list, key);
        EXPECT_TRUE(text.contains("Simple mode") && text.contains("Advanced mode") &&
                    text.contains("chosen on the indicator") && text.contains("a rule") &&
                    text.contains("recorded time") && !text.contains("whichever project"))
            << key << ": " << text.toStdString();
    }
    // Applications are listed on the left and shown with one click.
    EXPECT_FALSE(FindHintText(list, "MainWinHint").contains("applications on the right"));
    EXPECT_FALSE(FindHintText(list, "AssApps").contains("Double-click"));
}

}  // namespace
}  // namespace kairon
