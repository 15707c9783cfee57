/*
 * Overwrites listed words in a text with symbols, one word after another, so later words search
 * the already altered text.
 */
#include "ui/game/word_filter.h"

#include <cstring>

namespace tessera {

void FilterTextWords(char* const text, const std::vector<std::string>& words) {
    if (text == nullptr) return;
    static constexpr char kSymbols[6] = {'#', '@', '$', '%', '&', '!'};
    for (const std::string& word : words) {
        // Counted to the first terminator, as strstr does, so the length matches what was found.
        const std::size_t length = std::strlen(word.c_str());
        if (length == 0) continue;
        for (char* found = std::strstr(text, word.c_str()); found != nullptr;
             found = std::strstr(found + length, word.c_str())) {
            for (std::size_t i = 0; i < length; ++i) found[i] = kSymbols[(length - 1 - i) % 6];
        }
    }
}

}  // namespace tessera
