// The world view's record of what the local player may see: the unit roster's refresh, the rescan
// after the local view changed, the refreshes of single objects the game changed and the refresh
// of everything. What is recorded is the widgets' local view bit only, this machine's own state:
// the seen and visible player bits are the simulation step's, the same on every machine.

#include <algorithm>
#include <vector>

#include "game/game.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/widgets/widget.h"
#include "sim/units/widgets/widget_ghost.h"
#include "ui/game/world/agent_visibility.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

// The unit flag that keeps a unit off the unit roster (and so off the minimap).
constexpr std::uint32_t kUnitOffRoster = 0x80000;
// A destructable's agent flags that skip the visibility query: every player sees it.
constexpr std::uint32_t kWidgetSkipsVisibility = 0x30;
constexpr std::uint16_t kAllPlayers = 0xFFF;

// The players who have explored the point, as the fog answers them (everyone with the fog off).
std::uint16_t KnownMaskAt(const Game& game, const Vector3& at) {
    std::uint16_t seeing = 0;
    std::uint16_t unexplored = 0;
    game.Vision().ReadMasks(Real(at.x), Real(at.y), seeing, unexplored);
    return static_cast<std::uint16_t>(~unexplored);
}

// Records whether the local player explored the widget's place.
void RecordSight(Widget& widget, const Game& game, const Vector3& at) {
    SetWidgetVisibleMask(widget, KnownMaskAt(game, at), LocalVisionBits(game));
}

void RecordUnitSight(Unit& unit, const Game& game) {
    RecordSight(unit, game, GetUnitViewPosition(unit).point);
}

bool KeptOffRoster(const Unit& unit) {
    return (unit.unitFlags & kUnitOffRoster) != 0;
}

// Records the destructable's sight; those exempt from the query count as seen by everyone.
void RecordDestructableSight(Destructable& destructable, const Game& game) {
    std::uint16_t mask = kAllPlayers;
    if ((destructable.Flags() & kWidgetSkipsVisibility) == 0) {
        const MovingPointRef* const point = destructable.PositionPoint();
        if (point == nullptr) return;
        mask = KnownMaskAt(game, point->GetPosition());
    }
    SetWidgetVisibleMask(destructable, mask, LocalVisionBits(game));
    destructable.UpdateView();
}

void AppendOnce(std::vector<ObjectHandle>& list, const ObjectHandle& handle) {
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

}  // namespace

bool UnitShowsWhenExplored(const Unit& unit) {
    return IsUnitStructure(unit);
}

void WorldFrame::CollectUnitRoster() {
    unitRoster_.clear();
    const Game* const game = GetGame();
    for (Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
        if (game != nullptr && UnitShowsWhenExplored(*unit)) RecordUnitSight(*unit, *game);
        if (!KeptOffRoster(*unit)) unitRoster_.push_back(unit->Handle());
    }
}

void WorldFrame::RescanVisibleUnits() {
    const Game* const game = GetGame();
    if (game == nullptr) return;
    for (Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
        if (UnitShowsWhenExplored(*unit) && InsideVisibleRect(GetUnitViewPosition(*unit).point)) {
            RecordUnitSight(*unit, *game);
            unit->UpdateView();
        }
    }
}

void WorldFrame::RefreshUnit(Unit& unit) {
    const Game* const game = GetGame();
    if (game == nullptr) return;
    RecordUnitSight(unit, *game);
    if (!KeptOffRoster(unit)) AppendOnce(unitRoster_, unit.Handle());
}

void WorldFrame::RefreshDestructable(Destructable& destructable) {
    if (const Game* const game = GetGame()) RecordDestructableSight(destructable, *game);
}

void WorldFrame::RefreshItem(Item& item) {
    const Game* const game = GetGame();
    if (game == nullptr) return;
    AppendOnce(itemRoster_, item.Handle());
    if (const MovingPointRef* const point = item.PositionPoint())
        RecordSight(item, *game, point->GetPosition());
}

void WorldFrame::RefreshGhost(WidgetGhost& ghost) {
    const Game* const game = GetGame();
    if (game != nullptr && GhostDrawnForLocal(ghost, *game)) AppendOnce(ghostList_, ghost.Handle());
}

void WorldFrame::RefreshAllVisibility(const int mode) {
    RefreshAllSight(mode, false);
}

void WorldFrame::RefreshAllVisibilityQuiet(const int mode) {
    RefreshAllSight(mode, true);
}

void WorldFrame::RefreshAllSight(const int mode, const bool quiet) {
    const Game* const game = GetGame();
    if (game == nullptr || GetTypeRegistry() == nullptr) return;
    CollectGhostList(*game);
    if (mode == kGhostsOnly) return;
    for (Destructable* const destructable : CollectAgentsOfType<Destructable>(kDestructableCode, true))
        RecordDestructableSight(*destructable, *game);
    for (Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
        if (!UnitShowsWhenExplored(*unit)) continue;
        RecordUnitSight(*unit, *game);
        unit->UpdateView();
        // The loud form also gives each unit its colour again for the new view.
        if (!quiet && unit->GetModel() != nullptr) unit->UpdateTint();
    }
}

}  // namespace tessera
