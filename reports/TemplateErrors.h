#pragma once
// Errors raised while a template runs. ETemplateError is the general one:
// the text parser swallows it (and every error derived from it), which ends
// the code block in hand; the template then goes on behind the block.
#include <QString>

#include <stdexcept>
#include <string>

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

// Replays nested deeper than the interpreter allows: a template whose
// captured text replays itself. Not an ETemplateError, so that no text
// parser swallows it: it ends the whole run, which would otherwise go on
// until the stack overflows.
class ETemplateTooDeep : public std::runtime_error {
public:
    explicit ETemplateTooDeep(int limit)
        : std::runtime_error("Template error: replays nest deeper than " + std::to_string(limit) +
                             " levels") {}
};

}  // namespace kairon
