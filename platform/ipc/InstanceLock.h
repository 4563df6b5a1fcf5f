#pragma once
// The lock that keeps a second instance of the program from starting.
#include <string>

namespace kairon {

enum class LockOutcome { Acquired, HeldByAnotherProcess, Failed };

struct LockResult {
    LockOutcome outcome;
    std::string error;  // what went wrong, for Failed only
};

class IInstanceLock {
public:
    virtual ~IInstanceLock() = default;
    // Tries once, without waiting. Once acquired, the lock is held until this
    // object is destroyed or the process ends, however it ends.
    virtual LockResult Acquire() = 0;
};

}  // namespace kairon
