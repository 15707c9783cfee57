/*
 * Turns labelled values into lines of text and appends them to a DumpSink. The integer, handle,
 * real and vector printers format into a stack buffer and pass it to WriteItem, which joins label
 * and value and raises the item count. Single reals and vector components both go through
 * RealToText, so they share one width and precision.
 */
#include "object/field_dump.h"

#include <cmath>
#include <cstdio>

namespace tessera {

namespace {

constexpr std::size_t kItemBuffer = 128;

}  // namespace

void DumpSink::DumpText(const char* text) {
    if (text != nullptr) text_ += text;
}

void DumpSink::WriteItem(const char* label, const char* valueText) {
    text_ += label != nullptr ? label : "";
    text_ += ": ";
    text_ += valueText != nullptr ? valueText : "";
    text_ += '\n';
    ++items_;
}

std::size_t RealToText(Real value, int width, int precision, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    // Bounded so that a wild argument cannot ask for an unbounded field.
    width = width < 0 ? 0 : (width > 64 ? 64 : width);
    precision = precision < 0 ? 0 : (precision > 9 ? 9 : precision);
    const int written = std::snprintf(buffer, size, "%*.*f", width, precision, static_cast<double>(value));
    if (written < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // snprintf reports the length it wanted, not the length it stored. With 123456 at width 10 and
    // precision 3 in a 4-byte buffer it reports 10, and 3 is returned for the stored "123".
    return static_cast<std::size_t>(written) < size ? static_cast<std::size_t>(written) : size - 1;
}

void DumpInt(DumpSink& sink, const char* label, std::int32_t value) {
    char text[kItemBuffer];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    sink.WriteItem(label, text);
}

void DumpHandle(DumpSink& sink, const char* label, std::int32_t index, std::int32_t serial) {
    char text[kItemBuffer];
    std::snprintf(text, sizeof text, "handle %d %d", static_cast<int>(index), static_cast<int>(serial));
    sink.WriteItem(label, text);
}

void DumpReal(DumpSink& sink, const char* label, Real value) {
    char text[kItemBuffer];
    RealToText(value, kDumpRealWidth, kDumpRealPrecision, text, sizeof text);
    sink.WriteItem(label, text);
}

void DumpRealMember(DumpSink& sink, const char* label, Real value) {
    DumpReal(sink, label, value);
}

void DumpVector3(DumpSink& sink, const char* label, Real x, Real y, Real z) {
    char text[kItemBuffer * 3];
    std::size_t used = 0;
    for (const Real value : {x, y, z}) {
        // The space is added only if a terminator still fits after it. RealToText returns at most
        // its size less one, so used stays a valid index for the final terminator.
        if (used != 0 && used + 1 < sizeof text) text[used++] = ' ';
        used += RealToText(value, kDumpRealWidth, kDumpRealPrecision, text + used, sizeof text - used);
    }
    text[used] = '\0';
    sink.WriteItem(label, text);
}

}  // namespace tessera
