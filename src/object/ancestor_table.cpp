#include "object/ancestor_table.h"

#include <algorithm>
#include <bit>

namespace tessera {

namespace {

constexpr std::size_t kFirstEntryCount = 64;

}  // namespace

// At most half the entries are used, so a lookup rarely looks past its first entry.
void AncestorTable::Grow() {
    const std::vector<Entry> old = std::move(entries_);
    const std::size_t size = old.empty() ? kFirstEntryCount : 2 * old.size();
    entries_.assign(size, Entry{});
    shift_ = 32 - std::countr_zero(size);
    for (const Entry& entry : old) {
        if (entry.Used()) entries_[EntryIndex(entry.code)] = entry;
    }
}

void AncestorTable::Compact() {
    std::vector<TypeCode> pool;
    pool.reserve(livePoolCodes_ + kCompared);
    for (Entry& entry : entries_) {
        if (!entry.Used()) continue;
        const std::uint32_t stored = std::min(entry.Count(), kCompared);
        const auto start = static_cast<std::uint32_t>(pool.size());
        pool.insert(pool.end(), pool_.begin() + entry.Start(), pool_.begin() + entry.Start() + stored);
        entry.info = Info(entry.Count(), start);
    }
    pool.resize(pool.size() + kCompared);
    pool_ = std::move(pool);
}

void AncestorTable::Set(const TypeCode code, const std::vector<TypeCode>& ancestors) {
    if (2 * (count_ + 1) > entries_.size()) Grow();
    Entry& entry = entries_[EntryIndex(code)];
    if (!entry.Used()) {
        ++count_;
        entry = Entry{code, Info(0, 0)};
    }
    const std::uint32_t oldStored = std::min(entry.Count(), kCompared);
    const auto stored = static_cast<std::uint32_t>(std::min<std::size_t>(ancestors.size(), kCompared));
    std::uint32_t start = entry.Start();
    if (stored > oldStored) {
        // A longer chain goes to the end of the pool, over the room kept there.
        start = static_cast<std::uint32_t>(pool_.size() - kCompared);
        pool_.resize(pool_.size() + stored);
    }
    std::copy_n(ancestors.begin(), stored, pool_.begin() + start);
    entry.info = Info(static_cast<std::uint32_t>(std::min<std::size_t>(ancestors.size(), kCountMask)), start);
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
    if (entries_.empty()) return {};
    const Entry& entry = entries_[EntryIndex(code)];
    if (!entry.Used()) return {};
    if (entry.Count() > kCompared) {
        for (const auto& [chainCode, chain] : longChains_) {
            if (chainCode == code) return chain;
        }
    }
    return std::vector<TypeCode>(pool_.begin() + entry.Start(),
                                 pool_.begin() + entry.Start() + entry.Count());
}

}  // namespace tessera
