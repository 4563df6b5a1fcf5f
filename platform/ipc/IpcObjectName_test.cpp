/*
 * Tests the name builder with explicit uid and namespace values, including slashes and non-ASCII
 * bytes, and with the values the process itself supplies.
 */
#include "platform/ipc/IpcObjectName.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/testing/ScopedEnvironmentVariable.h"

namespace kairon {
namespace {

struct NameCase {
    std::string_view base;
    uid_t uid;
    std::string_view nameSpace;
    std::string_view expected;
};

TEST(IpcObjectNameTest, BuildsPrivateNamesWithoutStraySlashes) {
    // The cases cover an empty namespace and a slash in either part, which becomes "_" so no
    // second "/" appears. The last namespace holds a space, two high bytes and a newline, and
    // gives four underscores.
    const NameCase cases[] = {
        {"TMPR_UserActive", 1000, "", "/kairon-1000-TMPR_UserActive"},
        {"TMPRCommonArea", 0, "ctest-x", "/kairon-0-ctest-x-TMPRCommonArea"},
        {"TMPR_UserActive", 42, "a/b", "/kairon-42-a_b-TMPR_UserActive"},
        {"../evil/x", 5, "", "/kairon-5-.._evil_x"},
        {"Az09_.-", 7, "ns \xc3\xbc\n", "/kairon-7-ns____-Az09_.-"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(IpcObjectName(c.base, c.uid, c.nameSpace), c.expected)
            << c.base << " / " << c.nameSpace;
}

TEST(IpcObjectNameTest, TakesUserAndNamespaceFromTheProcess) {
    const std::string uid = std::to_string(getuid());
    const struct {
        const char* variable;
        std::string expected;
    } cases[] = {
        {nullptr, "/kairon-" + uid + "-TMPR_UserActive"},
        {"", "/kairon-" + uid + "-TMPR_UserActive"},
        {"run/7", "/kairon-" + uid + "-run_7-TMPR_UserActive"},
    };
    // Each case sets the variable for its own iteration only; unset and empty must both give the
    // name without a namespace segment.
    for (const auto& c : cases) {
        const ScopedEnvironmentVariable scoped("KAIRON_IPC_NAMESPACE", c.variable);
        EXPECT_EQ(IpcObjectName(kUserActiveEventName), c.expected)
            << (c.variable ? c.variable : "unset");
    }
}

}  // namespace
}  // namespace kairon
