#pragma once
// Integer literals in template code: optional leading blanks, an optional
// "+" or "-", then decimal digits, or hexadecimal digits after "$", "x",
// "X", "0x" or "0X". The whole text must be used and the value must fit in
// 32 bits (signed).
#include <QString>

#include <cstdint>
#include <optional>

namespace kairon {

// The value of Text, or nothing when it is no literal or does not fit.
std::optional<int32_t> IntegerLiteralValue(const QString& text);

}  // namespace kairon
