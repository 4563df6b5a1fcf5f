/*
 * Appends each user message as one tab-separated UTF-8 line to the file named at construction,
 * opening the file anew on every call.
 */
#include "base/FileMessages.h"

#include <QFile>
#include <utility>

namespace kairon {

namespace {
// Falls back to "message" for a kind outside the three enumerators.
const char* KindName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information: return "information";
        case MessageKind::Warning: return "warning";
        case MessageKind::Error: return "error";
    }
    return "message";
}
}  // namespace

FileMessages::FileMessages(QString fileName) : fileName_(std::move(fileName)) {}

void FileMessages::Show(MessageKind kind, const QString& caption, const QString& text) {
    QFile file(fileName_);
    // When the file can't be opened, the message is dropped without any error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QString oneLine = text;
    // Keeps one message per line: a line break in the text is written as a backslash followed by
    // n.
    oneLine.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    file.write(QString::fromLatin1(KindName(kind)).toUtf8() + '\t' + caption.toUtf8() + '\t' +
               oneLine.toUtf8() + '\n');
}

}  // namespace kairon
