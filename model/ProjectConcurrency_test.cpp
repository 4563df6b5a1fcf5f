#include "model/Project.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "model/testing/RecordingBroadcastSink.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/StopAndJoin.h"

namespace kairon {
namespace {

// The activity thread credits the active entry while the interface thread
// deletes that very entry and adds a new one, again and again. Deletion must
// take the entry out of reach of the crediting thread before freeing it
// (run under AddressSanitizer or ThreadSanitizer to see a fault).
TEST(ProjectConcurrency, CreditingTheActiveEntryWhileItIsDeleted) {
    RecordingBroadcastSink broadcasts;
    auto library = MakeTreeTestLibrary();
    TProject project(*library);
    TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
    const TElement* app = library->FindByID(kTestSimpleAppID);

    std::atomic<bool> stop{false};
    std::atomic<int> credited{0};
    std::atomic<int> calls{0};  // counted after the credit of the call
    std::thread activity([&] {
        while (!stop.load()) {
            if (project.CreditActiveSeconds(1)) credited.fetch_add(1);
            calls.fetch_add(1);
        }
    });
    // Stops the thread however the test ends, before the project goes.
    const StopAndJoin stopper{stop, activity};
    // Returns once the activity thread has finished a call that began after
    // this one was made, so every credit before is counted.
    const auto waitForACall = [&calls] {
        for (const int seen = calls.load(); calls.load() < seen + 2;) std::this_thread::yield();
    };

    // Each counted round waits three times for the other thread to be
    // scheduled, which on a busy machine takes a time slice each: one round
    // in a hundred is counted, the others race.
    constexpr int kRounds = 10000;
    constexpr int kCountEvery = 100;
    for (int round = 0; round < kRounds; ++round) {
        TPrjElement* node = project.AddElement(app, root);
        if (round % kCountEvery == 0) {
            // A counted round takes the entry out of use first: the credits
            // it got are exactly those made while it was active.
            waitForACall();
            const int before = credited.load();
            project.SetActiveElement(node);
            waitForACall();
            project.SetActiveElement(nullptr);
            waitForACall();
            const int32_t seen = node->Statistics.ActiveSeconds.load();
            ASSERT_GT(seen, 0);
            ASSERT_EQ(seen, credited.load() - before);
        } else {
            project.SetActiveElement(node);
        }
        project.DeleteElement(node);
        ASSERT_EQ(project.ActiveElement(), nullptr);
        ASSERT_EQ(project.PreviousElement(), nullptr);
    }
    EXPECT_EQ(project.Count(), 1);
}

// A reader holding the tracking lock, as every thread but the interface
// thread must, never finds a new entry without the texts it was added with.
TEST(ProjectConcurrency, EntriesAddedWithTextsAreNeverSeenWithoutThem) {
    auto library = MakeTreeTestLibrary();
    TProject project(*library);
    TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
    const TElement* app = library->FindByID(kTestWorkspaceAppID);

    std::atomic<bool> stop{false};
    std::atomic<int> halfMade{0};
    std::atomic<int> entriesSeen{0};
    std::thread reader([&] {
        int walkedCount = 0;
        while (!stop.load()) {
            {
                // Walk the tree once after each insertion: a walk holds the
                // (unfair) lock long, and walking an unchanged tree again
                // would only keep the adding thread out.
                const std::lock_guard lock(project.TrackingLock());
                const int count = project.Count() == walkedCount ? 0 : project.Count();
                if (count != 0) walkedCount = count;
                for (int i = 1; i < count; ++i) {
                    const TPrjElement& entry = *project.Items(i);
                    entriesSeen.fetch_add(1);
                    if (entry.Caption.isEmpty() || entry.WorkspaceName.isEmpty() ||
                        entry.ExeName.isEmpty()) {
                        halfMade.fetch_add(1);
                    }
                }
            }
            std::this_thread::yield();
        }
    });
    const StopAndJoin stopper{stop, reader};

    constexpr int kEntries = 2000;
    for (int i = 0; i < kEntries; ++i) {
        const QString n = QString::number(i);
        // Counted before the insertion: the reader may walk the new tree
        // before this thread looks again, and then walks no more.
        const int seen = entriesSeen.load();
        project.AddElement(app, root,
                           TEntryTexts{"caption " + n, "workspace " + n, "editor-" + n});
        // Give the reader a look at the tree now and then.
        if (i % 100 == 0)
            while (entriesSeen.load() == seen) std::this_thread::yield();
    }
    stop = true;
    EXPECT_EQ(halfMade.load(), 0);
    ASSERT_EQ(project.Count(), kEntries + 1);
    EXPECT_EQ(project.Items(kEntries)->Caption, "caption 1999");
    EXPECT_EQ(project.Items(kEntries)->WorkspaceName, "workspace 1999");
    EXPECT_EQ(project.Items(kEntries)->ExeName, "editor-1999");
}

// The tracking thread walks an entry's parent links while the interface
// thread moves the entry between projects again and again. Each move
// changes both halves of the link under the tracking lock, so a reader
// holding it sees the link whole: Parent and ParentID name the same entry,
// and the walk ends at the root (run under ThreadSanitizer to see a move
// made without the lock).
TEST(ProjectConcurrency, ParentLinksMovedUnderTheLockAreSeenWhole) {
    TestTree tree;
    TPrjElement* first = tree.Add(kProjectElementID, tree.root, "First");
    TPrjElement* folder = tree.Add(kFolderElementID, tree.root, "Folder");
    TPrjElement* second = tree.Add(kProjectElementID, folder, "Second");
    TPrjElement* app = tree.Add(kTestSimpleAppID, first, "Writer");

    std::atomic<bool> stop{false};
    std::atomic<int> walks{0};
    std::atomic<int> broken{0};
    std::atomic<int> inSecond{0};
    std::thread reader([&] {
        while (!stop.load()) {
            {
                const std::lock_guard lock(tree.project.TrackingLock());
                int depth = 0;
                for (const TPrjElement* node = app; node->Parent != nullptr; node = node->Parent) {
                    if (node->ParentID != node->Parent->ID || ++depth > 3) {
                        broken.fetch_add(1);
                        break;
                    }
                }
                if (app->GetProject() == second) inSecond.fetch_add(1);
            }
            walks.fetch_add(1);
            std::this_thread::yield();
        }
    });
    const StopAndJoin stopper{stop, reader};

    constexpr int kMoves = 4000;
    for (int i = 0; i < kMoves; ++i) {
        tree.project.SetParentLocked(app, i % 2 == 0 ? second : first);
        // Let the reader walk the tree as it is now, now and then.
        if (i % 50 == 0) {
            const int seen = walks.load();
            ASSERT_TRUE(PollUntil([&] { return walks.load() >= seen + 2; }));
        }
    }
    stop = true;
    EXPECT_EQ(broken.load(), 0);
    EXPECT_GT(inSecond.load(), 0);
    EXPECT_EQ(app->Parent, first);
    EXPECT_EQ(app->ParentID, first->ID);
}

}  // namespace
}  // namespace kairon
