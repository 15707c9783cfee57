#pragma once
// The tooltip of an autocast spell's button: its text, then the line that says what the right
// button does now (the data's second title while autocast is off, its second text while it is on).

#include <cstddef>
#include <string>

namespace tessera {

// Longest tooltip the button shows, in characters.
inline constexpr std::size_t kAutocastTooltipLimit = 512;

// Null or empty pieces: the text stands alone, as a spell without autocast words shows it.
std::string AutocastTooltip(const char* text, const char* offTitle, const char* onText, bool autocastOn);

}  // namespace tessera
