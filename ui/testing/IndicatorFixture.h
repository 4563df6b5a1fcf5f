#pragma once
// A small project for the indicator's tests: three projects with buttons
// (one of them completed), an autogroup and a disabled project without, an
// application in use below the current project, and three to-do tasks.
#include "model/testing/TreeTestLibrary.h"
#include "ui/controller/DataMod.h"
#include "ui/indicator/Indicator.h"
#include "ui/testing/FakeTrayView.h"
#include "ui/testing/TestConfStore.h"

namespace kairon {

struct IndicatorFixture {
    IndicatorFixture() {
        website = tree.Add(kProjectElementID, tree.root, "Website");
        accounting = tree.Add(kProjectElementID, tree.root, "Accounting");
        accounting->Completed = true;
        research = tree.Add(kProjectElementID, tree.root, "Research");
        tree.Autogroup("Office tools", "Office");
        tree.Add(kProjectElementID, tree.root, "Archived")->Enabled = false;
        editor = tree.Add(kTestSimpleAppID, website, "Code editor");
        tree.project.SetCurrentProject(website);
        AddTask("Fix the login form", 4, false);
        AddTask("Tidy the style sheet", 0, false);
        AddTask("Write the release notes", 2, true);
        AddTask("Old finished task", 3, true)->Finish();
    }
    TCommentElement* AddTask(const QString& title, int priority, bool active) {
        TCommentElement* task = website->Tasks.Add();
        task->ActionItem = title;
        task->Priority = priority;
        if (active) task->Start();
        return task;
    }
    TIndicatorHost Host() {
        TIndicatorHost host;
        host.Project = [this] { return &tree.project; };
        host.SetTopmost = [this](bool on) { layerChanges.push_back(on); };
        return host;
    }

    TestConfStore store;
    FakeTrayView tray;
    TDataMod dataMod{store.conf, tray};
    TestTree tree;
    TPrjElement* website;
    TPrjElement* accounting;
    TPrjElement* research;
    TPrjElement* editor;
    std::vector<bool> layerChanges;
};

}  // namespace kairon
