/*
 * Tests saving and restoring a window's place against a fake settings store installed for each
 * test. Tests edit stored values directly to force a DPI change, a place off every screen, and
 * each ShowCmd value. BringOntoScreen is tested on its own against two side-by-side areas: one of
 * 1920x1080 and one of 1280x1024 to its right.
 */
#include "ui/kit/FormPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/testing/FakeSettingsStore.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

class FormPlacementTest : public ::testing::Test {
protected:
    FormPlacementTest() { TestApplication(); }
    // Reads a value from the fLogView section, or "<missing>" when there is none, so a missing
    // value shows plainly in a failed comparison.
    QString Stored(const QString& name) const {
        const auto value = store.Read(QStringLiteral("Forms\\fLogView"), name);
        return value ? value->toString() : QStringLiteral("<missing>");
    }
    FakeSettingsStore store;
    // Declared after the store, so it is constructed after it and destroyed before it.
    ScopedSettingsStore installed{store};
};

TEST_F(FormPlacementTest, SavesTheFiveValuesAndRestoresThePlace) {
    QWidget form;
    form.setObjectName("fLogView");
    form.setGeometry(100, 120, 300, 200);
    SaveFormPlacement(&form);

    EXPECT_EQ(Stored("Flags"), "0");
    EXPECT_EQ(Stored("ShowCmd"), "1");
    EXPECT_EQ(Stored("MinMaxPos"), "-1,-1,-1,-1");
    // Right and bottom are 100+300 and 120+200.
    EXPECT_EQ(Stored("NormPos"), "100,120,400,320");
    EXPECT_NE(Stored("PixelsPerInch"), "<missing>");

    QWidget again;
    again.setObjectName("fLogView");
    ASSERT_TRUE(RestoreFormPlacement(&again));
    EXPECT_EQ(again.geometry(), QRect(100, 120, 300, 200));
}

TEST_F(FormPlacementTest, APlaceSavedAtAnotherDpiIsNotApplied) {
    QWidget form;
    form.setObjectName("fLogView");
    form.setGeometry(100, 120, 300, 200);
    SaveFormPlacement(&form);
    // Any DPI other than the current one makes the restore refuse, so the geometry stays as it was
    // set.
    store.WriteString("Forms\\fLogView", "PixelsPerInch", QString::number(Stored("PixelsPerInch").toInt() + 24));
    QWidget again;
    again.setObjectName("fLogView");
    again.setGeometry(5, 5, 50, 50);
    EXPECT_FALSE(RestoreFormPlacement(&again));
    EXPECT_EQ(again.geometry(), QRect(5, 5, 50, 50));
}

TEST_F(FormPlacementTest, APlaceOffEveryScreenComesBackOntoOne) {
    QWidget form;
    form.setObjectName("fLogView");
    form.setGeometry(100, 120, 300, 200);
    SaveFormPlacement(&form);
    // A place far beyond every screen keeps its size and is moved onto a screen.
    store.WriteString("Forms\\fLogView", "NormPos", "5000,4000,5300,4200");
    QWidget again;
    again.setObjectName("fLogView");
    ASSERT_TRUE(RestoreFormPlacement(&again));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(again.geometry())) << again.geometry().x() << "," << again.geometry().y();
    EXPECT_EQ(again.size(), QSize(300, 200));
}

TEST_F(FormPlacementTest, AStoredStateComesBackButNeverMinimised) {
    struct Case {
        const char* showCmd;
        Qt::WindowStates expected;
    };
    const Case cases[] = {
        {"1", Qt::WindowNoState},
        {"2", Qt::WindowNoState},  // hand-edited or left by another version
        {"3", Qt::WindowMaximized},
    };
    for (const Case& c : cases) {
        QWidget form;
        form.setObjectName("fLogView");
        form.setGeometry(100, 120, 300, 200);
        // Each case saves afresh, then overwrites only ShowCmd.
        SaveFormPlacement(&form);
        store.WriteString("Forms\\fLogView", "ShowCmd", c.showCmd);
        QWidget again;
        again.setObjectName("fLogView");
        ASSERT_TRUE(RestoreFormPlacement(&again));
        EXPECT_EQ(again.windowState(), c.expected) << "ShowCmd=" << c.showCmd;
    }
}

TEST_F(FormPlacementTest, CentringPutsTheFormInTheMiddleOfThePrimaryScreensFreeArea) {
    QWidget form;
    // Odd sizes test the centring under QRect's rounding of centres.
    form.setGeometry(3, 4, 301, 201);
    CenterOnPrimaryScreen(form);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form.geometry().center(), area.center());
    EXPECT_EQ(form.size(), QSize(301, 201));
}

TEST(BringOntoScreen, Table) {
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    struct Case {
        QRect rect;
        QRect expected;
    };
    // Worked rows: at (1700,900) the rectangle overlaps the left area by 220x180 and the right by
    // 80x124, so the left area wins and clamping gives (1620,880). At (1900,100) it is 20 wide on
    // the left and 280 on the right, so it moves right to 1920. At (5000,3000) the right area's
    // gap (1800, 1976) is smaller than the left's (3080, 1920), giving (3200-300, 1024-200).
    const Case cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},      // on screen: kept
        {{3100, 100, 300, 200}, {2900, 100, 300, 200}},    // past the right monitor's edge
        {{-500, -50, 300, 200}, {0, 0, 300, 200}},         // off the left and top
        {{1700, 900, 300, 200}, {1620, 880, 300, 200}},    // more on the left monitor
        {{1900, 100, 300, 200}, {1920, 100, 300, 200}},    // more on the right monitor
        {{5000, 3000, 300, 200}, {2900, 824, 300, 200}},   // nowhere: the nearest monitor
        {{10, 10, 4000, 3000}, {0, 0, 1920, 1080}},        // larger than the monitor
    };
    // The oversized rectangle overlaps the left area most, so it shrinks to 1920x1080 and clamps
    // to the origin.
    for (const Case& c : cases)
        EXPECT_EQ(BringOntoScreen(c.rect, {left, right}), c.expected)
            << c.rect.x() << "," << c.rect.y();
    EXPECT_EQ(BringOntoScreen({7, 8, 9, 10}, {}), QRect(7, 8, 9, 10));
}

}  // namespace
}  // namespace kairon
