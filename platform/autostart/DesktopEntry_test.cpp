/*
 * Checks the desktop-entry helpers against exact expected strings: the quoting of Exec arguments,
 * the escaping of string values, and the whole entry built from a program path and a name.
 */
#include "platform/autostart/DesktopEntry.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

TEST(DesktopEntry, ExecArgumentsAreQuotedAndEscaped) {
    struct Case {
        QString argument;
        QString quoted;
    };
    // The cases cover a plain path, a path with a space, the four characters escaped by a
    // backslash, a percent sign, and shell characters that pass unchanged inside the quotes.
    const Case cases[] = {
        {"/opt/kairon/tmprloader", "\"/opt/kairon/tmprloader\""},
        {"/home/u/My Apps/tmprloader", "\"/home/u/My Apps/tmprloader\""},
        {"/a\"b`c$d\\e", "\"/a\\\"b\\`c\\$d\\\\e\""},
        {"/100%/x", "\"/100%%/x\""},
        {"/it's;&|<>*?#()", "\"/it's;&|<>*?#()\""},
    };
    // The argument is streamed as the failure message, so a failing case can be told apart from
    // the others.
    for (const Case& c : cases) EXPECT_EQ(QuoteExecArgument(c.argument), c.quoted) << c.argument.toStdString();
}

TEST(DesktopEntry, StringValuesEscapeWhatWouldBreakTheLine) {
    // Backslash, line feed, tab and carriage return each become a two-character escape, while
    // plain text stays as it was.
    EXPECT_EQ(EscapeDesktopString("a\\b\nc\td\re"), "a\\\\b\\nc\\td\\re");
    EXPECT_EQ(EscapeDesktopString("TMPR Loader"), "TMPR Loader");
}

TEST(DesktopEntry, ApplicationEntryRunsTheTargetInItsFolder) {
    // Path holds the target's folder, and the space in it needs no escape outside the quoted Exec
    // value.
    EXPECT_EQ(ApplicationEntryText("/opt/My Kairon/bin/tmprloader", "TMPR Loader"),
              QByteArray("[Desktop Entry]\n"
                         "Type=Application\n"
                         "Name=TMPR Loader\n"
                         "Exec=\"/opt/My Kairon/bin/tmprloader\"\n"
                         "Path=/opt/My Kairon/bin\n"));
    // A backslash in the path takes four in the file; a line feed can't
    // start another key.
    EXPECT_EQ(ApplicationEntryText("/opt/a\\b\nHidden=true/tmprloader", "X\nHidden=true"),
              QByteArray("[Desktop Entry]\n"
                         "Type=Application\n"
                         "Name=X\\nHidden=true\n"
                         "Exec=\"/opt/a\\\\\\\\b\\nHidden=true/tmprloader\"\n"
                         "Path=/opt/a\\\\b\\nHidden=true\n"));
}

}  // namespace
}  // namespace kairon
