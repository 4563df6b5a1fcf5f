// The tray icon on a display with a system tray: it joins the tray once the
// controller has enabled it and it has a picture to show, also when the tray
// comes only after that (a panel that starts after the program).
#include "ui/controller/SystemTrayView.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QScopeGuard>
#include <QStringList>

#include <optional>
#include <ostream>

#include "platform/testing/FakeSystemTray.h"
#include "platform/testing/PollUntil.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// The toolkit may warn from any of its threads.
QMutex warningsLock;
QStringList warnings;

void NoteWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const QMutexLocker locker(&warningsLock);
    if (type == QtWarningMsg) warnings << message;
}

QString Warnings() {
    const QMutexLocker locker(&warningsLock);
    return warnings.join('\n');
}

struct ShowingOrder {
    const char* name;
    bool pictureFirst;
    bool animated;
    bool trayLater;
};

void PrintTo(const ShowingOrder& order, std::ostream* out) { *out << order.name; }

class SystemTrayViewTest : public ::testing::TestWithParam<ShowingOrder> {};

TEST_P(SystemTrayViewTest, JoinsTheTrayOnceEnabledWithAPicture) {
    TestApplication();
    {
        const QMutexLocker locker(&warningsLock);
        warnings.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(NoteWarning);
    const auto restore = qScopeGuard([&] { qInstallMessageHandler(previous); });
    std::optional<FakeSystemTray> tray;
    const auto startTray = [&] {
        tray.emplace();
        ASSERT_TRUE(tray->IsRunning()) << "another tray owns the display's tray selection";
    };
    {
        SystemTrayView view;
        if (!GetParam().trayLater) {
            ASSERT_NO_FATAL_FAILURE(startTray());
        }
        ASSERT_TRUE(PollUntil([&] { return view.IsAvailable() == tray.has_value(); }));
        const auto show = [&] {
            view.Show(QStringLiteral("ICON_COUNTING"), GetParam().animated,
                      QStringLiteral("Tracking in progress..."));
        };
        if (GetParam().pictureFirst) show();
        view.SetVisible(true);
        if (!GetParam().pictureFirst) show();
        if (GetParam().trayLater) {
            ASSERT_NO_FATAL_FAILURE(startTray());
        }
        EXPECT_TRUE(PollUntil([&] { return !tray->DockRequests().empty(); }))
            << "the icon never asked the tray for a place";
    }
    EXPECT_EQ(Warnings().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(, SystemTrayViewTest,
                         ::testing::Values(ShowingOrder{"EnabledThenStill", false, false, false},
                                           ShowingOrder{"EnabledThenAnimated", false, true, false},
                                           ShowingOrder{"StillThenEnabled", true, false, false},
                                           ShowingOrder{"TrayAfterTheIcon", false, false, true},
                                           ShowingOrder{"TrayAfterTheAnimation", false, true,
                                                        true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kairon
