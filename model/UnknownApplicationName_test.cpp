/*
 * Checks UnknownApplicationName against a table. Interpreters and shells, with or without a
 * version, take their window class in lower case, and an empty or blank class keeps the executable
 * name. Executables that only begin like an interpreter, or carry a version of their own, keep
 * their name.
 */
#include "model/UnknownApplicationName.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

TEST(UnknownApplicationNameTest, InterpretersAreNamedAfterTheWindowClass) {
    struct Case {
        const char* exeName;
        const char* windowClass;
        const char* name;
    };
    const Case cases[] = {
        {"python3.11", "Meld", "meld"},
        {"python3", "Git-cola", "git-cola"},
        {"perl", "Shutter", "shutter"},
        {"java", "jetbrains-idea-ce", "jetbrains-idea-ce"},
        {"node", "Code", "code"},
        {"bash", "Zenity", "zenity"},
        {"lua5.4", "Love", "love"},
        {"python3.11", "", "python3.11"},  // no class: the executable still tells something
        {"python3.11", "  ", "python3.11"},
        {"gimp-2.10", "Gimp", "gimp-2.10"},          // a program of its own
        {"pythonista", "Pythonista", "pythonista"},  // only a prefix of an interpreter's name
        {"bashtop", "Bashtop", "bashtop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exeName);
        // Both names are traced so that a failure shows which pair went wrong.
        SCOPED_TRACE(c.windowClass);
        EXPECT_EQ(
            UnknownApplicationName(QString::fromUtf8(c.exeName), QString::fromUtf8(c.windowClass))
                .toStdString(),
            c.name);
    }
}

}  // namespace
}  // namespace kairon
