// "AOmi"'s cast and the images it sends out (the class's members are in ability_aomi_decoy_images.h).

#include <algorithm>
#include <array>

#include "base/real_math.h"
#include "base/shared_constants.h"
#include "game/game_random.h"
#include "object/classes/value_members.h"
#include "object/handle_table.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/abilities/ability_aomi_decoy_images.h"
#include "sim/abilities/classes/buffs/buff_bomi_illusion.h"
#include "sim/abilities/classes/illusions/illusions.h"
#include "sim/abilities/classes/missiles/missile_mmir_image_carrier.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/sight/detector_record.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/widgets/widget_footprint.h"

namespace tessera {

namespace {

// The per-level values the spell reads.
constexpr std::int32_t kSlotImageCount = 1;
constexpr std::int32_t kSlotDealtFactor = 2;
constexpr std::int32_t kSlotTakenFactor = 3;
constexpr std::int32_t kSlotAppearDelay = 4;
constexpr std::int32_t kSlotDuration = 5;
constexpr std::int32_t kSlotCircleRadius = 8;

// Null covers two cases: the handle leads to no unit, or the unit has kFlagRefusesOrders set.
// HasLiveImages counts neither as live.
Unit* LiveUnit(const AgentHandleField& field) {
    auto* const unit = dynamic_cast<Unit*>(ResolveHandle(field.Handle()));
    return unit != nullptr && (unit->unitFlags & Unit::kFlagRefusesOrders) == 0 ? unit : nullptr;
}

}  // namespace

// First half of the cast: the caster is disabled and hidden, and the timer's kAppearEvent later
// brings control to CreateImages through DeliverEvent.
void AbilityAOmi::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    const Vector3 at = caster->position.GetPosition();
    GetAbilityServices().CreateAbilityEffectAt(*this, at.x, at.y, at.z);
    // A marker left from an earlier cast is released while its handle is still known; markerObject
    // is overwritten just below.
    ReleaseImageMarker(ResolveHandle(markerObject.Handle()));
    auto* const marker = dynamic_cast<DetectorRecord*>(CreateAgentOfClass(kDetectorRecordCode));
    if (marker != nullptr) SetToLiveAgent(marker->source, caster);
    SetToLiveAgent(markerObject, marker);
    // The disable and the hide are both counted. FinishImage takes back one of each for the real
    // image, so a change to either call here needs the matching change there.
    ChangeAbilityDisableCount(*caster, 1, false, true);
    IncUnitHideCounter(*caster, true);
    // Dropping a pending timer first means a new cast leaves one appear event to come, not two.
    appearTimer.Cancel();
    appearTimer.Start(LevelValue(kSlotAppearDelay), kAppearEvent, this, false, false);
}

void AbilityAOmi::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kAppearEvent) {
        CreateImages();
        return;
    }
    AbilityAAsp::DeliverEvent(event);
}

void AbilityAOmi::CreateImages() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    // The clamp keeps the count within the images array. The caster needs a place as well, so
    // count images make count + 1 places.
    const std::int32_t count = std::clamp(RealToInt32(LevelValue(kSlotImageCount)), 0, kImageSlots);
    const std::int32_t places = count + 1;
    // The roll less one is the index of the caster's place, clamped so that it stays inside the
    // circle. With 3 images there are 4 places, and a roll of 4 gives index 3.
    const std::int32_t real =
        std::clamp(RealToInt32(RollDice(kRandomStream, 1, places, 0, Real(1))) - 1, 0, count);
    const Vector3 at = caster->position.GetPosition();
    const Real radius = LevelValue(kSlotCircleRadius);
    const std::int32_t level = GetWidgetTerrainLevel(*caster);
    const Real duration = LevelValue(kSlotDuration) + durationBonus.Value();

    struct Place {
        Unit* unit = nullptr;
        Real x = 0;
        Real y = 0;
    };
    std::array<Place, kImageSlots + 1> placed{};
    // Handles from an earlier cast are forgotten here, so HasLiveImages speaks only for the newest
    // images.
    for (std::int32_t i = 0; i < kImageSlots; ++i) images[i] = AgentHandleField{};
    std::int32_t stored = 0;
    for (std::int32_t i = 0; i < places; ++i) {
        // Places are spread evenly, starting at the caster's facing. With 4 places, index 1 lies a
        // quarter turn further and index 2 directly behind.
        const Real angle = Real(i) * Real(kTwoPi) / Real(places) + caster->facing;
        Place& place = placed[static_cast<std::size_t>(i)];
        place.x = at.x + radius * RealCos(angle);
        place.y = at.y + radius * RealSin(angle);
        if (i == real) {
            // The caster's own spot is found where it lands.
            if (FindWidgetPlacement(*caster, place.x, place.y, true, level)) place.unit = caster;
            continue;
        }
        Unit* const illusion =
            CreateIllusion(caster->OwnerPlayerIndex(), *caster, place.x, place.y, caster->facing, level);
        // A place without an illusion keeps a null unit, and the sending loop below passes over
        // it.
        if (illusion == nullptr) continue;
        place.unit = illusion;
        // stored moves on only when an illusion was made, so the handles fill images from the
        // front without gaps, whichever places failed.
        SetToLiveAgent(images[stored++], illusion);
        StartIllusionBuff(BuffBOmi::kTypeCode, *illusion, duration, LevelValue(kSlotDealtFactor),
                          LevelValue(kSlotTakenFactor));
    }

    for (std::int32_t i = 0; i < places; ++i) {
        const Place& place = placed[static_cast<std::size_t>(i)];
        if (place.unit == nullptr) continue;
        const bool isReal = i == real;
        const Vector3 there = place.unit->position.GetPosition();
        // The caster has not moved yet, so its goal is the stored place. An illusion already
        // stands on its free spot, which may differ from the circle point, so its actual position
        // is used.
        const Real toX = isReal ? place.x : there.x;
        const Real toY = isReal ? place.y : there.y;
        // No missile is made for a goal equal to the starting point, as with a radius of 0. That
        // case and a failed creation both finish the image at once.
        auto* const missile = toX != at.x || toY != at.y
                                  ? dynamic_cast<MissileMmir*>(CreateAgentOfClass(MissileMmir::kTypeCode))
                                  : nullptr;
        if (missile == nullptr) {
            FinishImage(*caster, place.unit, ResolveHandle(markerObject.Handle()), isReal, toX, toY);
            // FinishImage has released the marker, so the handle is cleared to keep OnRemoval or
            // the next cast from releasing it again.
            if (isReal) markerObject = AgentHandleField{};
            if (!isReal) PostUsudEvent(*caster, place.unit);
            continue;
        }
        // An illusion waits unseen until its missile brings it.
        if (!isReal) HideUnit(*place.unit);
        Agent* const marker = isReal ? ResolveHandle(markerObject.Handle()) : nullptr;
        missile->LaunchImage(*caster, *place.unit, toX, toY, marker, isReal, wasSelected != 0);
        // The marker now travels with the missile, so this ability gives up its handle.
        if (isReal) markerObject = AgentHandleField{};
    }
    // The loop above skipped the caster in this case, so without this call the hide and disable
    // from SpellEffect would stay in force. The null unit tells FinishImage not to move it.
    if (placed[static_cast<std::size_t>(real)].unit == nullptr) {
        // No room for the caster on the circle: it comes back where it stood.
        FinishImage(*caster, nullptr, ResolveHandle(markerObject.Handle()), true, at.x, at.y);
        markerObject = AgentHandleField{};
    }
}

bool AbilityAOmi::HasLiveImages() const {
    for (std::int32_t i = 0; i < images.count; ++i) {
        if (LiveUnit(images[i]) != nullptr) return true;
    }
    return false;
}

void AbilityAOmi::OnRemoval() {
    RefreshOwnerCommandCard();
    // With the timer cancelled, no appear event is left to reach an ability that has been removed.
    appearTimer.Cancel();
    ReleaseImageMarker(ResolveHandle(markerObject.Handle()));
    markerObject = AgentHandleField{};
    AbilityAAsp::OnRemoval();
}

}  // namespace tessera
