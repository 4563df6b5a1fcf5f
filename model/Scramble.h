#pragma once
// Scrambling of the text fields of the element library file: every byte
// after the marker is XORed with one of two key bytes, alternately (see
// model/ScrambleKeys.h). It hides public data from a casual look; it
// protects nothing.
#include <QByteArray>

#include <stdexcept>

namespace kairon {

class ECryptError : public std::runtime_error {
public:
    ECryptError() : std::runtime_error("UnCryptString failed") {}
};

// The plain bytes of a scrambled field. Throws ECryptError when S does not
// begin with the marker.
QByteArray UnCryptString(const QByteArray& s);

// The scrambled form of Plain: the marker, then the XORed bytes.
QByteArray CryptString(const QByteArray& plain);

}  // namespace kairon
