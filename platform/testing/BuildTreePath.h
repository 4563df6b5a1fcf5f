#pragma once
// Where a file of the source or build tree is, for test programs and
// benchmarks. Their build names such files by the path from the build tree's
// top (cmake's kairon_tree_paths): a compile line free of absolute paths is
// the same in every checkout of a commit, which then share the compiler
// cache. Every test program and benchmark lies one folder below that top
// (build/tests, build/bench), so the path is made whole from where the
// running program lies.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace kairon {

inline QString BuildTreePath(const char* fromTop) {
    static const QString top =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath() +
        QStringLiteral("/..");
    const QString relative = QString::fromUtf8(fromTop);
    // A folder named with its closing slash keeps it: a file name is added to it.
    const QString slash = relative.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    return QDir::cleanPath(top + QLatin1Char('/') + relative) + slash;
}

// The same for calls that take a file name in the system's encoding.
inline QByteArray BuildTreeFileName(const char* fromTop) {
    return QFile::encodeName(BuildTreePath(fromTop));
}

}  // namespace kairon
