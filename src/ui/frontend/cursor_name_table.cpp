/*
 * Holds one shared table of cursor names until it is released.
 */
#include "ui/frontend/cursor_name_table.h"

#include <array>

namespace tessera {
namespace {

// The position is the number: "Normal" is 0 and "Text" is 10, so reordering the names renumbers
// the animations.
constexpr std::array<const char*, 11> kCursorNames = {"Normal", "Select", "Target",  "Scroll", "Up",  "Down",
                                                      "Left",   "Right",  "Hold",    "Busy",   "Text"};

platform::objects::RefPtr<StringIntTable>& Held() {
    static platform::objects::RefPtr<StringIntTable> table;
    return table;
}

}  // namespace

StringIntTable* GetCursorNameTable() {
    return HeldNumberedWordTable(Held(), kCursorNames);
}

void ReleaseCursorNameTable() {
    Held().Reset();
}

}  // namespace tessera
