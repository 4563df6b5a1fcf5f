#pragma once
// A settings file read line by line the way QSettings' INI reader reads it,
// to find the lines that a save can't write back as they were read.
//
// QSettings cuts the text into lines (one continued by a "\" at its end, or
// inside quotes, is one line): a section header "[...]", a value with a "="
// outside quotes, a comment opened by ";", or blank; a UTF-8 byte order mark
// at the start belongs to no line. It files a value under its section's name
// and its key, both with their "%XX" and "%UXXXX" escapes decoded and "\"
// read as "/" ("[Parameters]" "Teacher\SkipUnknown" is
// "Parameters/Teacher/SkipUnknown"), and writes back only what it filed,
// formatted its own way. A line can't be written back as it was read when
// - it is none of those kinds ("edited by hand", "#note"): QSettings reads
//   nothing of it;
// - it is a section header without its "]" ("[abc"), one whose name has an
//   empty part ("[]", "[/a]", "[a/]", "[a//b]", "[%2F]"), or one named
//   "general" in a spelling QSettings writes otherwise ("[%general]" comes
//   back as "[%General]"): the header and every line of its section;
// - its key has an empty part ("=1", "b/=2", "a\\b=3"): no name reaches the
//   value, and a key ending in "/" is written back as a line without "=".
// Which values don't come back from a write (a "\x" escape of half a UTF-16
// pair, a "@Variant" of a NaN) only a write can tell; the store finds them
// by their keys (LinesOfKeys).
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

namespace kairon {

class TIniText {
public:
    explicit TIniText(const QByteArray& text);

    // Where each line that can't be written back begins, counting from 1.
    const QList<int>& UnwritableLines() const { return unwritable_; }

    // The value lines filed under any of Keys (full keys as QSettings files
    // them: "Main/AutoSave"), that UnwritableLines lacks.
    QList<int> LinesOfKeys(const QSet<QString>& keys) const;

    // The text without the byte order mark and with Lines blanked, their
    // line ends kept so that the other lines keep their numbers: what
    // QSettings reads of it is what it writes back, but for the values that
    // LinesOfKeys finds.
    QByteArray Without(const QSet<int>& lines) const;

private:
    struct TLine {
        qsizetype start = 0;
        qsizetype length = 0;
        int number = 0;
        QString key;  // a value's full key
        bool unwritable = false;
    };

    QByteArray text_;
    qsizetype bodyStart_ = 0;  // past the byte order mark
    QList<TLine> lines_;
    QList<int> unwritable_;
};

}  // namespace kairon
