// The real program's configuration dialog on a virtual display with a window
// manager: "Configure..." from the controller's menu opens it; while it is
// open nothing is tracked; "Ok" saves the settings at once and makes the
// autostart entry; Cancel changes no setting.
#include <QDir>
#include <QFile>
#include <QSettings>

#include <memory>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/AccessibleParts.h"
#include "tests/testing/ControllerMenu.h"
#include "tests/testing/KaironSandbox.h"

namespace kairon {
namespace {

constexpr int32_t kViewerElementID = 1500;  // see tests/fixtures/tracking.elb.tsv
const QString kDialogTitle = QStringLiteral("^Configuration$");
const QString kSlowComputer =
    QStringLiteral("Slow computer (minimize detection time and painting)");
const QString kAutostart = QStringLiteral("Automatic start on login");

class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.Prepare());
        ASSERT_TRUE(desktop.Start()) << "no accessibility bus";
        desktop.Serve(sandbox);
        ASSERT_TRUE(sandbox.Start()) << "the start-up project was not opened";
        indicator = WaitForWindow(sandbox, QStringLiteral("^Tempiro Desk Chronicle$"));
        ASSERT_NE(indicator, 0u) << "no visible indicator window";
    }

    WindowId OpenConfiguration() {
        EXPECT_TRUE(RunControllerMenu(desktop, sandbox,
                                      ControllerMenuKeys(TControllerMenuEntry::Configure)))
            << "the menu did not run";
        const WindowId dialog = WaitForWindow(sandbox, kDialogTitle);
        EXPECT_NE(dialog, 0u) << "the configuration dialog did not open";
        return dialog;
    }

    // The settings as the file holds them, without window placements.
    QMap<QString, QVariant> StoredSettings() const {
        QSettings file(sandbox.Path("config/Quenmark/Kairon.conf"), QSettings::IniFormat);
        QMap<QString, QVariant> values;
        for (const QString& key : file.allKeys())
            if (!key.startsWith("Forms/")) values.insert(key, file.value(key));
        return values;
    }

    const std::unique_ptr<TElementLibrary> library =
        std::make_unique<TElementLibrary>(BuildTreePath(KAIRON_FIXTURE_LIBRARY));
    KaironSandbox sandbox;
    AccessibleDesktop desktop;
    WindowId indicator = 0;
};

TEST_F(ConfigurationTest, OkSavesAtOnceAndCancelChangesNothing) {
    const QString autostart = sandbox.Path("config/autostart/TMPR Loader.desktop");
    ASSERT_FALSE(QFile::exists(autostart));
    WindowId dialog = OpenConfiguration();
    ASSERT_NE(dialog, 0u);

    // A new application coming to the front meanwhile is neither filed nor
    // tracked. It ends while the dialog is open, so that it is not the window
    // in front once the dialog closes, where tracking it would be right.
    {
        TestWindowProcess viewer;
        ASSERT_TRUE(viewer.Start(kProbeViewerArguments)) << viewer.ErrorText().toStdString();
        ASSERT_TRUE(Activate(viewer.Windows().at(0)));
        ASSERT_TRUE(TypeFor(3));
    }
    ASSERT_TRUE(Activate(dialog));

    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::CheckBox, kSlowComputer));
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::CheckBox, kAutostart));
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::PushButton, QStringLiteral("Ok")));
    EXPECT_TRUE(WaitForWindowGone(sandbox, kDialogTitle)) << "the dialog stayed open";
    EXPECT_TRUE(PollUntil([&] { return StoredSettings().value("Main/SlowComputer").toInt() == 1; }))
        << "the settings were not saved while the program runs";
    // Ok writes the entry only after the settings file is in place, so the
    // saved settings do not mean that the entry is there yet.
    EXPECT_TRUE(PollUntil([&] { return QFile::exists(autostart); })) << "no autostart entry";

    const QMap<QString, QVariant> before = StoredSettings();
    dialog = OpenConfiguration();
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::CheckBox, kSlowComputer));  // unticks it
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::PushButton, QStringLiteral("Cancel")));
    EXPECT_TRUE(WaitForWindowGone(sandbox, kDialogTitle)) << "the dialog stayed open";
    EXPECT_EQ(StoredSettings(), before);
    EXPECT_TRUE(sandbox.Terminate()) << "no orderly end";
    // The orderly end saves the store: what Cancel left in memory shows here too.
    EXPECT_EQ(StoredSettings().value("Main/SlowComputer").toInt(), 1);
    EXPECT_TRUE(QFile::exists(autostart));

    TProject project(*library);
    project.LoadFromFile(sandbox.ProjectPath());
    for (int i = 0; i < project.Count(); ++i)
        EXPECT_NE(project.Items(i)->Element->ID, kViewerElementID) << "the viewer was filed";
}

// Settings the program can no longer write: Ok tells it once (the dialog's
// placement fails first, then its save), and the end, failing the same way,
// tells nothing more and ends with exit code 2.
TEST_F(ConfigurationTest, ASaveThatFailsAtOkIsToldOnce) {
    const QString folder = sandbox.Path("config/Quenmark");
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);  // a file where the folder belongs
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ASSERT_NE(OpenConfiguration(), 0u);
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::CheckBox, kSlowComputer));
    ASSERT_TRUE(ClickPart(desktop, sandbox, PartRole::PushButton, QStringLiteral("Ok")));
    EXPECT_TRUE(WaitForWindowGone(sandbox, kDialogTitle)) << "the dialog stayed open";
    const QString failure =
        "The settings could not be saved to " + folder + "/Kairon.conf: Not a directory";
    EXPECT_TRUE(PollUntil([&] { return sandbox.Messages().contains(failure); }))
        << sandbox.Messages().toStdString();

    EXPECT_FALSE(sandbox.Terminate());
    EXPECT_EQ(sandbox.ExitCode(), 2);
    EXPECT_EQ(sandbox.Messages().count(failure), 1) << sandbox.Messages().toStdString();
}

}  // namespace
}  // namespace kairon
