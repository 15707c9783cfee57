#pragma once
// The service's news as the chat's news tab shows them: newest first by their stamp, each stamp
// at most once (an item sent again replaces the one it updates), each with its date as a title.

#include <cstdint>
#include <string>
#include <vector>

namespace tessera::frontend {

struct NewsEntry {
    std::uint64_t stamp = 0;
    std::string title;
    std::string text;
};

class NewsItems {
  public:
    // Replaces the item of the same stamp, else goes before the first older one (appended when
    // it is the oldest). The index it took.
    std::size_t Add(std::uint64_t stamp, std::string title, std::string text);
    void Clear() { items_.clear(); }
    const std::vector<NewsEntry>& items() const { return items_; }

  private:
    std::vector<NewsEntry> items_;
};

// A news item's stamp: its day (seconds since 1970, UTC) and its number within the service's news.
inline std::uint64_t NewsStamp(const std::uint32_t day, const std::uint32_t number) {
    return (static_cast<std::uint64_t>(day) << 32) | number;
}

// The date of a day as a title: the month's name (a definition string, NewsMonth1 .. NewsMonth12),
// the day and the year; empty for day 0 (no date).
std::string NewsDateTitle(std::uint32_t secondsUtc);
inline constexpr const char* kNewsMonthKeyFormat = "NewsMonth%u";

}  // namespace tessera::frontend
