#pragma once
// Key of the scrambled text fields of the element library file. The program
// and the tool that writes the shipped library must use the same values.
//
// The scrambling is an obfuscation of public data, not protection: anyone
// can undo it with the constants below.
#include <string_view>

namespace kairon::scramble {

// Text that every scrambled field starts with (none).
inline constexpr std::string_view kMarker = "";
// XOR key of the 1st, 3rd, 5th ... byte after the marker.
inline constexpr unsigned char kOddKey = 0x5A;
// XOR key of the 2nd, 4th, 6th ... byte after the marker.
inline constexpr unsigned char kEvenKey = 0xC3;

}  // namespace kairon::scramble
