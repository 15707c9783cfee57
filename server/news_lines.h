#pragma once
// The service's news from its folder's news.txt: the first line is the title, each later line
// one item, which may begin with its day ("YYYY-MM-DD "); the clients order the items by day.

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/online_messages.h"

namespace tessera::online {

// The news as sent: the title (both values 0), then the items numbered from 1, each with its day
// in seconds since 1970 (UTC) or 0 without one.
std::vector<protocol::NewsItem> NewsItemsOf(const std::vector<std::string>& lines);

}  // namespace tessera::online
