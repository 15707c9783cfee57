#pragma once
// What an item shows of itself: its model lies on the ground at the item's point, turned to the
// facing every item lies at and laid into the slope there, and is out of sight while a unit
// carries the item. A loaded item's model is set so again.

#include "base/matrix4.h"
#include "base/real.h"

namespace tessera {

class Item;

// The facing items lie at, in radians: the game's default item facing turned to its quarter.
Real DefaultItemFacing();
// The quarter (0, 90, 180 or 270) of whole degrees, in radians: 100 gives 90, -100 gives 270.
Real ItemFacingOfDegrees(Real degrees);
// The rotation of an item's model at (x, y): its front turned to the facing (radians) and laid
// into the slope of the ground there.
Matrix4 ItemGroundRotation(Real x, Real y, Real facing);

// The model (when the item has one) moves to the item's point on the ground, at the default
// facing.
void PlaceItemModel(Item& item);
// Hides the item, model and all, or shows it again.
void SetItemOutOfSight(Item& item, bool out);

}  // namespace tessera
