#include "base/StoredText.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace kairon {

namespace {

constexpr QByteArrayView kUtf8ByteOrderMark("\xEF\xBB\xBF");

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. Codes that are
// undefined there keep their Latin-1 (C1 control) meaning.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(kCp1252High[byte - 0x80]) : QChar(byte));
    }
    return text;
}

}  // namespace

QString DecodeStoredText(const QByteArray& bytes) {
    // Without ConvertInitialBom the decoder would drop a leading U+FEFF,
    // which belongs to the stored text like any other character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                  QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return DecodeWindows1252(bytes);
}

QString DecodeTextFile(QByteArray bytes) {
    if (bytes.startsWith(kUtf8ByteOrderMark)) bytes.remove(0, kUtf8ByteOrderMark.size());
    return DecodeStoredText(bytes);
}

QByteArray EncodeStoredText(const QString& text) { return text.toUtf8(); }

}  // namespace kairon
