#include "base/FileNames.h"

#include "base/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kairon {
namespace {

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

class CreateFileIfMissingTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    QTemporaryDir dir_;
};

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
    CreateFileIfMissing(path);
    EXPECT_EQ(ContentOf(path), QByteArray("kept content"));
}

TEST_F(CreateFileIfMissingTest, ThrowsWhenTheFileCannotBeCreated) {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
    const QString impossible[] = {
        PathOf(QStringLiteral("missing/sub/file")),
        PathOf(QStringLiteral("folder")),  // a folder is not a file
        QString(),
    };
    for (const QString& path : impossible) {
        EXPECT_THROW(CreateFileIfMissing(path), EFCreateError) << path.toStdString();
    }
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("missing/sub/file"))));
}

}  // namespace
}  // namespace kairon
