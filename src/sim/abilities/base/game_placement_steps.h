#pragma once
// The steps a running game gives the placement of a unit and a widget's clean-up
// (WidgetPlacementSteps): a structure that is moved leaves the view while it moves and comes back
// where it lands, its ground marks follow it, its attack looks for targets again from its new
// place, and a structure's raised surface is registered with the world and removed from it.

namespace tessera {

class WidgetPlacementSteps;

WidgetPlacementSteps& GetGamePlacementSteps();

}  // namespace tessera
