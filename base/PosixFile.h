#pragma once
// A file opened by name and closed with the object, read and written at
// given offsets (no shared file position, so one open file serves several
// threads). Errors raise the file stream errors of base/FileErrors.h and
// base/BinaryStream.h; failed writes raise FileWriteError
// (platform/AtomicFile.h), which names the file and the system's reason.
#include <QString>

#include <cstdint>

namespace kairon {

class TPosixFile {
public:
    enum class Mode {
        Read,       // an existing file, read-only
        ReadWrite,  // an existing file
        Replace,    // created, or emptied when it exists
    };

    // EFOpenError (EFCreateError for Replace) when the file can't be opened
    // or is not a regular file (never waiting for a FIFO's other end).
    TPosixFile(const QString& fileName, Mode mode);
    ~TPosixFile();
    TPosixFile(const TPosixFile&) = delete;
    TPosixFile& operator=(const TPosixFile&) = delete;

    int64_t Size() const;
    // Up to Count bytes from Offset; fewer only where the file ends.
    // EReadError when the system fails the read.
    int64_t ReadAt(int64_t offset, char* buffer, int64_t count) const;
    // All Count bytes at Offset, or FileWriteError.
    void WriteAt(int64_t offset, const char* data, int64_t count);
    // Cuts or extends the file to Size bytes; FileWriteError on failure.
    void SetSize(int64_t size);
    // Waits until the file's data is on the disk; FileWriteError on failure.
    void Sync();

private:
    QString fileName_;
    int fd_ = -1;
};

// Renames From to To, replacing To in one step (a crash leaves one of the
// two whole), and makes the new name durable. EFCreateError on failure.
void ReplaceFile(const QString& from, const QString& to);

}  // namespace kairon
