#pragma once
// What a press or drag on the minimap does in the interface's own modes: in the standard mode a
// right press orders the selection to the point, a left press or a drag moves the camera there
// and a left press with Alt signals the point; while an order is aimed a left press gives the
// point as its target and a right press or a drag moves the camera. Orders leave through the
// modes' own order road.

#include <cstdint>

namespace tessera {

class GameUI;
class MinimapClickEvent;

// 1 when the event was used.
int ApplyMinimapClick(GameUI& ui, const MinimapClickEvent& event);

// The minimap's keys of the menu key constants, pressed with Alt: the signal mode, the terrain
// picture and the player colours. True when the key was one of them.
bool HandleMinimapKey(GameUI& ui, std::uint32_t key);

}  // namespace tessera
