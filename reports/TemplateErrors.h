#pragma once
// Errors raised while a template runs. ETemplateError is the general one:
// the text parser swallows it (and every error derived from it), which ends
// the code block in hand; the template then goes on behind the block.
#include <QString>

#include <stdexcept>

namespace kairon {

class ETemplateError : public std::runtime_error {
public:
    explicit ETemplateError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Too few cells on the stack, or a cursor past the end of its list.
class EListIndexError : public ETemplateError {
public:
    using ETemplateError::ETemplateError;
};

// A cell of another kind than the word expects.
class EConvertError : public ETemplateError {
public:
    using ETemplateError::ETemplateError;
};

// A division by zero or an overflow in a word's arithmetic.
class EDivError : public ETemplateError {
public:
    using ETemplateError::ETemplateError;
};

}  // namespace kairon
