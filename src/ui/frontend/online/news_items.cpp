/*
 * Turns a day's seconds into a title by splitting them as UTC, so the local time zone can't shift
 * the date.
 */
#include "ui/frontend/online/news_items.h"

#include <cstdio>
#include <ctime>

#include "ui/frontend/screen_lookups.h"

namespace tessera::frontend {

std::string NewsDateTitle(const std::uint32_t secondsUtc) {
    if (secondsUtc == 0) return {};
    const std::time_t time = static_cast<std::time_t>(secondsUtc);
    std::tm date{};
    if (gmtime_r(&time, &date) == nullptr) return {};
    char key[32];
    // The month counts from 0 and the year from 1900: 11 and 125 give NewsMonth12 and 2025.
    std::snprintf(key, sizeof key, kNewsMonthKeyFormat, static_cast<unsigned>(date.tm_mon + 1));
    return ScreenText(key, 64) + " " + std::to_string(date.tm_mday) + ", " +
           std::to_string(date.tm_year + 1900);
}

}  // namespace tessera::frontend
