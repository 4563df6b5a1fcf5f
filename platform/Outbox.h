#pragma once
// Files handed to another program that reads them after our call returns
// (a mail program's attachment): made in a folder of the user's own, never
// in the shared temporary folder where another user could plant or link
// the name, and removed after a while, since nobody tells us when the
// reader is done.
#include <QByteArray>
#include <QString>

#include <chrono>

namespace kairon {

// "<cache>/Quenmark/Kairon/outbox/" (platform/UserCacheFolder.h).
QString OutboxFolder();

// Makes Folder (and its parents) when missing and keeps it 0700. Removes the
// regular files in it last modified more than MaxAge ago (never links or
// folders). Then creates a new file "<prefix>XXXXXX<suffix>" there, mode
// 0600, without following any link, and writes Content through it, synced.
// Returns the file's path. Raises std::runtime_error naming the folder and
// the reason when the folder or the file can't be made, and FileWriteError
// (platform/AtomicFile.h) when writing fails, the file then removed.
QString WriteOutboxFile(const QString& folder, const QString& prefix, const QString& suffix,
                        const QByteArray& content, std::chrono::seconds maxAge);

}  // namespace kairon
