#pragma once
// The text-dump sink: where every class's DumpFields prints its field block, one item per line.
//
// Line format (one item each; the sink counts items, so a test can compare CountFields with what
// DumpFields printed):
//   DumpInt         "<label>: <signed decimal>"                  e.g. "flags: 12"
//   DumpHandle      "<label>: handle <index> <serial>"           e.g. "target: handle 3 17"
//   DumpReal        "<label>: <value, width 10, precision 3>"    e.g. "speed:      1.500"
//   DumpRealMember  same as DumpReal (a RealMember passes its current value)
//   DumpVector3     "<label>: <x> <y> <z>", each width 10, precision 3
//   DumpText        the text as given, counted as no item (headings, class names)
//
// A class prints its parent's part first, then its own items in save order:
//
//   void Unit::DumpFields(DumpSink& sink) const {
//       GameAgent::DumpFields(sink);
//       DumpInt(sink, "level", level);
//       DumpHandle(sink, "owner", owner.index, owner.serial);
//       DumpRealMember(sink, "life", life.GetValue());
//   }
//
// Real values are converted with RealToText (fixed notation, rounding of the C library's
// formatted print): dumps are compared between runs of the same build, never fed back into the
// simulation.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/real.h"
#include "object/object_handle.h"

namespace tessera {

class DumpSink {
  public:
    // Appends text as it stands (no line end added, no item counted).
    void DumpText(const char* text);
    // Appends one whole item line: label, ": ", value text, line end; counts one item.
    void WriteItem(const char* label, const char* valueText);

    const std::string& Text() const { return text_; }
    std::int32_t ItemCount() const { return items_; }
    void Clear() {
        text_.clear();
        items_ = 0;
    }

  private:
    std::string text_;
    std::int32_t items_ = 0;
};

// value as fixed-point text right-aligned in width characters with precision decimals (a value
// that needs more characters takes them); the buffer is always terminated. Returns the characters
// written (without the terminator).
std::size_t RealToText(Real value, int width, int precision, char* buffer, std::size_t size);

inline constexpr int kDumpRealWidth = 10;
inline constexpr int kDumpRealPrecision = 3;

void DumpInt(DumpSink& sink, const char* label, std::int32_t value);
void DumpHandle(DumpSink& sink, const char* label, std::int32_t index, std::int32_t serial);
inline void DumpHandle(DumpSink& sink, const char* label, ObjectHandle handle) {
    DumpHandle(sink, label, handle.index, handle.serial);
}
void DumpReal(DumpSink& sink, const char* label, Real value);
void DumpRealMember(DumpSink& sink, const char* label, Real value);
void DumpVector3(DumpSink& sink, const char* label, Real x, Real y, Real z);

}  // namespace tessera
