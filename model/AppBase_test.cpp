/*
 * Tests TAppBase, which reads a file of item records when it is first activated, gathers window
 * lines for a project entry's executable from a fake window system, and writes the items back when
 * it is deactivated. Also tests TAppBaseItem::IsDescribed and the escaped string codec. The
 * fixture gives every test a root, one entry named "gizmo" with process kPid, and three windows,
 * two of which belong to that process. Most tests call SetActive(true), then CollectFor, then
 * SetActive(false), and compare the file's raw bytes with records built by ByteBuilder.
 */
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include "base/testing/RecordingUserMessages.h"
#include "model/AppBase.h"
#include "model/EscapedStringCodec.h"
#include "model/testing/ByteBuilder.h"
#include "model/testing/LogFixtures.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/FakeWindowSystem.h"

namespace kairon {
namespace {

// Windows 1 and 2 and the entry share this process id; window 3 uses kPid + 1, so CollectFor
// leaves it out, as the expected lines of the collecting test show.
constexpr uint32_t kPid = 4242;

// One item record written field by field: Version 1, ExeName, ShowAs, five
// empty texts, two zero flags, an empty text, WindowLines, seven empty
// texts and Sent 0.
QByteArray ItemRecord(const QByteArray& exe, const QByteArray& showAs, const QByteArray& lines) {
    ByteBuilder b;
    b.I32(1).Str(exe).Str(showAs);
    for (int i = 0; i < 5; ++i) b.Str("");
    b.U8(0).U8(0).Str("").Str(lines);
    for (int i = 0; i < 6; ++i) b.Str("");
    b.U8(0);
    return b.bytes;
}

class AppBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root goes in first with no parent, so GetRoot returns it as the parent of the entry
        // made next.
        tree.project.AddElement(tree.library->FindByID(kRootElementID), nullptr);
        app = tree.project.AddElement(tree.library->FindByID(kUnknownElementID),
                                      tree.project.GetRoot());
        app->ExeName = "gizmo";
        app->Pid = static_cast<int32_t>(kPid);
        windows.SetWindow(1, {"GizmoMain", "Report.txt - Gizmo", kPid, 0});
        windows.SetWindow(2, {"GizmoDialog", "Find", kPid, 1});
        windows.SetWindow(3, {"Other", "Not mine", kPid + 1, 0});
    }
    // Lies inside the temporary directory, so each test starts without the file and it is removed
    // with the fixture.
    QString FileName() const { return dir.filePath("newAps.abe"); }

    QTemporaryDir dir;
    RecordingUserMessages messages;
    FakeWindowSystem windows;
    TestTree tree;
    TPrjElement* app = nullptr;
};

TEST_F(AppBaseTest, AMissingFileIsCreatedEmptyAndActivatesEmpty) {
    TAppBase base(FileName(), windows);
    EXPECT_TRUE(QFileInfo(FileName()).isFile());
    EXPECT_EQ(QFileInfo(FileName()).size(), 0);
    base.SetActive(true);
    EXPECT_TRUE(base.Active());
    EXPECT_EQ(base.Count(), 0);
}

// The inner scope ends the TAppBase before the file is read back.
TEST_F(AppBaseTest, CollectingWritesOneRecordWithItsWindowLines) {
    {
        TAppBase base(FileName(), windows);
        base.SetActive(true);
        base.CollectFor(*app);
        base.SetActive(false);
        // After deactivation the items are written and no longer held in memory.
        EXPECT_EQ(base.Count(), 0);
    }
    // A leading 1 comes first, then one record whose ShowAs defaults to the executable name; each
    // window gives caption, "<|>", class, and window 1's line also ends in "<%>", with lines
    // joined by CR LF.
    const QByteArray expected =
        ByteBuilder().I32(1).bytes +
        ItemRecord("gizmo", "gizmo",
                   "Report.txt - Gizmo<|>GizmoMain<%>\r\nFind<|>GizmoDialog");
    EXPECT_EQ(ReadFileBytes(FileName()), expected);
}

TEST_F(AppBaseTest, LinesAreAddedOnceAndANewCaptionAddsOne) {
    TAppBase base(FileName(), windows);
    base.SetActive(true);
    base.CollectFor(*app);
    // Collecting again with the same windows adds no line, so there is still one CR LF between the
    // two lines.
    base.CollectFor(*app);
    ASSERT_EQ(base.Count(), 1);
    EXPECT_EQ(base.Items(0).WindowLines.count("\r\n"), 1);

    // A changed caption on window 1 is appended as a third line; the older lines stay as they
    // were.
    windows.SetWindow(1, {"GizmoMain", "Other.txt - Gizmo", kPid, 0});
    base.CollectFor(*app);
    EXPECT_EQ(base.Items(0).WindowLines,
              "Report.txt - Gizmo<|>GizmoMain<%>\r\nFind<|>GizmoDialog\r\n"
              "Other.txt - Gizmo<|>GizmoMain<%>");
}

TEST_F(AppBaseTest, AnEntryWithoutExecutableCollectsNothing) {
    TAppBase base(FileName(), windows);
    base.SetActive(true);
    app->ExeName.clear();
    base.CollectFor(*app);
    EXPECT_EQ(base.Count(), 0);
}

// Adds kMaxWindowLines + 100 more windows to the two gizmo ones, each with a caption over 2000
// characters, to pass both limits.
TEST_F(AppBaseTest, ItemsGrowOnlyToTheirLimits) {
    for (WindowId w = 10; w < 10 + kMaxWindowLines + 100; ++w)
        windows.SetWindow(w, {"Clock", QString("%1 o'clock").arg(w) + QString(2000, 'x'), kPid, 0});
    TAppBase base(FileName(), windows);
    base.SetActive(true);
    base.CollectFor(*app);
    const QStringList lines = base.Items(0).WindowLines.split("\r\n");
    EXPECT_EQ(lines.size(), kMaxWindowLines);
    // The earliest line is kept, so later lines are the ones dropped once the count is reached.
    EXPECT_EQ(lines[0], "Report.txt - Gizmo<|>GizmoMain<%>");
    // The caption is cut to kMaxCaptionChars before "<|>Clock<%>" (11 characters) is appended.
    EXPECT_EQ(lines.last().size(), kMaxCaptionChars + QString("<|>Clock<%>").size());
}

TEST_F(AppBaseTest, ActivatingTwiceReadsTheFileOnce) {
    TAppBase base(FileName(), windows);
    base.SetActive(true);
    base.CollectFor(*app);
    // Rewrites the file with only the leading 1; the second SetActive(true) must not reread it, or
    // the count would drop to 0.
    WriteFileBytes(FileName(), ByteBuilder().I32(1).bytes);  // would read as empty
    base.SetActive(true);
    EXPECT_EQ(base.Count(), 1);

    // Deactivating writes the one item over the stub, so reactivating reads it back.
    base.SetActive(false);
    base.SetActive(true);
    ASSERT_EQ(base.Count(), 1);
    EXPECT_EQ(base.Items(0).ExeName, "gizmo");
}

TEST_F(AppBaseTest, AllFieldsComeBackAsWritten) {
    TAppBase base(FileName(), windows);
    base.SetActive(true);
    TAppBaseItem& item = base.Items(base.Add());
    // 70000 non-ASCII characters exceed the short count's 65534, so WindowLines goes through the
    // long escaped form.
    const QString big(70000, QChar(u'é'));
    item.ExeName = "exe";
    item.ShowAs = "Show";
    item.Category = "Cat";
    item.OtherCategory = "Other";
    item.Comments = "Comments";
    item.ProgramVersion = "1.2";
    item.SupportsProjects = 1;
    item.UniqueSubstring = "uniq";
    item.WindowLines = big;
    item.SingleChecks = "10";
    item.ProjectChecks = "01";
    item.ActiveProjects = "a,b";
    item.Url = "https://example.org/";
    item.Publisher = "Pub";
    item.Review = "Fine";
    item.Sent = 1;
    item.Version = 7;
    base.SetActive(false);
    base.SetActive(true);
    ASSERT_EQ(base.Count(), 1);
    const TAppBaseItem& back = base.Items(0);
    EXPECT_EQ(back.Version, 7);
    EXPECT_EQ(back.WindowLines, big);
    EXPECT_EQ(back.Review, "Fine");
    EXPECT_EQ(back.Url, "https://example.org/");
    EXPECT_EQ(back.SupportsProjects, 1);
    // NoProjects is never set and comes back as 0.
    EXPECT_EQ(back.NoProjects, 0);
    EXPECT_EQ(back.Sent, 1);
    EXPECT_EQ(back.ActiveProjects, "a,b");
}

TEST_F(AppBaseTest, ADamagedFileIsSetAsideAndNotWrittenOver) {
    const QByteArray good = ItemRecord("one", "One", "");
    // A complete record followed by the first 20 bytes of a second, so the file ends inside a
    // record.
    const QByteArray damaged = ByteBuilder().I32(1).bytes + good +
                               ItemRecord("two", "Two", "x<|>y").left(20);
    WriteFileBytes(FileName(), damaged);

    TAppBase base(FileName(), windows);
    base.SetActive(true);
    // Loading keeps the whole first record, reports once and copies the file unchanged to
    // ".damaged".
    ASSERT_EQ(base.Count(), 1);
    EXPECT_EQ(base.Items(0).ExeName, "one");
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(ReadFileBytes(FileName() + ".damaged"), damaged);

    base.SetActive(false);
    // The write on deactivation holds only the good record and leaves the ".damaged" copy as it
    // was.
    EXPECT_EQ(ReadFileBytes(FileName()), ByteBuilder().I32(1).bytes + good);
    EXPECT_EQ(ReadFileBytes(FileName() + ".damaged"), damaged);
}

// IsDescribed holds only when ShowAs differs from ExeName (case counts: "Gizmo" against "gizmo")
// and Category is not empty.
TEST(AppBaseItemTest, DescribedNeedsAnOwnNameAndACategory) {
    struct Case {
        const char* exe;
        const char* showAs;
        const char* category;
        bool described;
    };
    for (const Case& c : {Case{"gizmo", "Gizmo", "Office", true},
                          Case{"gizmo", "gizmo", "Office", false},
                          Case{"gizmo", "Gizmo", "", false}}) {
        TAppBaseItem item;
        item.ExeName = c.exe;
        item.ShowAs = c.showAs;
        item.Category = c.category;
        EXPECT_EQ(item.IsDescribed(), c.described) << c.showAs << "/" << c.category;
    }
}

// Bytes that WriteStreamString produces for Text, taken from an in-memory buffer.
QByteArray Encoded(const QString& text) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter out(buffer);
    WriteStreamString(text, out);
    return buffer.data();
}

// Reads one string and, if asked, reports in Consumed how many bytes were taken.
QString Decoded(const QByteArray& bytes, qint64* consumed = nullptr) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader in(buffer);
    const QString text = ReadStreamString(in);
    if (consumed) *consumed = buffer.pos();
    return text;
}

TEST(EscapedStringCodecTest, LongTextsUseTheEscape) {
    const QString below(65534, 'a');
    const QByteArray shortForm = Encoded(below);
    // Up to 65534 characters: a two-byte little-endian count (65534 is 0xFFFE), then one byte per
    // 'a'.
    EXPECT_EQ(shortForm.size(), 2 + 65534);
    EXPECT_EQ(shortForm.left(2), QByteArray("\xFE\xFF", 2));
    EXPECT_EQ(Decoded(shortForm), below);

    const QString at(65535, 'b');
    const QByteArray longForm = Encoded(at);
    EXPECT_EQ(longForm.size(), 2 + 4 + 65535);
    // At 65535 the count 0xFFFF becomes an escape, followed by the real count in four
    // little-endian bytes.
    EXPECT_EQ(longForm.left(6), QByteArray("\xFF\xFF\xFF\xFF\x00\x00", 6));
    EXPECT_EQ(Decoded(longForm), at);

    qint64 consumed = 0;
    // An empty text is a zero count; both bytes are consumed.
    EXPECT_EQ(Decoded(QByteArray(2, '\0'), &consumed), QString());
    EXPECT_EQ(consumed, 2);
}

TEST(EscapedStringCodecTest, ImpossibleCountsAreReadErrors) {
    // These are an escaped count far beyond the data, a negative escaped count, a short count of
    // 10 with three bytes left, and an escape with only two of its four count bytes.
    for (const QByteArray& bytes :
         {ByteBuilder().U16(0xFFFF).I32(0x7FFFFFFF).Raw("abc").bytes,
          ByteBuilder().U16(0xFFFF).I32(-5).Raw("abc").bytes,
          ByteBuilder().U16(10).Raw("abc").bytes, ByteBuilder().U16(0xFFFF).U16(1).bytes})
        EXPECT_THROW(Decoded(bytes), EReadError) << bytes.toHex().toStdString();
}

}  // namespace
}  // namespace kairon
