#include "platform/Outbox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/testing/ScopedEnvironmentVariable.h"

namespace kairon {
namespace {

TEST(Outbox, TheOutboxLiesInTheUsersCacheFolder) {
    QTemporaryDir dir;
    const QByteArray cache = QFile::encodeName(dir.filePath("xdg-cache"));
    ScopedEnvironmentVariable set("XDG_CACHE_HOME", cache.constData());
    EXPECT_EQ(OutboxFolder(), dir.filePath("xdg-cache") + "/Quenmark/Kairon/outbox/");
    ScopedEnvironmentVariable relative("XDG_CACHE_HOME", "relative/cache");
    EXPECT_EQ(OutboxFolder(), QDir::homePath() + "/.cache/Quenmark/Kairon/outbox/");
}

}  // namespace
}  // namespace kairon
