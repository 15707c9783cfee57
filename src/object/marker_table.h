#pragma once
// The numbered path markers 1..255: the registry records which numbers are allocated and counts
// the active ones; the engine keeps each marker's active flag and its point or rectangle. Every
// operation ignores numbers outside 1..255 (and does nothing without a registry).

#include "pathing/path_grid.h"
#include "pathing/vector2.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

int MarkersInUse();
// The lowest free number (its flag becomes 1), or 0 when all are taken.
int AllocateMarker();
void FreeMarker(int number);
void SetMarkerActive(bool active, int number);
bool IsMarkerActive(int number);
void SetMarkerPoint(Vector2 worldPoint, int number);
// The marker's point in world units; (0, 0) for an invalid number.
void GetMarkerPoint(Vector2& out, int number);
// Corners in any order.
void SetMarkerRect(const GridRect& worldRect, int number);

// The marker part of a saved game: uint32 M, M flag bytes, int32 markers in use, then per engine
// marker 0..255 a byte (1 active, 2 rectangle) and six Reals (point x, y; rectangle y0, x0, y1, x1),
// then the path grid (its size, cell words and layers).
bool SaveMarkers(platform::objects::MemoryStream& stream);
// False (the stream failed, the markers unchanged) for a block that is cut, longer than the flag
// array, or whose count in use does not match its active markers.
bool LoadMarkers(platform::objects::MemoryStream& stream);

}  // namespace tessera
