/*
 * Cuts typed text to a byte limit and then refuses unfit names by returning an empty string; a
 * second function puts a name into a text's first "%s".
 */
#include "ui/frontend/replay_file_name.h"

namespace tessera::frontend {

std::string ReplayFileNameOf(const std::string& typed, const std::size_t maxBytes) {
    std::string name = typed;
    if (name.size() > maxBytes) {
        std::size_t cut = maxBytes;
        // Back to the start of a character: UTF-8 continuation bytes are 10xxxxxx.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    if (name.empty() || name[0] == '.') return {};
    for (const char c : name) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would wrongly count as
        // below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\') return {};
    }
    return name;
}

std::string WithName(const std::string& pattern, const std::string& name) {
    const std::size_t at = pattern.find("%s");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + name + pattern.substr(at + 2);
}

}  // namespace tessera::frontend
