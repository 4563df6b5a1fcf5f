/*
 * Opens each project chooser over a folder holding files with .tpr in several cases, and checks
 * that only the exact-case one is offered. Each chooser is then cancelled.
 */
#include "ui/controller/CommandDialogs.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/testing/PollUntil.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// The files the open file dialog lists as choosable, once it has read its
// folder (Ready names one of them); the dialog is then cancelled.
QStringList OfferedFiles(const QString& ready) {
    QStringList offered;
    // Works on the dialog that is modal now, so it must run from a timer inside the chooser's exec
    // loop.
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
        ADD_FAILURE() << "no file dialog";
        return offered;
    }
    // Qt's file dialog names its file list view "listView".
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    EXPECT_NE(list, nullptr);
    const auto listed = [&] {
        QStringList names;
        const QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            const QModelIndex item = model->index(row, 0, list->rootIndex());
            // Only enabled rows count, since the dialog may list non-matching files greyed out.
            if (model->flags(item) & Qt::ItemIsEnabled) names << item.data().toString();
        }
        names.sort();
        return names;
    };
    if (list) {
        // The model reads the folder asynchronously, so the listing is polled until the ready file
        // appears.
        EXPECT_TRUE(PollUntil([&] { return listed().contains(ready); }))
            << "the folder was not read";
        offered = listed();
    }
    // Rejecting makes the chooser return an empty string.
    dialog->reject();
    return offered;
}

TEST(ProjectChoosers, OfferOnlyFilesThatOpenAsProjects) {
    TestApplication();
    QTemporaryDir folder;
    // The project "plain" is the file "plain.tpr"; the others are no project's.
    for (const char* name : {"plain.tpr", "CASE.TPR", "Mixed.Tpr", "notes.txt"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const TCommandDialogs dialogs = QtCommandDialogs();
    struct Case {
        const char* name;
        std::function<QString(const QString&)> choose;
    };
    const Case cases[] = {{"Open...", dialogs.OpenProject}, {"Save As...", dialogs.SaveProject}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList offered;
        // Queued to run once the chooser's exec loop is going; it reads the list and cancels.
        QTimer::singleShot(0, [&] { offered = OfferedFiles("plain.tpr"); });
        EXPECT_EQ(c.choose(folder.path() + "/"), QString());
        EXPECT_EQ(offered, QStringList{"plain.tpr"});
    }
}

}  // namespace
}  // namespace kairon
