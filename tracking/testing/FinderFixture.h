#pragma once
// A project finder over a small library, fake windows, a fake key counter
// and a fixed clock, with a log in a temporary folder: what the finder's
// tests build on.
#include <QTemporaryDir>

#include <memory>

#include "base/testing/FixedClock.h"
#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "model/testing/ElementBuilder.h"
#include "model/testing/RecordingBroadcastSink.h"
#include "platform/testing/FakeCommonArea.h"
#include "platform/testing/FakeWindowSystem.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "tracking/ConfStore.h"
#include "tracking/PrjFinder.h"

namespace kairon {

// The editor gives the document name of its caption as the workspace.
inline constexpr int32_t kEditorID = 5;
inline constexpr int32_t kViewerID = 1500;
inline constexpr uint32_t kEditorPid = 101;
inline constexpr uint32_t kViewerPid = 102;
inline constexpr WindowId kEditorWindow = 11;
inline constexpr WindowId kViewerWindow = 12;
inline constexpr WindowId kStrangerWindow = 13;  // a program the library doesn't know
inline constexpr uint32_t kOwnPid = 4242;
// 2026-03-02 10:00 local.
inline constexpr TDateTime kMorning = 46083.0 + 10.0 / 24;

inline TDateTime AddSeconds(TDateTime time, double seconds) { return time + seconds / 86400.0; }

struct FinderFixture {
    FinderFixture() {
        conf.DumbMode = false;
        conf.ShowTeacher = false;
        conf.UseAutogroups = false;
        conf.AutoDeactivate = false;
        conf.DelayPrjSwitching = false;
        conf.LastPrjActivTime = kMorning;
        windows.SetWindow(kEditorWindow, {"editor", "notes.txt - Editor", kEditorPid, 0});
        windows.SetWindow(kViewerWindow, {"viewer", "Viewer", kViewerPid, 0});
        windows.SetWindow(kStrangerWindow, {"stranger", "Stranger", 103, 0});
    }

    // Brings Window to the front and runs one tick at Time.
    void Tick(WindowId window, TDateTime time) {
        clock.Set(time);
        windows.SetForeground(window);
        finder->Check();
    }
    // An entry of the library element ID below Parent (the default project
    // when nullptr).
    TPrjElement* Entry(int32_t elementID, TPrjElement* parent, const QString& workspace = {}) {
        return project.AddElement(library->FindByID(elementID),
                                  parent ? parent : otherApps,
                                  TEntryTexts{{}, workspace, {}});
    }
    TPrjElement* UserProject(const QString& caption) {
        return project.AddElement(library->FindByID(kProjectElementID), root,
                                  TEntryTexts{caption, {}, {}});
    }
    void Credit(TPrjElement* entry, int32_t seconds) {
        entry->Statistics.ActiveSeconds.fetch_add(seconds);
    }
    std::vector<TLogRec> Records() const {
        std::vector<TLogRec> records;
        for (int i = 0; i < log->Count(); ++i) records.push_back(log->Read(i));
        return records;
    }

    TemporaryConfigHome configHome;
    QTemporaryDir folder;
    RecordingBroadcastSink broadcasts;
    FixedClock clock{kMorning};
    FakeWindowSystem windows;
    FakeCommonArea keys;
    TConfStore conf{folder.path() + "/", [] { return 1920; }, folder.path() + "/"};
    std::unique_ptr<TElementLibrary> library = TElementLibrary::FromElements({
        MakeElement(kRootElementID, "Root", "*", "*", kKindRoot),
        MakeElement(kFolderElementID, "Folder", "*", "*", kKindFolder),
        MakeElement(kProjectElementID, "Project", "*", "*", kKindProject),
        MakeElement(kEditorID, "Development\\Editors\\Editor", "editor", "^(.+) - Editor$",
                    kKindWorkspace),
        MakeElement(kViewerID, "Graphics\\Viewer", "viewer", "*", kKindSimpleApp),
    });
    TProject project{*library};
    TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
    TPrjElement* otherApps = project.GetDefaultProject();  // current until another is made so
    std::unique_ptr<TLog> log = std::make_unique<TLog>(folder.path() + "/test", project);
    std::unique_ptr<TPrjFinder> finder = std::make_unique<TPrjFinder>(
        project, *log, TFinderServices{windows, keys, conf, kOwnPid, {}, {}, {}, {}});
};

}  // namespace kairon
