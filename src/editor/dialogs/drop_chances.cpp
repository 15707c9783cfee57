/*
 * Pure arithmetic on a list of whole percentages, with no state kept between calls.
 * DefaultDropChance only reads the list, while NormalizeDropChances rewrites it in place: it caps
 * the fixed entry, scales the others in proportion, then lets Extreme pick which entry takes each
 * leftover point. The number and order of entries stay unchanged.
 */
#include "editor/dialogs/drop_chances.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tessera {

namespace {

constexpr std::int64_t kFull = 100;

// The last index other than fixed whose chance is the smallest (or, with largest, the largest
// non-zero one); the list's size when there is none.
std::size_t Extreme(const std::vector<std::uint32_t>& chances, const std::size_t fixed, const bool largest) {
    std::size_t found = chances.size();
    for (std::size_t i = 0; i < chances.size(); ++i) {
        if (i == fixed || (largest && chances[i] == 0)) continue;
        if (found == chances.size() ||
            (largest ? chances[i] >= chances[found] : chances[i] <= chances[found]))
            found = i;
    }
    return found;
}

}  // namespace

std::uint32_t DefaultDropChance(const std::vector<std::uint32_t>& chances) {
    if (chances.empty()) return 100;
    const std::int64_t sum = std::accumulate(chances.begin(), chances.end(), std::int64_t{0});
    if (sum < kFull) return static_cast<std::uint32_t>(kFull - sum);
    // The new entry counts in the divisor, so a full list of three offers 100 / 4 = 25.
    return static_cast<std::uint32_t>(kFull / static_cast<std::int64_t>(chances.size() + 1));
}

void NormalizeDropChances(std::vector<std::uint32_t>& chances, const std::size_t fixed) {
    if (fixed >= chances.size()) return;
    const std::int64_t kept = std::min<std::int64_t>(chances[fixed], kFull);
    std::int64_t others = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        if (i != fixed) others += chances[i];
    }
    if (chances[fixed] + others <= kFull) return;
    chances[fixed] = static_cast<std::uint32_t>(kept);
    const std::int64_t room = kFull - kept;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        if (i == fixed) continue;
        // With {50, 30, 30, 30} and fixed 0, room is 50 and the others come to 16.67 each, rounded
        // to 17. Their sum of 51 is one over, so the loop below takes a point from the last 17,
        // giving {50, 17, 17, 16}.
        const double scaled = others > 0 ? static_cast<double>(chances[i]) * static_cast<double>(room) /
                                               static_cast<double>(others)
                                         : 0.0;
        chances[i] = static_cast<std::uint32_t>(std::lround(scaled));
        sum += chances[i];
    }
    std::int64_t difference = room - sum;
    while (difference != 0) {
        const std::size_t i = Extreme(chances, fixed, difference < 0);
        if (i == chances.size()) break;
        chances[i] = difference > 0 ? chances[i] + 1 : chances[i] - 1;
        difference += difference > 0 ? -1 : 1;
    }
}

}  // namespace tessera
