/*
 * Keeps a list of weighted codes near a total of 100 points and picks codes from it by weight.
 * RebalanceWeights shrinks the other entries after one has changed, and GetDefaultWeight proposes
 * a weight for a new entry. PickWeighted draws a number within WeightedPickRange, and
 * PickWeightedAt maps that number to a code.
 */
#include "base/weighted_list.h"

#include <vector>

#include "base/c_random.h"

namespace tessera {
namespace {

constexpr std::int32_t kFullWeight = 100;
// Scaled weights are rounded to the nearest point.
constexpr double kRounding = 0.5;
// Shared among the entries and the new one once the list is full.
constexpr std::int32_t kShareOfFullList = 100;

std::int64_t SumWeights(const WeightedList& list) {
    std::int64_t sum = 0;
    for (const WeightedEntry& entry : list) sum += entry.weight;
    return sum;
}

// The other entry with the smallest (or largest) weight, the later one on ties; -1 when none.
int FindOther(const std::vector<std::int32_t>& weights, const std::uint32_t changed, const bool smallest) {
    int best = -1;
    for (std::uint32_t i = 0; i < weights.size(); ++i) {
        if (i == changed) continue;
        const bool better =
            best < 0 || (smallest ? weights[i] <= weights[best] : weights[i] >= weights[best]);
        if (better) best = static_cast<int>(i);
    }
    return best;
}

}  // namespace

void RebalanceWeights(WeightedList& list, const std::uint32_t changedIndex) {
    if (changedIndex >= list.Count()) return;
    const std::int64_t b = list[changedIndex].weight;
    const std::int64_t s = SumWeights(list) - b;
    // Totals up to 100 stay as they are; s is the divisor below, so it must be positive.
    if (b + s <= kFullWeight || s <= 0) return;

    std::vector<std::int32_t> weights(list.Count());
    std::int64_t othersSum = 0;
    for (std::uint32_t i = 0; i < list.Count(); ++i) {
        if (i == changedIndex) {
            weights[i] = list[i].weight;
            continue;
        }
        // The others share what the changed entry leaves, in proportion to their old weights. With
        // four entries of 50, each of the other three gets 50 * 50 / 150, rounded to 17.
        const double scaled = static_cast<double>(list[i].weight) * static_cast<double>(kFullWeight - b) /
                                  static_cast<double>(s) +
                              kRounding;
        weights[i] = static_cast<std::int32_t>(scaled);
        othersSum += weights[i];
    }

    // Rounding can miss 100 by a few points: 50 + 3 * 17 is 101, so the remainder is -1.
    std::int64_t remainder = kFullWeight - othersSum - b;
    for (; remainder != 0; remainder += remainder > 0 ? -1 : 1) {
        // Missing points go to the smallest entry and surplus ones come off the largest, chosen
        // anew for each point. Here the last 17 becomes 16.
        const int at = FindOther(weights, changedIndex, remainder > 0);
        if (at < 0) break;
        weights[at] += remainder > 0 ? 1 : -1;
    }

    for (std::uint32_t i = 0; i < list.Count(); ++i) list[i].weight = weights[i];
}

std::int32_t GetDefaultWeight(const WeightedList& list) {
    if (list.IsEmpty()) return kFullWeight;
    const std::int64_t sum = SumWeights(list);
    // A sum of 70 leaves 30 for the new entry; a full list of three gives 100 / 4 = 25.
    if (sum < kFullWeight) return static_cast<std::int32_t>(kFullWeight - sum);
    return static_cast<std::int32_t>(kShareOfFullList / (static_cast<std::int64_t>(list.Count()) + 1));
}

std::int32_t WeightedPickRange(const WeightedList& list, const int fill) {
    const std::int64_t sum = SumWeights(list);
    // With fill, the range reaches past the sum, so weights totalling 50 leave half the draws
    // without a code.
    if (fill != 0 && sum < kFullWeight) return kFullWeight;
    return static_cast<std::int32_t>(sum);
}

std::uint32_t PickWeightedAt(const WeightedList& list, const std::int32_t n) {
    std::int64_t running = 0;
    for (const WeightedEntry& entry : list) {
        running += entry.weight;
        // Weights 30 and 20 give the first code for 1 to 30, the second for 31 to 50, and 0 above
        // that.
        if (running >= n) return entry.code;
    }
    return 0;
}

std::uint32_t PickWeighted(const WeightedList& list, const int fill) {
    if (list.IsEmpty()) return 0;
    return PickWeightedAt(list, CRandomIntInRange(1, WeightedPickRange(list, fill)));
}

}  // namespace tessera
