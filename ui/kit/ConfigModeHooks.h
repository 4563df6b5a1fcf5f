#pragma once
// The bracket of a modal window: the program's configuration mode, which
// pauses tracking while the window is open. Callers pass the pair they
// need (the controller's own, or the indicator's, which also takes the
// indicator out of the topmost layer); an empty hook does nothing.
#include <functional>

namespace kairon {

struct TConfigModeHooks {
    std::function<void()> Enter;
    std::function<void()> Leave;
};

// Enters at construction and leaves at destruction, so the mode is left on
// every path out, an exception's included.
class TConfigModeScope {
public:
    explicit TConfigModeScope(const TConfigModeHooks& hooks) : hooks_(hooks) {
        if (hooks_.Enter) hooks_.Enter();
    }
    ~TConfigModeScope() {
        if (hooks_.Leave) hooks_.Leave();
    }
    TConfigModeScope(const TConfigModeScope&) = delete;
    TConfigModeScope& operator=(const TConfigModeScope&) = delete;

private:
    const TConfigModeHooks& hooks_;
};

// The controller's pair, for the questions that pause tracking but leave the
// indicator where it is. Set by the program on the interface thread; empty
// in tests unless a test sets it.
inline TConfigModeHooks& ControllerConfigMode() {
    static TConfigModeHooks hooks;
    return hooks;
}

}  // namespace kairon
