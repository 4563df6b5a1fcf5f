#include "model/ElementDetector.h"

#include "model/ElementLibrary.h"
#include "model/testing/ElementBuilder.h"
#include "platform/testing/FakeWindowSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>
#include <unistd.h>

namespace kairon {
namespace {

// Process ids above any kernel's pid_max: no executable can be found for them.
constexpr uint32_t kApp = 0x7FFFFF00;
constexpr uint32_t kOther = 0x7FFFFF01;

// Catch-all masks on the fixed IDs and on ID 3: none of them may ever match.
std::unique_ptr<TElementLibrary> MakeLibrary() {
    return TElementLibrary::FromElements({
        MakeElement(0, "Root", "*", "*", kKindRoot),
        MakeElement(1, "Folder", "*", "*", kKindFolder),
        MakeElement(2, "Project", "*", "*", kKindProject),
        MakeElement(3, "Misc\\Three", "*", "*", kKindSimpleApp),
        MakeElement(500, "Office\\Text\\Editor", "TextEditor|texteditor", "- (\\w+) - Editor",
                    kKindWorkspace),
        MakeElement(510, "Office\\Text\\Viewer", "Viewer", "^Viewer", kKindSimpleApp),
        MakeElement(1500, "Internet\\Web\\Browser", "Browser", "*", kKindSimpleApp),
        MakeElement(1501, "Office\\Text\\Any editor", "TextEditor", "*", kKindSimpleApp),
        MakeElement(kUnknownElementID, "Unknown application", "*", "*", kKindSimpleApp),
    });
}

struct Window {
    WindowId id;
    const char* windowClass;
    const char* caption;
    uint32_t pid;
    bool mapped = true;
    WindowId owner = 0;  // transient for
};

void AddWindows(FakeWindowSystem& desktop, const std::vector<Window>& topFirst) {
    for (const Window& w : topFirst) {
        desktop.SetWindow(w.id, {QString::fromUtf8(w.windowClass), QString::fromUtf8(w.caption),
                                 w.pid, w.owner, w.mapped});
    }
}

// Values the outputs hold before a pass.
const QString kOldSubText = QStringLiteral("old sub-text");
const QString kOldExeName = QStringLiteral("old exe");
constexpr uint32_t kOldPid = 77;

TEST(TElementDetectorTest, PicksTheLowestLibraryIndexOverTheForegroundProcessWindows) {
    const uint32_t own = static_cast<uint32_t>(getpid());
    struct Case {
        const char* name;
        std::vector<Window> windows;  // topmost first
        WindowId foreground;
        std::optional<int32_t> element;  // nullopt: nothing detected
        bool outputsUntouched;
        const char* subText;
    };
    const Case cases[] = {
        {"no foreground window",
         {{1, "TextEditor", "a - doc - Editor", kApp}},
         0,
         std::nullopt,
         true,
         ""},
        {"our own process in front",
         {{1, "TextEditor", "a - doc - Editor", own}},
         1,
         std::nullopt,
         true,
         ""},
        {"workspace pattern matches anywhere and gives group 1",
         {{1, "TextEditor", "main.c - proj - Editor [modified]", kApp}},
         1,
         500,
         false,
         "proj"},
        {"pattern without a group gives no sub-text",
         {{1, "Viewer", "Viewer: file", kApp}},
         1,
         510,
         false,
         ""},
        {"caption masks give no sub-text",
         {{1, "Browser", "a - doc - Editor", kApp}},
         1,
         1500,
         false,
         ""},
        {"class masks are case-sensitive",
         {{1, "textEditor", "a - doc - Editor", kApp}},
         1,
         kUnknownElementID,
         false,
         ""},
        {"lower index wins: generic window first",
         {{1, "TextEditor", "Settings", kApp}, {2, "TextEditor", "a - proj - Editor", kApp}},
         1,
         500,
         false,
         "proj"},
        {"lower index wins: specific window first",
         {{2, "TextEditor", "a - proj - Editor", kApp}, {1, "TextEditor", "Settings", kApp}},
         1,
         500,
         false,
         "proj"},
        {"a tie goes to the foreground window",
         {{1, "TextEditor", "a - first - Editor", kApp},
          {2, "TextEditor", "b - second - Editor", kApp}},
         2,
         500,
         false,
         "second"},
        {"a tie between other windows goes to the upper one",
         {{1, "TextEditor", "a - first - Editor", kApp},
          {2, "TextEditor", "b - second - Editor", kApp},
          {3, "TextEditor", "Settings", kApp}},
         3,
         500,
         false,
         "first"},
        {"a tie goes to a mapped window before a hidden one above it",
         {{1, "TextEditor", "- Program - Editor", kApp, false},
          {2, "TextEditor", "b - document - Editor", kApp},
          {3, "TextEditor", "Settings", kApp}},
         3,
         500,
         false,
         "document"},
        {"a dialog in front yields a tie to the window it is transient for",
         {{3, "TextEditor", "f - find - Editor", kApp, true, 2},
          {1, "TextEditor", "a - other - Editor", kApp},
          {2, "TextEditor", "b - document - Editor", kApp}},
         3,
         500,
         false,
         "document"},
        {"a dialog of a dialog yields to the outermost window",
         {{4, "TextEditor", "x - confirm - Editor", kApp, true, 3},
          {3, "TextEditor", "y - options - Editor", kApp, true, 2},
          {1, "TextEditor", "a - other - Editor", kApp},
          {2, "TextEditor", "b - document - Editor", kApp}},
         4,
         500,
         false,
         "document"},
        {"a hidden owner yields nothing to the dialog's caption",
         {{2, "TextEditor", "s - start - Editor", kApp, true, 1},
          {1, "TextEditor", "- Program - Editor", kApp, false}},
         2,
         500,
         false,
         "start"},
        {"an owner of another process is no window of this one",
         {{2, "TextEditor", "s - dialog - Editor", kApp, true, 1},
          {1, "TextEditor", "b - foreign - Editor", kOther}},
         2,
         500,
         false,
         "dialog"},
        {"windows transient for each other end the walk",
         {{2, "TextEditor", "s - two - Editor", kApp, true, 1},
          {1, "TextEditor", "a - one - Editor", kApp, true, 2}},
         2,
         500,
         false,
         "one"},
        {"windows of other processes don't count",
         {{1, "Browser", "page", kOther}, {2, "TextEditor", "Settings", kApp}},
         2,
         1501,
         false,
         ""},
        {"IDs 0 to 3 never match, whatever their masks",
         {{1, "Nothing", "Caption", kApp}},
         1,
         kUnknownElementID,
         false,
         ""},
        {"a window of an unknown process",
         {{1, "TextEditor", "a - doc - Editor", 0}},
         1,
         std::nullopt,
         false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto library = MakeLibrary();
        FakeWindowSystem desktop;
        AddWindows(desktop, c.windows);
        desktop.SetForeground(c.foreground);
        QString subText = kOldSubText;
        QString exeName = kOldExeName;
        uint32_t pid = kOldPid;

        const TElement* found = library->Detector().Detect(desktop, subText, exeName, pid);

        if (c.element) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->ID, *c.element);
        } else {
            EXPECT_EQ(found, nullptr);
        }
        if (c.outputsUntouched) {
            EXPECT_EQ(subText, kOldSubText);
            EXPECT_EQ(exeName, kOldExeName);
            EXPECT_EQ(pid, kOldPid);
        } else {
            EXPECT_EQ(subText, QString::fromUtf8(c.subText));
            EXPECT_EQ(exeName, QString());
            EXPECT_EQ(pid, desktop.WindowProcessId(c.foreground));
        }
    }
}

TEST(TElementDetectorTest, ABrokenPatternFailsOnlyWhenItsClassMatches) {
    const auto library = TElementLibrary::FromElements({
        MakeElement(600, "Misc\\Broken", "Broken", "(unclosed", kKindSimpleApp),
        MakeElement(kUnknownElementID, "Unknown application", "*", "*", kKindSimpleApp),
    });
    FakeWindowSystem desktop;
    AddWindows(desktop, {{1, "Other", "caption", kApp}, {2, "Broken", "caption", kOther}});
    QString subText;
    QString exeName;
    uint32_t pid = 0;

    desktop.SetForeground(1);
    const TElement* found = library->Detector().Detect(desktop, subText, exeName, pid);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ID, kUnknownElementID);

    desktop.SetForeground(2);
    EXPECT_THROW(library->Detector().Detect(desktop, subText, exeName, pid), ERegExpr);
}

// The unknown application is named after the executable of a real process,
// or after its window's class when that executable is an interpreter.
TEST(TElementDetectorTest, UnknownApplicationIsNamedAfterItsExecutable) {
    struct Case {
        const char* folder;
        const char* file;
        bool removedWhileRunning;
        const char* windowClass;
        const char* exeName;
    };
    const Case cases[] = {
        {"x", "MyApp.EXE", false, "Nothing", "myapp.exe"},
        {"bin", "foo", true, "Nothing", "foo"},  // the kernel reports "/.../bin/foo (deleted)"
        {"v1.2", "Tool", false, "Nothing", "tool"},
        {"bin", "viewer-2.10", false, "Nothing", "viewer-2.10"},  // a version, not an extension
        {"bin", "Python3.11", true, "Meld", "meld"},
        {"bin", "bash", false, "", "bash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8(c.folder)));
        const QString program = dir.filePath(QStringLiteral("%1/%2").arg(c.folder, c.file));
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
        ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        QProcess process;
        process.start(program, {QStringLiteral("30")});
        ASSERT_TRUE(process.waitForStarted());
        if (c.removedWhileRunning) {
            ASSERT_TRUE(QFile::remove(program));
        }
        const auto pid = static_cast<uint32_t>(process.processId());

        const auto library = MakeLibrary();
        FakeWindowSystem desktop;
        AddWindows(desktop, {{1, c.windowClass, "Caption", pid}});
        desktop.SetForeground(1);
        QString subText = kOldSubText;
        QString exeName;
        uint32_t foundPid = 0;
        const TElement* found = library->Detector().Detect(desktop, subText, exeName, foundPid);

        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->ID, kUnknownElementID);
        EXPECT_EQ(exeName, QString::fromUtf8(c.exeName));
        EXPECT_EQ(subText, QString());
        EXPECT_EQ(foundPid, pid);
        process.kill();
        process.waitForFinished();
    }
}

// Another process of our user running our program (a second start telling
// that the first runs) is ours too; a program of another name, or our
// program run by another user on the same display, is an application.
TEST(TElementDetectorTest, WindowsOfEveryProcessOfOurProgramAreNeverDetected) {
    const QString ownName = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
    const auto ourUser = static_cast<uint32_t>(getuid());
    struct Case {
        const char* name;
        QString file;
        // The detector's user; the process in front always runs as ours.
        uint32_t detectorUser;
        bool detected;
    };
    const Case cases[] = {
        {"our program", ownName, ourUser, false},
        // Executable names are compared in lower case.
        {"our program in capitals", ownName.toUpper(), ourUser, false},
        {"another program", ownName + "-helper", ourUser, true},
        {"our program run by another user", ownName, ourUser + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString program = dir.filePath(c.file);
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
        ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        QProcess process;
        process.start(program, {QStringLiteral("30")});
        ASSERT_TRUE(process.waitForStarted());
        const auto pid = static_cast<uint32_t>(process.processId());

        const auto library = MakeLibrary();
        TElementDetector detector(*library, static_cast<uint32_t>(getpid()), c.detectorUser);
        FakeWindowSystem desktop;
        AddWindows(desktop, {{1, "Browser", "Caption", pid}});
        desktop.SetForeground(1);
        QString subText = kOldSubText;
        QString exeName = kOldExeName;
        uint32_t foundPid = kOldPid;
        const TElement* found = detector.Detect(desktop, subText, exeName, foundPid);

        EXPECT_EQ(found != nullptr, c.detected);
        EXPECT_EQ(foundPid, c.detected ? pid : kOldPid);
        process.kill();
        process.waitForFinished();
    }
}

}  // namespace
}  // namespace kairon
