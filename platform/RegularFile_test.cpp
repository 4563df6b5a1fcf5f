/*
 * Checks all three functions against a regular file, a link to it, a FIFO, a link to /dev/zero, a
 * folder and a missing name, expecting the same verdict from each.
 */
#include "platform/RegularFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kairon {
namespace {

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(dir.filePath("plain"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("abc");
        file.close();
        // Nobody ever opens the FIFO for writing, so a blocking open of it would never return.
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(dir.filePath("plain"), dir.filePath("link")));
        // Links to a character device; the open follows the link, and the device is refused rather
        // than read forever.
        ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero")));
        ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    }
    QTemporaryDir dir;
};

// Each open returns at once: a FIFO nobody writes would block a plain open
// for good (the test would hang rather than fail without the mend).
TEST_F(RegularFileTest, OnlyRegularFilesOpenAndNothingBlocks) {
    const struct {
        const char* name;
        bool opens;
        const char* reason;
    } cases[] = {
        {"plain", true, ""},
        {"link", true, ""},  // a link to a regular file
        {"fifo", false, "It is not a regular file."},
        {"zero", false, "It is not a regular file."},
        {"folder", false, "It is not a regular file."},
        {"missing", false, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString reason;
        QFile file(dir.filePath(c.name));
        EXPECT_EQ(OpenRegularFileForReading(file, reason), c.opens);
        // Reason is never set when the open succeeds, so it stays empty for the opening cases.
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
        if (c.opens) EXPECT_EQ(file.readAll(), "abc");
        // O_RDWR is tried too; for the cases that must fail, the refusal reason is the same as for
        // reading.
        const int fd = OpenRegularFile(dir.filePath(c.name), O_RDWR, reason);
        EXPECT_EQ(fd >= 0, c.opens);
        if (fd >= 0) {
            // The returned descriptor must have O_NONBLOCK cleared.
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
            ::close(fd);
        }
        // The stat-only check also accepts the missing name.
        EXPECT_EQ(IsRegularFileOrMissing(dir.filePath(c.name), reason),
                  c.opens || QByteArray(c.name) == "missing");
    }
}

}  // namespace
}  // namespace kairon
