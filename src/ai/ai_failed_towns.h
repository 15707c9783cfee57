#pragma once
// The towns whose site search failed during one structure request: three are remembered, so that
// their further workers are not searched again; a fourth failed town is not, and each of its
// workers is searched for again.

#include <array>
#include <cstddef>

namespace tessera {

class AITownSite;

class AIFailedTowns {
  public:
    static constexpr std::size_t kRemembered = 3;

    void Remember(const AITownSite* const town) {
        if (count_ < kRemembered) towns_[count_++] = town;
    }
    bool Contains(const AITownSite* const town) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (towns_[i] == town) return true;
        return false;
    }

  private:
    std::array<const AITownSite*, kRemembered> towns_{};
    std::size_t count_ = 0;
};

}  // namespace tessera
