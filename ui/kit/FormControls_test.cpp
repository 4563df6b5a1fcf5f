/*
 * Tests that tag switching touches only widgets and actions carrying the tag, and that column
 * fitting works both once and across resizes. The last header section's stretching is turned off,
 * so the header does not size the last column by itself.
 */
#include "ui/kit/FormControls.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

TEST(FormControls, OnlyWidgetsAndActionsWithTheTagChange) {
    TestApplication();
    QWidget form;
    auto* tagged = new QPushButton(&form);
    tagged->setProperty(kTagProperty, 3);
    auto* other = new QPushButton(&form);
    other->setProperty(kTagProperty, 4);
    auto* action = new QAction(&form);
    action->setProperty(kTagProperty, 3);
    auto* timer = new QTimer(&form);  // neither a widget nor an action
    timer->setProperty(kTagProperty, 3);

    EnableControlsByTag(3, false, form);
    EXPECT_FALSE(tagged->isEnabled());
    // A different tag leaves the button enabled.
    EXPECT_TRUE(other->isEnabled());
    EXPECT_FALSE(action->isEnabled());
}

TEST(FormControls, AColumnTakesTheRestOfTheWidth) {
    TestApplication();
    QTreeWidget list;
    list.setColumnCount(3);
    list.header()->setStretchLastSection(false);
    list.resize(400, 200);
    list.show();
    list.setColumnWidth(0, 100);
    list.setColumnWidth(2, 50);
    FitListViewColumn(1, list);
    // The expectation uses the viewport's width rather than 400, because the frame and any scroll
    // bar take part of the list's width.
    EXPECT_EQ(list.columnWidth(1), list.viewport()->width() - 150);
}

TEST(FormControls, AKeptColumnFollowsEveryResizeOfTheList) {
    TestApplication();
    QTreeWidget list;
    list.setColumnCount(3);
    list.header()->setStretchLastSection(false);
    list.setColumnWidth(0, 100);
    list.setColumnWidth(2, 50);
    // Fitting is kept before the list has its size or is shown, so the column is set only by the
    // resizes that follow.
    KeepColumnFitted(1, list);
    list.resize(400, 200);
    list.show();
    for (int width : {400, 520, 260}) {
        SCOPED_TRACE(width);
        // No events are processed between the resize and the check, so the viewport's resize must
        // already have reached the fitter.
        list.resize(width, 200);
        EXPECT_EQ(list.columnWidth(1), list.viewport()->width() - 150);
    }
}

}  // namespace
}  // namespace kairon
