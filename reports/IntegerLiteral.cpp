/*
 * Parses a 32-bit integer written in decimal, or in hex with a 0x, $ or x prefix, after leading
 * spaces and one optional sign. Anything else, including trailing text, gives nullopt.
 */
#include "reports/IntegerLiteral.h"

#include <charconv>
#include <string_view>

namespace kairon {

std::optional<int32_t> IntegerLiteralValue(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::string_view rest(bytes.constData(), static_cast<size_t>(bytes.size()));
    // Only spaces are skipped, and only before the number.
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(start);
    bool negative = false;
    if (rest.front() == '-' || rest.front() == '+') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int base = 10;
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        rest.remove_prefix(2);
    } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16;
        rest.remove_prefix(1);
    }
    // from_chars of an unsigned type takes no sign, so "--5" and "0x-5" fail.
    uint64_t magnitude = 0;
    const char* end = rest.data() + rest.size();
    const auto [stop, error] = std::from_chars(rest.data(), end, magnitude, base);
    if (rest.empty() || error != std::errc() || stop != end) return std::nullopt;
    // A negative magnitude may reach 2^31, so -2147483648 parses while 2147483648 fails.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (magnitude > limit) return std::nullopt;
    // Negated in 64 bits, since 2^31 does not fit int32 before negation.
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
}

}  // namespace kairon
