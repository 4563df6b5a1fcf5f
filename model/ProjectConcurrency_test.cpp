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
    std::atomic<int> calls{0};  // counted after the credit of the call
    std::thread activity([&] {
        while (!stop.load()) {
            if (project.CreditActiveSeconds(1)) credited.fetch_add(1);
            calls.fetch_add(1);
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
    // Returns once the activity thread has finished a call that began after
    // this one was made, so every credit before is counted.
    const auto waitForACall = [&calls] {
        for (const int seen = calls.load(); calls.load() < seen + 2;) std::this_thread::yield();
    };

    constexpr int kRounds = 10000;
    for (int round = 0; round < kRounds; ++round) {
        TPrjElement* node = project.AddElement(app, root);
        if (round % 2 == 0) {
            // Half the rounds take the entry out of use first: the credits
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

}  // namespace
}  // namespace kairon
