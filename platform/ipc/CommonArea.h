#pragma once
// The two counters that the program and the input hook share: KeyCount, the
// key presses since the program last reset it, and NotifyWord, a notification
// word that the activity thread clears whenever it finds it non-zero. Every
// operation is a single atomic step, safe between threads and processes.
// Plain C++ (no Qt): the hook library builds this folder's IPC code too.
#include <cstdint>

namespace kairon {

class ICommonArea {
public:
    virtual ~ICommonArea() = default;

    virtual std::int32_t KeyCount() const = 0;
    virtual void IncrementKeyCount() = 0;
    // Sets the count to 0 and returns the value it had.
    virtual std::int32_t ResetKeyCount() = 0;

    virtual std::int32_t NotifyWord() const = 0;
    virtual void IncrementNotifyWord() = 0;
    // Sets the word to 0 and returns the value it had.
    virtual std::int32_t ResetNotifyWord() = 0;
};

}  // namespace kairon
