#include "sim/units/sight/unit_sight.h"

#include <algorithm>
#include <limits>

#include "base/game_constants.h"
#include "base/real_math.h"
#include "game/game.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_sounds.h"
#include "game/vision_grid_hot.h"
#include "game/vision_grid_marker.h"
#include "object/handle_ref.h"
#include "object/type_registry.h"
#include "pathing/handle_object.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/sight/unit_visibility_names.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

constexpr Real kCapTolerance = 0.001f;
// Under its owner's short-sight flag a unit sees this far beyond its acquisition range, or the
// fixed radius when it acquires nothing.
constexpr Real kShortSightMargin = 60;
constexpr Real kShortSightRadius = 250;
constexpr Real kLargest = std::numeric_limits<Real>::max();

// The value is made on first use, unbounded.
bool EnsureSightValue(Unit& unit) {
    if (unit.sightValue.ResolveValue() != nullptr) return true;
    return unit.sightValue.Create(&unit, kRealZero, kRealZero, -kLargest, kLargest);
}

bool InWorld(const Unit& unit) {
    return (unit.Flags() & kAgentFlagOutOfWorld) == 0;
}

// Where a running ramp ends: the bound its rate heads for; the value itself when none runs.
Real RampEnd(const Unit& unit) {
    const Real rate = unit.sightValue.GetRate();
    if (rate > kRealZero) return unit.sightValue.GetMaximum();
    if (rate < kRealZero) return unit.sightValue.GetMinimum();
    return unit.sightValue.GetValue();
}

// The value stands still at v, unbounded.
void HoldSight(Unit& unit, const Real v) {
    unit.sightValue.SetRate(kRealZero);
    unit.sightValue.SetRange(-kLargest, kLargest);
    unit.sightValue.SetValue(v);
}

}  // namespace

Real GetUnitDaySight(const Unit& unit) {
    return GetUnitTypeSightRadius(unit.typeRecord);
}

Real GetUnitNightSight(const Unit& unit) {
    return GetUnitTypeSightRadiusAlt(unit.typeRecord);
}

void InitUnitSight(Unit& unit) {
    unit.SetFlags(unit.Flags() | kAgentFlagSharedState);
    if (EnsureSightValue(unit)) {
        const Real day = GetUnitDaySight(unit);
        HoldSight(unit, GameDaySetWord() != 0 ? day : day + (GetUnitNightSight(unit) - day));
    }
    UpdateUnitSightWord(unit);
}

// The change runs at delta / 3 per second toward its end, where the value's bounds hold it; the
// threshold listener stands for the running change in the saved game.
void StartUnitSightRamp(Unit& unit, const Real delta) {
    if (!EnsureSightValue(unit)) return;
    const Real now = unit.sightValue.GetValue();
    const Real end = RampEnd(unit) + delta;
    ReleaseAndDrop(unit.sightRampRef);
    HoldSight(unit, now);
    if (end == now) return;
    const Real rate = (end - now) / kSightRampSeconds;
    if (end > now) {
        unit.sightValue.SetRange(now, end);
    } else {
        unit.sightValue.SetRange(end, now);
    }
    unit.sightValue.SetRate(rate);
    unit.sightValue.CreateThresholdListenerRef(unit.sightRampRef, rate, kSightRampSeconds);
}

namespace {

// The effective sight, whether the owner is short-sighted known. Inline: the stamping asks it of
// every unit in every step.
[[gnu::always_inline]] inline Real EffectiveSight(const Unit& unit, const bool ownerShortSighted) {
    Real sight = unit.sightValue.GetValue();
    // Below the cap, kSightCap - sight is the distance to it exactly.
    if (sight >= kSightCap || kSightCap - sight < kCapTolerance) sight = kSightCap;
    if (ownerShortSighted && (unit.Flags() & kAgentFlagSharedState) != 0) {
        const Real acquisition = GetUnitTypeAcquisitionRange(static_cast<TypeCode>(unit.typeRecord));
        const Real shortSight =
            RealAbs(acquisition) < kCapTolerance ? kShortSightRadius : acquisition + kShortSightMargin;
        if (shortSight < sight) sight = shortSight;
    }
    if ((unit.unitFlags & Unit::kFlagDead) != 0) {
        const Real dead =
            GetGameConstReal(visibility_names::kVisionSection, visibility_names::kDeadSightRadiusKey);
        if (dead < sight) sight = dead;
    }
    return sight;
}

bool OwnerShortSighted(const Unit& unit) {
    const Player* const owner = GetOwnerPlayer(unit);
    return owner != nullptr && owner->HasFlag(kPlayerFlagShortSight);
}

// The players whose short-sight flag is set, asked once a sight pass rather than of each unit.
constexpr std::int32_t kKnownOwners = 16;
std::uint16_t ShortSightedPlayers(const Game& game) {
    std::uint16_t players = 0;
    for (std::int32_t p = 0; p < kKnownOwners; ++p) {
        const Player* const player = game.GetPlayer(p);
        if (player != nullptr && player->HasFlag(kPlayerFlagShortSight))
            players |= static_cast<std::uint16_t>(1u << p);
    }
    return players;
}

}  // namespace

Real GetUnitEffectiveSight(const Unit& unit) {
    return EffectiveSight(unit, OwnerShortSighted(unit));
}

void UpdateUnitSightWord(Unit& unit) {
    unit.sightWord = EncodeSightRadius(GetUnitEffectiveSight(unit));
}

void UpdateUnitSeenMask(Unit& unit) {
    // An open grid (no map sized it) keeps no sight to answer from.
    if (!InWorld(unit) || GetGame() == nullptr || GetGame()->Vision().IsOpen()) return;
    const Vector3 p = unit.position.GetPosition();
    unit.seenMask = GetPlayersSeeingPoint(p.x, p.y);
}

bool PlayerSeesUnitPosition(const Unit& unit, const std::int32_t player, const std::uint32_t flags,
                            const std::int32_t kind) {
    return PlayerSeesPoint3(player, unit.position.GetPosition(), flags, kind);
}

bool LocalPlayerSeesUnitPosition(const Unit& unit, const std::uint32_t flags, const std::int32_t kind) {
    return LocalPlayerSeesPoint(unit.position.GetPosition(), flags, kind);
}

void PlayWidgetSoundIfVisible(Widget& widget, const DamageInfo* damage) {
    if (damage == nullptr || GetGame() == nullptr) return;
    const MovingPointRef* const position = widget.PositionPoint();
    if (position == nullptr) return;
    const Vector3 at = position->GetPosition();
    // Whole numbers, so that the test does not hang on the last bits of a position.
    const Vector3 point{static_cast<Real>(RealToInt32(at.x)), static_cast<Real>(RealToInt32(at.y)),
                        static_cast<Real>(RealToInt32(at.z))};
    if (!LocalPlayerSeesPoint(point, 0, kVisibilityKindSight)) return;
    AppendGameEvent(ImpactSoundDue{widget.Handle(), damage->soundWord, damage->attackType});
}

std::uint16_t UnitSightPlayers(const Unit& unit) {
    const std::int32_t owner = unit.ownerIndex;
    const auto own = static_cast<std::uint16_t>(owner >= 0 && owner < 16 ? 1u << owner : 0u);
    return static_cast<std::uint16_t>(own | (static_cast<std::uint32_t>(unit.shareMaskCache) & 0xFFFFu));
}

void StampSightSources(UnitFogAnswers* const answers) {
    Game* const game = GetGame();
    if (game == nullptr) return;
    game->BeginSightPass();
    VisionGrid& grid = game->Vision();
    struct Pass {
        VisionGrid& grid;
        UnitFogAnswers* answers;
        std::uint16_t shortSighted;
    } pass{grid, answers, ShortSightedPlayers(*game)};
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* context) {
            auto& unit = static_cast<Unit&>(*agent);
            const Pass& pass = *static_cast<const Pass*>(context);
            // Nothing the pass does changes a player's flags.
            const std::int32_t owner = unit.ownerIndex;
            const bool shortSighted = owner >= 0 && owner < kKnownOwners
                                          ? (pass.shortSighted & (1u << owner)) != 0
                                          : OwnerShortSighted(unit);
            unit.sightWord = EncodeSightRadiusInline(EffectiveSight(unit, shortSighted));
            if (!InWorld(unit)) return 1;
            const Vector3 p = unit.position.GetPosition();
            const std::uint32_t cell = VisionGridHotPath::CellOf(pass.grid, p.x, p.y);
            VisionGridHotPath::SetSightSourceAtCell(pass.grid, unit.Handle(), UnitSightPlayers(unit), cell,
                                                    unit.sightWord);
            if (pass.answers != nullptr) pass.answers->RecordCell(unit, cell);
            return 1;
        },
        &pass, true);
    StampRevealMarkers(grid);
    grid.EndSightPass();
}

namespace {

// The links listed for the unit classes, dead ones included: as many as the agents a visit of
// the classes could meet, at most.
std::size_t ListedUnitLinks(TypeRegistry& registry, TypeRecord& record) {
    std::size_t listed =
        record.classInfo != nullptr ? static_cast<std::size_t>(record.classInfo->Count()) : 0;
    for (TypeRecord::Child& child : record.children) {
        if (child.record == nullptr) child.record = registry.FindTypeRecordByCode(child.code);
        if (child.record != nullptr) listed += ListedUnitLinks(registry, *child.record);
    }
    return listed;
}

// Whether each unit a visit of the unit classes would meet already took its seen mask from the
// step's answers: the units answered are distinct and each is listed for its class, so as many of
// them as there are links listed are all of the units.
bool EveryUnitSeenMaskSet(const UnitFogAnswers& answers) {
    if (!answers.SetsSeenMasks()) return false;
    TypeRegistry* const registry = GetTypeRegistry();
    TypeRecord* const units = registry != nullptr ? registry->FindTypeRecordByCode(kUnitCode) : nullptr;
    return units != nullptr && ListedUnitLinks(*registry, *units) == answers.RecordedUnits();
}

}  // namespace

void UpdateUnitSeenMasks(const UnitFogAnswers* const answers) {
    Game* const game = GetGame();
    if (game == nullptr) return;
    // An open grid sets no seen mask, whatever was answered.
    if (game->Vision().IsOpen()) return;
    if (answers != nullptr && EveryUnitSeenMaskSet(*answers)) return;
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* context) {
            auto& unit = static_cast<Unit&>(*agent);
            const auto* const known = static_cast<const UnitFogAnswers*>(context);
            std::uint16_t players = 0;
            if (known == nullptr || !known->Find(unit, players)) {
                UpdateUnitSeenMask(unit);
            } else if (InWorld(unit)) {
                unit.seenMask = players;
            }
            return 1;
        },
        const_cast<UnitFogAnswers*>(answers), true);
}

namespace {

// The last step any fog answers began: a unit's fields name the step that wrote them.
std::uint32_t gLastFogStep = 0;

}  // namespace

void UnitFogAnswers::Begin() {
    // When the counter comes round, no unit's old fields may pass for the new step's.
    if (++gLastFogStep == 0) {
        ForEachAgentOfType(
            kUnitCode,
            [](Agent* agent, void*) {
                static_cast<Unit&>(*agent).fogStep = 0;
                return 1;
            },
            nullptr, true);
        gLastFogStep = 1;
    }
    step_ = gLastFogStep;
    recordedUnits_ = 0;
    setsSeenMasks_ = false;
}

void RunSightPass() {
    StampSightSources();
    UpdateUnitSeenMasks();
}

}  // namespace tessera
