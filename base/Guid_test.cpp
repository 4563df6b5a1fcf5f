/*
 * Checks the stored byte order against a known GUID, a round trip of a fresh one, the size
 * assertion, and which bytes decide emptiness.
 */
#include "base/Guid.h"

#include <gtest/gtest.h>

#include "base/Assert.h"

namespace kairon {
namespace {

TEST(Guid, StoredInTheWindowsByteOrder) {
    const QUuid guid(QStringLiteral("{01020304-0506-0708-090a-0b0c0d0e0f10}"));
    const QByteArray expected = QByteArray::fromHex("04030201" "0605" "0807" "090a0b0c0d0e0f10");
    EXPECT_EQ(GuidToBytes(guid).toHex(), expected.toHex());
    EXPECT_EQ(GuidFromBytes(expected), guid);
    // The RFC 4122 form keeps the first eight bytes big-endian, so it must differ from the stored
    // form.
    EXPECT_NE(GuidToBytes(guid), guid.toRfc4122());

    const QUuid fresh = NewGuid();
    EXPECT_EQ(GuidFromBytes(GuidToBytes(fresh)), fresh);
    // Fifteen bytes must make the assertion throw.
    EXPECT_THROW(GuidFromBytes(QByteArray(15, '\0')), AssertionFailure);
}

TEST(Guid, EmptyMeansTheFirstEightBytesAreZero) {
    struct Case {
        const char* hex;
        bool empty;
    };
    const Case cases[] = {
        {"00000000" "0000" "0000" "0000000000000000", true},
        {"00000000" "0000" "0000" "ffffffffffffffff", true},
        {"00000000" "0000" "0100" "0000000000000000", false},
        {"00000000" "0100" "0000" "0000000000000000", false},
        {"00000001" "0000" "0000" "0000000000000000", false},
    };
    // The second row has all of Data4 set and is still empty; each later row sets one byte in
    // Data3, Data2 or Data1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(IsEmptyGuid(GuidFromBytes(QByteArray::fromHex(c.hex))), c.empty);
    }
    EXPECT_FALSE(IsEmptyGuid(NewGuid()));
}

}  // namespace
}  // namespace kairon
