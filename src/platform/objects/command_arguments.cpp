/*
 * Turns the text of a command line into 32-bit slots. ParseCommandArguments walks the declared
 * types, takes a token from NextToken for each one that reads the line, and hands it to
 * ParseInteger or ParseFloat or copies it into the text block. Text and Float later read the slots
 * back as an offset and as float bits. The result is built aside and moved out only on success, so
 * a failed parse leaves nothing half filled.
 */
#include "platform/objects/command_arguments.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace tessera::platform::objects {

namespace {

constexpr const char* kDefaultSeparators = " \t";

// Splits the next token off the cursor; empty when none is left.
std::string_view NextToken(std::string_view& rest, std::string_view separators) {
    const std::size_t start = rest.find_first_not_of(separators);
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    // With no separator left, find_first_of gives npos and the minimum makes the token run to the
    // end.
    const std::size_t end = std::min(rest.find_first_of(separators), rest.size());
    const std::string_view token = rest.substr(0, end);
    // The separator stays in front for the next call to skip. Runs of separators therefore count
    // as one: "5,,x" split at commas gives "5" and "x", with no empty token between.
    rest.remove_prefix(end);
    return token;
}

// A whole token as a 32-bit integer: decimal with an optional sign, or 0x hex. Values from
// -2147483648 to 4294967295 are accepted (the slot keeps their 32 bits).
bool ParseInteger(std::string_view token, std::uint32_t* out) {
    bool negative = false;
    if (!token.empty() && (token.front() == '-' || token.front() == '+')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" is too short for this branch, so it is read as decimal and fails at the x.
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        base = 16;
        token.remove_prefix(2);
    }
    if (token.empty()) return false;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, base);
    if (error != std::errc() || end != token.data() + token.size()) return false;
    // The value is still a magnitude here, so the two signs have different limits. Negating wraps
    // in 64 bits and the cast keeps the low half: -3 becomes 0xFFFFFFFD.
    if (negative ? value > 0x80000000ull : value > 0xFFFFFFFFull) return false;
    *out = static_cast<std::uint32_t>(negative ? 0 - value : value);
    return true;
}

bool ParseFloat(std::string_view token, std::uint32_t* out) {
    // from_chars takes a leading minus but no plus.
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || error != std::errc() || end != token.data() + token.size()) return false;
    std::memcpy(out, &value, 4);
    return true;
}

}  // namespace

const char* CommandArguments::Text(std::size_t index) const {
    if (index >= slots.size() || slots[index] >= texts.size()) return "";
    // Points into texts, so it is valid only until that vector changes or goes away.
    return texts.data() + slots[index];
}

float CommandArguments::Float(std::size_t index) const {
    float value = 0;
    if (index < slots.size()) std::memcpy(&value, &slots[index], 4);
    return value;
}

bool ParseCommandArguments(const char* text, const char* separators, int argCount, const std::uint32_t* types,
                           const std::uint32_t* /*options*/, const std::uint32_t* defaults,
                           CommandArguments* out) {
    if (!out) return false;
    out->slots.clear();
    out->texts.clear();
    if (argCount < 0) return false;
    const std::string_view seps = separators && *separators ? separators : kDefaultSeparators;
    std::string_view rest = text ? text : "";
    CommandArguments parsed;
    parsed.slots.reserve(static_cast<std::size_t>(argCount));
    for (int i = 0; i < argCount; ++i) {
        const std::uint32_t type = types ? types[i] : kArgInteger;
        const bool hasDefault = defaults != nullptr;
        const std::uint32_t fallback = hasDefault ? defaults[i] : 0;
        // Handled before NextToken so that the token stays for the next argument: "99" for a fixed
        // argument with default 17 and then an integer gives 17 and 99.
        if (type == kArgFixed) {
            parsed.slots.push_back(fallback);
            continue;
        }
        const std::string_view token = NextToken(rest, seps);
        std::uint32_t slot = 0;
        if (token.empty()) {
            // Without defaults only the optional integer gets past this, and its fallback is 0.
            if (!hasDefault && type != kArgOptionalInteger) return false;
            if (type == kArgText) {
                // A missing text gives an empty one: a default word is no text.
                slot = static_cast<std::uint32_t>(parsed.texts.size());
                parsed.texts.push_back('\0');
            } else {
                slot = fallback;
            }
            parsed.slots.push_back(slot);
            continue;
        }
        switch (type) {
            case kArgInteger:
            case kArgOptionalInteger:
                if (!ParseInteger(token, &slot)) return false;
                break;
            case kArgFloat:
                if (!ParseFloat(token, &slot)) return false;
                break;
            case kArgText:
                // An offset rather than a pointer, because texts may move as it grows. After
                // "first" at 0, with its zero, the next text starts at 6.
                slot = static_cast<std::uint32_t>(parsed.texts.size());
                parsed.texts.insert(parsed.texts.end(), token.begin(), token.end());
                parsed.texts.push_back('\0');
                break;
            default:
                return false;
        }
        parsed.slots.push_back(slot);
    }
    *out = std::move(parsed);
    return true;
}

}  // namespace tessera::platform::objects
