/*
 * Builds and reads the open-addressed table of each class's ancestors. Set stores up to kCompared
 * ancestors in the class's entry and, for a longer chain, also a full copy in longChains_, which
 * Get and LongChainContains search by code.
 */
#include "object/ancestor_table.h"

#include <algorithm>
#include <bit>

namespace tessera {

namespace {

// Must be a power of two, as mask_ and shift_ rely on it.
constexpr std::size_t kFirstEntryCount = 64;

}  // namespace

// At most half the entries are used, so a lookup rarely looks past its first entry.
void AncestorTable::Grow() {
    const std::vector<Entry> old = std::move(entries_);
    const std::size_t size = std::max(kFirstEntryCount, 2 * old.size());
    entries_.assign(size, Entry{});
    mask_ = size - 1;
    // For 64 entries this gives 26, so an index is the top 6 bits of the product. Mask and shift
    // must be set before EntryIndex places the old entries.
    shift_ = 32 - std::countr_zero(size);
    for (const Entry& entry : old) {
        if (entry.Used()) entries_[EntryIndex(entry.code)] = entry;
    }
}

void AncestorTable::Set(const TypeCode code, const std::vector<TypeCode>& ancestors) {
    // Grows before the index is taken, since growing moves entries. The 33rd class makes 66 > 64
    // and doubles the table to 128.
    if (2 * (count_ + 1) > entries_.size()) Grow();
    Entry& entry = entries_[EntryIndex(code)];
    if (!entry.Used()) ++count_;
    entry = Entry{};
    entry.code = code;
    entry.info = Info(static_cast<std::uint32_t>(std::min<std::size_t>(ancestors.size(), kCountMask)));
    std::copy_n(ancestors.begin(), std::min<std::size_t>(ancestors.size(), kCompared), entry.ancestors);

    // A stale chain would be found before the new one.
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
    const Entry& entry = entries_[EntryIndex(code)];
    if (!entry.Used()) return {};
    if (entry.Count() > kCompared) {
        for (const auto& [chainCode, chain] : longChains_) {
            if (chainCode == code) return chain;
        }
    }
    return std::vector<TypeCode>(entry.ancestors, entry.ancestors + entry.Count());
}

}  // namespace tessera
