#pragma once
// The circle of a unit or widget search's area options: the last of them sets the radius, the
// touching forms switch the enlargement on (both bodies' collision radii count), and a reference
// draws the circle when both a reference and a point were given.

#include <cstddef>
#include <span>

#include "base/real.h"
#include "base/shared_constants.h"
#include "base/type_code.h"
#include "object/spatial_query.h"
#include "sim/units/search/search_options.h"

namespace tessera {

class MovingPointRef;

struct SearchCircle {
    Real radius = kRealZero;
    bool enlarge = false;
    const MovingPointRef* ref = nullptr;
    bool hasPoint = false;
    Real x = kRealZero;
    Real y = kRealZero;

    void Clear() { *this = SearchCircle{}; }
    bool Given() const { return ref != nullptr || hasPoint; }
    // Read the arguments after the option code at words[i] (radius and reference, or radius, x
    // and y) and move i past them; false, with nothing read, when the list ends first.
    bool ReadAroundRef(std::span<const SearchWord> words, std::size_t& i, bool touching);
    bool ReadAroundPoint(std::span<const SearchWord> words, std::size_t& i, bool touching);
    // Hands each agent of the class (and its subclasses when asked) in the circle to the callback.
    // include 0 leaves out bodies hidden from searches; layer 1 looks at the ghost layer, which a
    // reference circle never does.
    void ForEachAgent(QueryCallback callback, void* data, int include, int layer, TypeCode classCode,
                      std::int32_t includeSubclasses) const;
};

}  // namespace tessera
