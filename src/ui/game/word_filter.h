#pragma once
// The chat filter's replacement: every occurrence of a word in a text is overwritten, character
// by character, with symbols, so the text keeps its length. The facade's FilterWords takes the
// words from the game constants.

#include <string>
#include <vector>

namespace tessera {

// In place over a terminated text. An empty word is skipped (it would match everywhere and never
// move on); the search starts again after each replacement.
void FilterTextWords(char* text, const std::vector<std::string>& words);

}  // namespace tessera
