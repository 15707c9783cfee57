#pragma once
// What every input mode passes on when it does not use an event itself: a drag over the minimap
// moves the camera to the point under it, a hero button centres the camera on its hero; and the
// click on a panel's unit button that selects its unit. Also the formation option as the modes
// read it, with the key that inverts it while held.

#include "platform/objects/event_dispatch.h"

namespace tessera {

class GameUI;

// 1 when the event was one of the two shared ones and was used.
int HandleCommonInputEvent(GameUI& ui, const platform::objects::Event& event);
// The camera on the unit of the button that sent the event; 0 when the button holds none.
int CenterOnButtonUnit(GameUI& ui, const platform::objects::Event& event);
// The unit of the button that sent the event is clicked as in the world; 0 when it holds none.
int SelectButtonUnit(GameUI& ui, const platform::objects::Event& event);
// The formation option's value is off, or on while the inverting key is held.
bool IsOptionInverted();

}  // namespace tessera
