#pragma once
// The structure a worker is about to build, shown where the pointer meets the ground: its model,
// turned to the fixed building facing, and under it its footprint in cells coloured by whether the
// structure may stand there. Confirming checks the spot as the local player knows it, tells a
// refusal, or sends the build order on the point through the command stream.

#include <cstdint>
#include <memory>

#include "base/type_code.h"
#include "base/vector3.h"
#include "object/object_handle.h"
#include "platform/objects/ref_object.h"
#include "sim/units/orders/order_id.h"
#include "ui/game/placement/placement_footprint.h"

namespace tessera {

class GameUI;
class ModelInstance;
class WorldFrame;

class PlacementPreview {
  public:
    explicit PlacementPreview(GameUI& ui) : ui_(ui) {}
    ~PlacementPreview();
    PlacementPreview(const PlacementPreview&) = delete;
    PlacementPreview& operator=(const PlacementPreview&) = delete;

    // Starts at the ground under the pointer, else under the middle of the world view; false when
    // neither has ground. The structure is the order's type: a build order carries its code.
    bool Start(std::uint32_t flags, OrderId order, const ObjectHandle& builder);
    // Follows the pointer: the spot is checked again and model and footprint move there.
    void UpdateAtCursor();
    // confirm: the spot is checked; a refused spot is told and the preview stays (false); an
    // accepted one sends the order (queued when asked) and ends the preview (true). Not confirming
    // ends it without an order.
    bool Finish(bool confirm, bool queue);
    bool active() const { return footprint_ != nullptr; }

    void DrawFootprint();
    // The placement check's answer at the current point (the local player's knowledge).
    OrderCheckStatus CheckSpot();

    const PlacementFootprint* footprint() const { return footprint_.get(); }
    ModelInstance* model() const { return model_.Get(); }
    const Vector3& point() const { return point_; }
    bool valid() const { return valid_; }
    TypeCode type() const { return type_; }
    float facing() const { return facing_; }

  private:
    WorldFrame* View() const;
    void TearDown();

    GameUI& ui_;
    TypeCode type_ = 0;
    std::uint32_t flags_ = 0;
    OrderId order_ = 0;
    Vector3 point_;
    bool valid_ = false;
    float facing_ = 0.0f;
    platform::objects::RefPtr<ModelInstance> model_;
    std::unique_ptr<PlacementFootprint> footprint_;
    ObjectHandle builder_;
};

}  // namespace tessera
