/*
 * Checks the binary stream in both directions. Fields written by TBinaryWriter are compared with
 * hand-built little-endian bytes, and the same bytes are read back with TBinaryReader. Input that
 * runs out mid-field must raise EReadError. A string over 65535 bytes must raise EStreamError and
 * leave the device untouched. A write to a read-only buffer must raise EWriteError.
 */
#include "base/BinaryStream.h"

#include <QBuffer>

#include <functional>

#include <gtest/gtest.h>

namespace kairon {
namespace {

// Takes unsigned values so bytes above 0x7F can be listed without a cast at each call; the bytes
// keep the order given.
QByteArray Bytes(std::initializer_list<unsigned char> values) {
    QByteArray bytes;
    for (unsigned char v : values) bytes.append(static_cast<char>(v));
    return bytes;
}

// Runs Write against a writer on a write-only buffer over a fresh array, so the result holds
// exactly the bytes those calls produced.
QByteArray Written(const std::function<void(TBinaryWriter&)>& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(buffer);
    write(writer);
    return bytes;
}

// Each field with its stored bytes, read back from those bytes.
TEST(BinaryStreamTest, FieldsAreLittleEndianWithoutPadding) {
    QByteArray all;
    // -2 in two's complement is 0xFFFFFFFE, stored lowest byte first.
    all += Bytes({0xFE, 0xFF, 0xFF, 0xFF});                          // int32 -2
    all += Bytes({0x34, 0x12});                                      // uint16 0x1234
    all += Bytes({0xAB});                                            // uint8
    // The IEEE 754 pattern of 45292.25 is 0x40E61D8800000000, here stored lowest byte first.
    all += Bytes({0x00, 0x00, 0x00, 0x00, 0x88, 0x1D, 0xE6, 0x40});  // double 45292.25
    all += Bytes({0x02, 0x00, 'h', 'i'});                            // string "hi"
    // An empty string is only its zero count, with no bytes after it.
    all += Bytes({0x00, 0x00});                                      // empty string

    EXPECT_EQ(Written([](TBinaryWriter& w) {
                  w.WriteInt32(-2);
                  w.WriteUInt16(0x1234);
                  w.WriteUInt8(0xAB);
                  w.WriteDouble(45292.25);
                  w.WriteString("hi");
                  w.WriteString("");
              }),
              all);

    QBuffer buffer(&all);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(buffer);
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadUInt16(), 0x1234);
    EXPECT_EQ(reader.ReadUInt8(), 0xAB);
    EXPECT_EQ(reader.ReadDouble(), 45292.25);
    EXPECT_EQ(reader.ReadString(), QByteArray("hi"));
    // The empty string's two-byte count is still unread here, so the reader is not yet at the end.
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadString(), QByteArray());
    EXPECT_TRUE(reader.AtEnd());
}

TEST(BinaryStreamTest, ReadingPastTheEndIsAReadError) {
    struct Case {
        const char* name;
        QByteArray bytes;
        std::function<void(TBinaryReader&)> read;
    };
    // Each case gives fewer bytes than its field needs. A string fails both when its count is cut
    // and when the count promises 5 bytes but only 2 remain.
    const Case cases[] = {
        {"int32 of 3 bytes", Bytes({1, 2, 3}), [](TBinaryReader& r) { r.ReadInt32(); }},
        {"uint16 of 1 byte", Bytes({1}), [](TBinaryReader& r) { r.ReadUInt16(); }},
        {"uint8 of nothing", QByteArray(), [](TBinaryReader& r) { r.ReadUInt8(); }},
        {"double of 7 bytes", QByteArray(7, '\0'), [](TBinaryReader& r) { r.ReadDouble(); }},
        {"string cut in its length", Bytes({5}), [](TBinaryReader& r) { r.ReadString(); }},
        {"string cut in its bytes", Bytes({5, 0, 'a', 'b'}),
         [](TBinaryReader& r) { r.ReadString(); }},
        {"bytes cut", QByteArray("abc"), [](TBinaryReader& r) { r.ReadBytes(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because QBuffer needs a non-const array and the cases are const.
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TBinaryReader reader(buffer);
        EXPECT_THROW(c.read(reader), EReadError);
    }
}

TEST(BinaryStreamTest, StringsOverTheLengthLimitAreRefusedAndNothingIsWritten) {
    // 65535 is the largest count a uint16 holds, so it is stored as FF FF followed by all the
    // bytes.
    const QByteArray longest(65535, 'x');
    const QByteArray stored = Written([&](TBinaryWriter& w) { w.WriteString(longest); });
    EXPECT_EQ(stored, Bytes({0xFF, 0xFF}) + longest);

    QByteArray bytes("keep");
    QBuffer buffer(&bytes);
    // Append mode places the writer after "keep", so any partial write, even the count alone,
    // would show in the array.
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    TBinaryWriter writer(buffer);
    try {
        writer.WriteString(QByteArray(65536, 'x'));
        ADD_FAILURE() << "written";
    } catch (const EStreamError& error) {
        EXPECT_STREQ(error.what(), "SaveStringToStream: String too long");
    }
    // A refused string must leave no trace, not even its two-byte count.
    EXPECT_EQ(bytes, QByteArray("keep"));
}

TEST(BinaryStreamTest, AFailedWriteIsAnError) {
    // A buffer open only for reading refuses every write, which the writer must raise as
    // EWriteError rather than ignore.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    TBinaryWriter writer(readOnly);
    EXPECT_THROW(writer.WriteInt32(1), EWriteError);
}

}  // namespace
}  // namespace kairon
