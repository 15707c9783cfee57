/*
 * Lays corpses one at a time on evenly spaced places around its owner until the ring is full. A
 * timer event leads to SpawnCorpse, which fills the lowest free place, gives the corpse an
 * AbilityAgyc and starts the timer again, or disables this ability once no place is left. The
 * AbilityAgyc reports back through OnCorpseGone, which frees the place and wakes the ring.
 * Construction abilities on the owner raise the same disable count, and StartSpawnTimer refuses
 * while it is above zero.
 */
#include "sim/abilities/classes/corpse_ring/ability_agyd_corpse_spawner.h"

#include <algorithm>

#include "base/real_math.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/effect_life.h"
#include "sim/abilities/classes/areas/area_presentation.h"
#include "sim/abilities/classes/corpse_ring/ability_agyc_held_corpse.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/widget_effects.h"

namespace tessera {
namespace {

constexpr TypeCode kConstructionCode = CodeFromString("ABnP");
constexpr std::int32_t kIntervalSlot = 1;
constexpr std::int32_t kPlacesSlot = 2;
constexpr std::int32_t kMarkerRadiusSlot = 3;
constexpr std::int32_t kCorpseRadiusSlot = 4;

bool IsConstruction(const Agent& ability) {
    return IsA(ability.GetTypeCode(), kConstructionCode);
}

}  // namespace

void AbilityAgyd::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    spawnInterval.SetValue(LevelValue(kIntervalSlot));
    // The fraction is cut off before the clamp, so 3.9 counts as 3.
    maxCorpses = std::clamp(static_cast<std::int32_t>(LevelValue(kPlacesSlot)), 0, kMaxPlaces);
    corpseRadius.SetValue(LevelValue(kCorpseRadiusSlot));
    ShowMarkers(LevelValue(kMarkerRadiusSlot));
    ListenForUnitLeavesPlay(unit, this, true);
    // The attach above started the timer before the interval was known.
    if (spawnTimer.IsScheduled()) StartSpawnTimer(true);
}

std::int32_t AbilityAgyd::Places() const {
    return std::clamp(maxCorpses, 0, kMaxPlaces);
}

Vector2 AbilityAgyd::PlacePoint(const std::int32_t place, const Real distance) const {
    const Unit* const owner = OwnerUnitOfAbility();
    const Vector3 at = owner != nullptr ? owner->position.GetPosition() : Vector3{};
    // With 4 places, place 1 is a quarter turn round, so a distance of 100 puts it at (at.x, at.y
    // + 100); place 0 lies along +x. The lower bound of 1 avoids a division by zero when there are
    // no places.
    const Real angle = 2.0f * kRealPi * static_cast<Real>(place) / static_cast<Real>(std::max(Places(), 1));
    return {at.x + distance * RealCos(angle), at.y + distance * RealSin(angle)};
}

Unit* AbilityAgyd::CorpseAt(const std::int32_t place) const {
    if (place < 0 || place >= Places()) return nullptr;
    auto* const corpse = dynamic_cast<Unit*>(ResolveHandle(corpseSlots[place].Handle()));
    // A slot may still name a unit that has died; its place counts as free, and SpawnCorpse
    // overwrites the handle.
    return corpse != nullptr && !corpse->IsDead() ? corpse : nullptr;
}

void AbilityAgyd::ShowMarkers(const Real distance) {
    const char* const art = AreaEffectArt(code);
    markerEffects.count = kMaxPlaces;
    for (std::int32_t place = Places() - 1; place >= 0; --place) {
        markerEffects[place].Clear();
        if (art == nullptr) continue;
        const Vector2 at = PlacePoint(place, distance);
        if (PointEffect* const marker = CreatePointEffectOnGround(at.x, at.y, art, 0))
            markerEffects[place].Set(GetAgentLink(marker), 0);
    }
}

// Without restart, a timer that still has time left keeps running, so repeated calls do not put
// the next corpse off. With restart the whole interval begins again, which a changed interval
// needs.
void AbilityAgyd::StartSpawnTimer(const bool restart) {
    if (disableCount > 0) return;
    if (!restart && spawnTimer.IsScheduled() && spawnTimer.GetRemaining() > kRealZero) return;
    spawnTimer.Cancel();
    spawnTimer.Start(spawnInterval.Value(), kSpawnEvent, this, false, false);
}

void AbilityAgyd::SpawnCorpse() {
    spawnTimer.Cancel();
    Unit* const owner = OwnerUnitOfAbility();
    if (disableCount > 0 || owner == nullptr) return;
    std::int32_t free = -1;
    std::int32_t taken = 0;
    for (std::int32_t place = 0; place < Places(); ++place) {
        if (CorpseAt(place) != nullptr) {
            ++taken;
        } else if (free < 0) {
            free = place;
        }
    }
    // Every place holds a live corpse (the full ring keeps the spawner disabled, so only a
    // loaded game can get here): nothing to lay.
    if (free < 0) return;
    const Vector2 spot = PlacePoint(free, corpseRadius.Value());
    const Vector3 at = owner->position.GetPosition();
    Real x = spot.x;
    Real y = spot.y;
    Real facing = kRealZero;
    Unit* const corpse = CreateUnit(kCorpsePlayer, kCorpseType, x, y, facing, 0, 1, -1);
    if (corpse != nullptr) {
        corpseSlots[free].Set(GetAgentLink(corpse), 0);
        if (FindAbility(*corpse, AbilityAgyc::kTypeCode, true, false, true, false) == nullptr) {
            if (auto* const held = dynamic_cast<AbilityAgyc*>(CreateAgentOfClass(AbilityAgyc::kTypeCode))) {
                held->AttachToSpawner(*corpse, *owner);
                AddAbility(*corpse, *held);
                // This comes last because HoldCorpse does nothing until AttachToSpawner has given
                // the ability its owner.
                held->HoldCorpse();
            }
        }
        // The point is set back to the ring's own spot, whatever CreateUnit left in x and y. The
        // level is read at the owner's position, not at the spot.
        x = spot.x;
        y = spot.y;
        PlaceUnitAtPoint(*corpse, x, y, 1, false, GetTerrainLevelAtPoint(at.x, at.y));
    }
    // The new corpse is not in taken: with 5 places and 4 taken it fills the ring, and no timer
    // starts. If no unit was created, the timer below starts and the place is tried again after
    // the interval.
    if (corpse != nullptr && taken + 1 == Places()) {
        AbilityAddDisable(true, 1);
        return;
    }
    StartSpawnTimer(false);
}

void AbilityAgyd::OnCorpseGone(const Unit& corpse) {
    bool named = false;
    std::int32_t free = 0;
    for (std::int32_t place = 0; place < Places(); ++place) {
        if (!named && ResolveHandle(corpseSlots[place].Handle()) == &corpse) {
            corpseSlots[place].Clear();
            named = true;
        }
        // Counted after the slot is cleared, so the freed place is included, and a total of 1
        // means the other places are all occupied.
        if (CorpseAt(place) == nullptr) ++free;
    }
    if (!named) return;
    // The ring was full: the spawner it disabled wakes.
    if (free == 1 && disableCount > 0) AbilityRemoveDisable(true, 1);
    // Does nothing while another disable, such as a construction's, remains; OnEnabled starts the
    // timer later.
    StartSpawnTimer(false);
}

void AbilityAgyd::OnEnabled() {
    Ability::OnEnabled();
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const std::uint32_t owned = owner->Flags();
    if ((owned & kOwnerFlagHeld) != 0 && (owned & kOwnerFlagReleased) == 0) return;
    StartSpawnTimer(false);
}

void AbilityAgyd::OnDisabled() {
    spawnTimer.Cancel();
    Ability::OnDisabled();
}

void AbilityAgyd::OnAbilityAdded(const Agent& ability) {
    Ability::OnAbilityAdded(ability);
    // This disable adds to that of a full ring, and OnAbilityRemoved takes off just one, so the
    // end of a construction does not wake a full ring.
    if (&ability != this && IsConstruction(ability)) AbilityAddDisable(true, 1);
}

void AbilityAgyd::OnAbilityRemoved(const Agent& ability) {
    Ability::OnAbilityRemoved(ability);
    if (&ability != this && IsConstruction(ability)) AbilityRemoveDisable(true, 1);
}

// The corpses are not touched here: each AbilityAgyc listens for the spawner leaving play and
// releases its own.
void AbilityAgyd::ClearCorpseSpawner() {
    if (Unit* const owner = OwnerUnitOfAbility()) ListenForUnitLeavesPlay(*owner, this, false);
    spawnTimer.Cancel();
    for (std::int32_t place = kMaxPlaces - 1; place >= 0; --place) {
        if (auto* const marker = dynamic_cast<EffectObject*>(ResolveHandle(markerEffects[place].Handle())))
            EffectEnd(*marker);
        markerEffects[place].Clear();
    }
}

void AbilityAgyd::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kEventUnitLeavesPlay:
            ClearCorpseSpawner();
            return;
        case kSpawnEvent:
            SpawnCorpse();
            return;
        default:
            Ability::DeliverEvent(event);
    }
}

void AbilityAgyd::OnRemoval() {
    ClearCorpseSpawner();
    Ability::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAgyd, "Agyd")

}  // namespace tessera
