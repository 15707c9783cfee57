/*
 * Turns one corpse into a group of skeletons with timed lives and then trims the player's
 * skeletons to the level's limit. SpellEffect tests the corpse with the same CorpseStatus that
 * answered the order, and RaiseFromCorpse spends it, creates the units and asks RoomForRaised
 * whether too many now stand. No list of raised units is stored: RankRaised gathers them afresh
 * from the live units whenever a count or a ranking is needed, so skeletons of the type count for
 * the player whichever caster made them.
 */
#include "sim/abilities/classes/raise/ability_arai_raise_skeletons.h"

#include <algorithm>
#include <limits>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/corpse_ring/ability_agyc_held_corpse.h"
#include "sim/abilities/classes/summons/summon_in_front.h"
#include "sim/abilities/classes/summons/timed_life_end.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"

namespace tessera {

namespace {

constexpr TypeCode kCorpseMarkerCode = CodeFromString("Agyc");
constexpr std::uint32_t kRaisedCreation = 0x502;
constexpr std::int32_t kCountSlot = 1;
constexpr std::int32_t kLimitSlot = 2;
constexpr std::int32_t kLifeSlot = 5;
// The key counts each second of timed life left three times.
constexpr Real kKeyPerSecond = 3;
// Flags of a corpse: dead, in either decay stage, and not left inside a transport.
constexpr std::uint32_t kDeadFlag = Unit::kFlagRefusesOrders;
constexpr std::uint32_t kDecayFlags = kUnitFlagDecayStage1 | kUnitFlagDecayStage2;
constexpr std::uint32_t kDiedInsideFlag = 0x1000;

}  // namespace

void BuffBrai::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kExpiryEvent) {
        BuffBTLF::DeliverEvent(event);
        return;
    }
    // The buff is removed in here before its unit dies, so nothing after this call may touch the
    // buff.
    EndTimedLifeAndUnit(*this, event);
}

std::int32_t AbilityArai::CorpseStatus(const Unit& unit) {
    const std::uint32_t flags = unit.unitFlags;
    // A corpse held from decaying lies in play until it is taken.
    if (IsHeldCorpse(unit)) return 0;
    // Dead together with either decay stage passes; dead with neither stage, or with the
    // died-inside bit set, gives 20.
    if ((flags & kDeadFlag) == 0 || (flags & kDiedInsideFlag) != 0 || (flags & kDecayFlags) == 0)
        return kStatusNoCorpse;
    return 0;
}

std::int32_t AbilityArai::CheckUnitTarget(Agent& target) {
    const auto* const unit = dynamic_cast<const Unit*>(&target);
    return unit != nullptr ? CorpseStatus(*unit) : kStatusNoCorpse;
}

void AbilityArai::SpellEffect() {
    auto* const corpse = dynamic_cast<Unit*>(CastTarget());
    // Tested again at the moment of effect, so a target that stopped being a usable corpse after
    // the order was accepted raises nothing.
    if (corpse != nullptr && CorpseStatus(*corpse) == 0) RaiseFromCorpse(*corpse);
}

void AbilityArai::RaiseFromCorpse(Unit& corpse) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    const Real life = LevelValue(kLifeSlot) + durationBonus.Value();
    // The cast drops the fraction, so 2.9 raises 2. A count of 0 or less leaves the corpse where
    // it is.
    const auto count = static_cast<std::int32_t>(LevelValue(kCountSlot));
    const Vector3 at = corpse.GetPositionRef()->GetPosition();
    const Real facing = corpse.facing;
    // The corpse goes once, whatever the number raised from it: the place and facing are read
    // before, since its removal may take the object with it.
    if (count > 0) {
        if (UnitOwnedAgent* const marker = FindAbility(corpse, kCorpseMarkerCode))
            RemoveAbility(corpse, marker);
        PlayUnitAnimTaskNow(corpse);
        CreateUnitTask(corpse, kTaskRemoveCorpse);
        RunUnitTasks(corpse);
    }
    UnitServices& units = GetUnitServices();
    for (std::int32_t made = 0; made < count; ++made) {
        auto* const skeleton = dynamic_cast<Unit*>(units.CreateUnit(
            caster->OwnerPlayerIndex(), kRaisedType, at.x, at.y, facing, kRaisedCreation, 1, -1));
        // A failed creation ends the loop with the corpse already spent; skeletons made before it
        // stay, and the limit below is still applied.
        if (skeleton == nullptr) break;
        const Vector3 stands = skeleton->GetPositionRef()->GetPosition();
        GetAbilityServices().CreateAbilityEffectAt(*this, stands.x, stands.y, stands.z);
        GiveTimedLife(*skeleton, BuffBrai::kTypeCode, life);
        units.PostUsudEvent(*caster, *skeleton);
    }
    // Counted after the new skeletons exist, so they compete with the old ones. With a limit of 6,
    // 5 held and 2 raised, the room is 6 - 7 = -1 and one dies.
    const std::int32_t room = RoomForRaised();
    if (room < 0) KillLowest(caster->OwnerPlayerIndex(), -room);
}

std::int32_t AbilityArai::RoomForRaised() const {
    const Unit* const caster = OwnerUnitOfAbility();
    const auto limit = static_cast<std::int32_t>(LevelValue(kLimitSlot));
    // The largest integer can never be negative, so without a limit RaiseFromCorpse kills nothing.
    if (caster == nullptr || limit <= 0) return std::numeric_limits<std::int32_t>::max();
    return limit - static_cast<std::int32_t>(RankRaised(caster->OwnerPlayerIndex()).size());
}

std::int32_t AbilityArai::KeyOf(const Unit& unit) {
    const auto life = static_cast<std::int32_t>(unit.GetLife());
    const auto* const buff = dynamic_cast<const BuffBrai*>(FindAbility(unit, BuffBrai::kTypeCode));
    if (buff == nullptr) return kUntimedKey + life;
    // 40 seconds left and 180 life give 3 * 40 + 180 = 300, while an untimed skeleton with 180
    // life gets 680. The untimed base is only a head start: 200 seconds left and the same life
    // give 780 and rank above it.
    return static_cast<std::int32_t>(kKeyPerSecond * buff->expiryTimer.GetRemaining()) + life;
}

std::vector<RaisedKey> AbilityArai::RankRaised(const std::int32_t player) {
    std::vector<RaisedKey> ranked;
    for (Unit* const unit : CollectAgentsOfType<Unit>(Unit::kTypeCode, true)) {
        if (unit->OwnerPlayerIndex() != player || static_cast<TypeCode>(unit->typeRecord) != kRaisedType ||
            unit->IsDead())
            continue;
        ranked.push_back({unit->Handle(), KeyOf(*unit)});
    }
    // Breaking ties by handle index makes the order complete, so equal keys do not leave the
    // choice of who dies to the sort or to the order of collection.
    std::sort(ranked.begin(), ranked.end(), [](const RaisedKey& a, const RaisedKey& b) {
        if (a.key != b.key) return a.key > b.key;
        return a.unit.index > b.unit.index;
    });
    return ranked;
}

void AbilityArai::KillLowest(const std::int32_t player, const std::int32_t count) {
    const std::vector<RaisedKey> ranked = RankRaised(player);
    std::int32_t killed = 0;
    // Walks from the back, where the lowest keys are. Handles are resolved one by one because a
    // kill may affect units further along; one already gone or dead is skipped without counting
    // towards the number.
    for (auto it = ranked.rbegin(); it != ranked.rend() && killed < count; ++it) {
        auto* const unit = dynamic_cast<Unit*>(ResolveHandle(it->unit));
        if (unit == nullptr || unit->IsDead()) continue;
        KillUnit(*unit);
        ++killed;
    }
}

void AbilityArai::OnDisabled() {
    AbilityAAat::OnDisabled();
    raiseTimer.Cancel();
}

TESSERA_BIND_CLASS(BuffBrai, "Brai")
TESSERA_BIND_CLASS(AbilityArai, "Arai")

}  // namespace tessera
