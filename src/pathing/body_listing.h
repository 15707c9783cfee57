#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessera {

class PathBody;

// The order of the engine's body lists: a handle's index as a signed number, then its serial.
constexpr std::uint64_t BodyHandleKey(const std::int32_t index, const std::int32_t serial) {
    return (std::uint64_t{static_cast<std::uint32_t>(index) ^ 0x80000000u} << 32) |
           static_cast<std::uint32_t>(serial);
}

// Bodies in handle order whose joins and leaves wait for the next time the list is read. A crowd
// starts and ends thousands of legs a step: putting each into a sorted vector or taking it out there
// moves the whole tail, so the list would cost more per body the larger the crowd. Here a change is
// noted and sets the body's mark, and reading the list applies the noted changes in one pass.
//
// The mark is a member of the body (which flag says "listed" is the list's own), so that a body
// knows in constant time whether it is listed.
class BodyListing {
  public:
    using Mark = bool PathBody::*;
    explicit BodyListing(Mark mark) : mark_(mark) {}

    // The list of the bodies marked listed, in handle order.
    const std::vector<PathBody*>& Settled();
    void Join(PathBody& body);
    void Leave(PathBody& body);
    // A body going away: it is never left behind, whatever its handle (during a visit its entry
    // is emptied, so that the visit goes on over the same places).
    void Forget(const PathBody& body);

    // Visits the bodies listed when the visit began, in handle order. One that leaves meanwhile is
    // still visited (the visitor decides), one that goes away is not; one that joins meanwhile waits
    // for the next reading.
    //
    // Before each body, `ahead` is shown the body kAhead places further on (one that is listed
    // then), so that what the visit will read of it is on its way from memory meanwhile: a list
    // larger than the caches is then read at the pace of the memory, not one wait after another.
    // It must change nothing.
    static constexpr std::size_t kAhead = 4;
    template <typename Visitor, typename Ahead>
    void Visit(Visitor&& visit, Ahead&& ahead) {
        Settled();
        ++visiting_;
        // Entries are only emptied during a visit, never added or removed.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (i + kAhead < entries_.size()) {
                if (const PathBody* const next = entries_[i + kAhead]) ahead(*next);
            }
            if (PathBody* const body = entries_[i]) visit(*body);
        }
        --visiting_;
    }

    // One pass in handle order: a body for which `keep` answers false leaves the list. `keep` must
    // not make, forget, list or unlist bodies. `ahead` as for Visit.
    template <typename Keep, typename Ahead>
    void KeepIf(Keep&& keep, Ahead&& ahead) {
        Settled();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (i + kAhead < entries_.size()) ahead(*entries_[i + kAhead]);
            PathBody* const body = entries_[i];
            if (keep(*body)) {
                keys_[kept] = keys_[i];
                entries_[kept++] = body;
            } else {
                Unmark(*body);
            }
        }
        entries_.resize(kept);
        keys_.resize(kept);
    }

  private:
    void Merge();
    void Unmark(PathBody& body) const;

    Mark mark_;
    // Sorted; between readings it may hold bodies that left, and empty entries.
    std::vector<PathBody*> entries_;
    // Each entry's handle order key, kept where a forgotten body's entry is emptied: the key of a
    // body that is going away is still read, but never the body behind an empty entry.
    std::vector<std::uint64_t> keys_;
    std::vector<PathBody*> spareEntries_;
    std::vector<std::uint64_t> spareKeys_;
    // Bodies that joined or left since the last reading, in that order (one may be there twice).
    std::vector<PathBody*> joined_;
    bool swept_ = true;
    int visiting_ = 0;
};

}  // namespace tessera
