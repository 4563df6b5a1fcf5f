/*
 * Tests where the outbox folder lies and that WriteOutboxFile refuses a file or a link in the
 * folder's place, naming the reason and writing nothing through it.
 */
#include "platform/Outbox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

#include "platform/testing/ScopedEnvironmentVariable.h"

namespace kairon {
namespace {

TEST(Outbox, TheOutboxLiesInTheUsersCacheFolder) {
    QTemporaryDir dir;
    const QByteArray cache = QFile::encodeName(dir.filePath("xdg-cache"));
    ScopedEnvironmentVariable set("XDG_CACHE_HOME", cache.constData());
    EXPECT_EQ(OutboxFolder(), dir.filePath("xdg-cache") + "/Quenmark/Kairon/outbox/");
    // A relative XDG_CACHE_HOME is not used; the folder falls back to ~/.cache, as the expectation
    // below shows.
    ScopedEnvironmentVariable relative("XDG_CACHE_HOME", "relative/cache");
    EXPECT_EQ(OutboxFolder(), QDir::homePath() + "/.cache/Quenmark/Kairon/outbox/");
}

// A refused outbox is named with the reason, and nothing is written.
TEST(Outbox, ARefusedFolderIsNamedWithItsReason) {
    const struct {
        const char* name;
        std::function<bool(const QString& outbox, const QString& elsewhere)> prepare;
        const char* reason;
    } cases[] = {
        {"a file in its place",
         [](const QString& outbox, const QString&) {
             QFile file(outbox);
             return file.open(QIODevice::WriteOnly);
         },
         "It is not a folder."},
        {"a link to another folder",
         [](const QString& outbox, const QString& elsewhere) {
             // The link points at an existing folder, so mkpath finds a folder there; the refusal
             // has to come from the lstat check.
             return QFile::link(elsewhere, outbox);
         },
         "It is a link, not a folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString outbox = dir.filePath("outbox");
        const QString elsewhere = dir.filePath("elsewhere");
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        ASSERT_TRUE(c.prepare(outbox, elsewhere));
        try {
            // Any maxAge serves here; the call must throw before any file is made.
            WriteOutboxFile(outbox, "tmp", ".abe", "content", std::chrono::hours(1));
            ADD_FAILURE() << "written";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(
                QString::fromUtf8(error.what()),
                "Unable to create a file in the outbox folder \"" + outbox + "\". " + c.reason);
        }
        // Nothing may have been written through the link into its target.
        EXPECT_TRUE(QDir(elsewhere).isEmpty());
    }
}

}  // namespace
}  // namespace kairon
