#pragma once
// Which of a model's sequences the model preview offers, and which of them it plays when another
// object is shown: the animation last played is kept by its name.

#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

// The editor's names of the animations offered (nine keys) and the one played when none is kept.
std::vector<std::string> PreviewAnimationPrefixes();
std::string PreviewDefaultAnimation();

// The indexes of the named sequences that begin with one of the prefixes (letter case aside),
// sorted by name (letter case aside; equal names keep their order).
std::vector<std::int32_t> OfferedAnimations(const std::vector<std::string>& sequenceNames,
                                            const std::vector<std::string>& prefixes);

// The position in the offered list to play: the first whose name begins with the kept name, else
// with its first word, else with the default name; else 0.
std::int32_t KeptAnimationPosition(const std::vector<std::int32_t>& offered,
                                   const std::vector<std::string>& sequenceNames, const std::string& kept,
                                   const std::string& defaultName);

}  // namespace tessera
