/*
 * Tests saving and reading autogroup templates: a template is a bare run of name and categories
 * string pairs, with no header or end marker. Tree adds a caption and categories listing to
 * TestTree, and the fixture writes raw ByteBuilder bytes into a temporary directory. Reading must
 * replace every autogroup, along with entries below them, with new ones below the "Auto Groups"
 * folder. A damaged, oversized or missing file must change nothing, and a failed save must leave
 * any existing file untouched. The tests also check that writing refuses more than kMaxAutogroups,
 * so that whatever the program writes it can read back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "base/BinaryStream.h"
#include "base/FileErrors.h"
#include "model/Autogroups.h"
#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "model/testing/ByteBuilder.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/AtomicFile.h"

namespace kairon {
namespace {

struct Tree : TestTree {
    // "Caption=Categories" of every autogroup, in collection order.
    QStringList Autogroups() const {
        QStringList list;
        for (const TAutogroupItem& item : project.GetAutogroups())
            list.append(item.Node->Caption + QLatin1Char('=') + item.Node->Categories);
        return list;
    }
};

class AutogroupTemplatesTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // The EXPECT reports a failed open but lets the test go on; the path is returned for the call
    // under test.
    QString WriteFile(const char* name, const QByteArray& bytes) const {
        const QString path = PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // A tree whose autogroups, and an entry in one, a template must replace.
    static void AddOldAutogroups(Tree& t) {
        // The "Mine" folder holds two autogroups, one with an entry below it, so a reading must
        // also delete entries that lie below an autogroup.
        TPrjElement* mine = t.Add(kFolderElementID, t.root, QStringLiteral("Mine"));
        t.Add(kTestSimpleAppID,
              t.Autogroup(QStringLiteral("Old games"), QStringLiteral("Games"), mine));
        t.Autogroup(QStringLiteral("Old office"), QStringLiteral("Office"), mine);
    }

    // A template of Count autogroups "G<i>", each collecting "Games".
    static QByteArray TemplateOf(int count) {
        ByteBuilder bytes;
        // Every name is distinct ("G0", "G1", ...) so a listing shows the order is kept.
        for (int i = 0; i < count; ++i) bytes.Str(QString("G%1").arg(i).toUtf8()).Str("Games");
        return bytes.bytes;
    }

    QTemporaryDir dir;
    // Two pairs as the program writes them: UTF-8 text, no header or end.
    const QByteArray twoPairs = ByteBuilder()
                                    .Str("Games")
                                    .Str("Games")
                                    .Str("B\xC3\xBCro")
                                    .Str("Office,,Office\\Writers")
                                    .bytes;
};

TEST_F(AutogroupTemplatesTest, SavesOnePairPerAutogroupAndNothingElse) {
    Tree t;
    t.Autogroup(QStringLiteral("Games"), QStringLiteral("Games"));
    // A plain project with categories is not an autogroup and must not be written.
    t.Add(kProjectElementID, t.root, QStringLiteral("Plain"))->Categories = QStringLiteral("x");
    t.Autogroup(QStringLiteral("Büro"), QStringLiteral("Office,,Office\\Writers"));
    // A longer file already at the path must be replaced whole, not partly overwritten.
    const QString path = WriteFile("groups.tap", QByteArray(500, 'z'));  // replaced whole

    t.project.SaveAutogroupTemplate(path);

    EXPECT_EQ(ReadFile(path), twoPairs);
    // Only the template remains in the directory, so the atomic write leaves no temporary file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"groups.tap"});
}

TEST_F(AutogroupTemplatesTest, ReadingBackRecreatesTheAutogroupsBelowTheAutoGroupsFolder) {
    Tree saved;
    saved.Autogroup(QStringLiteral("Games"), QStringLiteral("Games"));
    saved.Autogroup(QStringLiteral("Büro"), QStringLiteral("Office,,Office\\Writers"));
    const QString path = PathOf("groups.tap");
    saved.project.SaveAutogroupTemplate(path);

    Tree t;
    AddOldAutogroups(t);
    const int countBefore = t.project.Count();

    // Once the old autogroups are removed none lies below a folder, so GetAutoGroupsFolder makes
    // "Auto Groups" under the root and all the new autogroups go there.
    EXPECT_EQ(t.project.ReadAutogroupTemplate(path), 2);

    EXPECT_EQ(t.Autogroups(), saved.Autogroups());
    TPrjElement* folder = t.project.FindByCaption(QStringLiteral("Auto Groups"));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->Parent, t.root);
    for (const TAutogroupItem& item : t.project.GetAutogroups()) {
        SCOPED_TRACE(item.Name.toStdString());
        EXPECT_EQ(item.Node->Parent, folder);
        EXPECT_TRUE(item.Node->Enabled);
        EXPECT_FALSE(item.Node->Completed);
    }
    // The old autogroups and the entry in one gone; the folder and two
    // autogroups added.
    EXPECT_EQ(t.project.Count(), countBefore);
}

TEST_F(AutogroupTemplatesTest, ReadsTextOfOlderVersionsAsWindows1252) {
    Tree t;
    const QString path =
        WriteFile("old.tap", ByteBuilder().Str("M\xFCsik").Str("Games\x96" "Cards").bytes);
    EXPECT_EQ(t.project.ReadAutogroupTemplate(path), 1);
    EXPECT_EQ(t.Autogroups(), QStringList{QStringLiteral("Müsik=Games–Cards")});
}

TEST_F(AutogroupTemplatesTest, AnEmptyTemplateRemovesAllAutogroups) {
    Tree t;
    AddOldAutogroups(t);
    // Zero pairs still removes the old autogroups; AddAutogroups returns at once on an empty list,
    // so no folder is made.
    EXPECT_EQ(t.project.ReadAutogroupTemplate(WriteFile("empty.tap", {})), 0);
    EXPECT_TRUE(t.project.GetAutogroups().empty());
}

TEST_F(AutogroupTemplatesTest, ADamagedTemplateChangesNothing) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"one byte of a count", twoPairs.left(1)},
        {"inside a display name", twoPairs.left(4)},
        {"a display name without its categories", ByteBuilder().Str("Games").bytes},
        {"inside the last categories", twoPairs.chopped(1)},
        {"a count beyond the end",
         twoPairs + ByteBuilder().Str("Games").bytes + "\xFF\xFF" "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        AddOldAutogroups(t);
        const QStringList before = t.Autogroups();
        const int countBefore = t.project.Count();

        const QString file = WriteFile("damaged.tap", c.bytes);
        try {
            t.project.ReadAutogroupTemplate(file);
            // Reached only if the read returned instead of throwing.
            ADD_FAILURE() << "read";
        } catch (const EFDamagedError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      "The file \"" + file +
                          "\" is damaged. It ends inside an autogroup; the autogroups were left "
                          "as they are.");
        }

        EXPECT_EQ(t.Autogroups(), before);
        EXPECT_EQ(t.project.Count(), countBefore);
    }
}

// Whatever the program writes, it reads back: a project of the most
// autogroups a template holds writes them all, one of more writes nothing
// and says why.
TEST_F(AutogroupTemplatesTest, OnlyATemplateTheProgramReadsIsWritten) {
    const QByteArray full = TemplateOf(kMaxAutogroups);
    const struct {
        const char* name;
        int autogroups;
        bool written;
    } cases[] = {
        {"the most", kMaxAutogroups, true},
        {"one more", kMaxAutogroups + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree saved;
        // Reading the full template fills the project with exactly kMaxAutogroups autogroups; the
        // loop then adds one more for the refused case.
        ASSERT_EQ(saved.project.ReadAutogroupTemplate(WriteFile("source.tap", full)),
                  kMaxAutogroups);
        for (int i = kMaxAutogroups; i < c.autogroups; ++i)
            saved.Autogroup(QStringLiteral("Last"), QStringLiteral("Games"));
        // The file starts out holding twoPairs, so a refused save can be shown to leave it
        // untouched.
        const QString path = WriteFile("own.tap", twoPairs);

        if (c.written) {
            saved.project.SaveAutogroupTemplate(path);
            Tree t;
            // Reading what was written gives back the same count and listing.
            EXPECT_EQ(t.project.ReadAutogroupTemplate(path), c.autogroups);
            EXPECT_EQ(t.Autogroups(), saved.Autogroups());
            continue;
        }
        try {
            saved.project.SaveAutogroupTemplate(path);
            ADD_FAILURE() << "written";
        } catch (const EAutogroupTemplate& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("The template \"%1\" was not written: the project holds "
                                     "%2 autogroups, and a template holds at most %3. Delete "
                                     "autogroups, then save again.")
                          .arg(path)
                          .arg(c.autogroups)
                          .arg(kMaxAutogroups));
        }
        EXPECT_EQ(ReadFile(path), twoPairs);
    }
}

TEST_F(AutogroupTemplatesTest, ATemplateLargerThanTheProgramReadsIsRefusedWhole) {
    // ReadTemplatePairs throws on meeting the first pair past kMaxAutogroups, before anything in
    // the tree changes.
    const QByteArray oneMore =
        TemplateOf(kMaxAutogroups) + ByteBuilder().Str("Last").Str("Games").bytes;
    Tree t;
    AddOldAutogroups(t);
    const QStringList before = t.Autogroups();
    const int countBefore = t.project.Count();
    const QString path = WriteFile("many.tap", oneMore);
    try {
        t.project.ReadAutogroupTemplate(path);
        ADD_FAILURE() << "accepted";
    } catch (const EAutogroupTemplate& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("The template \"%1\" is larger than the program reads: it "
                                 "holds more than %2 autogroups. The autogroups were not "
                                 "changed.")
                      .arg(path)
                      .arg(kMaxAutogroups));
    }
    EXPECT_EQ(t.Autogroups(), before);
    EXPECT_EQ(t.project.Count(), countBefore);
}

TEST_F(AutogroupTemplatesTest, AMissingTemplateRaisesAndChangesNothing) {
    Tree t;
    AddOldAutogroups(t);
    const QStringList before = t.Autogroups();
    // Opening fails before anything is read, so the tree is untouched.
    EXPECT_THROW(t.project.ReadAutogroupTemplate(PathOf("missing.tap")), EFOpenError);
    EXPECT_EQ(t.Autogroups(), before);
}

TEST_F(AutogroupTemplatesTest, SavingWhereNoFileCanBeMadeRaises) {
    Tree t;
    t.Autogroup(QStringLiteral("Games"), QStringLiteral("Games"));
    // The folder does not exist, so the atomic write cannot create the file.
    EXPECT_THROW(t.project.SaveAutogroupTemplate(PathOf("no such folder/groups.tap")),
                 FileWriteError);
}

TEST_F(AutogroupTemplatesTest, ATooLongCategoryListLeavesTheOldFileAsItWas) {
    Tree t;
    t.Autogroup(QStringLiteral("Games"), QStringLiteral("Games"));
    // 70000 characters is more than SaveStringToStream writes, so it throws while filling the
    // in-memory buffer, before WriteFileAtomically is reached.
    t.Autogroup(QStringLiteral("Huge"), QString(70000, QLatin1Char('x')));
    const QString path = WriteFile("groups.tap", twoPairs);
    EXPECT_THROW(t.project.SaveAutogroupTemplate(path), EStreamError);
    EXPECT_EQ(ReadFile(path), twoPairs);
}

}  // namespace
}  // namespace kairon
