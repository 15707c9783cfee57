#pragma once
// What a press or drag on the minimap does in the interface's own modes: in the standard mode a
// right press orders the selection to the point and a left press or a drag moves the camera
// there; while an order is aimed a left press gives the point as its target and a right press or
// a drag moves the camera. Orders leave through the modes' own order road.

namespace tessera {

class GameUI;
class MinimapClickEvent;

// 1 when the event was used.
int ApplyMinimapClick(GameUI& ui, const MinimapClickEvent& event);

}  // namespace tessera
