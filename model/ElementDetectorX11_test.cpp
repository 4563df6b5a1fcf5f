// Detection against real windows on a virtual display with a window manager
// (see platform/testing/testwindow).
#include "model/ElementDetector.h"

#include "model/ElementLibrary.h"
#include "model/testing/ElementBuilder.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/TestWindowProcess.h"
#include "platform/testing/Xdotool.h"
#include "platform/x11/X11WindowSystem.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

// Makes the window the active one and waits until the desktop says so.
bool Activate(IWindowSystem& desktop, WindowId window) {
    if (!Xdotool({"windowactivate", "--sync", QString::number(window)})) return false;
    return PollUntil([&] { return desktop.ForegroundWindow() == window; });
}

TEST(TElementDetectorOnX11Test, DetectsTheActiveProgramWithItsProcessFromTheServer) {
    auto desktop = X11WindowSystem::Open();
    ASSERT_NE(desktop, nullptr) << "no X display";
    const auto library = TElementLibrary::FromElements({
        MakeElement(0, "Root", "", "", kKindRoot),
        MakeElement(1, "Folder", "", "", kKindFolder),
        MakeElement(2, "Project", "", "", kKindProject),
        MakeElement(500, "Office\\Text\\Probe editor", "KaironProbe", "^(.+) - Probe Editor$",
                    kKindWorkspace),
        MakeElement(kUnknownElementID, "Unknown application", "*", "*", kKindSimpleApp),
    });

    // No _NET_WM_PID on either program: the process can only come from
    // X-Resource.
    TestWindowProcess known;
    ASSERT_TRUE(known.Start(
        {"--class", "KaironProbe", "--title", "notes.txt - Probe Editor", "--pid", "none"}))
        << known.ErrorText().toStdString();
    TestWindowProcess unknown;
    ASSERT_TRUE(unknown.Start({"--class", "SomethingElse", "--title", "Anything", "--pid", "none"}))
        << unknown.ErrorText().toStdString();

    struct Case {
        TestWindowProcess& program;
        int32_t element;
        const char* subText;
        const char* exeName;
    };
    const Case cases[] = {
        {known, 500, "notes.txt", ""},
        {unknown, kUnknownElementID, "", "kairon_testwindow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(Activate(*desktop, c.program.Windows().at(0)));
        QString subText;
        QString exeName;
        uint32_t pid = 0;
        const TElement* found = library->Detector().Detect(*desktop, subText, exeName, pid);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->ID, c.element);
        EXPECT_EQ(subText, QString::fromUtf8(c.subText));
        EXPECT_EQ(exeName, QString::fromUtf8(c.exeName));
        EXPECT_EQ(pid, c.program.ProcessId());
    }
}

// A toolkit keeps a hidden top-level window captioned with the program's
// name beside the document window; the document gives the workspace.
TEST(TElementDetectorOnX11Test, TheDocumentWindowWinsOverAHiddenWindowOfTheProgram) {
    auto desktop = X11WindowSystem::Open();
    ASSERT_NE(desktop, nullptr) << "no X display";
    const auto library = TElementLibrary::FromElements({
        MakeElement(0, "Root", "", "", kKindRoot),
        MakeElement(1, "Folder", "", "", kKindFolder),
        MakeElement(2, "Project", "", "", kKindProject),
        MakeElement(500, "Graphics\\Probe viewer", "KaironProbe", "^(?:(.+) - )?Probe Viewer$",
                    kKindWorkspace),
    });
    TestWindowProcess viewer;
    ASSERT_TRUE(viewer.Start({"--class", "KaironProbe", "--count", "2", "--unmapped", "1",
                              "--title", "report.pdf - Probe Viewer", "--title", "Probe Viewer"}))
        << viewer.ErrorText().toStdString();
    ASSERT_FALSE(desktop->WindowMapped(viewer.Windows().at(1)));
    ASSERT_TRUE(Activate(*desktop, viewer.Windows().at(0)));

    QString subText;
    QString exeName;
    uint32_t pid = 0;
    const TElement* found = library->Detector().Detect(*desktop, subText, exeName, pid);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ID, 500);
    EXPECT_EQ(subText, "report.pdf");
}

}  // namespace
}  // namespace kairon
