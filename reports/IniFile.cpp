/*
 * Reads a whole INI file into a list of lines once and answers reads by scanning those lines.
 * WriteSection edits the list in place and then rewrites the whole file. SectionLines finds a
 * section's range and KeyLine finds a key within it, and every read and write goes through both.
 */
#include "reports/IniFile.h"

#include <QFile>
#include <QSaveFile>

#include "base/FileErrors.h"
#include "base/StoredText.h"
#include "platform/RegularFile.h"

namespace kairon {

namespace {

bool IsSectionLine(const QString& line, QString* name = nullptr) {
    const QString trimmed = line.trimmed();
    // Any trimmed line in brackets is a section header, even one with an empty name.
    if (!trimmed.startsWith(u'[') || !trimmed.endsWith(u']')) return false;
    if (name) *name = trimmed.mid(1, trimmed.size() - 2).trimmed();
    return true;
}

QString LineKey(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    // The key is the text before the first '='; a line without one has an empty key.
    return equals < 0 ? QString() : line.left(equals).trimmed();
}

}  // namespace

TIniFile::TIniFile(QString fileName) : fileName_(std::move(fileName)) {
    QFile file(fileName_);
    QString reason;
    if (!OpenRegularFileForReading(file, reason)) return;
    const QByteArray bytes = file.readAll();
    // Keeps LF endings only for a file with no CRLF at all; a mixed or single-line file is written
    // back with CRLF.
    if (!bytes.contains("\r\n") && bytes.contains('\n')) lineEnd_ = QStringLiteral("\n");
    QString text = DecodeStoredText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines_ = text.split(u'\n');
    // A final line end leaves one empty piece after the split, and dropping it keeps a rewrite
    // from adding a blank line.
    if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
}

std::pair<int, int> TIniFile::SectionLines(const QString& section) const {
    int first = -1;
    for (int i = 0; i < lines_.size(); ++i) {
        QString name;
        if (!IsSectionLine(lines_[i], &name)) continue;
        // The range ends at the next header of any name, and a repeated section is never reached
        // after the first.
        if (first >= 0) return {first, i};
        if (name.compare(section, Qt::CaseInsensitive) == 0) first = i + 1;
    }
    return {first, static_cast<int>(lines_.size())};
}

int TIniFile::KeyLine(std::pair<int, int> range, const QString& key) const {
    if (range.first < 0) return -1;
    for (int i = range.first; i < range.second; ++i) {
        const QString& line = lines_[i];
        if (line.trimmed().startsWith(u';')) continue;
        // The check for '=' stops an empty key from matching lines that have no '='.
        if (LineKey(line).compare(key, Qt::CaseInsensitive) == 0 && line.contains(u'=')) return i;
    }
    return -1;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const int at = KeyLine(SectionLines(section), key);
    if (at < 0) return defaultValue;
    const QString& line = lines_[at];
    // Splits at the first '=', so a value may itself contain '='.
    QString value = line.mid(line.indexOf(u'=') + 1).trimmed();
    // Strips a quote pair only when both ends hold the same quote character, as in "Quoted title".
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const int value = ReadString(section, key, QString()).toInt(&ok);
    return ok ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteSection(const QString& section, const QList<std::pair<QString, QString>>& values) {
    if (SectionLines(section).first < 0) lines_.append(u'[' + section + u']');
    for (const auto& [key, value] : values) {
        // Recomputed for each key because an insert shifts the lines after it.
        const auto range = SectionLines(section);
        const int at = KeyLine(range, key);
        const QString line = key + u'=' + value;
        if (at >= 0) {
            lines_[at] = line;
        } else {
            // After the section's last non-blank line.
            int insertAt = range.second;
            while (insertAt > range.first && lines_[insertAt - 1].trimmed().isEmpty()) --insertAt;
            lines_.insert(insertAt, line);
        }
    }
    // QSaveFile writes a temporary file that commit puts in place, so a failed write leaves the
    // old file.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly)) throw EFCreateError(fileName_, file.errorString());
    // Every line, the last one too, ends with the file's line end.
    for (const QString& line : lines_) file.write((line + lineEnd_).toUtf8());
    if (!file.commit()) throw EFCreateError(fileName_, file.errorString());
}

}  // namespace kairon
