#pragma once
// A binary heap over a growable array, best element at slot 1 (slot 0 is never used). The pick's
// orders answer true for equal elements, so they are no strict weak order: the standard heaps
// and sorts may not be given them. This heap only ever asks "does a rank above b" on a push
// (the new element rises while it does) and on a pop (the larger child is chosen by it).

#include <cstddef>
#include <utility>
#include <vector>

namespace tessera {

template <typename T, typename RanksAbove>
class PickHeap {
  public:
    static constexpr std::size_t kGrowth = 32;

    explicit PickHeap(RanksAbove ranksAbove = RanksAbove{}) : ranksAbove_(std::move(ranksAbove)) {
        slots_.reserve(kGrowth);
        slots_.emplace_back();
    }

    bool Empty() const { return slots_.size() <= 1; }
    std::size_t Size() const { return slots_.size() - 1; }
    const T& Top() const { return slots_[1]; }

    void Push(const T& value) {
        if (slots_.size() == slots_.capacity()) slots_.reserve(slots_.capacity() + kGrowth);
        slots_.push_back(value);
        for (std::size_t at = slots_.size() - 1; at > 1 && ranksAbove_(slots_[at], slots_[at / 2]); at /= 2) {
            std::swap(slots_[at], slots_[at / 2]);
        }
    }

    // The top, moved out; the last element sifts down from the root.
    T Pop() {
        T top = std::move(slots_[1]);
        if (slots_.size() > 2) slots_[1] = std::move(slots_.back());
        slots_.pop_back();
        const std::size_t size = slots_.size();
        std::size_t at = 1;
        for (;;) {
            const std::size_t left = at * 2;
            if (left >= size) break;
            std::size_t child = left;
            if (left + 1 < size && ranksAbove_(slots_[left + 1], slots_[left])) child = left + 1;
            if (!ranksAbove_(slots_[child], slots_[at])) break;
            std::swap(slots_[child], slots_[at]);
            at = child;
        }
        return top;
    }

  private:
    RanksAbove ranksAbove_;
    std::vector<T> slots_;
};

}  // namespace tessera
