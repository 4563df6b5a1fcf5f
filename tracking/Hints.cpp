#include "tracking/Hints.h"

#include <QFile>

#include "base/StoredText.h"
#include "platform/RegularFile.h"

namespace kairon {

namespace {
constexpr QLatin1StringView kHintsSection("VEXO_HINTS");
}

void LoadHints(const QString& fileName, QStringList& List) {
    List.clear();
    QFile file(fileName);
    QString reason;
    if (!OpenRegularFileForReading(file, reason)) return;
    const QString text = DecodeTextFile(file.readAll());
    bool inSection = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            inSection = trimmed.mid(1, trimmed.size() - 2).trimmed().compare(
                            kHintsSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0) continue;
        List.append(line.left(equals).trimmed() + QLatin1Char('=') + line.mid(equals + 1));
    }
}

QString FindHintText(const QStringList& List, const QString& Key) {
    for (const QString& line : List) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (QStringView(line).left(equals).compare(Key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}

}  // namespace kairon
