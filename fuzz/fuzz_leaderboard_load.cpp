// The contents of a map's scoreboard as a saved game keeps them: a form is taken only whole, and
// the rows taken write back to a form that reads again to the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "ui/game/selection/leaderboard_contents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    std::vector<LeaderboardItem> items;
    const std::size_t taken = LoadLeaderboard(std::span(data, size), items);
    if (taken == 0) {
        if (!items.empty()) std::abort();
        return 0;
    }
    if (taken > size) std::abort();
    std::vector<std::uint8_t> saved;
    SaveLeaderboard(items, saved);
    std::vector<LeaderboardItem> again;
    if (LoadLeaderboard(saved, again) != saved.size() || again != items) std::abort();
    return 0;
}
