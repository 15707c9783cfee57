#pragma once
// One of the writer's fixed formats filled with values; the values are never read as a format.

#include <cstdio>
#include <string>

namespace tessera {

template <typename... Values>
std::string FormatScriptText(const char* const format, const Values... values) {
    const int length = std::snprintf(nullptr, 0, format, values...);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, values...);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace tessera
