// Saves of the settings file from several threads at once.
#include <QString>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/settings/ConfFileSettingsStore.h"
#include "platform/testing/TemporaryConfigHome.h"

namespace kairon {
namespace {

// Each save reads the file, changes it and renames its copy over it; one
// that read before another renamed would drop what that one wrote.
TEST(SettingsStoreThreads, SavesAtOnceKeepWhatEachOtherWrote) {
    const TemporaryConfigHome home;
    ConfFileSettingsStore store;
    constexpr int kThreads = 4;
    constexpr int kKeys = 20;
    std::atomic<int> waiting{kThreads};
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            --waiting;
            while (waiting > 0) std::this_thread::yield();
            try {
                for (int k = 0; k < kKeys; ++k)
                    store.WriteString(QString("Thread%1").arg(t), QString("Key%1").arg(k),
                                      QString::number(k));
            } catch (const std::exception& e) {
                failures[t] = e.what();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    int kept = 0;
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[t], "");
        for (int k = 0; k < kKeys; ++k)
            if (store.Read(QString("Thread%1").arg(t), QString("Key%1").arg(k)) ==
                QVariant(QString::number(k)))
                ++kept;
    }
    EXPECT_EQ(kept, kThreads * kKeys);
}

}  // namespace
}  // namespace kairon
