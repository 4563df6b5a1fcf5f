// The configuration dialog under a real window manager: on every page each
// text whole, nothing overlapping, with short and with long file names;
// writes screenshots/configuration-main.png, configuration-database.png and
// configuration-other.png, and each with -long.
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/testing/BuildTreePath.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Hints.h"
#include "tracking/Variables.h"
#include "ui/dialogs/Configuration.h"
#include "ui/kit/QmCheckBox.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/PointerClicks.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

// Every shown child of Parent lies inside it, shows its whole text and
// overlaps none of its shown siblings; then the same below each child.
void ExpectEachLevelWholeAndApart(QWidget& parent) {
    std::vector<QWidget*> shown;
    for (QWidget* widget : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!widget->isVisible() || widget->isWindow()) continue;
        shown.push_back(widget);
        const std::string name = widget->objectName().toStdString();
        EXPECT_TRUE(parent.rect().contains(widget->geometry())) << name << " leaves its parent";
        if (auto* wrapped = qobject_cast<TqmCheckBox*>(widget)) {
            EXPECT_GE(wrapped->height(), wrapped->heightForWidth(wrapped->width()))
                << name << " is cut";
        } else if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget)) {
            EXPECT_GE(widget->width(), widget->sizeHint().width()) << name << " is cut";
        }
        ExpectEachLevelWholeAndApart(*widget);
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << shown[i]->objectName().toStdString() << " overlaps "
                << shown[j]->objectName().toStdString();
}

// Each page opened by a click on its tab, with the fixture's folders and
// with long ones the user may choose (a 120-character folder name).
TEST(ConfigurationScreenshot, EveryPage) {
    TestApplication();
    const QString longName = QString("Website relaunch for the customer ").repeated(4).left(120);
    const struct {
        const char* suffix;
        QString backupFolder;
        QString soundFile;
    } cases[] = {
        {"", QStringLiteral("/home/user/backup"), QStringLiteral("/home/user/switch.wav")},
        {"-long", "/home/user/" + longName + "/backup", "/home/user/" + longName + "/switch.wav"},
    };
    EXPECT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backupFolder.toStdString());
        TestConfStore store;
        store.conf.DockLineColor = 0x123456;  // shows the extra swatch
        store.conf.AutoBkpFolder = c.backupFolder;
        store.conf.PrjChangeSndFile = c.soundFile;
        LoadHints(BuildTreePath(KAIRON_SOURCE_DIR "/data/Docs/hints.ini"), HintsList);
        TConfigHost host;
        host.ConfigMode = {[] {}, [] {}};
        host.ScreenSaverState = [] { return -1; };
        TfConfig dialog(host);
        // Execute runs pending events before its modal loop: wait for the shown window.
        QTimer poll;
        QDeadlineTimer deadline(kPollDeadline);
        QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
            if (QApplication::activeModalWidget() != &dialog || !dialog.windowHandle() ||
                !dialog.windowHandle()->isExposed()) {
                if (deadline.hasExpired()) {
                    ADD_FAILURE() << "the dialog was never shown";
                    dialog.close();
                }
                return;
            }
            poll.stop();
            // A failed assertion returns early; Execute's loop must still end.
            const auto cancel =
                qScopeGuard([&] { dialog.findChild<QAbstractButton*>("Button2")->click(); });
            auto* pages = dialog.findChild<QTabWidget*>("PC");
            const char* names[] = {"main", "database", "other"};
            for (int page = 0; page < 3; ++page) {
                SCOPED_TRACE(names[page]);
                ClickTab(*pages, page);
                ASSERT_TRUE(PollUntil([&] { return pages->currentIndex() == page; }));
                ExpectOnceSettled([&] {
                    EXPECT_TRUE(WrappedTextsFit(dialog)) << "a wrapped text is cut";
                    ExpectEachLevelWholeAndApart(dialog);
                    ExpectTextsWhole(dialog);
                    ExpectTabsWhole(dialog);
                });
                EXPECT_TRUE(dialog.grab().save(
                    BuildTreePath(KAIRON_SCREENSHOT_DIR "/configuration-%1%2.png")
                        .arg(names[page], c.suffix)));
            }
        });
        poll.start(10);
        dialog.Execute(store.conf);
        HintsList.clear();
    }
}

}  // namespace
}  // namespace kairon
