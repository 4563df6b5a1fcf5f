/*
 * Converts text fields between their stored form (the marker, then every byte XORed with one of
 * two keys in turn) and plain bytes. Because XOR undoes itself, one ApplyKeys serves both
 * directions, and UnCryptString only has to check and strip the marker first.
 */
#include "model/Scramble.h"

#include "model/ScrambleKeys.h"

namespace kairon {

namespace {

QByteArray ApplyKeys(QByteArrayView bytes) {
    // Leaving the buffer uninitialized is harmless because the loop writes every byte of it.
    QByteArray result(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Index 0 is the first (odd) byte.
        const unsigned char key = (i % 2 == 0) ? scramble::kOddKey : scramble::kEvenKey;
        result[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ key);
    }
    return result;
}

QByteArrayView Marker() {
    return QByteArrayView(scramble::kMarker.data(), qsizetype(scramble::kMarker.size()));
}

}  // namespace

QByteArray UnCryptString(const QByteArray& s) {
    if (!s.startsWith(Marker())) throw ECryptError();
    return ApplyKeys(QByteArrayView(s).sliced(Marker().size()));
}

QByteArray CryptString(const QByteArray& plain) { return Marker().toByteArray() + ApplyKeys(plain); }

}  // namespace kairon
