#pragma once
// The flag words of the data files: target and classification words of unit types, abilities
// and weapons (unit_names::kFlagWords) turned into the bits of a classification or an
// allowed-target mask.

#include <cstdint>

namespace tessera {

// The OR of the bits of every word of the text (words of at most 16 characters between the
// separators; longer ones are cut). Unknown words add nothing; a null or empty text gives 0.
std::uint32_t ParseFlagWords(const char* text);

}  // namespace tessera
