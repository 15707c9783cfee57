#pragma once
// The option codes of the unit search (0 to 32) and of the widget search (33 to 48), and the
// words of an option list. Each code is followed by its arguments, one word each: integers and
// codes as their 32-bit value, a Real as its 32-bit pattern, a pointer as the whole word.

#include <bit>
#include <cstdint>

#include "base/real.h"

namespace tessera {

using SearchWord = std::uintptr_t;

constexpr SearchWord SearchInt(const std::int32_t v) {
    return static_cast<std::uint32_t>(v);
}
constexpr SearchWord SearchReal(const Real v) {
    return std::bit_cast<std::uint32_t>(v);
}
inline SearchWord SearchPointer(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

constexpr std::int32_t SearchWordInt(const SearchWord w) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(w));
}
constexpr Real SearchWordReal(const SearchWord w) {
    return std::bit_cast<Real>(static_cast<std::uint32_t>(w));
}
template <typename T>
T* SearchWordPointer(const SearchWord w) {
    return reinterpret_cast<T*>(w);
}

// Unit search options; the arguments follow in the order named.
enum UnitSearchOption : std::uint32_t {
    kSearchHeroesOnly = 0,  // ignored with kSearchNonHeroesOnly
    kSearchNonHeroesOnly = 1,
    kSearchNonStructuresOnly = 2,
    kSearchStructuresOnly = 3,     // ignored with kSearchNonStructuresOnly
    kSearchStructureFlagOnly = 4,  // structures whose creation flags have 0x40
    kSearchIncludeRefusing = 5,    // units that refuse orders are offered too
    kSearchRefusingOnly = 6,
    kSearchIncludeFlags8And10 = 7,  // units with unit flag 0x8 or 0x10 are offered too
    kSearchIncludeFlag10 = 8,
    kSearchAgentFlag8Clear = 9,
    kSearchWithinRadiusOfRef = 10,    // radius, position reference
    kSearchWithinRadiusOfPoint = 11,  // radius, x, y
    kSearchTouchingRef = 12,          // radius, position reference; both collision radii count
    kSearchTouchingPoint = 13,        // radius, x, y; each unit's collision radius counts
    kSearchNearestByPath = 14,        // origin position reference, shape list lifted from the trace
    kSearchPathLimit = 15,            // trace limit (default 128)
    kSearchNearestToPoint = 16,       // x, y; ignored with kSearchNearestByPath
    kSearchExcludeUnit = 17,          // unit
    kSearchRelationA = 18,            // player index, for this and the relations below
    kSearchNotRelationA = 19,
    kSearchRelationC = 20,
    kSearchRelationE = 21,
    kSearchRelationD = 22,
    kSearchRelationDSecond = 23,
    kSearchPlayerRelationF = 24,
    kSearchPlayerRelationG = 25,
    kSearchOwnedBy = 26,           // owner index
    kSearchSecondStageQuery = 27,  // value of the unit's state question
    kSearchRaceIs = 28,            // race number
    kSearchTypeIs = 29,            // type code
    kSearchTargetAllowed = 30,     // target mask, source unit, source player
    kSearchCategoryIn = 31,        // category mask (0: no test)
    kSearchEndOfOptions = 32,
};

// Widget search options.
enum WidgetSearchOption : std::uint32_t {
    kWidgetIncludeDead = 33,
    kWidgetDeadOnly = 34,             // wins over kWidgetIncludeDead
    kWidgetWithinRadiusOfRef = 35,    // radius, position reference
    kWidgetWithinRadiusOfPoint = 36,  // radius, x, y
    kWidgetTouchingRef = 37,          // radius, position reference
    kWidgetTouchingPoint = 38,        // radius, x, y
    kWidgetExclude = 39,              // widget
    // 40 to 42, like every code outside 33 to 48, end the search with nothing found.
    kWidgetQueryWithValue = 43,  // value of the widget's state question
    kWidgetOfClass = 44,         // class code: that class only, no subclasses
    kWidgetTypeIs = 45,          // type code
    kWidgetTargetAllowed = 46,   // target mask, source unit, source player
    kWidgetGhostLayer = 47,      // no filters; a point circle looks at ghost images
    kWidgetEndOfOptions = 48,
};

}  // namespace tessera
