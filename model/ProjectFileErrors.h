#pragma once
// Errors of reading and writing project files.
#include <QString>

#include <stdexcept>

namespace kairon {

// A project file that cannot be used: a wrong signature, or a damaged or
// partly read file that could not be kept aside before saving over it.
class EProject : public std::runtime_error {
public:
    explicit EProject(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Shows Message (caption "Error") and raises EFatalError: the program ends
// with a non-zero exit code without touching the file.
[[noreturn]] void RefuseUnsupportedVersion(const QString& message);

}  // namespace kairon
