/*
 * Triggers the command first without and then with a loaded project. A polling timer records and
 * closes whatever group manager comes up.
 */
#include "ui/controller/AutoGroupsCommand.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QTimer>

#include "model/testing/TreeTestLibrary.h"
#include "ui/controller/DataMod.h"
#include "ui/testing/FakeTrayView.h"
#include "ui/testing/ModalDeadline.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {
namespace {

TEST(AutoGroupsCommand, OpensTheManagerOnTheLoadedProjectOnly) {
    TestApplication();
    TestConfStore store;
    FakeTrayView tray;
    TDataMod dataMod(store.conf, tray);
    EXPECT_FALSE(dataMod.AutoGrpCont->isEnabled());
    TestTree tree;
    tree.Autogroup("Games", "Office");
    tree.Autogroup("Tools", "Development");
    TProject* loaded = nullptr;
    int configMode = 0;
    TPrjGroupsHost host;
    // The hooks count entries into and exits from configuration mode, so the counter reads 1 while
    // the manager is open and 0 afterwards.
    host.ConfigMode = {[&] { ++configMode; }, [&] { --configMode; }};
    ProvideAutoGroupsCommand(
        dataMod, store.conf, [&] { return loaded; }, std::move(host));
    ASSERT_TRUE(dataMod.AutoGrpCont->isEnabled());

    int opened = 0;
    int configModeWhileOpen = 0;
    QString shown;
    const QDeadlineTimer deadline(10000);
    const ModalDeadline closer;  // a manager the poll misses fails, not hangs
    QTimer poll;
    // The timer also fires inside the manager's modal loop, where it finds the manager as the
    // active modal widget.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TfPrjGroups*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        ++opened;
        configModeWhileOpen = configMode;
        // Records the preselected entry; with none given, the manager is expected to show the
        // first autogroup added, Games.
        shown = dialog->Autogroups()->currentText();
        dialog->close();
    });
    poll.start(5);
    dataMod.AutoGrpCont->trigger();  // no project loaded: returns at once
    EXPECT_EQ(opened, 0);
    loaded = &tree.project;
    dataMod.AutoGrpCont->trigger();
    // An unexpired deadline shows the trigger returned well within ten seconds.
    EXPECT_FALSE(deadline.hasExpired());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(configModeWhileOpen, 1);
    EXPECT_EQ(shown, "Games");
    EXPECT_EQ(configMode, 0);
}

}  // namespace
}  // namespace kairon
