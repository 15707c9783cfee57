// The chat filter over any text and word list: the input up to its first zero byte holds the
// words, one a line; the rest is the text. The text keeps its length whatever the words.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ui/game/word_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string list = split == std::string::npos ? input : input.substr(0, split);
    std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = list.find('\n', start);
        words.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const std::size_t length = std::strlen(text.c_str());
    tessera::FilterTextWords(text.data(), words);
    if (std::strlen(text.c_str()) != length) std::abort();
    return 0;
}
