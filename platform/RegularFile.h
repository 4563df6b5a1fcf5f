#pragma once
// Opening a file that the program reads as data (settings, projects, logs,
// libraries, templates). Whatever stands under the name, the open returns at
// once: a FIFO without a writer would block the open for good, and a device
// such as /dev/zero never ends. Such names are refused with a reason that
// says so; a link is followed to what it names.
#include <QFile>
#include <QString>

namespace kairon {

// The descriptor (close-on-exec, blocking reads) of Name opened with Flags
// (O_RDONLY or O_RDWR, with O_CREAT and O_TRUNC allowed), or -1 with
// Reason set when it can't be opened or is not a regular file.
int OpenRegularFile(const QString& name, int flags, QString& reason);

// Opens File's name for reading as above; false with Reason set otherwise.
bool OpenRegularFileForReading(QFile& file, QString& reason);

// False, with Reason set, when something that is not a regular file stands
// under Name; true when a regular file or nothing does. For readers that
// open the file themselves.
bool IsRegularFileOrMissing(const QString& name, QString& reason);

}  // namespace kairon
