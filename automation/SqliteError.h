#pragma once
// Errors of the database layer, with SQLite's own message.
#include <QString>

#include <stdexcept>

namespace kairon {

class ESqliteError : public std::runtime_error {
public:
    explicit ESqliteError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace kairon
