#pragma once
// The flag words of the data files: target and classification words of unit types, abilities
// and weapons (unit_names::kFlagWords) turned into the bits of a classification or an
// allowed-target mask.

#include <cstdint>
#include <functional>

namespace tessera {

// The OR of the bits of every word of the text (words of at most 16 characters between the
// separators; longer ones are cut). Unknown words add nothing; a null or empty text gives 0.
std::uint32_t ParseFlagWords(const char* text);

// Calls `unknown` with each word of the text (cut as ParseFlagWords cuts it) that names no bits,
// in the text's order; returns how many there were. Data checks use it to name what was dropped.
int ForEachUnknownFlagWord(const char* text, const std::function<void(const char* word)>& unknown);

}  // namespace tessera
