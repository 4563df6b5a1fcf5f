/*
 * Tests the About box's text helpers, its links and configuration-mode hooks, and the read-me
 * dialog's stored "CloseWin" flag and its closing when both hints are hidden. Each dialog takes a
 * host or runner whose callbacks the tests fill with counters and recorders, so no real link is
 * opened and no modal loop runs. Every read-me case installs its own FakeSettingsStore through
 * ScopedSettingsStore, so values start empty and do not leak from one case into the next.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <optional>

#include "base/RegistryValues.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/ReadMe.h"
#include "ui/kit/InfoPanel.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// The match on the internal name is case-sensitive: only "1.0 beta" gives the beta form without a
// release, while "1.0 Beta" is treated like any other name and lists Release: 3.
TEST(AboutBox, BuildLineShowsTheReleaseUnlessTheInternalNameSaysBeta) {
    struct Case {
        const char* internalName;
        const char* line;
    } cases[] = {
        {"1.0 beta", "Build: 7 (beta); Compiled: 01.02.2024 10:00:00"},
        {"1.0 Beta", "Build: 7; Release: 3; Compiled: 01.02.2024 10:00:00"},
        {"kairon", "Build: 7; Release: 3; Compiled: 01.02.2024 10:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildLine(7, 3, c.internalName, "01.02.2024 10:00:00"), c.line) << c.internalName;
}

// 16710082560 bytes / 1024 = 16318440 KB, printed as 16,318,440; 1023 * 1024 bytes gives 1,023 KB,
// with no separator needed.
TEST(AboutBox, MemoryLineGroupsKilobytesByCommas) {
    EXPECT_EQ(MemoryLine(16710082560ULL), "Physical memory available for Linux :   16,318,440 KB");
    EXPECT_EQ(MemoryLine(1023ULL * 1024), "Physical memory available for Linux :   1,023 KB");
}

// Press and release at local point (2, 2) are delivered with sendEvent, so the widget handles the
// click before the next line runs; the release carries no held buttons.
void Click(QWidget& widget) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2),
                        widget.mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QCoreApplication::sendEvent(&widget, &release);
}

// The ConfigMode pair counts up when the box is built and down when it is destroyed at the end of
// the inner block. Label8 is disabled because no support address was given, so clicking it records
// nothing and only the bug address is opened.
TEST(AboutBox, LinksOpenTheirAddressesAndConfigurationModeSpansTheBoxesLife) {
    TestApplication();
    int configMode = 0;
    QStringList opened;
    TAboutHost host;
    host.ConfigMode = {[&] { ++configMode; }, [&] { --configMode; }};
    host.Addresses.BugAddress = "bugs@example.org";
    host.Addresses.InfoAddress = "info@example.org";
    host.Open = [&](const QString& target) { opened << target; };
    {
        TfAbout about(host);
        EXPECT_EQ(configMode, 1);
        EXPECT_EQ(about.windowTitle(), "About Tempiro Desk Chronicle 1.0 Pro");
        EXPECT_EQ(about.BugEdit->text(), "bugs@example.org");
        EXPECT_FALSE(about.Label8->isEnabled());  // no support address
        EXPECT_TRUE(about.SupportEdit->text().isEmpty());
        EXPECT_FALSE(about.LabelProgUrl->isEnabled());  // no site
        about.show();
        Click(*about.Label9);
        Click(*about.Label8);
        EXPECT_EQ(opened, QStringList{"mailto:bugs@example.org"});
    }
    EXPECT_EQ(configMode, 0);
}

// The program's address line shows the site's address, and is left out
// for a build without a site.
TEST(AboutBox, TheProgramAddressShowsOnlyWithASite) {
    TestApplication();
    // The empty host stands for a build without a site; the second host must show the label and an
    // https address ending in "/".
    for (const QString& host : {QString(), QStringLiteral("kairon.example")}) {
        SCOPED_TRACE(host.toStdString());
        TAboutHost about;
        about.ConfigMode = {[] {}, [] {}};
        about.Addresses.SiteHost = host;
        TfAbout box(about);
        box.show();
        QStringList shown;
        // Only visible labels that show the address line, its value or a "(none)" placeholder are
        // collected, so with no site the list must be empty: no placeholder is shown.
        for (const QLabel* label : box.findChildren<QLabel*>())
            if (label->isVisible() &&
                (label->text().contains("(none)") || label->text().startsWith("Program url") ||
                 label->text().startsWith("https:")))
                shown << label->text();
        EXPECT_EQ(shown, host.isEmpty()
                             ? QStringList()
                             : QStringList({"Program url :", "https://kairon.example/"}));
    }
}

const QString kReadMeSection = QStringLiteral("Parameters\\ReadmeWindow");

// Stored is nullopt when nothing was written beforehand; shown records whether the runner was
// called; written is the string the fake store holds afterwards.
struct ReadMeCase {
    const char* name;
    std::optional<bool> stored;
    bool tickAndContinue;
    bool shown;
    QString written;  // the stored value afterwards
};

// Cases: stored true means the dialog is not shown and "1" stays; nothing stored shows it, and
// Continue with the box unticked writes "0"; stored false with the box ticked writes "1".
TEST(ReadMe, ShowsUnlessTurnedOffAndKeepsTheBox) {
    TestApplication();
    const ReadMeCase cases[] = {
        {"stored true", true, false, false, "1"},
        {"nothing stored, Continue: written back", std::nullopt, false, true, "0"},
        {"stored false, ticked and Continue", false, true, true, "1"},
    };
    for (const ReadMeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettingsStore settings;
        ScopedSettingsStore installed{settings};
        if (c.stored)
            WriteRegistryValue(kProgramKeyPath, kReadMeSection, *c.stored,
                               QStringLiteral("CloseWin"));
        bool shown = false;
        {
            // The runner replaces the modal loop: it plays the user's part by ticking the box when
            // the case asks, clicking Continue and handing back the dialog's result.
            TfReadMe readMe([&](QDialog& d) {
                shown = true;
                auto& r = static_cast<TfReadMe&>(d);
                if (c.tickAndContinue) r.c1->setChecked(true);
                r.XPButton1->click();
                return r.result();
            });
            readMe.Execute();
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(settings.Read(kReadMeSection, QStringLiteral("CloseWin")), QVariant(c.written));
    }
}

TEST(ReadMe, HidingBothHintsClosesIt) {
    TestApplication();
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    TfReadMe readMe;
    readMe.show();
    // Waits until the window is shown and laid out taller than 100 pixels, so hiding the hints is
    // measured against a real layout.
    ASSERT_TRUE(PollUntil([&] { return readMe.isVisible() && readMe.height() > 100; }));
    readMe.MainHint1->hide();
    readMe.MainHint2->hide();
    // Polled because the close may come after the hide calls return.
    EXPECT_TRUE(PollUntil([&] { return !readMe.isVisible(); }));
}

}  // namespace
}  // namespace kairon
