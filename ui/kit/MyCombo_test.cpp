/*
 * Drives a TMyCombo with synthesized mouse events, in its open list and on its closed field, and
 * records both OnListRClick and activated. Each case builds a fresh window and combo with current
 * index 1. A closed-field right click therefore reports 1, and a right click on row 2 of the list
 * reports 2. A left release must activate row 2 without any right-click signal.
 */
#include "ui/kit/MyCombo.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMouseEvent>

#include <vector>

#include "platform/testing/PollUntil.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// Held buttons include the button only for a press, so a release reports nothing held, as a real
// one does.
void SendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint pos) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

TEST(MyCombo, ReportsRightClicksWithTheRowTheyConcern) {
    TestApplication();
    enum class Where { OpenList, ClosedCombo };
    const struct {
        const char* name;
        Where where;
        Qt::MouseButton button;
        std::vector<int> rightClicks;
        std::vector<int> activated;
    } cases[] = {
        {"right release on row 2 of the open list", Where::OpenList, Qt::RightButton, {2}, {}},
        {"right release on the closed combo", Where::ClosedCombo, Qt::RightButton, {1}, {}},
        {"left release in the open list", Where::OpenList, Qt::LeftButton, {}, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        TMyCombo combo(&window);
        combo.addItems({"zero", "one", "two", "three"});
        combo.setCurrentIndex(1);
        window.show();
        std::vector<int> rightClicks, activated;
        QObject::connect(&combo, &TMyCombo::OnListRClick, [&](TMyCombo* sender, int index) {
            EXPECT_EQ(sender, &combo);
            rightClicks.push_back(index);
        });
        QObject::connect(&combo, &QComboBox::activated,
                         [&](int index) { activated.push_back(index); });
        if (c.where == Where::ClosedCombo) {
            SendMouse(&combo, QEvent::MouseButtonPress, c.button, combo.rect().center());
            SendMouse(&combo, QEvent::MouseButtonRelease, c.button, combo.rect().center());
        } else {
            // The pop-up becomes visible asynchronously, hence the poll below.
            combo.showPopup();
            QWidget* viewport = combo.view()->viewport();
            ASSERT_TRUE(PollUntil([&] { return viewport->isVisible(); }));
            // An x of 4 keeps the point inside row 2 near its left edge.
            const QPoint row2(4, combo.view()->visualRect(combo.model()->index(2, 0)).center().y());
            // The move is resent until the view's current index follows the pointer to row 2. The
            // right-click report reads that index.
            ASSERT_TRUE(PollUntil([&] {
                SendMouse(viewport, QEvent::MouseMove, Qt::NoButton, row2);
                return combo.view()->currentIndex().row() == 2;
            }));
            SendMouse(viewport, QEvent::MouseButtonPress, c.button, row2);
            SendMouse(viewport, QEvent::MouseButtonRelease, c.button, row2);
        }
        EXPECT_EQ(rightClicks, c.rightClicks);
        EXPECT_EQ(activated, c.activated);
    }
}

}  // namespace
}  // namespace kairon
