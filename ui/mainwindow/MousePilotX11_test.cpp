// The pilot moving the desktop's pointer under a real window manager.
#include <gtest/gtest.h>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/testing/PollUntil.h"
#include "ui/kit/Forms.h"
#include "ui/mainwindow/MousePilot.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// Polls until the widget has a native window and the window system reports it exposed; false when
// polling gives up first.
bool Exposed(QWidget& widget) {
    return PollUntil([&] { return widget.windowHandle() && widget.windowHandle()->isExposed(); });
}

// A form with a "Config" menu holding "Configure groups" and then "Configure...", plus a tool
// button; the counters let tests check that each target fired exactly once.
struct PilotWindow {
    KForm form;
    QMenuBar* bar = new QMenuBar(&form);
    QMenu* config = bar->addMenu(QStringLiteral("Config"));
    QAction* groups = config->addAction(QStringLiteral("Configure groups"));
    QToolButton* button = new QToolButton(&form);
    int buttonClicks = 0;
    int groupRuns = 0;

    PilotWindow() {
        auto* layout = new QVBoxLayout(&form);
        layout->setMenuBar(bar);
        config->addAction(QStringLiteral("Configure..."));
        button->setText(QStringLiteral("Add project..."));
        layout->addWidget(button);
        layout->addStretch();
        QObject::connect(button, &QToolButton::clicked, [this] { ++buttonClicks; });
        QObject::connect(groups, &QAction::triggered, [this] { ++groupRuns; });
        // A fixed place on screen, well away from the pointer start positions the tests use.
        form.setGeometry(200, 150, 320, 200);
        form.show();
    }
};

// Runs the pilot on the desktop's real pointer, waits for exactly one Finished signal, and returns
// whether it reported a click; without a signal it records a failure and returns false.
bool RunPilot(const std::function<void(TAutoMover&)>& start) {
    TAutoMover pilot(DesktopPointer());
    std::vector<bool> finished;
    QObject::connect(&pilot, &TAutoMover::Finished,
                     [&](bool clicked) { finished.push_back(clicked); });
    start(pilot);
    EXPECT_TRUE(PollUntil([&] { return finished.size() == 1; }));
    return finished.size() == 1 && finished[0];
}

TEST(MousePilotX11, GlidesToAToolButtonAndClicksItOnce) {
    TestApplication();
    // The pointer starts outside the form so that the pilot has to glide some distance.
    QCursor::setPos(20, 20);
    PilotWindow window;
    ASSERT_TRUE(Exposed(window.form));

    EXPECT_TRUE(RunPilot([&](TAutoMover& pilot) { pilot.ClickToolButton(window.button); }));
    EXPECT_EQ(window.buttonClicks, 1);
    const QPoint centre = window.button->mapToGlobal(window.button->rect().center());
    // The pointer ends within the glide's 5-pixel tolerance of the button centre.
    EXPECT_LT(QLineF(QCursor::pos(), centre).length(), 5.0);
}

TEST(MousePilotX11, OpensTheMenuAndRunsTheItemBelowIt) {
    TestApplication();
    QCursor::setPos(600, 500);
    PilotWindow window;
    ASSERT_TRUE(Exposed(window.form));

    EXPECT_TRUE(
        RunPilot([&](TAutoMover& pilot) { pilot.ClickMenuItem(window.bar, window.groups); }));
    EXPECT_EQ(window.groupRuns, 1);
    // The menu is expected to close once its item has run.
    EXPECT_TRUE(PollUntil([&] { return !window.config->isVisible(); }));
}

TEST(MousePilotX11, AWindowOverTheButtonStopsThePilotWithoutAClick) {
    TestApplication();
    QCursor::setPos(20, 20);
    PilotWindow window;
    ASSERT_TRUE(Exposed(window.form));
    // A frameless stay-on-top window laid exactly over the form's client area.
    KForm cover(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    cover.setGeometry(QRect(window.form.mapToGlobal(QPoint(0, 0)), window.form.size()));
    cover.show();
    ASSERT_TRUE(Exposed(cover));
    // The window manager may stack the cover late, so the pilot starts only once the cover really
    // is the widget under the button centre.
    ASSERT_TRUE(PollUntil([&] {
        return QApplication::widgetAt(window.button->mapToGlobal(window.button->rect().center())) ==
               &cover;
    }));

    // The pilot is expected to see another widget under the button centre and finish with false
    // instead of clicking.
    EXPECT_FALSE(RunPilot([&](TAutoMover& pilot) { pilot.ClickToolButton(window.button); }));
    EXPECT_EQ(window.buttonClicks, 0);
}

}  // namespace
}  // namespace kairon
