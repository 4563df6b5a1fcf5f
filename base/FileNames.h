#pragma once
// Helpers for file names and paths (folders separated by "/").
#include <QString>

namespace kairon {

// Path without its extension: the part from the last "." after the last "/".
// The folder part is kept; a Path without an extension comes back unchanged.
QString RemoveFileExt(const QString& path);

// Path followed by "/", unless it is empty or already ends in "/".
QString AddTrailingSeparator(const QString& path);

// Creates the file empty when it does not exist; an existing file is left
// untouched. Throws EFCreateError (base/FileErrors.h) when it can't be made;
// a folder or a FIFO under the name is told as no regular file.
void CreateFileIfMissing(const QString& fileName);

}  // namespace kairon
