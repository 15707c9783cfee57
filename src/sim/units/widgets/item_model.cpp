/*
 * Stands an item's model on the terrain and switches it in and out of view. Placing takes the
 * item's point, the ground height there and a rotation built from the ground normal and the
 * default facing in the game constants. Hiding acts on the item and on its model together, so the
 * two agree.
 */
#include "sim/units/widgets/item_model.h"

#include "base/game_constants.h"
#include "base/real_math.h"
#include "base/shared_constants.h"
#include "base/vector3.h"
#include "object/classes/visible_model.h"
#include "object/moving_point_ref.h"
#include "sim/units/widgets/widget.h"
#include "sim/units/widgets/widget_model.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

constexpr const char* kItemConstantsSection = "Misc";
constexpr const char* kItemFacingKey = "ItemDefaultFacing";
// Items lie on the ground without platforms or deformations: what the simulation reads.
constexpr int kItemGroundSelector = -2;

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector comes back unchanged, which keeps the division from running on a length of 0.
Vector3 Normalised(const Vector3& v) {
    const Real length = RealSqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > kRealZero ? Vector3{v.x / length, v.y / length, v.z / length} : v;
}

}  // namespace

Real ItemFacingOfDegrees(const Real degrees) {
    return static_cast<Real>(QuarterFacingDegrees(RealToInt32(degrees))) * kDegreesToRadians;
}

Real DefaultItemFacing() {
    return ItemFacingOfDegrees(GetGameConstReal(kItemConstantsSection, kItemFacingKey, 0));
}

Matrix4 ItemGroundRotation(const Real x, const Real y, const Real facing) {
    Vector3 normal{0.0f, 0.0f, 1.0f};
    GetGroundNormal(normal, x, y);
    normal = Normalised(normal);
    // The facing laid into the ground's plane: the side axis first, then the forward one.
    const Vector3 side = Normalised(Cross(normal, Vector3{RealCos(facing), RealSin(facing), 0.0f}));
    // Side and normal are unit vectors at right angles, so this completes the set of axes. On flat
    // ground with facing 0, the normal (0, 0, 1) gives side (0, 1, 0) and forward (1, 0, 0).
    const Vector3 forward = Normalised(Cross(side, normal));
    return RotationOfAxes(forward, side, normal);
}

void PlaceItemModel(Item& item) {
    ModelInstance* const model = item.GetModel();
    if (model == nullptr) return;
    const Vector3 at = item.position.GetPosition();
    // The height is the ground's, whatever z the item's point holds.
    model->SetPosition({at.x, at.y, GetGroundHeight(kItemGroundSelector, nullptr, at.x, at.y, 0)});
    model->SetRotation(ItemGroundRotation(at.x, at.y, DefaultItemFacing()));
}

void SetItemOutOfSight(Item& item, const bool out) {
    if (out) {
        item.Hide();
    } else {
        item.ClearHidden();
    }
    if (ModelInstance* const model = item.GetModel()) model->SetHiddenSwitch(out);
}

}  // namespace tessera
