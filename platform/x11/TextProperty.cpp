/*
 * Turns the raw bytes of X text properties into QString. The public functions first cut the value
 * at a NUL, then Decode picks a decoder by the property's type. COMPOUND_TEXT keeps plain bytes as
 * Latin-1, decodes ESC % G ... ESC % @ segments as UTF-8 and skips every other escape sequence.
 */
#include "platform/x11/TextProperty.h"

#include <QStringDecoder>

namespace kairon {

namespace {

constexpr char kEscape = '\x1b';

QByteArray FirstString(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

QString Utf8OrLatin1(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    // One invalid sequence makes the whole value Latin-1; a stray valid pair is not decoded on its
    // own.
    return decoder.hasError() ? QString::fromLatin1(bytes) : text;
}

// ISO 2022 escape sequence at `pos`: ESC, intermediate bytes 0x20-0x2F, one
// final byte 0x30-0x7E. Returns the position after it.
qsizetype SkipEscape(const QByteArray& bytes, qsizetype pos) {
    ++pos;
    while (pos < bytes.size() && bytes[pos] >= 0x20 && bytes[pos] <= 0x2F) ++pos;
    if (pos < bytes.size() && bytes[pos] >= 0x30 && bytes[pos] <= 0x7E) ++pos;
    return pos;
}

QString DecodeCompoundText(const QByteArray& bytes) {
    static const QByteArray kUtf8Start("\x1b%G");
    static const QByteArray kUtf8End("\x1b%@");
    QString text;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        if (bytes.mid(pos, kUtf8Start.size()) == kUtf8Start) {
            const qsizetype start = pos + kUtf8Start.size();
            qsizetype end = bytes.indexOf(kUtf8End, start);
            if (end < 0) end = bytes.size();
            text += QString::fromUtf8(bytes.mid(start, end - start));
            // With no end marker, end is the size and pos moves past it, which ends the loop.
            pos = end + kUtf8End.size();
        } else if (bytes[pos] == kEscape) {
            pos = SkipEscape(bytes, pos);
        } else {
            qsizetype end = bytes.indexOf(kEscape, pos);
            if (end < 0) end = bytes.size();
            text += QString::fromLatin1(bytes.mid(pos, end - pos));
            pos = end;
        }
    }
    return text;
}

QString Decode(TextEncoding encoding, const QByteArray& bytes) {
    switch (encoding) {
    case TextEncoding::Utf8: return QString::fromUtf8(bytes);
    case TextEncoding::Latin1: return QString::fromLatin1(bytes);
    case TextEncoding::CompoundText: return DecodeCompoundText(bytes);
    case TextEncoding::Unknown: break;
    }
    return Utf8OrLatin1(bytes);
}

}  // namespace

QString DecodeTextProperty(TextEncoding encoding, const QByteArray& bytes) {
    return Decode(encoding, FirstString(bytes));
}

QString WindowClassFromProperty(TextEncoding encoding, const QByteArray& bytes) {
    const QByteArray instance = FirstString(bytes);
    const QByteArray className =
        instance.size() < bytes.size() ? FirstString(bytes.mid(instance.size() + 1)) : QByteArray();
    return Decode(encoding, className.isEmpty() ? instance : className);
}

QString LimitUtf8Bytes(const QString& text, int maxBytes) {
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= maxBytes) return text;
    qsizetype cut = maxBytes;
    // Back off over continuation bytes (10xxxxxx) to the start of a character.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
    return QString::fromUtf8(utf8.left(cut));
}

}  // namespace kairon
