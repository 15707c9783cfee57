/*
 * Keeps one entry per id in an unsorted vector, which registering, removing and looking up each
 * scan from the front.
 */
#include "world/placed/raised_surfaces.h"

#include <algorithm>

namespace tessera {

void RaisedSurfaceList::Register(const std::int32_t id, const WorldRect& rect, const float height) {
    for (Entry& entry : entries_) {
        if (entry.id != id) continue;
        entry.rect = rect;
        entry.height = height;
        return;
    }
    entries_.push_back({id, rect, height});
}

void RaisedSurfaceList::Remove(const std::int32_t id) {
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
}

bool RaisedSurfaceList::FindAt(const float x, const float y, float& height) const {
    bool found = false;
    for (const Entry& entry : entries_) {
        // The height doubles as the best so far and is compared only once something was found, so
        // the caller's starting value has no influence. It stays untouched when nothing is found.
        if (!entry.rect.Contains(x, y) || (found && !(entry.height > height))) continue;
        height = entry.height;
        found = true;
    }
    return found;
}

}  // namespace tessera
