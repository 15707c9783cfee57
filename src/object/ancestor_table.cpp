#include "object/ancestor_table.h"

#include <algorithm>

namespace tessera {

namespace {

constexpr std::size_t kFirstSlotCount = 64;

}  // namespace

// At most half the slots are used, so a lookup rarely looks past its first slot.
void AncestorTable::Grow() {
    const std::vector<TypeCode> oldCodes = std::move(codes_);
    const std::vector<std::uint8_t> oldStates = std::move(states_);
    const std::vector<Place> oldPlaces = std::move(places_);
    const std::size_t size = oldCodes.empty() ? kFirstSlotCount : 2 * oldCodes.size();
    codes_.assign(size, 0);
    states_.assign(size, kEmpty);
    places_.assign(size, Place{0, 0});
    for (std::size_t i = 0; i < oldCodes.size(); ++i) {
        if (oldStates[i] == kEmpty) continue;
        const std::size_t at = SlotIndex(oldCodes[i]);
        codes_[at] = oldCodes[i];
        states_[at] = kUsed;
        places_[at] = oldPlaces[i];
    }
}

void AncestorTable::Compact() {
    std::vector<TypeCode> pool;
    pool.reserve(livePoolCodes_ + kCompared);
    for (std::size_t i = 0; i < codes_.size(); ++i) {
        if (states_[i] == kEmpty) continue;
        Place& place = places_[i];
        const std::uint32_t stored = std::min(place.count, kCompared);
        const auto start = static_cast<std::uint32_t>(pool.size());
        pool.insert(pool.end(), pool_.begin() + place.start, pool_.begin() + place.start + stored);
        place.start = start;
    }
    pool.resize(pool.size() + kCompared);
    pool_ = std::move(pool);
}

void AncestorTable::Set(const TypeCode code, const std::vector<TypeCode>& ancestors) {
    if (2 * (count_ + 1) > codes_.size()) Grow();
    const std::size_t at = SlotIndex(code);
    if (states_[at] == kEmpty) {
        ++count_;
        codes_[at] = code;
        states_[at] = kUsed;
        places_[at] = Place{0, 0};
    }
    Place& place = places_[at];
    const std::uint32_t oldStored = std::min(place.count, kCompared);
    const auto stored = static_cast<std::uint32_t>(std::min<std::size_t>(ancestors.size(), kCompared));
    if (stored > oldStored) {
        // A longer chain goes to the end of the pool, over the room kept there.
        place.start = static_cast<std::uint32_t>(pool_.size() - kCompared);
        pool_.resize(pool_.size() + stored);
    }
    std::copy_n(ancestors.begin(), stored, pool_.begin() + place.start);
    place.count = static_cast<std::uint32_t>(ancestors.size());
    livePoolCodes_ = livePoolCodes_ - oldStored + stored;
    if (pool_.size() > 2 * (livePoolCodes_ + kCompared)) Compact();

    std::erase_if(longChains_, [code](const auto& chain) { return chain.first == code; });
    if (ancestors.size() > kCompared) longChains_.emplace_back(code, ancestors);
}

bool AncestorTable::LongChainContains(const TypeCode code, const TypeCode base) const {
    for (const auto& [chainCode, chain] : longChains_) {
        if (chainCode == code) return std::find(chain.begin(), chain.end(), base) != chain.end();
    }
    return false;
}

std::vector<TypeCode> AncestorTable::Get(const TypeCode code) const {
    if (codes_.empty()) return {};
    const std::size_t at = SlotIndex(code);
    if (states_[at] == kEmpty) return {};
    const Place place = places_[at];
    if (place.count > kCompared) {
        for (const auto& [chainCode, chain] : longChains_) {
            if (chainCode == code) return chain;
        }
    }
    return std::vector<TypeCode>(pool_.begin() + place.start, pool_.begin() + place.start + place.count);
}

}  // namespace tessera
