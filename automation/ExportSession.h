#pragma once
// The program-wide guard that keeps a second export from starting while one
// runs (the progress dialog processes events, so a call from outside can
// arrive in the middle of an export).
#include <atomic>

namespace kairon {

class TExportSession {
public:
    // Acquired() tells whether this session may run.
    TExportSession() : acquired_(!running_.exchange(true)) {}
    ~TExportSession() {
        if (acquired_) running_.store(false);
    }
    TExportSession(const TExportSession&) = delete;
    TExportSession& operator=(const TExportSession&) = delete;

    bool Acquired() const { return acquired_; }
    static bool Running() { return running_.load(); }

private:
    static inline std::atomic<bool> running_{false};
    const bool acquired_;
};

inline constexpr const char* kSecondExportSessionText =
    "Unable to initialize the second session with MDBConvert engine";

}  // namespace kairon
