#pragma once
// The engine's side of the numbered path markers 1..255: whether each is active and the grid point
// or cell rectangle it stands for. Which numbers are allocated is the type registry's business.

#include <array>
#include <cstdint>

#include "pathing/vector2.h"

namespace tessera {

class PathMarkers {
  public:
    static constexpr int kCount = 256;

    struct Marker {
        bool active = false;
        bool isRect = false;
        Vector2 point;  // grid units
        // Grid rectangle {y0, x0, y1, x1}, grid units.
        Real rectY0 = 0, rectX0 = 0, rectY1 = 0, rectX1 = 0;
    };

    static bool IsValid(int number) { return number >= 0 && number < kCount; }

    // Out-of-range numbers are ignored (false, a zero point).
    bool IsActive(int number) const {
        return IsValid(number) && markers_[static_cast<std::size_t>(number)].active;
    }
    void SetActive(int number, bool active);
    void SetPoint(int number, Vector2 gridPoint);
    Vector2 Point(int number) const;
    void SetRect(int number, Real y0, Real x0, Real y1, Real x1);
    const Marker* Find(int number) const;
    void Clear() { markers_ = {}; }

  private:
    std::array<Marker, kCount> markers_{};
};

}  // namespace tessera
