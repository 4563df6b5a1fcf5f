// The real program opens a project file and a log written here byte by byte,
// without the model's writer, runs with nothing to track and ends in order:
// the files it leaves are the ones it was given.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/testing/KaironSandbox.h"

namespace kairon {
namespace {

// Appends little-endian fields, unpadded, as the files store them.
class Bytes {
public:
    Bytes& U8(uint8_t value) {
        data_.append(static_cast<char>(value));
        return *this;
    }
    Bytes& U16(uint16_t value) { return Raw(value); }
    Bytes& U32(uint32_t value) { return Raw(value); }
    Bytes& I32(int32_t value) { return Raw(static_cast<uint32_t>(value)); }
    Bytes& F64(double value) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Raw(bits);
    }
    // A length word, then the bytes without terminator.
    Bytes& Str(const QByteArray& text) {
        U16(static_cast<uint16_t>(text.size()));
        data_.append(text);
        return *this;
    }
    Bytes& Guid(uint8_t seed) {
        for (uint8_t i = 0; i < 16; ++i) U8(static_cast<uint8_t>(seed * 16 + i + 1));
        return *this;
    }
    const QByteArray& Data() const { return data_; }

private:
    template <typename T>
    Bytes& Raw(T value) {
        for (size_t i = 0; i < sizeof value; ++i) U8(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    QByteArray data_;
};

constexpr double kDay = 46005.0;  // 2025-12-14, some while before the run

// Usage statistics, newest block version, with every field set.
void Statistics(Bytes& out, int32_t seconds) {
    out.U32(0xAAAAAAAC).F64(kDay - 30.25).I32(seconds).I32(11).I32(12).I32(13);
    out.F64(kDay + 0.75).F64(kDay + 0.8).I32(2).I32(seconds).I32(seconds / 2).I32(14).I32(3);
    for (int32_t i = 0; i < 7; ++i) out.I32(static_cast<int32_t>(kDay) - i);
    for (int32_t i = 0; i < 7; ++i) out.I32(seconds / (i + 1));
}

struct Entry {
    int32_t id;
    int32_t parentID;
    int32_t libraryID;  // see tests/fixtures/tracking.elb.tsv
    QByteArray workspace, caption, exeName, categories;
    uint8_t guidSeed;
    int32_t seconds;
    bool withTask;
};

void Record(Bytes& out, const Entry& e) {
    out.I32(3);
    Statistics(out, e.seconds);
    if (e.withTask) {
        out.I32(1).U32(0xAAAAAAAC).Str("Draft").Str("Writing").Str("Write the first draft");
        out.F64(kDay + 0.4).F64(kDay + 0.6).I32(2).Guid(9).U8(1).U8(0);
    } else {
        out.I32(0);
    }
    out.I32(e.id).I32(e.parentID).I32(e.libraryID);
    out.Str(e.workspace).Str(e.caption).Str(e.exeName);
    out.U8(1).U8(0).Guid(e.guidSeed).Str(e.categories).U8(0);
    out.I32(1).U8(1).U8(0).U8(1).Str(e.libraryID == 500 ? "^alpha" : "");
}

const Entry kEntries[] = {
    {1, 0, 0, "", "", "", "", 1, 0, false},
    {2, 1, 2, "Default", "Other apps", "", "", 2, 0, false},
    {3, 1, 2, "Roundtrip", "Round trip", "", "Work;Text", 3, 5400, true},
    {4, 3, 500, "alpha.txt", "alpha.txt - Probe Editor", "KaironProbeEditor", "Text", 4, 5400,
     false},
};
constexpr int32_t kCurrentProjectID = 3;

QByteArray ProjectFile() {
    Bytes out;
    out.U32(0x6D65545C).U8(1).U8(0).U8(0).U8(0).I32(kCurrentProjectID).Str("default");
    out.I32(static_cast<int32_t>(std::size(kEntries)));
    for (const Entry& e : kEntries) Record(out, e);
    out.U32(0xBEEF1180);
    return out.Data();
}

QByteArray LogFile() {
    Bytes out;
    out.U32(0xAAAAAAAB);
    // The editor an hour, the project an hour later, the editor half an hour.
    out.F64(kDay + 0.375).Guid(4).I32(3600).I32(0);
    out.F64(kDay + 0.5).Guid(3).I32(3600).I32(0);
    out.F64(kDay + 0.625).Guid(4).I32(1800).I32(7);  // the reserved word is kept
    return out.Data();
}

bool Write(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where two byte strings first differ, for the failure message.
std::string FirstDifference(const QByteArray& a, const QByteArray& b) {
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at byte " + std::to_string(i);
}

TEST(FileRoundTripTest, AnOpenedProjectAndLogComeBackUnchanged) {
    KaironSandbox sandbox;
    ASSERT_TRUE(sandbox.Prepare());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(sandbox.ProjectPath()).path()));
    const QByteArray project = ProjectFile();
    const QByteArray log = LogFile();
    const QString projectPath = sandbox.ProjectPath() + ".tpr";
    ASSERT_TRUE(Write(projectPath, project));
    ASSERT_TRUE(Write(sandbox.LogFile(), log));
    // An old time on the file shows whether the program wrote it again.
    const QDateTime written = QDateTime::currentDateTime().addDays(-1);
    {
        QFile file(projectPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }

    // No test window: nothing on the display is one of the library's programs.
    // The end is handled by the event loop, after the start-up project opened.
    ASSERT_TRUE(sandbox.Start());
    ASSERT_TRUE(sandbox.Terminate()) << "no orderly end";

    EXPECT_NE(QFileInfo(projectPath).lastModified(), written) << "the project was not saved";
    const QByteArray savedProject = Read(projectPath);
    EXPECT_EQ(savedProject, project) << FirstDifference(savedProject, project);
    const QByteArray savedLog = Read(sandbox.LogFile());
    EXPECT_EQ(savedLog, log) << FirstDifference(savedLog, log);
    EXPECT_EQ(sandbox.Messages(), QString());
}

}  // namespace
}  // namespace kairon
