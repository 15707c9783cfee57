#pragma once
// The stamps and date titles of the service's news items, as the chat's news list orders and
// shows them.

#include <cstdint>
#include <string>

namespace tessera::frontend {

// A news item's stamp: its day (seconds since 1970, UTC) and its number within the service's news.
inline std::uint64_t NewsStamp(const std::uint32_t day, const std::uint32_t number) {
    return (static_cast<std::uint64_t>(day) << 32) | number;
}

// The date of a day as a title: the month's name (a definition string, NewsMonth1 .. NewsMonth12),
// the day and the year; empty for day 0 (no date).
std::string NewsDateTitle(std::uint32_t secondsUtc);
inline constexpr const char* kNewsMonthKeyFormat = "NewsMonth%u";

}  // namespace tessera::frontend
