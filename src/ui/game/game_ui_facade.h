#pragma once
// What game code may ask of the in-game interface. Each function fetches the root of the
// interface that lives (the game's start makes it, never these) and does nothing (answers 0,
// false, null, or leaves the output as it was) while there is none. Units are live when their
// handle resolves and they are not dead; selected means in the local player's selection.

#include <cstdint>

#include "base/vector3.h"
#include "game/simulation_events_messages.h"
#include "game/simulation_events_panels.h"

namespace tessera {

class Destructable;
class Item;
class Unit;
struct UnitAttackedAlertDue;
struct UnitInterfaceRefreshDue;
class WidgetGhost;

// --- Refresh and selection. ---
void RequestUIRefresh(std::uint32_t bits);
void RequestRefreshForUnit(const Unit& unit, std::uint32_t bits);
void MarkQueuePanelDirtyNow();
void RefreshIfUnitSelected(const Unit& unit);
void MarkUnitPanelsDirty(const Unit& unit);
bool IsPlacementModeCurrent();
bool IsTargetModeCurrent();
// With now the selection controller reselects at once, else at the next update.
void SelectionControllerReselect(bool now);
void SelectionControllerUpdateMarks();

// --- Camera and warnings. ---
// The unit's place becomes the camera's latest event point (the minimap's ping and the sound join
// with them).
void PingUnit(const Unit& unit, const char* soundName, const std::uint32_t* colour, bool onlyLocal);
void TrackUnitOnCamera(Unit& unit, bool remove);
// (0, 0, 0) without a root.
void GetCameraTarget(Vector3& out);
// The local player hears of an attack on a unit: throttled per kind and overall, and not while
// the camera already looks at the place the unit stood at when it was hit.
void WarnUnitAttacked(const UnitAttackedAlertDue& alert);
void WarnUnitPing(const Unit& unit);

// --- World view. ---
void WorldViewNotify(const Unit& unit);
// The world view records what the local player may see of the object the game changed (and
// lists a unit, item or ghost it shows).
void UpdateUnitInWorldFrame(Unit& unit);
void UpdateDestructableInWorldView(Destructable& destructable);
void UpdateItemInWorldView(Item& item);
void UpdateGhostInWorldView(WidgetGhost& ghost);

// --- Messages. ---
// The root's input switch; false without a root.
bool FloatingTextShown();
// 0 while the interface is hidden; otherwise the world's floating text is made with the
// eight values (world_text order) and 1 is answered.
std::int32_t ShowFloatingText(const float values[8]);
// The word list of the game constants overwritten in place, keeping each word's length; needs no
// root.
void FilterWords(char* text);

// --- The user options of the camera and the tooltips (31 to 34). False without a root. ---
bool ApplyMouseScrollOption(float fraction);
bool ApplyEdgeScrollOption(std::int32_t off);
bool ApplyKeyScrollOption(float fraction);
bool ApplyTooltipOption(std::int32_t value);

// --- What the units code tells the interface. ---
// The interface shows the part of the unit again (drained from the game's event records).
void ShowUnitInterfaceRefresh(const UnitInterfaceRefreshDue& due);
// A selection command of the player: the selection panels of the machine's own player show again.
void RefreshSelectionPanels(std::int32_t player);

}  // namespace tessera
