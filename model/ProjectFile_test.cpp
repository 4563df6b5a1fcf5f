/*
 * Tests how TProject saves, loads and checks project files: round trips of a saved tree, the exact
 * bytes of the current layout, legacy files and older record versions, refused versions, and
 * damaged or partly readable files. Each test uses the ProjectFileTest fixture, whose message and
 * broadcast recorders capture what a load tells the user and posts, and whose temporary directory
 * holds the files. Fixture bytes come from CurrentFile, LegacyFile or CurrentFileStating wrapped
 * around records from CurrentRecord or LegacyRecord. Load feeds bytes through LoadFromStream,
 * while LoadFromFile and SaveToFile go through real files, so keep-aside copies can be checked in
 * the directory.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "base/BinaryStream.h"
#include "base/FatalError.h"
#include "base/Guid.h"
#include "model/Project.h"
#include "model/ProjectFileErrors.h"
#include "model/testing/ByteBuilder.h"
#include "base/testing/FixedClock.h"
#include "model/testing/RecordingBroadcastSink.h"
#include "base/testing/RecordingUserMessages.h"
#include "model/testing/TreeTestLibrary.h"

// Fixtures are written field by field from the layout of the project file,
// without the program's own writer, so that a misreading of the layout
// cannot pass on both sides.

namespace kairon {
namespace {

// Written as FirstUse by StatisticsV2 and, less half a day, by LegacyRecord, so the tests can
// check these values come back exactly.
constexpr TDateTime kNow = 45292.5;  // 2024-01-01 12:00
// Must equal the marker the writer appends: IsDamaged compares a file's last four bytes with it,
// so a fixture that ends otherwise counts as damaged.
constexpr uint32_t kEndMarker = 0xBEEF1180;
// Written raw at the start of a current-layout file; read as a little-endian uint32, these bytes
// form the reader's current magic.
const QByteArray kCurrentMagic("\\Tem");
// All 35 bytes of the legacy header. Its first four also serve as the legacy magic, and
// ReadLegacyLayout refuses a file whose first 35 bytes differ.
const QByteArray kLegacySignature("[Tempiro Desk Chronicle Project]v1:");
constexpr int32_t kNoSuchElement = 777;

using GuidBytes = std::array<uint8_t, 16>;

// A distinct stored GUID per N, and the QUuid it stands for.
GuidBytes StoredGuid(uint8_t n) {
    // Bytes 0 and 8 carry N, so each N gives a different GUID whose first half is not all zero.
    return {n, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, n, 1, 2, 3, 4, 5, 6, 7};
}
QUuid GuidValue(uint8_t n) {
    // Mirrors StoredGuid read back as little-endian data1, data2 and data3 followed by the eight
    // data4 bytes. For N = 2, the stored bytes 02 11 22 33 give data1 0x33221102.
    return QUuid(0x33221100u | n, 0x5544, 0x7766, n, 1, 2, 3, 4, 5, 6, 7);
}
// Only the last eight bytes set: counts as missing.
const GuidBytes kHalfEmptyGuid{0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9};

// Writes G field by field through the same U32 and U16 calls the layout uses elsewhere, then the
// eight data4 bytes. Used where the expected GUID is only known as a QUuid, such as the default
// project's GUID, which is made when the project is added.
ByteBuilder& Guid(ByteBuilder& b, const QUuid& g) {
    b.U32(g.data1).U16(g.data2).U16(g.data3);
    for (uint8_t byte : g.data4) b.U8(byte);
    return b;
}

// The statistics block of version 2 with only FirstUse and the counter set.
ByteBuilder& StatisticsV2(ByteBuilder& b, TDateTime firstUse, int32_t activeSeconds) {
    // A tag word, FirstUse and the counter, then zeros for every other field.
    // WritesTheCurrentLayout also uses it for entries the program made itself, so its zeros must
    // match what a new entry writes.
    b.U32(0xAAAAAAAC).F64(firstUse).I32(activeSeconds).I32(0).I32(0).I32(0);
    b.F64(0).F64(0).I32(0).I32(0).I32(0).I32(0).I32(0);
    // Fourteen more int32 zeros close the block; if this count differs from the reader's, every
    // later field of the record shifts.
    for (int i = 0; i < 14; ++i) b.I32(0);
    return b;
}

// The fields of a version-3 record that the tests vary. CurrentRecord writes everything else with
// fixed values.
struct Record {
    int32_t id = 0;
    int32_t parent = 0;
    int32_t element = kRootElementID;
    // Every member has an initializer, so that designated initializers may
    // leave any of them out without a warning.
    QByteArray workspace{};
    QByteArray caption{};
    QByteArray exe{};
    bool enabled = true;
    bool completed = false;
    std::optional<GuidBytes> guid{};  // default: StoredGuid(id)
    QByteArray categories{};
    bool autogroup = false;
    int32_t activeSeconds = 0;
    // An empty task list, which is just a count of 0. Tests replace it with raw bytes, for example
    // a count of 0x7FFFFFFF that runs past the end of the file.
    QByteArray tasks = ByteBuilder().I32(0).bytes;
    // Written after an int32 1 in the order byWork, byCaption, autoActivate.
    bool byWork = false, byCaption = false, autoActivate = false;
    QByteArray regexp{};
};

// An element record of version 3, as written today.
QByteArray CurrentRecord(const Record& r, int32_t version = 3) {
    // Builds one record in the field order the version-3 reader expects.
    ByteBuilder b;
    // The version word comes first. Tests pass 4 or 0 here to get a record version the reader
    // refuses.
    b.I32(version);
    StatisticsV2(b, kNow, r.activeSeconds);
    // Statistics, then the task block, then the ID, the parent ID and the element ID.
    b.Raw(r.tasks).I32(r.id).I32(r.parent).I32(r.element);
    b.Str(r.workspace).Str(r.caption).Str(r.exe).Flag(r.enabled).Flag(r.completed);
    // With no guid given, StoredGuid(id) is written. A loaded entry whose GUID equals
    // GuidValue(ID) therefore came from its own record, and the partial-load test uses this to
    // tell read entries from ones the load adds.
    b.Guid(r.guid.value_or(StoredGuid(static_cast<uint8_t>(r.id))));
    b.Str(r.categories).Flag(r.autogroup);
    // WritesTheCurrentLayout expects the same int32 1 before the rule bytes.
    b.I32(1).Flag(r.byWork).Flag(r.byCaption).Flag(r.autoActivate).Str(r.regexp);
    return b.bytes;
}

// The budget block of version-1 and version-2 records. By default every value is inherited and no
// limit is used, which yields a cost and progress of 0.
struct Budget {
    bool inheritRate = true, inheritHours = true, inheritBudget = true, inheritDeadline = true,
         inheritOther = true;
    bool useHoursLimit = false, useBudget = false, useDeadline = false;
    float hourlyRate = 0;
    int32_t plannedHours = 0;
    float budget = 0;
    double deadline = 0;
    int32_t threshold = 90;
};

// Fields of a version-1 or version-2 record; version 2 adds the categories and the autogroup flag
// at its end.
struct OldRecord {
    int32_t version = 1;
    int32_t id = 0;
    int32_t parent = 0;
    int32_t element = kRootElementID;
    QByteArray workspace{}, caption{}, exe{};
    bool enabled = true;
    bool a = false, b = false, c = false;  // the flags the rules come from
    QByteArray expression{};
    bool completed = false;
    std::optional<GuidBytes> guid{};
    QByteArray categories{};  // version 2 only
    bool autogroup = false;  // version 2 only
    int32_t activeSeconds = 0;
    Budget budget{};
    QByteArray tasks = ByteBuilder().I32(0).bytes;
};

// An element record of version 1 or 2, as older programs wrote it.
QByteArray LegacyRecord(const OldRecord& r) {
    // Writes a record in the layout of versions 1 and 2, ahead of the fields that version 3
    // shares.
    ByteBuilder b;
    b.I32(r.version);
    b.F64(kNow - 0.5).I32(r.activeSeconds).I32(0).I32(0).I32(0);  // statistics, version 0
    const Budget& p = r.budget;
    // Five inherit flags, three use flags, the rate, the planned hours, the budget, the deadline
    // and the threshold, then a zero byte, in this order.
    b.Flag(p.inheritRate).Flag(p.inheritHours).Flag(p.inheritBudget).Flag(p.inheritDeadline)
        .Flag(p.inheritOther).Flag(p.useHoursLimit).Flag(p.useBudget).Flag(p.useDeadline)
        .F32(p.hourlyRate).I32(p.plannedHours).F32(p.budget).F64(p.deadline).I32(p.threshold)
        .U8(0);
    b.U8(1).U8(1).U8(1).U8(1).U8(0).U8(1).U8(1).U8(0).I32(180);  // counting block
    b.I32(2).Str("window a").I32(1).Str("window b").I32(2);    // window list
    // From the task block on, the order is the same as version 3: tasks, ID, parent, element, then
    // the three texts.
    b.Raw(r.tasks).I32(r.id).I32(r.parent).I32(r.element);
    b.Str(r.workspace).Str(r.caption).Str(r.exe);
    // Two texts and two bytes that no test checks after the load.
    b.Str("legacy text 1").Str("legacy text 2").U8(1).U8(0);
    // The stored rule flags a, b and c and the expression sit between Enabled and Completed. The
    // reader derives AutoActivate, ByCaption and ByWork from them, as the table in
    // ReadsTheLegacyLayoutWithVersion1Records lists.
    b.Flag(r.enabled).U8(1).Flag(r.a).Flag(r.b).Flag(r.c).Str(r.expression).Flag(r.completed);
    b.Guid(r.guid.value_or(StoredGuid(static_cast<uint8_t>(r.id))));
    // Only version 2 adds the categories and the autogroup flag; a version-1 record ends after its
    // GUID.
    if (r.version == 2) b.Str(r.categories).Flag(r.autogroup);
    return b.bytes;
}

using Version = std::array<uint8_t, 4>;

// A sound current-layout file: magic, version bytes, current ID, the name "Fixture", the true
// record count, the records and the end marker. It stays sound with no records, which the version
// tests use.
QByteArray CurrentFile(int32_t currentID, const QList<QByteArray>& records,
                       Version version = {1, 0, 0, 0}) {
    ByteBuilder b;
    b.Raw(kCurrentMagic);
    for (uint8_t byte : version) b.U8(byte);
    // The count is always the real number of records, so only CurrentFileStating can make the two
    // disagree.
    b.I32(currentID).Str("Fixture").I32(static_cast<int32_t>(records.size()));
    for (const QByteArray& r : records) b.Raw(r);
    b.U32(kEndMarker);
    return b.bytes;
}

// A legacy file has no count and no end marker, so the reader stops only at the end of the bytes
// or at a record that fails.
QByteArray LegacyFile(int32_t currentID, const QList<QByteArray>& records,
                      Version version = {1, 0, 0, 0}) {
    ByteBuilder b;
    b.Raw(kLegacySignature);
    for (uint8_t byte : version) b.U8(byte);
    b.I32(currentID).Str("Old fixture");
    for (const QByteArray& r : records) b.Raw(r);
    return b.bytes;
}

// A current-layout file whose record count and name length are given as
// they stand in the file, whatever the records and the name really are.
QByteArray CurrentFileStating(int32_t count, uint16_t nameLength,
                              const QList<QByteArray>& records) {
    ByteBuilder b;
    // The current ID is always 2, the project record in the partial-load cases.
    b.Raw(kCurrentMagic).U8(1).U8(0).U8(0).U8(0).I32(2);
    // The length is written as given, but the name bytes are always the seven of "Fixture". With
    // kName + 8 = 15, the reader takes the count and the first record's version word into the
    // name, then reads the first record's statistics tag as the count, which is negative as an
    // int32.
    b.U16(nameLength).Raw("Fixture").I32(count);
    for (const QByteArray& r : records) b.Raw(r);
    b.U32(kEndMarker);
    return b.bytes;
}

// A version-2 task block with one task.
QByteArray OneTask(const QByteArray& actionItem) {
    // A task block with one task: count 1, tag, description, category, the action item, Started
    // one day before kNow, Finished 0, priority 2, the GUID StoredGuid(60), then two bytes.
    return ByteBuilder()
        .I32(1)
        .U32(0xAAAAAAAC)
        .Str("description")
        .Str("category")
        .Str(actionItem)
        .F64(kNow - 1)
        .F64(0)
        .I32(2)
        .Guid(StoredGuid(60))
        .U8(0)
        .U8(1)
        .bytes;
}

class ProjectFileTest : public ::testing::Test {
protected:
    // The bytes are taken by value so callers can pass temporaries. The buffer lives only for this
    // call, so the loaded project must not keep the stream.
    void Load(TProject& target, QByteArray bytes) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        target.LoadFromStream(buffer);
    }
    QString PathOf(const QString& name) const { return dir.filePath(name); }
    // Creates or truncates the file. An ASSERT in this void helper ends only the helper, not the
    // test that calls it.
    void WriteFile(const QString& fileName, const QByteArray& bytes) {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Returns an empty array when the file cannot be opened, after failing the test with the file
    // name.
    QByteArray ReadFile(const QString& fileName) {
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
        return file.readAll();
    }
    // Files only, sorted by name, so the lists the tests compare against are in alphabetical
    // order.
    QStringList FilesInDir() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // Declared before project, so members are destroyed in reverse order and the recorders outlive
    // the project.
    FixedClock clock{kNow};
    RecordingUserMessages messages;
    RecordingBroadcastSink broadcasts;
    QTemporaryDir dir;
    // Declared before project, which is built from it and destroyed before it.
    std::unique_ptr<TElementLibrary> library = MakeTreeTestLibrary();
    TProject project{*library};
};

// Compares every stored field of two entries, including the resolved parent and element, the
// statistics and each task. Callers wrap it in SCOPED_TRACE so a failure names the index.
void ExpectSameEntry(const TPrjElement& a, const TPrjElement& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.ParentID, b.ParentID);
    // Parents are compared by ID, with 0 for none, because the two entries live in different
    // projects.
    EXPECT_EQ(a.Parent ? a.Parent->ID : 0, b.Parent ? b.Parent->ID : 0);
    EXPECT_EQ(a.ElementID, b.ElementID);
    EXPECT_EQ(a.Element->ID, b.Element->ID);
    EXPECT_EQ(a.WorkspaceName, b.WorkspaceName);
    EXPECT_EQ(a.Caption, b.Caption);
    EXPECT_EQ(a.ExeName, b.ExeName);
    EXPECT_EQ(a.Enabled, b.Enabled);
    EXPECT_EQ(a.Completed, b.Completed);
    EXPECT_EQ(a.GUID, b.GUID);
    EXPECT_EQ(a.Categories, b.Categories);
    EXPECT_EQ(a.IsAutogroup, b.IsAutogroup);
    EXPECT_EQ(a.Rules.AutoActivate, b.Rules.AutoActivate);
    EXPECT_EQ(a.Rules.ByCaption, b.Rules.ByCaption);
    EXPECT_EQ(a.Rules.ByWork, b.Rules.ByWork);
    EXPECT_EQ(a.Rules.Regexp, b.Rules.Regexp);

    const TDynamicData& s = a.Statistics;
    const TDynamicData& t = b.Statistics;
    EXPECT_EQ(s.FirstUse, t.FirstUse);
    EXPECT_EQ(s.LastUse, t.LastUse);
    EXPECT_EQ(s.ComputedOn, t.ComputedOn);
    EXPECT_EQ(s.ActiveSeconds.load(), t.ActiveSeconds.load());
    EXPECT_EQ(s.Reserved1, t.Reserved1);
    EXPECT_EQ(s.Reserved2, t.Reserved2);
    EXPECT_EQ(s.Reserved3, t.Reserved3);
    EXPECT_EQ(s.Reserved4, t.Reserved4);
    EXPECT_EQ(s.RecordCount, t.RecordCount);
    EXPECT_EQ(s.TotalSeconds, t.TotalSeconds);
    EXPECT_EQ(s.YesterdaySeconds, t.YesterdaySeconds);
    EXPECT_EQ(s.LastLogIndex, t.LastLogIndex);
    EXPECT_EQ(s.Days.Days, t.Days.Days);
    EXPECT_EQ(s.Days.Seconds, t.Days.Seconds);

    ASSERT_EQ(a.Tasks.Count(), b.Tasks.Count());
    for (int i = 0; i < a.Tasks.Count(); ++i) {
        const TCommentElement& x = *a.Tasks.Items(i);
        const TCommentElement& y = *b.Tasks.Items(i);
        EXPECT_EQ(x.GUID, y.GUID);
        EXPECT_EQ(x.Description, y.Description);
        EXPECT_EQ(x.Category, y.Category);
        EXPECT_EQ(x.ActionItem, y.ActionItem);
        EXPECT_EQ(x.Started, y.Started);
        EXPECT_EQ(x.Finished, y.Finished);
        EXPECT_EQ(x.Priority, y.Priority);
        EXPECT_EQ(x.TaskType, y.TaskType);
        EXPECT_EQ(x.Success, y.Success);
    }
}

// The tree uses each kind of field: a non-ASCII caption, completed and disabled entries, an
// autogroup with categories, rules, an unknown application, statistics with days, and tasks in
// four states.
TEST_F(ProjectFileTest, ATreeSavedLoadedAndSavedAgainIsByteIdentical) {
    TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
    TPrjElement* folder = project.AddElement(library->FindByID(kFolderElementID), root);
    folder->Caption = QStringLiteral("Clients");
    TPrjElement* acme = project.AddElement(library->FindByID(kProjectElementID), folder);
    acme->Caption = QStringLiteral("Acme – Café website");
    TPrjElement* completed = project.AddElement(library->FindByID(kProjectElementID), folder);
    completed->Caption = QStringLiteral("Finished work");
    completed->Completed = true;
    TPrjElement* disabled = project.AddElement(library->FindByID(kProjectElementID), root);
    disabled->Enabled = false;
    TPrjElement* autogroup = project.AddElement(library->FindByID(kProjectElementID), root);
    autogroup->IsAutogroup = true;
    autogroup->Categories = QStringLiteral("Office\\,Development\\Editors\\");
    TPrjElement* editor = project.AddElement(library->FindByID(kTestWorkspaceAppID), acme);
    editor->WorkspaceName = QStringLiteral("kairon");
    editor->Rules.SetAutoByCaption(true);
    editor->Rules.Regexp = QStringLiteral("^kairon .*$");
    TPrjElement* writer = project.AddElement(library->FindByID(kTestSimpleAppID), acme);
    writer->Rules.SetManualByWork(true);
    TPrjElement* unknown = project.AddElement(library->FindByID(kUnknownElementID), autogroup);
    unknown->ExeName = QStringLiteral("notepad");
    // Adds the default project before the save, so the original tree and the loaded one can be
    // compared entry by entry.
    project.GetDefaultProject();
    project.SetCurrentProject(acme);
    project.Name = QStringLiteral("Projekt ü");

    TDynamicData& s = acme->Statistics;
    s.ActiveSeconds = 5400;
    s.LastUse = kNow - 0.25;
    s.ComputedOn = kNow - 0.125;  // a date and a time of day
    s.RecordCount = 12;
    s.TotalSeconds = 86000;
    s.YesterdaySeconds = 3600;
    s.LastLogIndex = 99;
    s.Reserved1 = 1;
    s.Reserved4 = 4;
    s.Days.Put(1800, kNow - 3);
    s.Days.Put(3600, kNow - 1);

    TCommentList& tasks = acme->Tasks;
    TCommentElement* waiting = tasks.AddTask(QStringLiteral("not started\nyet"));
    waiting->ActionItem = QStringLiteral("Waiting");
    waiting->Priority = 4;
    TCommentElement* active = tasks.AddTask(QString());
    active->ActionItem = QStringLiteral("Active");
    active->Category = QStringLiteral("Design");
    active->TaskType = kTaskTypePublic;
    active->Start();
    TCommentElement* done = tasks.AddTask(QString());
    done->ActionItem = QStringLiteral("Done");
    done->Started = kNow - 2;
    done->Finished = kNow - 1;
    TCommentElement* failed = tasks.AddTask(QString());
    failed->ActionItem = QStringLiteral("Failed");
    failed->Started = kNow - 2;
    failed->Finished = kNow - 1.5;
    failed->Success = false;
    failed->Priority = 0;

    const QString first = PathOf("first");
    const QString second = PathOf("second");
    // No keep-aside is pending, so the save makes only first.tpr, which the file list at the end
    // confirms.
    project.SaveToFile(first);

    TProject loaded(*library);
    // Any loss during the load would have been reported through messages.
    loaded.LoadFromFile(first);
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(loaded.FileName, first);
    EXPECT_EQ(loaded.Magic, kMagicCurrent);
    EXPECT_EQ(loaded.Name, project.Name);
    ASSERT_EQ(loaded.Count(), project.Count());
    for (int i = 0; i < project.Count(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameEntry(*project.Items(i), *loaded.Items(i));
        // Every entry comes back as a version-3 record, the only version the writer produces.
        EXPECT_EQ(loaded.Items(i)->RecordVersion, 3);
    }
    ASSERT_NE(loaded.CurrentProject(), nullptr);
    EXPECT_EQ(loaded.CurrentProject()->ID, acme->ID);

    // The second file must match byte for byte. A field read differently from how it was written
    // shows up here even where ExpectSameEntry does not look.
    loaded.SaveToFile(second);
    const QByteArray bytes = ReadFile(first + ".tpr");
    EXPECT_EQ(ReadFile(second + ".tpr"), bytes);
    EXPECT_TRUE(bytes.startsWith(kCurrentMagic));
    EXPECT_TRUE(bytes.endsWith(ByteBuilder().U32(kEndMarker).bytes));
    EXPECT_EQ(FilesInDir(), (QStringList{"first.tpr", "second.tpr"}));
}

// The whole file of a small tree, compared with its layout byte by byte.
// The save adds the default project before it counts the records.
TEST_F(ProjectFileTest, WritesTheCurrentLayout) {
    TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
    root->GUID = GuidValue(1);
    root->Statistics.ActiveSeconds = 77;
    root->Rules.SetAutoByCaption(true);
    root->Rules.Regexp = QStringLiteral("x");
    TCommentElement* task = root->Tasks.AddTask(QStringLiteral("d"));
    task->GUID = GuidValue(9);
    task->ActionItem = QStringLiteral("a");
    project.Name = QStringLiteral("N");
    // Stale header values that SaveToStream must overwrite: the legacy magic and all four version
    // bytes.
    project.Magic = kMagicLegacy;
    project.Version = {1, 7, 7, 7};

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    project.SaveToStream(buffer);

    // The save appended the default project after the root. The expected bytes therefore give the
    // root ID 1 and the default project ID 2 with parent 1.
    ASSERT_EQ(project.Count(), 2);
    const TPrjElement* other = project.Items(1);
    ASSERT_TRUE(other->IsDefaultProject());

    ByteBuilder b;
    b.Raw(kCurrentMagic).U8(1).U8(0).U8(0).U8(0).I32(other->ID).Str("N").I32(2);
    b.I32(3);
    StatisticsV2(b, kNow, 77);
    // Task block: count 1, tag, description, empty category, action item, two zero dates because
    // the task was never started, and priority 2.
    b.I32(1).U32(0xAAAAAAAC).Str("d").Str("").Str("a").F64(0).F64(0).I32(2);
    Guid(b, GuidValue(9)).U8(0).U8(1);
    // The root's record: ID 1, parent 0, its element, three empty texts, enabled, not completed.
    b.I32(1).I32(0).I32(kRootElementID).Str("").Str("").Str("").U8(1).U8(0);
    Guid(b, GuidValue(1)).Str("").U8(0);
    // After the int32 1 come ByWork, ByCaption and AutoActivate. SetAutoByCaption(true) therefore
    // shows as 0, 1, 1, followed by the regexp.
    b.I32(1).U8(0).U8(1).U8(1).Str("x");
    b.I32(3);
    StatisticsV2(b, kNow, 0);
    // The default project: an empty task list, ID 2 under the root, a project element, and the
    // captions the program gives it.
    b.I32(0).I32(2).I32(1).I32(kProjectElementID).Str("Default").Str("Other apps").Str("");
    b.U8(1).U8(0);
    // Its GUID is made when it is added, so the expected bytes take it from the entry.
    Guid(b, other->GUID).Str("").U8(0);
    b.I32(1).U8(0).U8(0).U8(0).Str("");
    b.U32(kEndMarker);
    EXPECT_EQ(bytes, b.bytes);
    EXPECT_EQ(project.Magic, kMagicCurrent);
    // Only the first version byte is ever written as nonzero; the stale 7s are gone.
    EXPECT_EQ(project.Version, (Version{1, 0, 0, 0}));
}

TEST_F(ProjectFileTest, ReadsTheLegacyLayoutWithVersion1Records) {
    struct RuleCase {
        bool a, b, c;
        bool autoActivate, byCaption, byWork;
    };
    // Each row gives the stored flags a, b and c, then the rules the reader must derive. For
    // example, c alone yields AutoActivate and ByCaption, and a alone yields AutoActivate and
    // ByWork.
    const RuleCase rules[] = {
        {false, true, false, false, false, true},
        {false, false, true, true, true, false},
        {true, false, false, true, false, true},
        {true, true, true, true, true, true},
        {false, false, false, false, false, false},
    };
    QList<QByteArray> records{LegacyRecord({.id = 1}),
                              LegacyRecord({.id = 2,
                                            .parent = 1,
                                            .element = kProjectElementID,
                                            .caption = "Old project",
                                            .completed = true})};
    for (int i = 0; i < 5; ++i) {
        const RuleCase& r = rules[i];
        // IDs 10 to 14 under the old project; only the first is disabled.
        records.append(LegacyRecord({.id = 10 + i,
                                     .parent = 2,
                                     .element = kTestWorkspaceAppID,
                                     .workspace = "space",
                                     .caption = "Editor",
                                     .exe = "edit",
                                     .enabled = i != 0,
                                     .a = r.a,
                                     .b = r.b,
                                     .c = r.c,
                                     .expression = "^Edit"}));
    }
    // The older task block: another tag, priority 3, and one byte fewer at the end than OneTask.
    const QByteArray oneTask = ByteBuilder()
                                   .I32(1)
                                   .U32(0xAAAAAAAB)
                                   .Str("d")
                                   .Str("c")
                                   .Str("t")
                                   .F64(kNow)
                                   .F64(0)
                                   .I32(3)
                                   .Guid(StoredGuid(50))
                                   .U8(0)
                                   .bytes;
    records.append(LegacyRecord(
        {.id = 20, .parent = 2, .element = kTestSimpleAppID, .guid = kHalfEmptyGuid,
         .tasks = oneTask}));
    // Current ID 2 is stored, so the completed old project becomes current.
    Load(project, LegacyFile(2, records));

    EXPECT_EQ(project.Magic, kMagicLegacy);
    EXPECT_EQ(project.Name, "Old fixture");
    // Root, project, five editors and one task holder: 2 + 5 + 1 = 8, with nothing added by the
    // load.
    ASSERT_EQ(project.Count(), 8);
    ASSERT_NE(project.CurrentProject(), nullptr);
    EXPECT_EQ(project.CurrentProject()->ID, 2);
    EXPECT_TRUE(project.CurrentProject()->Completed);
    EXPECT_EQ(project.CurrentProject()->Caption, "Old project");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TPrjElement& e = *project.Items(2 + i);
        EXPECT_EQ(e.ID, 10 + i);
        EXPECT_EQ(e.Parent, project.CurrentProject());
        EXPECT_EQ(e.Element, library->FindByID(kTestWorkspaceAppID));
        EXPECT_EQ(e.RecordVersion, 1);
        EXPECT_EQ(e.WorkspaceName, "space");
        EXPECT_EQ(e.Caption, "Editor");
        EXPECT_EQ(e.ExeName, "edit");
        EXPECT_EQ(e.Enabled, i != 0);
        EXPECT_FALSE(e.Completed);
        EXPECT_EQ(e.GUID, GuidValue(static_cast<uint8_t>(10 + i)));
        EXPECT_EQ(e.Rules.AutoActivate, rules[i].autoActivate);
        EXPECT_EQ(e.Rules.ByCaption, rules[i].byCaption);
        EXPECT_EQ(e.Rules.ByWork, rules[i].byWork);
        EXPECT_EQ(e.Rules.Regexp, "^Edit");
        // Version-1 statistics carry no tag word, unlike the block StatisticsV2 writes.
        EXPECT_EQ(e.Statistics.Tag, kBlockTagUntagged);
        EXPECT_EQ(e.Statistics.FirstUse, kNow - 0.5);
        EXPECT_EQ(e.CountingRules.Value, 180);
        ASSERT_EQ(e.WindowsList.Items.size(), 2u);
        EXPECT_EQ(e.WindowsList.Items[1].Text, "window b");
        EXPECT_EQ(e.WindowsList.Items[1].Value, 2);
    }
    const TPrjElement& withTask = *project.Items(7);
    EXPECT_FALSE(IsEmptyGuid(withTask.GUID));
    EXPECT_NE(withTask.GUID, QUuid(0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9));
    ASSERT_EQ(withTask.Tasks.Count(), 1);
    // The older task block has no trailing byte for this, yet the task loads as successful.
    EXPECT_TRUE(withTask.Tasks.Items(0)->Success);
    EXPECT_EQ(withTask.Tasks.Items(0)->GUID, GuidValue(50));
    EXPECT_EQ(withTask.Tasks.Items(0)->Priority, 3);
    // A load posts exactly one WM_PROJECTCHANGED.
    EXPECT_EQ(broadcasts.Posted(), (std::vector<int>{WM_PROJECTCHANGED}));

    // The next save writes the current layout with version-3 records.
    QByteArray saved;
    QBuffer buffer(&saved);
    buffer.open(QIODevice::WriteOnly);
    project.SaveToStream(buffer);
    TProject reloaded(*library);
    // The saved bytes are read back, this time through the current layout.
    Load(reloaded, saved);
    EXPECT_EQ(reloaded.Magic, kMagicCurrent);
    ASSERT_EQ(reloaded.Count(), 8);
    for (int i = 0; i < 8; ++i) ExpectSameEntry(*project.Items(i), *reloaded.Items(i));
}

TEST_F(ProjectFileTest, CostAndProgressComeFromTheBudgetOfOldRecords) {
    struct Case {
        const char* name;
        Budget budget;
        int32_t seconds;
        float cost;
        int32_t progress;
    };
    // Examples: 5400 s is 1.5 h, and 1.5 h at an own rate of 20 costs 30. 18000 s is 5 h, which is
    // 50 percent of a 10-hour limit. With every value inherited from a root that sets none, both
    // results are 0.
    const Case cases[] = {
        {"own hourly rate", {.inheritRate = false, .hourlyRate = 20}, 5400, 30, 0},
        {"hours limit",
         {.inheritHours = false, .useHoursLimit = true, .plannedHours = 10},
         18000, 0, 50},
        {"defaults", {}, 18000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProject loaded(*library);
        Load(loaded, LegacyFile(-1, {LegacyRecord({.id = 1}),
                                     LegacyRecord({.id = 2,
                                                   .parent = 1,
                                                   .element = kTestSimpleAppID,
                                                   .activeSeconds = c.seconds,
                                                   .budget = c.budget})}));
        ASSERT_EQ(loaded.Count(), 2);
        const TPrjElement& app = *loaded.Items(1);
        EXPECT_EQ(app.Information.GetActiveSeconds(), c.seconds);
        EXPECT_FLOAT_EQ(app.Information.GetCost(), c.cost);
        EXPECT_EQ(app.Information.GetProgressPercent(), c.progress);
        // The stored current ID is -1, so no current project is set.
        EXPECT_EQ(loaded.CurrentProject(), nullptr);
    }
}

// Two records that name each other as parent: the link that closes the loop
// is cut when the parents are bound and the entry placed below the root, so
// inherited values still resolve.
TEST_F(ProjectFileTest, ALoopOfParentsInTheFileIsCut) {
    // Records 2 and 3 name each other as parent, and only record 3 has its own rate.
    Load(project, LegacyFile(-1, {LegacyRecord({.id = 1}),
                                  LegacyRecord({.id = 2, .parent = 3, .element = kTestSimpleAppID,
                                                .activeSeconds = 3600}),
                                  LegacyRecord({.id = 3,
                                                .parent = 2,
                                                .element = kTestSimpleAppID,
                                                .activeSeconds = 3600,
                                                .budget = {.inheritRate = false,
                                                           .hourlyRate = 10}})}));
    ASSERT_EQ(project.Count(), 3);
    const TPrjElement* root = project.Items(0);
    const TPrjElement& a = *project.Items(1);
    const TPrjElement& b = *project.Items(2);
    // Which link is cut depends on where the loop is found, so either shape passes: one entry
    // hangs below the root and the other below it.
    EXPECT_TRUE((a.Parent == root && b.Parent == &a) || (b.Parent == root && a.Parent == &b));
    // a may inherit its rate through b; the check only asks that the inherited cost resolves to a
    // finite value.
    EXPECT_TRUE(std::isfinite(a.Information.GetCost()));
    // b has its own rate of 10 and 3600 seconds: 1 hour at 10 gives 10.
    EXPECT_FLOAT_EQ(b.Information.GetCost(), 10);
}

TEST_F(ProjectFileTest, ReadsAVersion2RecordInTheCurrentLayout) {
    // Record versions mix within one file, because the reader picks each record's layout from that
    // record's version word.
    Load(project,
         CurrentFile(-1, {CurrentRecord({.id = 1}),
                          LegacyRecord({.version = 2,
                                        .id = 2,
                                        .parent = 1,
                                        .element = kProjectElementID,
                                        .c = true,
                                        .expression = "^Mail",
                                        .categories = "Office\\,Internet\\",
                                        .autogroup = true}),
                          CurrentRecord({.id = 3, .parent = 2, .element = kTestSimpleAppID})}));
    ASSERT_EQ(project.Count(), 3);
    const TPrjElement& group = *project.Items(1);
    EXPECT_EQ(group.RecordVersion, 2);
    EXPECT_TRUE(group.IsAutogroup);
    EXPECT_EQ(group.Categories, "Office\\,Internet\\");
    // c alone yields auto by caption, as in the version-1 table.
    EXPECT_TRUE(group.Rules.IsAutoByCaption());
    EXPECT_FALSE(group.Rules.ByWork);
    EXPECT_EQ(group.GUID, GuidValue(2));
    // Entry 3 finds its autogroup in its parent, the version-2 group.
    EXPECT_EQ(project.Items(2)->GetAutogroup(), &group);
}

TEST_F(ProjectFileTest, TheCurrentProjectIsTheStoredOne) {
    struct Case {
        const char* name;
        Version version;
        int32_t storedID;
        int expected;  // ID, 0 for none
    };
    // 42 names no entry, so no project is current, while a disabled project still becomes current.
    const Case cases[] = {
        {"stored project", {1, 0, 0, 0}, 2, 2},
        {"version bytes after the first are kept", {1, 7, 7, 7}, 2, 2},
        {"none stored", {1, 0, 0, 0}, -1, 0},
        {"missing entry", {1, 0, 0, 0}, 42, 0},
        {"a disabled project still becomes current", {1, 0, 0, 0}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProject loaded(*library);
        bool told = false;
        // Loading sets the current project without calling OnCurrentProjectChange, so told must
        // stay false.
        loaded.OnCurrentProjectChange = [&](TPrjElement*) { told = true; };
        Load(loaded, CurrentFile(c.storedID,
                                 {CurrentRecord({.id = 1}),
                                  CurrentRecord({.id = 2, .parent = 1,
                                                 .element = kProjectElementID}),
                                  CurrentRecord({.id = 3, .parent = 1,
                                                 .element = kProjectElementID,
                                                 .enabled = false})},
                                 c.version));
        ASSERT_EQ(loaded.Count(), 3);
        // All four version bytes are kept, although only the first is checked.
        EXPECT_EQ(loaded.Version, c.version);
        EXPECT_EQ(loaded.CurrentProject() ? loaded.CurrentProject()->ID : 0, c.expected);
        EXPECT_FALSE(told);
    }
}

TEST_F(ProjectFileTest, DamageTest) {
    const QByteArray sound = CurrentFile(-1, {CurrentRecord({.id = 1})});
    struct Case {
        const char* name;
        QByteArray bytes;
        bool damaged;
    };
    // The magic plus the marker is 8 bytes: it reaches 4 + 4 and ends with the marker, so it
    // passes without any header. One byte cut or added moves the last four bytes off the marker.
    // 34 legacy bytes fall short of the 35-byte signature.
    const Case cases[] = {
        {"empty", QByteArray(), true},
        {"3 bytes", kCurrentMagic.left(3), true},
        {"7 bytes of the current layout", kCurrentMagic + QByteArray("\x01\x00\x00", 3), true},
        {"the magic and the end marker", kCurrentMagic + ByteBuilder().U32(kEndMarker).bytes,
         false},
        {"a sound file", sound, false},
        {"a sound file with its last byte cut", sound.chopped(1), true},
        {"a sound file with a byte too many", sound + 'x', true},
        {"legacy layout of 34 bytes", kLegacySignature.left(34), true},
        {"legacy layout of 35 bytes", kLegacySignature, false},
        {"another magic", QByteArray("XTem") + sound.mid(4), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // Starts at byte 2, or at the end for shorter input, to check that IsDamaged puts the
        // position back.
        const qint64 position = std::min<qint64>(2, bytes.size());
        buffer.seek(position);
        EXPECT_EQ(TProject::IsDamaged(buffer), c.damaged);
        EXPECT_EQ(buffer.pos(), position);

        // The same bytes again through a real file, overwritten each round.
        const QString fileName = PathOf("damage.tpr");
        WriteFile(fileName, c.bytes);
        EXPECT_EQ(TProject::IsFileDamaged(fileName), c.damaged);
    }
}

TEST_F(ProjectFileTest, UnsupportedVersionsEndTheProgram) {
    const QString fileText = QStringLiteral(
        "Detected an unsupported version (#%1.0) of the project file. Please use the conversion "
        "tool.\n"
        "Press \"Ok\" button to terminate Tempiro Desk Chronicle.");
    const QString recordText = QStringLiteral(
        "Detected an unsupported version (#%1.0) of an element record. Is the project library "
        "corrupted?\n"
        "Press \"Ok\" button to terminate Tempiro Desk Chronicle.");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    // With the marker right after the magic, the marker's first byte 0x80 is read as version 128.
    // "ABCD" read little-endian is 0x44434241, and twelve 0xFF bytes give a magic of -1.
    const Case cases[] = {
        {"file version 2", CurrentFile(-1, {}, {2, 0, 0, 0}), fileText.arg(2)},
        {"the end marker taken as the version",
         kCurrentMagic + ByteBuilder().U32(kEndMarker).bytes, fileText.arg(128)},
        {"legacy file version 3", LegacyFile(-1, {}, {3, 1, 1, 1}), fileText.arg(3)},
        {"unknown magic", QByteArray("ABCD") + QByteArray(8, '\0'), fileText.arg(0x44434241)},
        {"unknown magic, negative", QByteArray(12, '\xFF'), fileText.arg(-1)},
        {"element record version 4",
         CurrentFile(-1, {CurrentRecord({.id = 1}), CurrentRecord({.id = 2, .parent = 1}, 4)}),
         recordText.arg(4)},
        {"element record version 0", LegacyFile(-1, {CurrentRecord({.id = 1}, 0)}),
         recordText.arg(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        TProject loaded(*library);
        // Whether the file version or a record version is refused, each case shows exactly one
        // error message and ends in EFatalError.
        EXPECT_THROW(Load(loaded, c.bytes), EFatalError);
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(messages.messages[0].caption, "Error");
        EXPECT_EQ(messages.messages[0].text, c.text);
    }
}

TEST_F(ProjectFileTest, AWrongLegacySignatureIsRefused) {
    QByteArray almost = kLegacySignature;
    // One byte changed inside the signature; the second input is only 30 bytes long, shorter than
    // the signature.
    almost[20] = 'x';
    for (const QByteArray& bytes : {almost + QByteArray(20, '\x01'), kLegacySignature.left(30)}) {
        try {
            Load(project, bytes);
            ADD_FAILURE() << "loaded";
        } catch (const EProject& e) {
            EXPECT_STREQ(e.what(), "Signature is wrong.");
        }
    }
    // A wrong signature raises EProject and shows nothing, unlike a refused version.
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(ProjectFileTest, ADamagedFileIsNotLoadedAndIsKeptAsideBeforeTheNextSave) {
    project.AddElement(library->FindByID(kRootElementID), nullptr);
    project.Name = QStringLiteral("before");
    // With one byte cut, the last four bytes are no longer the end marker, so IsDamaged fails
    // before anything is read.
    const QByteArray damaged = CurrentFile(-1, {CurrentRecord({.id = 1})}).chopped(1);
    WriteFile(PathOf("cut.tpr"), damaged);

    project.LoadFromFile(PathOf("cut"));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].caption, "Automatic recovery");
    EXPECT_EQ(messages.messages[0].text, "The project file is damaged");
    EXPECT_EQ(project.FileName, PathOf("cut"));
    // The old tree is untouched, because LoadFromFile returns before LoadFromStream clears it.
    EXPECT_EQ(project.Name, "before");
    EXPECT_EQ(project.Count(), 1);

    // The first save copies the damaged file to cut.tpr.damaged and then writes the tree over
    // cut.tpr.
    project.SaveToFile(PathOf("cut"));
    EXPECT_EQ(ReadFile(PathOf("cut.tpr.damaged")), damaged);
    EXPECT_FALSE(TProject::IsFileDamaged(PathOf("cut.tpr")));
    project.SaveToFile(PathOf("cut"));  // kept once only
    EXPECT_EQ(FilesInDir(), (QStringList{"cut.tpr", "cut.tpr.damaged"}));
}

// A file that loads only in part: what could be read stays, the user is
// told once, and the file is kept aside before the first save over it.
TEST_F(ProjectFileTest, AFileReadOnlyInPartIsKeptAsideBeforeTheNextSave) {
    const QByteArray root = CurrentRecord({.id = 1});
    const QByteArray group =
        CurrentRecord({.id = 2, .parent = 1, .element = kProjectElementID, .caption = "P"});
    const QByteArray last = CurrentRecord({.id = 4, .parent = 2, .element = kTestSimpleAppID});
    struct Case {
        const char* name;
        QByteArray file;
        int count;                // entries loaded
        bool takenAside;          // the first keep-aside name is taken beforehand
    };
    // The task count 0x7FFFFFFF makes record 3 fail, so it and record 4 are left out and 2 entries
    // remain. An unknown element keeps all 4 entries.
    const Case cases[] = {
        {"a library element that the library lacks",
         CurrentFile(2, {root, group,
                         CurrentRecord({.id = 3, .parent = 2, .element = kNoSuchElement,
                                        .caption = "Lost app"}),
                         last}),
         4, false},
        {"the same, the usual name taken",
         CurrentFile(2, {root, group,
                         CurrentRecord({.id = 3, .parent = 2, .element = kNoSuchElement,
                                        .caption = "Lost app"}),
                         last}),
         4, true},
        {"a record whose task count runs past the end",
         CurrentFile(2, {root, group,
                         CurrentRecord({.id = 3, .tasks = ByteBuilder().I32(0x7FFFFFFF).bytes}),
                         last}),
         2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("p");
        const QString aside = path + ".tpr.damaged";
        WriteFile(path + ".tpr", c.file);
        if (c.takenAside) WriteFile(aside, "older");
        messages.messages.clear();

        TProject loaded(*library);
        loaded.LoadFromFile(path);
        ASSERT_EQ(loaded.Count(), c.count);
        if (c.count == 4) {
            const TPrjElement& lost = *loaded.Items(2);
            EXPECT_EQ(lost.ElementID, kUnknownElementID);
            EXPECT_EQ(lost.Element, library->FindByID(kUnknownElementID));
            EXPECT_EQ(lost.Caption, "Lost app");
            EXPECT_EQ(lost.Parent, loaded.Items(1));
            EXPECT_EQ(loaded.Items(3)->ID, 4);
        }
        // Record 2 precedes the failing one, so the stored current ID 2 is found in every case.
        EXPECT_EQ(loaded.CurrentProject(), loaded.Items(1));
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_EQ(messages.messages[0].kind, MessageKind::Warning);
        EXPECT_TRUE(messages.messages[0].text.contains(path + ".tpr"));

        // With p.tpr.damaged already taken, FreeKeepAsideName appends numbers starting at 2.
        const QString keptAs = c.takenAside ? aside + "2" : aside;
        loaded.SaveToFile(path);
        EXPECT_EQ(ReadFile(keptAs), c.file);
        if (c.takenAside) {
            EXPECT_EQ(ReadFile(aside), "older");
        }
        loaded.SaveToFile(path);  // kept once only
        // p.tpr and its aside copy, plus the older file when it was there.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), c.takenAside ? 3 : 2);
        EXPECT_EQ(messages.messages.size(), 1);

        TProject reloaded(*library);
        // The saved file is sound and names only elements the library knows, so reloading it adds
        // no message.
        reloaded.LoadFromFile(path);
        EXPECT_EQ(reloaded.Count(), c.count);
        EXPECT_EQ(messages.messages.size(), 1);
    }
}

// Files that pass the damage test but whose records do not fit the count,
// the name length or the tree: each is a partial load. The user is told
// once, every entry that can be read is kept inside the root's subtree, and
// the file stays as it is until the first save, which keeps it aside.
TEST_F(ProjectFileTest, RecordsThatDoNotFitTheFileMakeAPartialLoad) {
    const QByteArray root = CurrentRecord({.id = 1});
    const QByteArray project =
        CurrentRecord({.id = 2, .parent = 1, .element = kProjectElementID, .caption = "P"});
    const QByteArray app = CurrentRecord({.id = 3, .parent = 2, .element = kTestSimpleAppID});
    const QByteArray last = CurrentRecord({.id = 4, .parent = 2, .element = kTestSimpleAppID});
    const QList<QByteArray> sound{root, project, app, last};
    constexpr uint16_t kName = 7;  // "Fixture"
    const std::vector<int32_t> all{1, 2, 3, 4};
    struct Case {
        const char* name;
        QByteArray file;
        std::vector<int32_t> ids;  // stored entries that are loaded
    };
    // A count of 3 reads three records and then recovers the fourth. Counts of 5 or 0x7FFFFFFF
    // meet the end marker after four records. Counts of -4 or 0 skip the loop, and recovery reads
    // all four. With no root record, the load supplies a root, and record 2's missing parent is
    // mended.
    const Case cases[] = {
        {"count one too low", CurrentFileStating(3, kName, sound), all},
        {"count one too high", CurrentFileStating(5, kName, sound), all},
        {"count far too high", CurrentFileStating(0x7FFFFFFF, kName, sound), all},
        {"negative count", CurrentFileStating(-4, kName, sound), all},
        {"count zero", CurrentFileStating(0, kName, sound), all},
        // The name takes in the count and the first record's version word.
        {"name length over the count", CurrentFileStating(4, kName + 8, sound), {}},
        {"name length past the end", CurrentFileStating(4, 0xFFFF, sound), {}},
        {"parent loop",
         CurrentFileStating(4, kName,
                            {root,
                             CurrentRecord({.id = 2, .parent = 3, .element = kProjectElementID}),
                             app, last}),
         all},
        {"missing parent",
         CurrentFileStating(
             4, kName,
             {root, project, CurrentRecord({.id = 3, .parent = 9, .element = kTestSimpleAppID}),
              last}),
         all},
        {"no root",
         CurrentFileStating(3, kName, {project, app, last}), {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("p");
        WriteFile(path + ".tpr", c.file);
        ASSERT_FALSE(TProject::IsFileDamaged(path + ".tpr"));
        messages.messages.clear();

        TProject loaded(*library);
        loaded.LoadFromFile(path);
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_EQ(messages.messages[0].kind, MessageKind::Warning);
        EXPECT_TRUE(messages.messages[0].text.contains(path + ".tpr"));
        std::vector<int32_t> ids;  // of the entries read, not added by the load
        for (int i = 0; i < loaded.Count(); ++i) {
            const TPrjElement& e = *loaded.Items(i);
            // An entry read from its record carries GuidValue(ID); one the load makes up does not.
            if (e.GUID == GuidValue(static_cast<uint8_t>(e.ID))) ids.push_back(e.ID);
        }
        EXPECT_EQ(ids, c.ids);
        const TPrjElement* treeRoot = loaded.GetRoot();
        ASSERT_NE(treeRoot, nullptr);
        std::vector<TPrjElement*> inTree;
        // Every entry but the root lies below it, even when its stored parent was missing or part
        // of a loop.
        loaded.GetElementChilds(treeRoot, inTree);
        EXPECT_EQ(static_cast<int>(inTree.size()), loaded.Count() - 1);
        if (!c.ids.empty()) {
            ASSERT_NE(loaded.CurrentProject(), nullptr);
            EXPECT_EQ(loaded.CurrentProject()->ID, 2);
        }
        // The load itself never writes the file.
        EXPECT_EQ(ReadFile(path + ".tpr"), c.file);

        loaded.SaveToFile(path);
        // The first save keeps the file aside under the usual name.
        EXPECT_EQ(ReadFile(path + ".tpr.damaged"), c.file);
        TProject reloaded(*library);
        reloaded.LoadFromFile(path);
        // The message count stays at 1, so reloading the saved file reports nothing.
        EXPECT_EQ(messages.messages.size(), 1);  // the saved file is sound
        EXPECT_EQ(reloaded.Count(), loaded.Count());
        reloaded.SaveToFile(path);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                  (QStringList{"p.tpr", "p.tpr.damaged"}));
    }
}

// Every single-byte change of a small sound file either loads every entry
// without a word or is told: as a partial load, as a damaged file, or as a
// refusal that ends the program. Nothing else escapes the load.
TEST_F(ProjectFileTest, EverySingleByteChangeLoadsWholeOrIsTold) {
    const QByteArray sound = CurrentFile(
        2, {CurrentRecord({.id = 1}),
            CurrentRecord({.id = 2, .parent = 1, .element = kProjectElementID,
                           .caption = "Project", .tasks = OneTask("to do")}),
            CurrentRecord({.id = 3, .parent = 2, .element = kTestWorkspaceAppID,
                           .workspace = "doc", .byWork = true, .regexp = "^x"}),
            CurrentRecord({.id = 4, .parent = 2, .element = kUnknownElementID, .exe = "tool"})});
    const QString path = PathOf("sweep");
    QStringList faults;
    int whole = 0;
    int told = 0;
    for (qsizetype pos = 0; pos < sound.size(); ++pos) {
        // Three changes per byte: the lowest bit, the highest bit, and all eight bits.
        for (const uint8_t flip : {0x01, 0x80, 0xFF}) {
            QByteArray changed = sound;
            changed[pos] = static_cast<char>(static_cast<uint8_t>(changed[pos]) ^ flip);
            const QString where = QStringLiteral("byte %1 ^ 0x%2: ").arg(pos).arg(flip, 0, 16);
            // Written anew rather than truncated: replacing a file's content
            // in place makes the file system flush it on close.
            QFile::remove(path + ".tpr");
            WriteFile(path + ".tpr", changed);
            messages.messages.clear();
            TProject loaded(*library);
            try {
                loaded.LoadFromFile(path);
            } catch (const EFatalError&) {
                if (messages.messages.size() != 1) faults << where + "refused without a word";
                ++told;
                continue;
            } catch (const std::exception& e) {
                faults << where + QString::fromUtf8(e.what());
                continue;
            }
            if (messages.messages.size() > 1) faults << where + "told more than once";
            if (messages.messages.isEmpty()) {
                // A load that reports nothing must have all four entries.
                if (loaded.Count() != 4) {
                    faults << where + QStringLiteral("%1 entries without a word").arg(loaded.Count());
                }
                ++whole;
            } else {
                ++told;
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first: "
                                  << faults.mid(0, 10).join("; ").toStdString();
    EXPECT_GT(whole, 0);
    EXPECT_GT(told, 0);
}

// Texts as window captions and users may give them: a leading U+FEFF,
// right-to-left marks and control characters are stored and read back as
// they are.
TEST_F(ProjectFileTest, UnusualTextsSaveLoadAndSaveAgainByteIdentically) {
    const QString texts[] = {
        QStringLiteral(u"\uFEFFdraft.txt"),
        QStringLiteral(u"\uFEFF"),
        QStringLiteral(u"\u200F\u05D3\u05D5\u05D7 \u200Eq3\u200F"),
        QStringLiteral(u"tab\tcr\rlf\n\u0001\u001B\u007F\u0085end"),
        QStringLiteral(u"a\uFEFFb\u202E"),
    };
    TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
    project.Name = texts[0];
    // Each text is used for every kind of text field: caption, categories, task texts, workspace,
    // regexp and exe name.
    for (const QString& text : texts) {
        TPrjElement* group = project.AddElement(library->FindByID(kProjectElementID), root);
        group->Caption = text;
        group->IsAutogroup = true;
        group->Categories = text;
        TCommentElement* task = group->Tasks.AddTask(text);
        task->ActionItem = text;
        task->Category = text;
        TPrjElement* editor = project.AddElement(library->FindByID(kTestWorkspaceAppID), group);
        editor->WorkspaceName = text;
        editor->Rules.Regexp = text;
        TPrjElement* unknown = project.AddElement(library->FindByID(kUnknownElementID), group);
        unknown->ExeName = text;
    }
    const QString first = PathOf("first");
    const QString second = PathOf("second");
    project.SaveToFile(first);

    TProject loaded(*library);
    loaded.LoadFromFile(first);
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(loaded.Name, texts[0]);
    ASSERT_EQ(loaded.Count(), project.Count());
    for (int i = 0; i < project.Count(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameEntry(*project.Items(i), *loaded.Items(i));
    }
    loaded.SaveToFile(second);
    // The second save must match the first byte for byte.
    EXPECT_EQ(ReadFile(second + ".tpr"), ReadFile(first + ".tpr"));
}

// Nothing of a failed save reaches the file: the previous one stays whole.
TEST_F(ProjectFileTest, ATextTooLongForTheFileFailsTheSaveAndKeepsTheFile) {
    struct Case {
        const char* name;
        QString caption;
        bool saved;
    };
    // Lengths count the bytes StringCodec stores: 65535 fits the limit and 65536 does not. U+00E9
    // takes two bytes, so 32768 of them make 65536.
    const Case cases[] = {
        {"65535 bytes", QString(65535, QLatin1Char('a')), true},
        {"65536 bytes", QString(65536, QLatin1Char('a')), false},
        {"65536 bytes in 32768 characters", QString(32768, QChar(0xE9)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("p");
        TProject target(*library);
        TPrjElement* root = target.AddElement(library->FindByID(kRootElementID), nullptr);
        target.SaveToFile(path);
        const QByteArray before = ReadFile(path + ".tpr");

        root->Caption = c.caption;
        if (c.saved) {
            target.SaveToFile(path);
            TProject loaded(*library);
            loaded.LoadFromFile(path);
            EXPECT_EQ(loaded.Items(0)->Caption, c.caption);
        } else {
            try {
                // SaveToStream fills a QBuffer first, so the throw comes before
                // WriteFileAtomically touches the file.
                target.SaveToFile(path);
                ADD_FAILURE() << "saved";
            } catch (const EStreamError& e) {
                EXPECT_STREQ(e.what(), "SaveStringToStream: String too long");
            }
            EXPECT_EQ(ReadFile(path + ".tpr"), before);
        }
        // Whatever the outcome, the folder holds p.tpr and nothing else.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"p.tpr"});
    }
}

}  // namespace
}  // namespace kairon
