#pragma once
// Replacing a file in one step. Every file the program keeps goes through
// here, so a full disk, a file-size limit or a failed sync can never leave a
// half-written file under the real name: the content is written to a
// temporary file beside the target (see CreateFileBeside), each write, the sync and the close are
// checked, and only then is it renamed over the target. On any failure the temporary file is
// removed and the target is left byte for byte as it was.
#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>

namespace kairon {

// Raised when a file could not be replaced. What() names the step that
// failed, the file and the system's reason.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const QString& fileName, const QString& step, const QString& reason);
    const QString& fileName() const { return fileName_; }

private:
    QString fileName_;
};

// The system's text for Error (an errno value), as FileWriteError's reason.
QString FileErrorReason(int error);

// Writes every byte of Content to Fd, or returns false with errno set. A
// short write is retried, so a full disk shows as ENOSPC on the retry.
bool WriteAll(int fd, const QByteArray& content);

// Replaces FileName with Content. A new file gets the permissions the
// umask allows; a replaced one keeps its own. Raises FileWriteError.
void WriteFileAtomically(const QString& fileName, const QByteArray& content);

// Creates a new file beside Target to be renamed over it later, named
// "<target>.saving-XXXXXX" (six random letters or digits), readable and
// writable by the owner only. Returns its descriptor (close-on-exec) and
// sets Name, or returns -1 with errno set. The pattern is one no other file
// of ours has, so a start can tell the leftovers of a process that died
// before its rename.
int CreateFileBeside(const QString& target, QByteArray& name);

// Whether Name (a file name without folder) is a file CreateFileBeside made.
bool IsAtomicWriteLeftover(const QString& name);

// Removes the leftovers of interrupted replacements in Folder: regular files
// (never links, folders or other kinds) whose names IsAtomicWriteLeftover
// accepts. Returns how many were removed; failures are skipped.
int RemoveAtomicWriteLeftovers(const QString& folder);

// Removes the regular files of Folder whose names Leftover accepts, as
// RemoveAtomicWriteLeftovers does.
int RemoveLeftoverFiles(const QString& folder, const std::function<bool(const QString&)>& leftover);

}  // namespace kairon
