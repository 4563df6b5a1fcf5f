/*
 * Turns a failed KAIRON_ASSERT into a thrown AssertionFailure. The exception's text carries the
 * message, the file name without its folders, and the line.
 */
#include "base/Assert.h"

#include <cstring>

namespace kairon {

namespace {
std::string UnitName(const char* file) {
    // Only "/" is treated as a separator: "base/Assert.cpp" gives "Assert.cpp", and a name without
    // one is returned whole.
    const char* slash = std::strrchr(file, '/');
    return slash ? slash + 1 : file;
}
}  // namespace

AssertionFailure::AssertionFailure(const std::string& message, const char* unit, int line)
    : std::logic_error("Assertion failure: " + message + " (" + unit + ", line " +
                       std::to_string(line) + ")"),
      unit_(unit),
      line_(line) {}

void FailAssertion(const char* message, const char* file, int line) {
    // The unit name is a temporary string whose text the constructor copies into unit_.
    throw AssertionFailure(message, UnitName(file).c_str(), line);
}

}  // namespace kairon
