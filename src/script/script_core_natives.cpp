// The engine's own natives: conversions between numbers and texts, parts of texts, and the
// simulation's Real functions (never the C library's, whose last bits differ between machines).
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "base/real_math.h"
#include "base/real_text.h"
#include "script/script_engine.h"
#include "script/script_native_table.h"

namespace tessera {
namespace {

void RealOf(ScriptNativeCall& call) {
    call.ReturnReal(static_cast<Real>(call.Integer(0)));
}
void WholeOf(ScriptNativeCall& call) {
    call.ReturnInteger(RealToInt32(call.RealValue(0)));
}
void IntegerText(ScriptNativeCall& call) {
    // The longest 32-bit integer, -2147483648, takes 11 characters, so the conversion cannot run
    // out of room. std::to_chars writes no closing zero; the length comes from the pointer it
    // returns.
    char buffer[16];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), call.Integer(0));
    call.ReturnText(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
}
void RealText(ScriptNativeCall& call) {
    char buffer[64];
    const std::size_t length = RealWriteText(call.RealValue(0), buffer, sizeof(buffer));
    call.ReturnText(std::string_view(buffer, length));
}
// The leading integer of the text (after blanks and a sign); 0 without one, saturating.
void TextToInteger(ScriptNativeCall& call) {
    const std::string_view text = call.Text(0);
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    // Either sign is stepped over, but blanks after it are not, so "- 5" has no digits to read and
    // gives 0.
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::int64_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        // Capping after each digit keeps the 64-bit value from overflowing however many digits
        // follow. The cap is one above the largest integer because the lowest, -2147483648, needs
        // that magnitude: "2147483650" is capped to 2147483648 and cut to 2147483647 below, while
        // "-2147483650" becomes -2147483648.
        if (value > 0x80000000ll) value = 0x80000000ll;
    }
    if (negative) value = -value;
    if (value > 0x7FFFFFFFll) value = 0x7FFFFFFFll;
    call.ReturnInteger(static_cast<std::int32_t>(value));
}
void TextToReal(ScriptNativeCall& call) {
    // RealFromText is given a C string, and a view need not end in a zero, so the characters are
    // copied first.
    const std::string text(call.Text(0));
    call.ReturnReal(RealFromText(text.c_str()));
}
void TextLength(ScriptNativeCall& call) {
    // Counts bytes, so a character stored in several bytes, as in UTF-8, counts several times.
    call.ReturnInteger(static_cast<std::int32_t>(call.Text(0).size()));
}
// The characters from start up to (not including) end, both clamped to the text.
void TextPart(ScriptNativeCall& call) {
    const std::string_view text = call.Text(0);
    const auto size = static_cast<std::int64_t>(text.size());
    const std::int64_t start = std::clamp<std::int64_t>(call.Integer(1), 0, size);
    // Clamping end to at least start makes a reversed range empty instead of giving a negative
    // length. On "tessera", 7 characters long, 2 and 100 give "ssera", while 5 and 2 give an empty
    // text.
    const std::int64_t end = std::clamp<std::int64_t>(call.Integer(2), start, size);
    const std::string part(
        text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    call.ReturnText(part);
}
void SquareRoot(ScriptNativeCall& call) {
    call.ReturnReal(RealSqrt(call.RealValue(0)));
}
void Sine(ScriptNativeCall& call) {
    call.ReturnReal(RealSin(call.RealValue(0)));
}
void Cosine(ScriptNativeCall& call) {
    call.ReturnReal(RealCos(call.RealValue(0)));
}
void Arctangent2(ScriptNativeCall& call) {
    call.ReturnReal(RealAtan2(call.RealValue(0), call.RealValue(1)));
}

constexpr ScriptNativeBodyEntry kCoreBodies[] = {
    {"RealOf", RealOf},
    {"WholeOf", WholeOf},
    {"IntegerText", IntegerText},
    {"RealText", RealText},
    {"TextToInteger", TextToInteger},
    {"TextToReal", TextToReal},
    {"TextLength", TextLength},
    {"TextPart", TextPart},
    {"SquareRoot", SquareRoot},
    {"Sine", Sine},
    {"Cosine", Cosine},
    {"Arctangent2", Arctangent2},
};

}  // namespace

// Joins the bodies above with the signatures in the native table by name; a body without a row
// there is passed over. Natives are declared in the order of kCoreBodies.
void DeclareCoreNatives(ScriptEngine& engine) {
    for (const ScriptNativeBodyEntry& core : kCoreBodies) {
        for (const ScriptNativeEntry& entry : ScriptNativeTable()) {
            if (core.name == entry.name) engine.DeclareNative(core.body, entry.name, entry.signature);
        }
    }
}

}  // namespace tessera
