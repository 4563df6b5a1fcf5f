#pragma once
// Decoding of X text properties (captions, WM_CLASS) into QString. Kept apart
// from the connection so it can be checked without a display.
#include <QByteArray>
#include <QString>

namespace kairon {

// The type of a text property, as far as decoding goes.
enum class TextEncoding {
    Utf8,          // UTF8_STRING
    Latin1,        // STRING
    CompoundText,  // COMPOUND_TEXT
    Unknown,       // anything else: UTF-8 when valid, else Latin-1
};

// The first string of a text property (a property may hold several, each
// ended by a NUL). COMPOUND_TEXT is decoded as Latin-1 with its UTF-8
// segments honoured and other charset switches dropped.
QString DecodeTextProperty(TextEncoding encoding, const QByteArray& bytes);

// The class of a window from its WM_CLASS value ("instance\0class\0"): the
// class half, or the instance half when the class half is empty.
QString WindowClassFromProperty(TextEncoding encoding, const QByteArray& bytes);

// `text` cut to at most `maxBytes` bytes of UTF-8, on a character boundary.
QString LimitUtf8Bytes(const QString& text, int maxBytes);

}  // namespace kairon
