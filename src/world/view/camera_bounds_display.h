#pragma once
// The map editor's outline of the camera bounds: a line around the box, laid on the ground and
// lifted a little, drawn in the colour of its line kind.

#include <cstdint>
#include <vector>

#include "base/vector3.h"
#include "world/world_rect.h"

namespace tessera {

class Terrain;
struct ViewVolume;

class CameraBoundsDisplay {
  public:
    explicit CameraBoundsDisplay(const Terrain& terrain) : terrain_(terrain) {}

    void SetLineKind(const int kind) { lineKind_ = kind; }
    int LineKind() const { return lineKind_; }
    void SetVisible(const bool on) { visible_ = on; }
    bool IsVisible() const { return visible_; }
    void SetBox(const WorldRect& box);
    const WorldRect& Box() const { return box_; }
    // The line follows the ground again (after height edits).
    void Refresh();
    // Whether any of the line lies in the view.
    void UpdateView(const ViewVolume& view);
    bool InView() const { return inView_; }
    void Draw() const;
    const std::vector<Vector3>& Points() const { return points_; }

  private:
    const Terrain& terrain_;
    int lineKind_ = 0;
    bool visible_ = false;
    bool inView_ = true;
    WorldRect box_;
    // The closed outline, one point per cell edge crossed, the first repeated last.
    std::vector<Vector3> points_;
    std::vector<std::uint16_t> indices_;
};

}  // namespace tessera
