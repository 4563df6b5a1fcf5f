// The real program tracking real windows on a virtual display: test windows
// of two programs its element library knows, focused and typed into through
// the X server, become records of the right entries in the project's log.
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "platform/testing/TestWindowProcess.h"
#include "tests/testing/KaironSandbox.h"

namespace kairon {
namespace {

constexpr int32_t kEditorElementID = 500;  // see tests/fixtures/tracking.elb.tsv
constexpr int32_t kViewerElementID = 1500;

class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.Prepare()); }
    void Start() { ASSERT_TRUE(sandbox.Start()) << "the start-up project was not opened"; }
    void Terminate() { EXPECT_TRUE(sandbox.Terminate()) << "no orderly end"; }
    QString ProjectPath() const { return sandbox.ProjectPath(); }
    QString Path(const QString& relative) const { return sandbox.Path(relative); }

    KaironSandbox sandbox;
};

TEST_F(TrackingTest, WindowSwitchesBecomeRecordsOfTheirEntries) {
    TestWindowProcess editor;
    ASSERT_TRUE(editor.Start({"--class", "KaironProbeEditor", "--title",
                              "alpha.txt - Probe Editor"}))
        << editor.ErrorText().toStdString();
    TestWindowProcess viewer;
    ASSERT_TRUE(viewer.Start({"--class", "KaironProbeViewer", "--title", "Probe Viewer"}))
        << viewer.ErrorText().toStdString();
    Start();

    struct Stretch {
        WindowId window;
        int typingSeconds;  // about
    };
    const Stretch stretches[] = {{editor.Windows().at(0), 4},
                                 {viewer.Windows().at(0), 4},
                                 {editor.Windows().at(0), 3}};
    std::vector<qint64> elapsedMs;  // from one activation to the next
    std::vector<qint64> typingMs;
    QElapsedTimer stretchTimer;
    for (size_t i = 0; i < std::size(stretches); ++i) {
        ASSERT_TRUE(Activate(stretches[i].window));
        if (i > 0) {
            elapsedMs.push_back(stretchTimer.elapsed());
            // The record of the stretch before is cut at the next tick.
            ASSERT_TRUE(WaitFor([&] { return sandbox.LogRecords() == qint64(i); }))
                << "record " << i << " was not appended";
        }
        stretchTimer.start();
        ASSERT_TRUE(TypeFor(stretches[i].typingSeconds));
        typingMs.push_back(stretchTimer.elapsed());
    }
    elapsedMs.push_back(stretchTimer.elapsed());
    Terminate();  // the last stretch is appended at the end

    const auto library =
        std::make_unique<TElementLibrary>(QStringLiteral(KAIRON_FIXTURE_LIBRARY));
    TProject project(*library);
    project.LoadFromFile(ProjectPath());
    const TPrjElement* editorEntry = nullptr;
    const TPrjElement* viewerEntry = nullptr;
    for (int i = 0; i < project.Count(); ++i) {
        const TPrjElement* entry = project.Items(i);
        if (entry->Element->ID == kEditorElementID) editorEntry = entry;
        if (entry->Element->ID == kViewerElementID) viewerEntry = entry;
    }
    ASSERT_NE(editorEntry, nullptr) << "no entry was made for the editor";
    ASSERT_NE(viewerEntry, nullptr) << "no entry was made for the viewer";
    EXPECT_EQ(editorEntry->WorkspaceName, "alpha.txt");
    EXPECT_TRUE(editorEntry->IsDescendantOf(project.GetDefaultProject()));

    TLog log(ProjectPath(), project);
    ASSERT_EQ(log.Count(), 3);
    const QUuid expected[] = {editorEntry->GUID, viewerEntry->GUID, editorEntry->GUID};
    TDateTime previousEnd = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TLogRec rec = log.Read(i);
        EXPECT_EQ(rec.GUID, expected[i]);
        // The seconds of the stretch: its typing, less up to a second until
        // the tick saw the window and a second cut off as a fraction; at
        // most the time from its activation to the next, plus the second
        // before the tick saw the next window.
        EXPECT_GE(rec.Duration, typingMs[i] / 1000 - 2);
        EXPECT_LE(rec.Duration, elapsedMs[i] / 1000 + 2);
        EXPECT_GE(rec.StartTime + 0.001 / 86400, previousEnd) << "records overlap";
        previousEnd = rec.StartTime + rec.Duration / 86400.0;
    }
}

// The floating indicator is on the display while the program runs.
TEST_F(TrackingTest, TheIndicatorIsShown) {
    Start();
    const auto indicatorShown = [this] {
        QProcess search;
        search.start("xdotool", {"search", "--onlyvisible", "--pid",
                                 QString::number(sandbox.ProcessId()), "--name",
                                 "^Tempiro Desk Chronicle$"});
        return search.waitForFinished() && !search.readAllStandardOutput().trimmed().isEmpty();
    };
    EXPECT_TRUE(WaitFor(indicatorShown)) << "no visible indicator window";
    Terminate();
}

// The second run reopens the project of the first: the entry made in the
// first run takes the second run's time.
TEST_F(TrackingTest, TheNextStartReopensTheSameProject) {
    TestWindowProcess editor;
    ASSERT_TRUE(editor.Start({"--class", "KaironProbeEditor", "--title",
                              "alpha.txt - Probe Editor"}))
        << editor.ErrorText().toStdString();
    QUuid firstRunEntry;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Start();
        ASSERT_TRUE(Activate(editor.Windows().at(0)));
        ASSERT_TRUE(TypeFor(3));
        Terminate();

        const auto library =
            std::make_unique<TElementLibrary>(QStringLiteral(KAIRON_FIXTURE_LIBRARY));
        TProject project(*library);
        project.LoadFromFile(ProjectPath());
        std::vector<const TPrjElement*> editors;
        for (int i = 0; i < project.Count(); ++i)
            if (project.Items(i)->Element->ID == kEditorElementID) editors.push_back(project.Items(i));
        ASSERT_EQ(editors.size(), 1u);
        if (run == 0) firstRunEntry = editors[0]->GUID;
        EXPECT_EQ(editors[0]->GUID, firstRunEntry);
        TLog log(ProjectPath(), project);
        ASSERT_EQ(log.Count(), run + 1);
        EXPECT_EQ(log.Read(run).GUID, firstRunEntry);
    }
}

}  // namespace
}  // namespace kairon
