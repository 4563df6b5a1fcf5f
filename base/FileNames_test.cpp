/*
 * Tests the path helpers on tables of inputs, and CreateFileIfMissing inside a fresh temporary
 * folder for each test. The CreateFileIfMissing tests cover creation, an existing file kept
 * intact, paths that can't be created, and the exact message for a folder or a FIFO.
 */
#include "base/FileNames.h"

#include "base/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace kairon {
namespace {

// The cases cover a dot in a folder name, a double extension where only ".gz" goes, a path ending
// in "/" and an empty path.
TEST(RemoveFileExt, DropsOnlyTheExtensionOfTheLastPathPart) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/dir.x/name", "/dir.x/name"},
        {"/dir/name.tpr", "/dir/name"},
        {"/dir/name.tar.gz", "/dir/name.tar"},
        {"name.tpr", "name"},
        {"name", "name"},
        {"/dir/", "/dir/"},
        {"", ""},
    };
    // The input path is streamed on failure so the failing row is named.
    for (const auto& c : cases) {
        EXPECT_EQ(RemoveFileExt(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected)) << c.path;
    }
}

TEST(AddTrailingSeparator, AddsASlashWhereOneIsMissing) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"/", "/"},
        {"/home/user", "/home/user/"},
        {"/home/user/", "/home/user/"},
        {"relative", "relative/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddTrailingSeparator(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected))
            << c.path;
    }
}

// Each test gets its own QTemporaryDir, which is removed with its contents when the fixture ends.
class CreateFileIfMissingTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    QTemporaryDir dir_;
};

// Returns a marker that can't equal an empty or written content, so a file that failed to open
// fails the comparison instead of looking empty.
QByteArray ContentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll();
}

TEST_F(CreateFileIfMissingTest, CreatesAMissingFileEmpty) {
    ASSERT_TRUE(dir_.isValid());
    const QString path = PathOf(QStringLiteral("newAps.abe"));
    CreateFileIfMissing(path);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(ContentOf(path), QByteArray());
}

TEST_F(CreateFileIfMissingTest, LeavesAnExistingFileAlone) {
    ASSERT_TRUE(dir_.isValid());
    const QString path = PathOf(QStringLiteral("existing"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept content");
    }
    // A call on a file that already has content must leave it byte for byte as it was.
    CreateFileIfMissing(path);
    EXPECT_EQ(ContentOf(path), QByteArray("kept content"));
}

TEST_F(CreateFileIfMissingTest, ThrowsWhenTheFileCannotBeCreated) {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
    // A path under missing folders, an existing folder and an empty name must each throw.
    const QString impossible[] = {
        PathOf(QStringLiteral("missing/sub/file")),
        PathOf(QStringLiteral("folder")),  // a folder is not a file
        QString(),
    };
    for (const QString& path : impossible) {
        EXPECT_THROW(CreateFileIfMissing(path), EFCreateError) << path.toStdString();
    }
    // The failed call must not have created the missing parent folders or the file.
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("missing/sub/file"))));
}

// Something else under the name is named for what it is, not for existing.
TEST_F(CreateFileIfMissingTest, AFolderOrFifoIsNoRegularFile) {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
    // mkfifo makes a named pipe: something that exists yet is neither a folder nor a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(PathOf(QStringLiteral("fifo"))).constData(), 0600), 0);
    for (const QString& path : {PathOf(QStringLiteral("folder")), PathOf(QStringLiteral("fifo"))}) {
        try {
            CreateFileIfMissing(path);
            ADD_FAILURE() << "created " << path.toStdString();
        } catch (const EFCreateError& error) {
            // The whole text is compared, so the reason must come from the regular-file check and
            // not from Qt's open error.
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      "Cannot create file \"" + path + "\". It is not a regular file.");
        }
    }
}

}  // namespace
}  // namespace kairon
