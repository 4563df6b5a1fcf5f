#pragma once
// Errors of file streams, passed on to the caller.
#include <QString>

#include <stdexcept>

namespace kairon {

// A file could not be created.
class EFCreateError : public std::runtime_error {
public:
    EFCreateError(const QString& fileName, const QString& reason)
        : std::runtime_error(
              QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason).toStdString()) {}
};

// A file could not be opened.
class EFOpenError : public std::runtime_error {
public:
    EFOpenError(const QString& fileName, const QString& reason)
        : std::runtime_error(
              QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason).toStdString()) {}
};

// A file was read, but its content is not of its format.
class EFDamagedError : public std::runtime_error {
public:
    EFDamagedError(const QString& fileName, const QString& reason)
        : std::runtime_error(QStringLiteral("The file \"%1\" is damaged. %2")
                                 .arg(fileName, reason)
                                 .toStdString()) {}
};

}  // namespace kairon
