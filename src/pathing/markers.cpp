/*
 * Setters and lookups over a fixed table indexed directly by marker number; a number outside the
 * table is ignored by the setters, and the lookups answer it with a zero point or null.
 */
#include "pathing/markers.h"

namespace tessera {

void PathMarkers::SetActive(int number, bool active) {
    if (IsValid(number)) markers_[static_cast<std::size_t>(number)].active = active;
}

void PathMarkers::SetPoint(int number, Vector2 gridPoint) {
    if (!IsValid(number)) return;
    Marker& marker = markers_[static_cast<std::size_t>(number)];
    marker.isRect = false;
    marker.point = gridPoint;
}

Vector2 PathMarkers::Point(int number) const {
    return IsValid(number) ? markers_[static_cast<std::size_t>(number)].point : Vector2{};
}

void PathMarkers::SetRect(int number, Real y0, Real x0, Real y1, Real x1) {
    if (!IsValid(number)) return;
    Marker& marker = markers_[static_cast<std::size_t>(number)];
    // The point keeps its old value; isRect tells which of the two was set last.
    marker.isRect = true;
    marker.rectY0 = y0;
    marker.rectX0 = x0;
    marker.rectY1 = y1;
    marker.rectX1 = x1;
}

const PathMarkers::Marker* PathMarkers::Find(int number) const {
    return IsValid(number) ? &markers_[static_cast<std::size_t>(number)] : nullptr;
}

}  // namespace tessera
