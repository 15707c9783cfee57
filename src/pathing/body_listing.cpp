#include "pathing/body_listing.h"

#include <algorithm>
#include <cstdint>

#include "pathing/path_body.h"

namespace tessera {

namespace {

// Handle order: the index as a signed number, then the serial.
std::uint64_t BodyKey(const PathBody& body) {
    return (std::uint64_t{static_cast<std::uint32_t>(body.index) ^ 0x80000000u} << 32) |
           static_cast<std::uint32_t>(body.serial);
}

bool KeyBefore(const PathBody* a, const PathBody* b) {
    return BodyKey(*a) < BodyKey(*b);
}

}  // namespace

const std::vector<PathBody*>& BodyListing::Settled() {
    if (visiting_ == 0 && (!swept_ || !joined_.empty())) Merge();
    return entries_;
}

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
    swept_ = false;
}

void BodyListing::Forget(const PathBody& body) {
    // Unmarked with nothing to sweep: the body is in neither list.
    if (!(body.*mark_) && swept_) return;
    auto& listed = const_cast<PathBody&>(body);
    listed.*mark_ = false;
    swept_ = false;
    std::erase(joined_, &listed);
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), BodyKey(body));
    const auto place = static_cast<std::size_t>(at - keys_.begin());
    if (place < entries_.size() && entries_[place] == &body) {
        entries_[place] = nullptr;
    } else {
        std::replace(entries_.begin(), entries_.end(), &listed, static_cast<PathBody*>(nullptr));
    }
}

void BodyListing::Unmark(PathBody& body) const {
    body.*mark_ = false;
}

void BodyListing::Merge() {
    std::stable_sort(joined_.begin(), joined_.end(), KeyBefore);
    // Built in the spare vectors, which keep their room from one reading to the next.
    std::vector<PathBody*>& merged = spareEntries_;
    std::vector<std::uint64_t>& mergedKeys = spareKeys_;
    merged.clear();
    mergedKeys.clear();
    merged.reserve(entries_.size() + joined_.size());
    mergedKeys.reserve(entries_.size() + joined_.size());
    const auto keepNext = [&](PathBody* const body, const std::uint64_t key) {
        if (body == nullptr || !(body->*mark_)) return;
        // A body joined again while its entry waited to be swept: once.
        if (!merged.empty() && merged.back() == body) return;
        merged.push_back(body);
        mergedKeys.push_back(key);
    };
    std::size_t next = 0;
    for (PathBody* const joined : joined_) {
        const std::uint64_t key = BodyKey(*joined);
        // An equal key goes first, so that a body listed and joined again meets its own entry.
        for (; next < entries_.size() && keys_[next] <= key; ++next) keepNext(entries_[next], keys_[next]);
        keepNext(joined, key);
    }
    for (; next < entries_.size(); ++next) keepNext(entries_[next], keys_[next]);
    entries_.swap(merged);
    keys_.swap(mergedKeys);
    joined_.clear();
    swept_ = true;
}

}  // namespace tessera
