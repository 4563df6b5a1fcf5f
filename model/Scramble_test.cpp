#include "model/Scramble.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

// "ABC" with 0x5A on the first and third byte and 0xC3 on the second.
const QByteArray kScrambledAbc("\x1B\x81\x19", 3);

TEST(UnCryptString, XorsOddBytesWithTheFirstKeyAndEvenBytesWithTheSecond) {
    EXPECT_EQ(UnCryptString(kScrambledAbc), QByteArray("ABC"));
    EXPECT_EQ(CryptString("ABC"), kScrambledAbc);
    EXPECT_EQ(UnCryptString(QByteArray()), QByteArray());
}

TEST(UnCryptString, UndoesCryptStringForEveryByteValue) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QByteArray odd = all + 'x';  // an odd length as well
    for (const QByteArray& plain : {all, odd, QByteArray("Ünïcödé"), QByteArray()}) {
        EXPECT_EQ(UnCryptString(CryptString(plain)), plain);
    }
    EXPECT_NE(CryptString(all), all);
}

}  // namespace
}  // namespace kairon
