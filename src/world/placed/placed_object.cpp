/*
 * Matches placement keys within a tolerance and manages the state a placed record owns.
 */
#include "world/placed/placed_object.h"

#include "base/real_math.h"
#include "world/world_names.h"

namespace tessera {
namespace {

bool Near(const float a, const float b) {
    return RealAbs(a - b) < world_names::kPlacementTolerance;
}

}  // namespace

// Facing is compared as a plain number, so angles a full turn apart do not match.
bool PlacementKey::Matches(const PlacementKey& other) const {
    return code == other.code && variation == other.variation && Near(x, other.x) && Near(y, other.y) &&
           Near(z, other.z) && Near(facing, other.facing) && Near(scaleX, other.scaleX) &&
           Near(scaleY, other.scaleY) && Near(scaleZ, other.scaleZ);
}

PlacedObject::PlacedObject() {
    transform.Set(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    settings.Reset();
}

// The attachment entries stay in the list with their codes and offsets; only their model
// references go.
void PlacedObject::ReleaseModels() {
    model = nullptr;
    for (PlacedObjectAttachment& attachment : attachments) attachment.model = nullptr;
}

}  // namespace tessera
