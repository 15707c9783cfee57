/*
 * Fills a search circle from option words and then walks the agents in it. Several options may be
 * read into one circle before the walk, and ForEachAgent chooses the query from what they left
 * behind.
 */
#include "sim/units/search/search_circle.h"

#include "object/moving_point_ref.h"

namespace tessera {

bool SearchCircle::ReadAroundRef(const std::span<const SearchWord> words, std::size_t& i,
                                 const bool touching) {
    // The length is checked before anything is stored: with i at 4 in a list of 5 words, 6 exceeds
    // 5, and both the circle and i stay as they were.
    if (i + 2 > words.size()) return false;
    radius = SearchWordReal(words[i]);
    ref = SearchWordPointer<const MovingPointRef>(words[i + 1]);
    // Once a touching form has been read, a later plain one does not switch the enlargement off;
    // Clear does.
    enlarge = enlarge || touching;
    i += 2;
    return true;
}

bool SearchCircle::ReadAroundPoint(const std::span<const SearchWord> words, std::size_t& i,
                                   const bool touching) {
    if (i + 3 > words.size()) return false;
    radius = SearchWordReal(words[i]);
    x = SearchWordReal(words[i + 1]);
    y = SearchWordReal(words[i + 2]);
    hasPoint = true;
    enlarge = enlarge || touching;
    i += 3;
    return true;
}

void SearchCircle::ForEachAgent(QueryCallback callback, void* data, const int include, const int layer,
                                const TypeCode classCode, const std::int32_t includeSubclasses) const {
    if (ref != nullptr) {
        ref->ForEachAgentNear(radius, callback, data, include, classCode, includeSubclasses, enlarge ? 1 : 0);
        return;
    }
    // With neither a reference nor a point there is no circle, and the callback is not called.
    if (!hasPoint) return;
    // The exact forms end an agent's filter list on a nonzero answer; with one filter the walk
    // goes on whatever the callback says.
    const QueryFilter filter{classCode, includeSubclasses, callback, data};
    if (enlarge) {
        QueryAgentsTouchingCircleExact({x, y}, radius, 1, &filter, include, layer);
    } else {
        QueryAgentsInCircleExact({x, y}, radius, 1, &filter, include, layer);
    }
}

}  // namespace tessera
