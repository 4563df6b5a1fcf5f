#include "model/Project.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "model/testing/RecordingBroadcastSink.h"
#include "model/testing/TreeTestLibrary.h"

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
    std::thread activity([&] {
        while (!stop.load()) {
            if (project.CreditActiveSeconds(1)) credited.fetch_add(1);
        }
    });
    // Stops the thread however the test ends, before the project goes.
    struct StopAndJoin {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~StopAndJoin() {
            stop = true;
            thread.join();
        }
    } stopper{stop, activity};

    constexpr int kRounds = 10000;
    int64_t seenAfterRounds = 0;
    for (int round = 0; round < kRounds; ++round) {
        TPrjElement* node = project.AddElement(app, root);
        project.SetActiveElement(node);
        if (round % 2 == 0) {
            // Half the rounds take the entry out of use first, so its
            // counter can be read safely before it goes.
            project.SetActiveElement(nullptr);
            seenAfterRounds += node->Statistics.ActiveSeconds.load();
        }
        project.DeleteElement(node);
        ASSERT_EQ(project.ActiveElement(), nullptr);
        ASSERT_EQ(project.PreviousElement(), nullptr);
    }
    EXPECT_EQ(project.Count(), 1);
    EXPECT_LE(seenAfterRounds, credited.load());
}

}  // namespace
}  // namespace kairon
