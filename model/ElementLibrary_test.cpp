// The loader over files written byte by byte here, independently of the
// program's own writer.
#include "model/ElementLibrary.h"

#include "base/BinaryStream.h"
#include "base/FatalError.h"
#include "base/testing/RecordingUserMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace kairon {
namespace {

const QByteArray kSignature("[Tempiro Desk Chronicle Library]v1:");

QByteArray Int32(int32_t value) {
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
    return bytes;
}

// A uint16 byte count, then the bytes XORed with 0x5A, 0xC3, 0x5A, ...
QByteArray Scrambled(const QByteArray& plain) {
    QByteArray bytes;
    bytes.append(static_cast<char>(plain.size() & 0xFF));
    bytes.append(static_cast<char>(plain.size() >> 8));
    for (qsizetype i = 0; i < plain.size(); ++i) {
        bytes.append(
            static_cast<char>(static_cast<unsigned char>(plain[i]) ^ (i % 2 == 0 ? 0x5A : 0xC3)));
    }
    return bytes;
}

struct Record {
    int32_t id = 0;
    QByteArray path, className, classMasks, captionPattern, extra;
    uint8_t flag1 = 0, kind = 0, flag2 = 0;

    QByteArray Bytes() const {
        return Int32(id) + Scrambled(path) + Scrambled(className) + Scrambled(classMasks) +
               Scrambled(captionPattern) + Scrambled(extra) + static_cast<char>(flag1) +
               static_cast<char>(kind) + static_cast<char>(flag2);
    }
};

QByteArray FixedRecords(bool withUnknown = true, uint8_t projectKind = 7) {
    QByteArray bytes = Record{0, "Root", "", "", "", "", 0, 9, 0}.Bytes() +
                       Record{1, "Folder", "", "", "", "", 0, 8, 0}.Bytes() +
                       Record{2, "Project", "", "", "", "", 0, projectKind, 0}.Bytes();
    if (withUnknown)
        bytes += Record{10000, "Unknown application", "", "*", "*", "", 0, 0, 0}.Bytes();
    return bytes;
}

class ElementLibraryFileTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes) {
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path_;
    }

    QTemporaryDir dir_;
    const QString path_ = dir_.filePath(QStringLiteral("default.elb"));
};

enum class Outcome { Fatal, LibraryError, Loaded };

TEST_F(ElementLibraryFileTest, LoadsOrFailsAsTheBytesSay) {
    QByteArray otherSignature = kSignature;
    otherSignature[20] = 'X';
    const QByteArray cutRecord =
        Record{500, "Office\\Text\\Editor", "", "*", "x", "", 0, 1, 0}.Bytes();

    struct Case {
        const char* name;
        std::optional<QByteArray> bytes;  // nullopt: no file
        Outcome outcome;
        const char* message;
    };
    const Case cases[] = {
        {"no file", std::nullopt, Outcome::Fatal, nullptr},
        {"empty file", QByteArray(), Outcome::Fatal, nullptr},
        {"10 bytes", kSignature.left(10), Outcome::LibraryError, "Its signature is wrong."},
        {"34 bytes of the signature", kSignature.left(34), Outcome::LibraryError,
         "Its signature is wrong."},
        {"one signature byte changed", otherSignature + FixedRecords(), Outcome::LibraryError,
         "Its signature is wrong."},
        {"signature only", kSignature, Outcome::LibraryError, "It has no element with ID 0."},
        {"no unknown application", kSignature + FixedRecords(false), Outcome::LibraryError,
         "It has no element with ID 10000."},
        {"project of the folder kind", kSignature + FixedRecords(true, 8), Outcome::LibraryError,
         "Its element 2 has kind 8 instead of 7."},
        {"record cut inside a string", kSignature + FixedRecords() + cutRecord.left(12),
         Outcome::LibraryError, "It ends inside an element."},
        {"record without its last flag", kSignature + FixedRecords() + cutRecord.chopped(1),
         Outcome::LibraryError, "It ends inside an element."},
        {"a stray byte after the records", kSignature + FixedRecords() + '\0',
         Outcome::LibraryError, "It ends inside an element."},
        {"the fixed elements", kSignature + FixedRecords(), Outcome::Loaded, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path_);
        if (c.bytes) Write(*c.bytes);
        RecordingUserMessages messages;
        switch (c.outcome) {
            case Outcome::Fatal:
                EXPECT_THROW(TElementLibrary{path_}, EFatalError);
                ASSERT_EQ(messages.messages.size(), 1);
                EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
                EXPECT_EQ(messages.messages[0].caption, QStringLiteral("Error"));
                EXPECT_EQ(
                    messages.messages[0].text,
                    QStringLiteral(
                        "The element library does not exist or is damaged. Please reinstall TMPR.\n"
                        "Press \"Ok\" button to terminate Tempiro Desk Chronicle."));
                // A missing library is never created.
                EXPECT_EQ(QFile::exists(path_), c.bytes.has_value());
                continue;
            case Outcome::LibraryError:
                try {
                    TElementLibrary library(path_);
                    ADD_FAILURE() << "loaded";
                } catch (const EElementLibrary& error) {
                    // The message names the file, then what is wrong with it.
                    EXPECT_EQ(QString::fromUtf8(error.what()),
                              "The element library \"" + path_ + "\" is damaged. " + c.message);
                }
                break;
            case Outcome::Loaded:
                EXPECT_EQ(TElementLibrary(path_).Count(), 4);
                break;
        }
        EXPECT_TRUE(messages.messages.isEmpty());
    }
}

TEST_F(ElementLibraryFileTest, EveryFieldOfARecordIsReadInFileOrder) {
    const Record workspace{500,
                           "Office\\Text\\Editor",
                           "TextEditor",
                           "TextEditor|texteditor",
                           "^(.+) - Editor$",
                           "spare",
                           0x11,
                           1,
                           0xEE};
    // A second element with the same ID: FindByID gives the first.
    const Record duplicate{500, "Office\\Text\\Other", "", "", "", "", 0, 0, 0};
    TElementLibrary library(
        Write(kSignature + FixedRecords(false) + workspace.Bytes() + duplicate.Bytes() +
              Record{10000, "Unknown application", "", "*", "*", "", 0, 0, 0}.Bytes()));

    ASSERT_EQ(library.Count(), 6);
    const TElement& element = library.Items(3);
    EXPECT_EQ(element.ID, 500);
    EXPECT_EQ(element.Path, QStringLiteral("Office\\Text\\Editor"));
    EXPECT_EQ(element.ClassName, QStringLiteral("TextEditor"));
    EXPECT_EQ(element.ClassMasks, QStringLiteral("TextEditor|texteditor"));
    EXPECT_EQ(element.CaptionPattern, QStringLiteral("^(.+) - Editor$"));
    EXPECT_EQ(element.Extra, QStringLiteral("spare"));
    EXPECT_EQ(element.Flag1, 0x11);
    EXPECT_EQ(element.Kind, 1);
    EXPECT_EQ(element.Flag2, 0xEE);

    EXPECT_EQ(library.FindByID(500), &library.Items(3));
    EXPECT_EQ(library.FindByID(10000), &library.Items(5));
    EXPECT_EQ(library.FindByID(3), nullptr);
    EXPECT_EQ(library.Items(0).Path, QStringLiteral("Root"));
    EXPECT_EQ(library.FileName(), path_);
}

TEST_F(ElementLibraryFileTest, TextIsUtf8ElseWindows1252) {
    const Record records[] = {
        {3000, "Caf\xC3\xA9\\\xE2\x82\xAC", "", "", "", "", 0, 0, 0},  // UTF-8
        {3001, "Caf\xE9\\\x80", "", "", "", "", 0, 0, 0},              // Windows-1252
    };
    TElementLibrary library(
        Write(kSignature + FixedRecords() + records[0].Bytes() + records[1].Bytes()));
    EXPECT_EQ(library.FindByID(3000)->Path, QStringLiteral(u"Caf\u00E9\\\u20AC"));
    EXPECT_EQ(library.FindByID(3001)->Path, QStringLiteral(u"Caf\u00E9\\\u20AC"));
}

}  // namespace
}  // namespace kairon
