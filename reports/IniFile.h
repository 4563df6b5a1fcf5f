#pragma once
// A small reader and writer of Windows INI files that keeps a file as its
// author wrote it: sections and keys are found without regard to case,
// values are kept raw (one pair of surrounding quotes is stripped when
// read), and writing a section changes only that section's lines, keeping
// comments, unknown keys and every other section as they were. The file is
// replaced atomically.
#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace kairon {

class TIniFile {
public:
    // Reads the file; a missing or unreadable file reads as empty.
    explicit TIniFile(QString fileName);

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal integers; anything else gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any non-zero number is true.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Sets the keys of Section in place (missing keys are added at the end
    // of the section, a missing section at the end of the file) and writes
    // the file. Raises EFCreateError when it can't be written.
    void WriteSection(const QString& section, const QList<std::pair<QString, QString>>& values);

private:
    // The index range [first, end) of Section's key lines; first is -1 when
    // the file lacks the section.
    std::pair<int, int> SectionLines(const QString& section) const;
    // The index of Key's line within the range, or -1.
    int KeyLine(std::pair<int, int> range, const QString& key) const;

    QString fileName_;
    QList<QString> lines_;
    QString lineEnd_ = QStringLiteral("\r\n");
};

}  // namespace kairon
