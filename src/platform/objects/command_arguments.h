#pragma once
// The argument parser of console command lines: the text after the command name, split into the
// declared arguments, one 32-bit slot each, in declaration order.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessera::platform::objects {

// Argument type codes.
inline constexpr std::uint32_t kArgInteger = 1;  // decimal (or 0x hex) integer
inline constexpr std::uint32_t kArgFloat = 2;    // decimal number; the slot holds its float bits
inline constexpr std::uint32_t kArgFixed = 3;    // reads no token: the slot is the default value
inline constexpr std::uint32_t kArgText = 4;     // one token; the slot is its offset in the text block
inline constexpr std::uint32_t kArgOptionalInteger =
    5;  // an integer when given, else the default (0 without one)

struct CommandArguments {
    std::vector<std::uint32_t> slots;
    // The texts of kArgText arguments, each zero-terminated (the parser's extra block).
    std::vector<char> texts;

    // The text of a kArgText argument, or "" when the slot does not name one.
    const char* Text(std::size_t index) const;
    float Float(std::size_t index) const;
};

// Parses text into argCount arguments of the given types. An argument the line does not give takes
// its default value when defaults is given (kArgOptionalInteger also without one); otherwise the
// parse fails. A token that is not a number where one is declared, or an unknown type code, fails.
// Tokens beyond the declared arguments are ignored. options is handed through unused (no caller
// supplies one). Null types count as all kArgInteger. Returns false on failure (out is then empty).
bool ParseCommandArguments(const char* text, const char* separators, int argCount, const std::uint32_t* types,
                           const std::uint32_t* options, const std::uint32_t* defaults,
                           CommandArguments* out);

}  // namespace tessera::platform::objects
