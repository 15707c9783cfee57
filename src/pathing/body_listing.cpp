#include "pathing/body_listing.h"

#include <algorithm>
#include <cstdint>

#include "pathing/path_body.h"

namespace tessera {

namespace {

std::uint64_t BodyKey(const PathBody& body) {
    return BodyHandleKey(body.index, body.serial);
}

bool KeyBefore(const PathBody* a, const PathBody* b) {
    return BodyKey(*a) < BodyKey(*b);
}

constexpr std::size_t kNotListed = ~std::size_t{0};

// The place of the body's entry, found by its key (kept where an entry was emptied), or kNotListed.
std::size_t FindEntry(const std::vector<PathBody*>& entries, const std::vector<std::uint64_t>& keys,
                      const PathBody& body) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), BodyKey(body));
    const auto place = static_cast<std::size_t>(at - keys.begin());
    return place < entries.size() && entries[place] == &body ? place : kNotListed;
}

// Drops the emptied entries.
void Sweep(std::vector<PathBody*>& entries, std::vector<std::uint64_t>& keys) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == nullptr) continue;
        keys[kept] = keys[i];
        entries[kept++] = entries[i];
    }
    entries.resize(kept);
    keys.resize(kept);
}

}  // namespace

const std::vector<PathBody*>& BodyListing::Settled() {
    if (visiting_ == 0 && (!swept_ || !joined_.empty())) Merge();
    return entries_;
}

// Joins and leaves are both noted among the changed bodies (`joined_`): at the next reading each
// one's mark says whether it is to be listed and its entry, found by its key, whether it is. So a
// reading looks at the changed bodies alone, never at the bodies behind the other entries.
void BodyListing::Join(PathBody& body) {
    if (body.*mark_) return;
    body.*mark_ = true;
    joined_.push_back(&body);
    // Bodies that join and leave again and again between readings must not grow the note forever.
    if (visiting_ == 0 && joined_.size() > entries_.size() + 64) Merge();
}

void BodyListing::Leave(PathBody& body) {
    if (!(body.*mark_)) return;
    body.*mark_ = false;
    joined_.push_back(&body);
    if (visiting_ == 0 && joined_.size() > entries_.size() + 64) Merge();
}

void BodyListing::Forget(const PathBody& body) {
    auto& listed = const_cast<PathBody&>(body);
    const bool noted = !joined_.empty() && std::erase(joined_, &listed) > 0;
    const std::size_t place = FindEntry(entries_, keys_, body);
    if (place != kNotListed) {
        entries_[place] = nullptr;
        swept_ = false;
    } else if (body.*mark_ && !noted) {
        // Listed, yet not where its handle says: its handle changed since (found by its address).
        std::replace(entries_.begin(), entries_.end(), &listed, static_cast<PathBody*>(nullptr));
        swept_ = false;
    }
    listed.*mark_ = false;
}

void BodyListing::Unmark(PathBody& body) const {
    body.*mark_ = false;
}

void BodyListing::Merge() {
    // The changed bodies in handle order, each once: those that left lose their entries, those that
    // joined and have none are to be added.
    std::stable_sort(joined_.begin(), joined_.end(), KeyBefore);
    joined_.erase(std::unique(joined_.begin(), joined_.end()), joined_.end());
    std::size_t added = 0;
    for (PathBody*& body : joined_) {
        const std::size_t place = FindEntry(entries_, keys_, *body);
        if (body->*mark_ && place == kNotListed) {
            ++added;
            continue;
        }
        if (!(body->*mark_) && place != kNotListed) {
            entries_[place] = nullptr;
            swept_ = false;
        }
        body = nullptr;
    }
    // Emptied entries go first, so that the runs of entries between the added bodies move whole.
    if (!swept_) Sweep(entries_, keys_);
    swept_ = true;
    if (added == 0) {
        joined_.clear();
        return;
    }
    // Built in the spare vectors, which keep their room from one reading to the next.
    std::vector<PathBody*>& merged = spareEntries_;
    std::vector<std::uint64_t>& mergedKeys = spareKeys_;
    merged.clear();
    mergedKeys.clear();
    merged.reserve(entries_.size() + added);
    mergedKeys.reserve(entries_.size() + added);
    std::size_t next = 0;
    const auto keepEntriesUpTo = [&](const std::size_t end) {
        merged.insert(merged.end(), entries_.begin() + static_cast<std::ptrdiff_t>(next),
                      entries_.begin() + static_cast<std::ptrdiff_t>(end));
        mergedKeys.insert(mergedKeys.end(), keys_.begin() + static_cast<std::ptrdiff_t>(next),
                          keys_.begin() + static_cast<std::ptrdiff_t>(end));
        next = end;
    };
    for (PathBody* const joined : joined_) {
        if (joined == nullptr) continue;
        const std::uint64_t key = BodyKey(*joined);
        const auto at = std::lower_bound(keys_.begin() + static_cast<std::ptrdiff_t>(next), keys_.end(), key);
        keepEntriesUpTo(static_cast<std::size_t>(at - keys_.begin()));
        merged.push_back(joined);
        mergedKeys.push_back(key);
    }
    keepEntriesUpTo(entries_.size());
    entries_.swap(merged);
    keys_.swap(mergedKeys);
    joined_.clear();
}

}  // namespace tessera
