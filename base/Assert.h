#pragma once
// Internal consistency checks. They are always on and throw, so a failed
// check reaches the application's error handler instead of ending the run.
#include <stdexcept>
#include <string>

namespace kairon {

class AssertionFailure : public std::logic_error {
public:
    AssertionFailure(const std::string& message, const char* unit, int line);
    const std::string& unit() const { return unit_; }
    int line() const { return line_; }

private:
    std::string unit_;
    int line_;
};

[[noreturn]] void FailAssertion(const char* message, const char* file, int line);

}  // namespace kairon

#define KAIRON_ASSERT(condition, message)                                  \
    do {                                                                   \
        if (!(condition)) ::kairon::FailAssertion((message), __FILE__, __LINE__); \
    } while (false)
