#pragma once
// An outline of a world rectangle laid on the terrain: its border is cut into segments, each a
// line strip sampled densely enough to lie on the ground, culled segment by segment and drawn in
// one standard colour. The editor shows the playable area and its selections with it.

#include <cstdint>
#include <vector>

#include "base/vector3.h"
#include "world/world_rect.h"

namespace tessera {

class Terrain;
struct ViewVolume;

class TerrainOutline {
  public:
    struct Segment {
        Vector3 boxMin;
        Vector3 boxMax;
        bool visible = true;
        std::vector<Vector3> points;
        std::vector<std::uint16_t> indices;
    };

    explicit TerrainOutline(const Terrain& terrain) : terrain_(terrain) {}

    // Stored with each minimum not above its maximum; the segments are made again.
    void SetRect(const WorldRect& rect);
    const WorldRect& Rect() const { return rect_; }
    void Rebuild();
    // Every point onto the ground again (after height edits).
    void UpdateHeights();
    void UpdateVisibility(const ViewVolume& view);
    void Draw() const;

    bool IsVisible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    int Colour() const { return colour_; }
    void SetColour(int colour) { colour_ = colour; }
    const std::vector<Segment>& Segments() const { return segments_; }

  private:
    void AddSegment(bool alongX, float start, float end, float fixed);

    const Terrain& terrain_;
    WorldRect rect_{};
    bool visible_ = false;
    int colour_ = 3;
    std::vector<Segment> segments_;
};

}  // namespace tessera
