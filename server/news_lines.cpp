#include "news_lines.h"

#include <cctype>
#include <ctime>

namespace tessera::online {
namespace {

constexpr std::size_t kDateLength = 10;

bool Digits(const std::string& text, const std::size_t from, const std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) return false;
    return true;
}

// The day a line begins with, and the rest of it; day 0 when it names none (or no real day).
std::uint32_t TakeDay(std::string& line) {
    if (line.size() <= kDateLength || line[4] != '-' || line[7] != '-' || line[kDateLength] != ' ' ||
        !Digits(line, 0, 4) || !Digits(line, 5, 2) || !Digits(line, 8, 2))
        return 0;
    std::tm date{};
    date.tm_year = std::stoi(line.substr(0, 4)) - 1900;
    date.tm_mon = std::stoi(line.substr(5, 2)) - 1;
    date.tm_mday = std::stoi(line.substr(8, 2));
    const int month = date.tm_mon;
    const int day = date.tm_mday;
    const std::time_t seconds = timegm(&date);
    // timegm carries a day past its month's end into the next: such a day is no date.
    if (seconds <= 0 || date.tm_mon != month || date.tm_mday != day || seconds > 0xffffffffLL) return 0;
    line.erase(0, kDateLength + 1);
    return static_cast<std::uint32_t>(seconds);
}

}  // namespace

std::vector<protocol::NewsItem> NewsItemsOf(const std::vector<std::string>& lines) {
    std::vector<protocol::NewsItem> items;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string text = lines[i].substr(0, protocol::kMaxTextBytes);
        if (i == 0) {
            items.push_back(protocol::NewsItem{0, 0, text});
            continue;
        }
        const std::uint32_t day = TakeDay(text);
        items.push_back(protocol::NewsItem{day, static_cast<std::uint32_t>(i), text});
    }
    return items;
}

}  // namespace tessera::online
