/*
 * Builds a main window over a fixed test project and lets a test steer each host callback the
 * window calls. The constructor makes Website current, then opens the log in a temporary folder
 * and empties it. Host() binds the callbacks to fields that are read at call time, so a test can
 * change the answers after the window exists. Counters and the confirmations list record what the
 * window asked for.
 */
#pragma once
// A main window over a small project: the root, the default project, the
// current project Website holding the folder Docs with the application
// "Writer" and the application "Editor", and the project Research. The
// questions and choices that would open dialogs answer from fields.
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

#include "model/Log.h"
#include "model/testing/TreeTestLibrary.h"
#include "ui/controller/DataMod.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/testing/FakeTrayView.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {

struct MainWindowFixture {
    MainWindowFixture() {
        project->SetCurrentProject(website);
        log.emplace(folder.filePath("project.log"), *project);
        log->Truncate();
    }

    TMainWindowHost Host() {
        TMainWindowHost host;
        host.IsLoaded = [this] { return loaded; };
        // While loaded is false, Project and Log both yield null.
        host.Project = [this] { return loaded ? project : nullptr; };
        host.Log = [this] { return loaded && log ? &*log : nullptr; };
        host.DisplayName = [] { return QStringLiteral("fixture"); };
        // The first callback raises configDepth and the second lowers it, so balanced calls leave
        // it at zero.
        host.ConfigMode = {[this] { ++configDepth; }, [this] { --configDepth; }};
        host.RebuildProjectButtons = [this] { ++projectButtonRebuilds; };
        host.AskProjectName = [this] { return newProjectName; };
        host.AskDelete = [this](const QString&, const QString&) { return deleteAnswer; };
        host.ChooseMoveTarget = [this](const TPrjElement*) { return chosenTarget; };
        // Both choosers answer with the same chosenTarget, which is null unless the test sets it.
        host.ChooseApplicationsTarget = [this](const TPrjElement*) { return chosenTarget; };
        // The bool argument is ignored; every text is appended to confirmations, whatever the
        // answer.
        host.Confirm = [this](const QString& text, bool) {
            confirmations.push_back(text);
            return confirmAnswer;
        };
        return host;
    }

    std::unique_ptr<TfMain> MakeWindow() {
        // The callbacks capture this, so the fixture must outlive any window it makes.
        return std::make_unique<TfMain>(dataMod, store.conf, Host());
    }

    QApplication& app = TestApplication();
    TestConfStore store;
    FakeTrayView tray;
    // Members are built in declaration order, so store and tray already exist when dataMod is
    // built, as tree does for the pointers below.
    TDataMod dataMod{store.conf, tray};
    QTemporaryDir folder;
    TestTree tree;
    TProject* project = &tree.project;
    TPrjElement* def = tree.project.GetDefaultProject();
    TPrjElement* website = tree.Add(kProjectElementID, tree.root, "Website");
    TPrjElement* research = tree.Add(kProjectElementID, tree.root, "Research");
    TPrjElement* docs = tree.Add(kFolderElementID, website, "Docs");
    TPrjElement* writer = tree.Add(kTestSimpleAppID, docs, "Writer");
    TPrjElement* editor = tree.Add(kTestWorkspaceAppID, website, "Editor");
    std::optional<TLog> log;

    bool loaded = true;
    int configDepth = 0;
    int projectButtonRebuilds = 0;
    std::optional<QString> newProjectName;
    bool deleteAnswer = true;
    TPrjElement* chosenTarget = nullptr;
    bool confirmAnswer = false;
    std::vector<QString> confirmations;
};

}  // namespace kairon
