#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "model/Log.h"
#include "model/Project.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/StopAndJoin.h"
#include "ui/operations/ElementOperations.h"

namespace kairon {
namespace {

// The tracking thread walks an application's parent links while the user
// moves it between two projects, plainly and by replacing the same
// association in the target. Every move must change the link under the
// tracking lock (run under ThreadSanitizer to see one that does not).
TEST(ElementMovesConcurrency, ReadersHoldingTheTrackingLockSeeEveryMoveWhole) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TestTree tree;
    TPrjElement* website = tree.Add(kProjectElementID, tree.root, "Website");
    TPrjElement* research = tree.Add(kProjectElementID, tree.root, "Research");
    TPrjElement* app = tree.Add(kTestSimpleAppID, website, "Writer");
    app->ExeName = "writer";
    std::optional<TLog> log;
    log.emplace(folder.filePath("project.log"), tree.project);
    log->Truncate();
    const TOperationQuestions questions{
        [](const QString&, const QString&, const QString&, bool) { return true; },
        [](const QString&) { return int{ccCancel}; }};

    std::atomic<bool> stop{false};
    std::atomic<int> walks{0};
    std::atomic<int> broken{0};
    std::thread reader([&] {
        while (!stop.load()) {
            {
                const std::lock_guard lock(tree.project.TrackingLock());
                const TPrjElement* parent = app->Parent;
                if (parent == nullptr || app->ParentID != parent->ID || parent->Parent != tree.root)
                    broken.fetch_add(1);
            }
            walks.fetch_add(1);
            std::this_thread::yield();
        }
    });
    const StopAndJoin stopper{stop, reader};

    constexpr int kMoves = 2000;
    for (int i = 0; i < kMoves; ++i) {
        TPrjElement* target = i % 2 == 0 ? research : website;
        int answer = kNoAnswerYet;
        if (i % 4 == 0) {
            // The same association waits in the target and is replaced.
            TPrjElement* same = tree.Add(kTestSimpleAppID, target, "Same");
            same->ExeName = app->ExeName;
            answer = ccReplace;
        }
        ASSERT_EQ(MoveElementToProject(tree.project, *log, app, target, answer, questions), app);
        if (i % 50 == 0) {
            const int seen = walks.load();
            ASSERT_TRUE(PollUntil([&] { return walks.load() >= seen + 2; }));
        }
    }
    stop = true;
    EXPECT_EQ(broken.load(), 0);
    EXPECT_EQ(app->Parent, website);
    EXPECT_EQ(tree.project.Count(), 4);
}

}  // namespace
}  // namespace kairon
