#pragma once
// The pool of query records that the unit and widget searches share the shape of: a search takes
// the record at the current depth (made when every record is in use) and gives it back when it
// ends, so that a callback may start another search in a deeper record. Records are kept for
// reuse until the pool is released.

#include <cstdint>
#include <memory>
#include <vector>

namespace tessera {

template <typename Query>
class SearchPool {
  public:
    void Reserve(const std::size_t count) {
        while (records_.size() < count) records_.push_back(std::make_unique<Query>());
    }
    Query& Take() {
        if (depth_ == records_.size()) records_.push_back(std::make_unique<Query>());
        return *records_[depth_++];
    }
    void Give() { --depth_; }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(records_.size()); }
    std::uint32_t Depth() const { return depth_; }

  private:
    std::vector<std::unique_ptr<Query>> records_;
    std::uint32_t depth_ = 0;
};

// The program's one pool of a query kind, made on first use and released (refused while a search
// runs) by the simulation's cache release.
template <typename Query>
std::unique_ptr<SearchPool<Query>>& SearchPoolSlot() {
    static std::unique_ptr<SearchPool<Query>> pool;
    return pool;
}

template <typename Query>
SearchPool<Query>& GetSearchPool() {
    std::unique_ptr<SearchPool<Query>>& pool = SearchPoolSlot<Query>();
    if (pool == nullptr) pool = std::make_unique<SearchPool<Query>>();
    return *pool;
}

template <typename Query>
std::uint32_t SearchPoolSize() {
    return SearchPoolSlot<Query>() != nullptr ? SearchPoolSlot<Query>()->Size() : 0;
}

template <typename Query>
std::uint32_t SearchPoolDepth() {
    return SearchPoolSlot<Query>() != nullptr ? SearchPoolSlot<Query>()->Depth() : 0;
}

template <typename Query>
bool ReleaseSearchPool() {
    if (SearchPoolDepth<Query>() != 0) return false;
    SearchPoolSlot<Query>().reset();
    return true;
}

}  // namespace tessera
