#pragma once
// Whole-file copies and moves that keep the source's last-write time, as the
// backups need: their age tests compare file times.
#include <QString>

namespace kairon {

// Copies From to To, replacing To in one step: the copy is written beside
// To (see CreateFileBeside), synced, given From's modification time and
// permission bits, then renamed over To. A failure leaves To as it was and
// raises EFOpenError (From can't be read), EFCreateError or FileWriteError
// (platform/AtomicFile.h), each naming the file and the system's reason.
void CopyFileKeepingTime(const QString& from, const QString& to);

// Renames From to To (replacing To). When the two lie on different file
// systems, copies with CopyFileKeepingTime and then removes From. Raises
// the copy's errors, or EFCreateError when From can't be renamed or
// removed; From is never removed unless To holds all of it.
void MoveFileKeepingTime(const QString& from, const QString& to);

// Name when no file of that name exists, else Name + ".1", Name + ".2", ...,
// the first that is free.
QString FreeFileName(const QString& name);

}  // namespace kairon
