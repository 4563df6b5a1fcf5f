#pragma once
// An error that ends the program. The user has been told already (through
// UserMessages()), so whoever catches it shows nothing more: the program's
// main catches it and ends with a non-zero exit code.
#include <QString>

#include <stdexcept>

namespace kairon {

class EFatalError : public std::runtime_error {
public:
    explicit EFatalError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

}  // namespace kairon
