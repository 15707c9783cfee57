/*
 * Keeps a ring of working places around a mine: where each place lies, which worker holds it and
 * how often a load of gold comes. The level values set up an empty ring; then WorkerEnters and
 * WorkerLeaves fill and free the slots, and both end in FollowWorkers, which turns the worker
 * count into the shown rate and the delivery interval. placeWorkers and workerCount must change
 * together: the slots say who stands where, while the count drives rate, sounds and fullness.
 */
#include "sim/abilities/classes/economy/ability_abgm_mine_work_places.h"

#include <algorithm>

#include "base/matrix4.h"
#include "base/real_math.h"
#include "game/game.h"
#include "game/simulation_events_raise.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/base/effect_life.h"
#include "sim/abilities/classes/areas/area_presentation.h"
#include "sim/abilities/classes/buffs/buff_buns_unsummon.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/widget_effects.h"

namespace tessera {

void AbilityAbgm::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityApgm::AbilityLoadData(unit, row);
    ApplyLevelValues();
}

void AbilityAbgm::ApplyLevelValues() {
    LoadMine(static_cast<std::int32_t>(LevelValue(kLoadSlot)), LevelValue(kRateSlot));
    placeCount = std::clamp(static_cast<std::int32_t>(LevelValue(kPlacesSlot)), 0, kMaxPlaces);
    ringRadius.SetValue(LevelValue(kRadiusSlot));
    // Set before ShowPlaceModels, because Places() cuts placeCount down to this array's count; a
    // count of 0 here would give a ring without models.
    placeWorkers.count = placeCount;
    for (AgentHandleField& worker : placeWorkers.entries) worker.Clear();
    workerCount = 0;
    ShowPlaceModels();
}

void AbilityAbgm::ShowPlaceModels() {
    RemovePlaceModels();
    const char* const art = AreaEffectArt(code);
    if (art == nullptr || OwnerUnitOfAbility() == nullptr) return;
    // An index means the same place in both arrays, so a place whose model could not be made keeps
    // an empty slot and the later ones do not move down.
    placeModels.count = Places();
    for (std::int32_t i = 0; i < Places(); ++i) {
        const Place place = PlaceAt(i);
        PointEffect* const model = CreatePointEffectOnGround(place.x, place.y, art, 0);
        if (model == nullptr) continue;
        SetToLiveAgent(placeModels[i], model);
        if (ModelInstance* const shown = model->GetModel()) {
            Matrix4 turned;
            MakeAxisRotation(turned, {0.0f, 0.0f, 1.0f}, place.facing, true);
            shown->SetRotation(turned);
        }
    }
}

void AbilityAbgm::RemovePlaceModels() {
    for (AgentHandleField& place : placeModels.entries) {
        if (auto* const model = dynamic_cast<EffectObject*>(ResolveHandle(place.Handle()))) EffectEnd(*model);
        place.Clear();
    }
    placeModels.count = 0;
}

const PointEffect* AbilityAbgm::PlaceModel(const std::int32_t place) const {
    if (place < 0 || place >= std::min(placeModels.count, kMaxPlaces)) return nullptr;
    return dynamic_cast<const PointEffect*>(ResolveHandle(placeModels[place].Handle()));
}

std::int32_t AbilityAbgm::Places() const {
    // A loaded count may disagree with the array it came with.
    return std::clamp(placeCount, 0, std::min(placeWorkers.count, kMaxPlaces));
}

// Places are spread evenly by angle, from positive y towards positive x. With four places and
// radius 100, place 0 lies at (0, +100) from the mine facing pi/2, and place 1 at (+100, 0) facing
// 0. The max with 1 keeps an empty ring from dividing by zero.
AbilityAbgm::Place AbilityAbgm::PlaceAt(const std::int32_t place) const {
    const Unit* const mine = OwnerUnitOfAbility();
    const Vector3 at = mine != nullptr ? mine->position.GetPosition() : Vector3{};
    const Real angle = static_cast<Real>(place) * 2.0f * kRealPi / static_cast<Real>(std::max(Places(), 1));
    const Real radius = ringRadius.Value();
    return {at.x + RealSin(angle) * radius, at.y + RealCos(angle) * radius, kRealPi / 2.0f - angle};
}

std::int32_t AbilityAbgm::PlaceOf(const Unit& worker) const {
    for (std::int32_t i = 0; i < Places(); ++i) {
        if (ResolveHandle(placeWorkers[i].Handle()) == &worker) return i;
    }
    return -1;
}

// The worker must not hold a place yet: that is not checked here, and a second call would take
// another slot and raise the count again.
bool AbilityAbgm::WorkerEnters(Unit& worker) {
    const Unit* const mine = OwnerUnitOfAbility();
    if (mine == nullptr) return false;
    // The nearest free place; the first of equals.
    const Vector3 from = worker.position.GetPosition();
    std::int32_t nearest = -1;
    Real nearestDistance = kRealZero;
    for (std::int32_t i = 0; i < Places(); ++i) {
        if (!placeWorkers[i].IsEmpty()) continue;
        const Place place = PlaceAt(i);
        const Real dx = place.x - from.x;
        const Real dy = place.y - from.y;
        const Real distance = dx * dx + dy * dy;
        if (nearest < 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    if (nearest < 0) return false;
    // Asked before the count goes up, so the sound marks the first arrival and not the workers
    // that join it.
    if (workerCount == 0) TellMineSound(MineSound::kWorkStarts);
    placeWorkers[nearest].Set(GetAgentLink(&worker), 0);
    const Place place = PlaceAt(nearest);
    const Vector3 at = mine->position.GetPosition();
    Real x = place.x + kStandOffset;
    Real y = place.y + kStandOffset;
    PlaceUnitAtPoint(worker, x, y, 1, false, GetTerrainLevelAtPoint(at.x, at.y));
    // Towards the mine.
    worker.facing = place.facing + kRealPi;
    ++workerCount;
    FollowWorkers();
    return true;
}

void AbilityAbgm::WorkerLeaves(const Unit& worker) {
    const std::int32_t place = PlaceOf(worker);
    // A worker without a place ends here, so a repeated call cannot lower the count twice.
    if (place < 0) return;
    placeWorkers[place].Clear();
    --workerCount;
    if (workerCount == 0) TellMineSound(MineSound::kWorkStops);
    FollowWorkers();
}

void AbilityAbgm::TellMineSound(const MineSound sound) const {
    const Unit* const mine = OwnerUnitOfAbility();
    if (mine == nullptr) return;
    AppendGameEvent(MineSoundDue{sound, mine->Handle(), code, mine->position.GetPosition()});
}

// The base rate is scaled by the share of places worked, and the load divided by the result. With
// a base of 10, 2 of 5 places worked and a load of 10, the rate is 4 and a delivery comes every
// 2.5 seconds.
Real AbilityAbgm::DeliveryInterval() const {
    const Real rate =
        mineRateBase.Value() * static_cast<Real>(workerCount) / static_cast<Real>(std::max(Places(), 1));
    if (workerCount <= 0 || rate <= kRealZero) return kRealZero;
    return static_cast<Real>(std::max<std::uint32_t>(loadSize, 1)) / rate;
}

void AbilityAbgm::FollowWorkers() {
    ShowRate(Places() > 0 ? static_cast<Real>(workerCount) / static_cast<Real>(Places()) : kRealZero);
    FollowDeliveryInterval(deliveryTimer, DeliveryInterval());
}

void AbilityAbgm::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kDeliveryEvent) {
        AbilityApgm::DeliverEvent(event);
        return;
    }
    DeliverAndRestart(deliveryTimer, DeliveryInterval());
}

void AbilityAbgm::OnPaused() {
    AbilityApgm::OnPaused();
    deliveryTimer.Cancel();
}

void AbilityAbgm::OnResumed() {
    AbilityApgm::OnResumed();
    // The pause cancelled the delivery timer, so the interval is worked out again from the workers
    // present now.
    FollowWorkers();
}

void AbilityAbgm::OnAbilityRemoved(const Agent& ability) {
    AbilityApgm::OnAbilityRemoved(ability);
    if (dynamic_cast<const BuffBuns*>(&ability) == nullptr) return;
    // A stop order may clear a slot through WorkerLeaves during this loop; slots keep their index,
    // so no worker is skipped.
    for (std::int32_t i = 0; i < Places(); ++i) {
        // The stop takes the worker off its place (its work ability lets it go).
        if (auto* const worker = dynamic_cast<Unit*>(ResolveHandle(placeWorkers[i].Handle())))
            IssueStopOrder(*worker, true);
    }
    RemovePlaceModels();
}

void AbilityAbgm::OnRemoval() {
    deliveryTimer.Cancel();
    // Told before the base's removal, since the record takes its handle and position from the
    // owner unit and is not sent without one.
    TellMineSound(MineSound::kMineGone);
    RemovePlaceModels();
    AbilityApgm::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAbgm, "Abgm")

}  // namespace tessera
