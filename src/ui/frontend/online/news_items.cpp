#include "ui/frontend/online/news_items.h"

#include <cstdio>
#include <ctime>

#include "ui/frontend/screen_lookups.h"

namespace tessera::frontend {

std::size_t NewsItems::Add(const std::uint64_t stamp, std::string title, std::string text) {
    std::size_t at = 0;
    while (at < items_.size() && items_[at].stamp > stamp) ++at;
    NewsEntry entry{stamp, std::move(title), std::move(text)};
    if (at < items_.size() && items_[at].stamp == stamp) {
        items_[at] = std::move(entry);
    } else {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    }
    return at;
}

std::string NewsDateTitle(const std::uint32_t secondsUtc) {
    if (secondsUtc == 0) return {};
    const std::time_t time = static_cast<std::time_t>(secondsUtc);
    std::tm date{};
    if (gmtime_r(&time, &date) == nullptr) return {};
    char key[32];
    std::snprintf(key, sizeof key, kNewsMonthKeyFormat, static_cast<unsigned>(date.tm_mon + 1));
    return ScreenText(key, 64) + " " + std::to_string(date.tm_mday) + ", " +
           std::to_string(date.tm_year + 1900);
}

}  // namespace tessera::frontend
