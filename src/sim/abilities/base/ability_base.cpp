/*
 * Keeps the state abilities share: nested disable, pause and block counts, flag bits, per-level
 * values and their saved form, plus the spell base's order checks and cooldown. AbilityLoadData
 * fills a new ability from its row and attaches it to a unit; after that the disable and pause
 * counts run hooks only on crossing zero. The active flag is raised only while the owner's
 * abilities are active. Counting, saving, loading and dumping are separate functions over one
 * member list, so a change to one has to be carried to the others.
 */
#include "sim/abilities/base/ability_base.h"

#include <cstdio>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player_requirements.h"
#include "object/agent_link.h"
#include "object/classes/class_binding.h"
#include "object/field_dump.h"
#include "object/handle_table.h"
#include "objectdata/ability_data_row.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/flag_words.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

constexpr std::int32_t kLevels = RealMemberTriple::kCapacity;

// The Real triples in save (and LevelValue slot) order.
constexpr RealMemberTriple Ability::*kRealTriples[Ability::kLevelValueSlots] = {
    &Ability::castTime, &Ability::dataA,        &Ability::dataB, &Ability::dataC,     &Ability::dataD,
    &Ability::duration, &Ability::heroDuration, &Ability::area,  &Ability::castRange,
};
// Index-matched with kRealTriples: slot 7 is area in both. Reordering this list alone would put
// wrong labels on dumped values.
constexpr const char* kRealTripleNames[Ability::kLevelValueSlots] = {
    "castTime", "dataA", "dataB", "dataC", "dataD", "duration", "heroDuration", "area", "castRange",
};

// The counted-array load for a triple whose entries travel with their bounds.
void ReadRangedTriple(MemoryStream& stream, RealMember16Triple& triple) {
    // The stored count may not exceed the triple's present count, or the full capacity when that
    // is 0 or out of range. A triple holding 2 entries accepts 0 to 2 and refuses 3.
    std::int32_t bound = triple.count == 0 ? kLevels : triple.count;
    if (bound < 0 || bound > kLevels) bound = kLevels;
    const std::int32_t stored = stream.ReadInt32();
    if (stream.Failed()) return;
    // Tested before triple.count changes, so a refused count leaves the triple as it was and fails
    // the stream.
    if (stored < 0 || stored > bound) {
        stream.MarkFailed();
        return;
    }
    triple.count = stored;
    for (std::int32_t i = 0; i < stored && !stream.Failed(); ++i) ReadRealMember16Bounds(stream, triple[i]);
}

void WriteRangedTriple(MemoryStream& stream, const RealMember16Triple& triple) {
    // Clamped so that the number written matches the entries that follow it; the triple itself is
    // not altered.
    const std::int32_t count = triple.count < 0 ? 0 : (triple.count > kLevels ? kLevels : triple.count);
    stream.WriteInt32(count);
    for (std::int32_t i = 0; i < count; ++i) WriteRealMember16Bounds(stream, triple[i]);
}

bool IsLevel(std::int32_t level) {
    return level >= 0 && level < kLevels;
}

bool OwnerAbilitiesActive(const Unit* owner) {
    return owner != nullptr && (owner->unitFlags & Unit::kFlagComputerControlled) != 0;
}

void LoadRealTriple(RealMemberTriple& triple, const AbilityDataRow& row, ability_columns::LevelColumns& columns) {
    // Columns are picked by 1-based level while entries count from 0, so entry 0 takes level 1 and
    // entry 2 takes level 3.
    for (std::int32_t i = 0; i < kLevels; ++i) triple[i].SetValue(row.GetReal(PickLevelValue(i + 1, columns)));
}

}  // namespace

// AbilityLoadData sets only the cooldown values, so the bounds have to be in place before it runs.
Ability::Ability() {
    for (std::int32_t i = 0; i < kLevels; ++i) cooldown[i].InitBounds(&kRealZero, &kRealHighest);
}

RealMemberTriple& Ability::LevelTriple(const std::int32_t slot) {
    return this->*kRealTriples[slot];
}

const RealMemberTriple& Ability::LevelTriple(const std::int32_t slot) const {
    return this->*kRealTriples[slot];
}

// Slot 1 at level 2 reads dataA[2], the third level's value. AbilityBaseLoad takes level from the
// stream unchecked, hence the test here.
Real Ability::LevelValue(std::int32_t slot) const {
    if (slot < 0 || slot >= kLevelValueSlots || !IsLevel(level)) return kRealZero;
    return LevelTriple(slot)[level].Value();
}

std::int32_t Ability::LevelCost() const {
    return IsLevel(level) ? cost[level] : 0;
}

Real Ability::LevelCooldown() const {
    return IsLevel(level) ? cooldown[level].Value() : kRealZero;
}

Unit* Ability::OwnerUnitOfAbility() const {
    return OwnerUnit(*this);
}

bool Ability::AbilityCostCheck(bool* showAnyway) {
    if (showAnyway != nullptr) *showAnyway = false;
    return true;
}

void Ability::RefreshOwnerCommandCard() {
    GetAbilityServices().RefreshOwnerCommandCard(*this);
}

// Only the step from 0 or below to above 0 disables: from 0, n = 2 gives 2 and runs the hook, and
// a further n = 1 gives 3 without it. Each call needs a matching AbilityRemoveDisable with the
// same n and alsoHide.
void Ability::AbilityAddDisable(const bool alsoHide, const std::int32_t n) {
    if (!TakesPartInDisableCounting()) return;
    const std::int32_t before = disableCount;
    disableCount += n;
    if (before <= 0 && disableCount > 0) {
        // The hook sees disableCount already raised, but the active flag and hideCount still as
        // they were. Deactivate runs once the flag is gone.
        OnDisabled();
        flags &= ~kAbilityFlagActive;
        Deactivate();
    }
    if (alsoHide) hideCount += n;
    RefreshOwnerCommandCard();
}

// Nothing stops the count at 0: removing 3 from 1 leaves -2, and adds totalling 3 are then needed
// before the ability is disabled again.
void Ability::AbilityRemoveDisable(const bool alsoHide, const std::int32_t n) {
    if (!TakesPartInDisableCounting()) return;
    const std::int32_t before = disableCount;
    disableCount -= n;
    if (before > 0 && disableCount <= 0) {
        OnEnabled();
        if (OwnerAbilitiesActive(OwnerUnitOfAbility())) {
            flags |= kAbilityFlagActive;
            Activate();
        }
    }
    if (alsoHide) hideCount -= n;
    RefreshOwnerCommandCard();
}

void Ability::AbilityDisableAndStop() {
    AbilityAddDisable(false, 1);
    // AbilityAddDisable returned at once for such an ability, so its hook is run here. For others
    // the hook ran above only if they were not yet disabled, and in that case Deactivate is called
    // a second time below.
    if (!TakesPartInDisableCounting()) OnDisabled();
    flags &= ~kAbilityFlagActive;
    Deactivate();
    abilityTimer.Cancel();
    flags |= kAbilityFlagStopped;
}

// Independent of disabling: TakesPartInDisableCounting is not asked, and neither the active flag
// nor the command card changes here.
void Ability::AbilityPause(const std::int32_t n) {
    const std::int32_t before = pauseCount;
    pauseCount += n;
    if (before <= 0 && pauseCount > 0) OnPaused();
}

void Ability::AbilityResume(const std::int32_t n) {
    const std::int32_t before = pauseCount;
    pauseCount -= n;
    if (before > 0 && pauseCount <= 0) OnResumed();
}

void Ability::AbilityAddBlock() {
    if (blockCount++ == 0) RefreshOwnerCommandCard();
}

void Ability::AbilityRemoveBlock() {
    // The old value is compared, so 1 to 0 refreshes while 2 to 1 leaves the ability blocked and
    // the card alone.
    if (blockCount-- == 1) RefreshOwnerCommandCard();
}

void Ability::StartAbilityTimer() {
    // Dropping a pending run first means repeated calls measure the full delay from the latest
    // one.
    abilityTimer.Cancel();
    abilityTimer.Start(kAbilityTimerDelay, kAbilityTimerEvent, this, false, false);
}

void Ability::AbilitySetOrderActive() {
    if ((flags & kAbilityFlagOrderActive) != 0) return;
    flags |= kAbilityFlagOrderActive;
    RefreshOwnerCommandCard();
}

void Ability::AbilityClearOrderActive() {
    if ((flags & kAbilityFlagOrderActive) == 0) return;
    flags &= ~kAbilityFlagOrderActive;
    RefreshOwnerCommandCard();
}

bool Ability::AbilityIsAvailable(bool* const waivable) const {
    const AgentLink* const link = GetAgentLink(this);
    // The ability's own handle has to lead back to this very object. This return and the one for a
    // missing player leave waivable unwritten, so a caller that reads it has to set it beforehand.
    if (link == nullptr || link->IsDead() || ResolveHandle(Handle()) != this) return false;
    const Unit* const owner = OwnerUnitOfAbility();
    const Player* const player = owner != nullptr ? GetOwnerPlayer(*owner) : nullptr;
    if (player == nullptr) return false;
    const TypeCode typeCode = code != 0 ? code : GetTypeCode();
    const bool allowed = PlayerAllowsCode(*player, typeCode);
    RequirementsAnswer requirements = PlayerRequirementsMet(*player, typeCode, level);
    // The requirements are still looked up when the flag is clear, because waivable reports their
    // answer whatever becomes of met.
    if ((flags & kAbilityFlagRequirements) == 0) requirements.met = true;
    if (waivable != nullptr) *waivable = allowed && requirements.waivable;
    if (!allowed) return false;
    if (requirements.met) return true;
    return requirements.waivable && IsGameSettingSet(kSettingWaiveRequirements);
}

// The owner is set before OnEnabled and Activate so that they can reach it. code is written last,
// so both run with its earlier value, 0 on a new ability. The list link is cleared but its extra
// part is kept.
void Ability::AttachAbilityToOwner(Unit& unit) {
    flags |= kAbilityFlagRequirements;
    SetOwner(&unit);
    nextInOwnerList.Set(nullptr, nextInOwnerList.extra);
    OnEnabled();
    if (OwnerAbilitiesActive(&unit)) {
        flags |= kAbilityFlagActive;
        Activate();
    }
    code = GetTypeCode();
}

void Ability::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    namespace columns = ability_columns;
    targetFlags = ParseFlagWords(row.GetString(columns::kTargets));
    // The order the members take their cells in; the values do not depend on it.
    LoadRealTriple(castTime, row, columns::kCastTime);
    LoadRealTriple(dataA, row, columns::kDataA);
    LoadRealTriple(dataB, row, columns::kDataB);
    LoadRealTriple(dataC, row, columns::kDataC);
    LoadRealTriple(dataD, row, columns::kDataD);
    LoadRealTriple(duration, row, columns::kDuration);
    LoadRealTriple(heroDuration, row, columns::kHeroDuration);
    for (std::int32_t i = 0; i < kLevels; ++i)
        cooldown[i].SetValue(row.GetReal(PickLevelValue(i + 1, columns::kCooldown)));
    for (std::int32_t i = 0; i < kLevels; ++i) cost[i] = row.GetInt(PickLevelValue(i + 1, columns::kCost));
    LoadRealTriple(area, row, columns::kArea);
    LoadRealTriple(castRange, row, columns::kCastRange);
    // Attaching runs OnEnabled and perhaps Activate, so it waits until the per-level values are
    // loaded.
    AttachAbilityToOwner(unit);
    // This line and the next have to follow the attach, which writes the class code into code and
    // turns the requirements flag on.
    code = CodeFromString(row.GetString(columns::kCode));
    if (row.GetInt(columns::kRequirementSwitch) == 0) flags &= ~kAbilityFlagRequirements;
}

// The count has no side effects: the cooldown's lower bound is the constructor's.
std::int32_t AbilityBaseSaveSize(const Ability& ability, std::int32_t context) {
    // Seven words, then three items per triple.
    constexpr std::int32_t kOwn = 7 + (Ability::kLevelValueSlots + 2) * kLevels;
    // With three levels this adds 7 + (9 + 2) * 3 = 40, the 2 being cost and cooldown; the
    // parent's two items complete the 42 of kBaseFieldCount. The parent call is qualified because
    // the virtual CountFields would lead back here without end.
    return ability.UnitOwnedAgent::CountFields(context) + kOwn;
}

// Each write pairs with a read at the same place in AbilityBaseLoad, so a member can be added or
// moved only in both.
void AbilityBaseSave(Ability& ability, MemoryStream& stream) {
    ability.UnitOwnedAgent::SaveFields(stream);
    stream.WriteInt32(ability.disableCount);
    stream.WriteInt32(ability.hideCount);
    stream.WriteInt32(ability.blockCount);
    stream.WriteInt32(ability.pauseCount);
    stream.WriteUInt32(ability.targetFlags);
    stream.WriteUInt32(ability.code);
    stream.WriteInt32(ability.level);
    for (const auto triple : kRealTriples) WriteCountedArray(stream, ability.*triple);
    WriteCountedArray(stream, ability.cost);
    WriteRangedTriple(stream, ability.cooldown);
    ability.abilityTimer.Save(stream);
}

// Counters come back as plain numbers, with no hook run and no card refreshed. A failure midway
// leaves the members read so far already replaced, while the timer is not touched.
void AbilityBaseLoad(Ability& ability, MemoryStream& stream) {
    ability.UnitOwnedAgent::LoadFields(stream);
    ability.disableCount = stream.ReadInt32();
    ability.hideCount = stream.ReadInt32();
    ability.blockCount = stream.ReadInt32();
    ability.pauseCount = stream.ReadInt32();
    ability.targetFlags = stream.ReadUInt32();
    ability.code = stream.ReadUInt32();
    ability.level = stream.ReadInt32();
    for (const auto triple : kRealTriples) ReadCountedArray(stream, ability.*triple);
    ReadCountedArray(stream, ability.cost);
    ReadRangedTriple(stream, ability.cooldown);
    if (stream.Failed()) return;
    ability.abilityTimer.Load(stream);
}

void AbilityBaseDump(const Ability& ability, DumpSink& sink) {
    ability.UnitOwnedAgent::DumpFields(sink);
    DumpInt(sink, "disableCount", ability.disableCount);
    DumpInt(sink, "hideCount", ability.hideCount);
    DumpInt(sink, "blockCount", ability.blockCount);
    DumpInt(sink, "pauseCount", ability.pauseCount);
    DumpInt(sink, "targetFlags", static_cast<std::int32_t>(ability.targetFlags));
    DumpInt(sink, "code", static_cast<std::int32_t>(ability.code));
    DumpInt(sink, "level", ability.level);
    // The longest label, heroDuration[2], takes 15 characters and a terminator.
    char label[48];
    for (std::int32_t slot = 0; slot < Ability::kLevelValueSlots; ++slot) {
        for (std::int32_t level = 0; level < kLevels; ++level) {
            std::snprintf(label, sizeof label, "%s[%d]", kRealTripleNames[slot], static_cast<int>(level));
            DumpRealMember(sink, label, ability.LevelTriple(slot)[level].Value());
        }
    }
    for (std::int32_t level = 0; level < kLevels; ++level) {
        std::snprintf(label, sizeof label, "cost[%d]", static_cast<int>(level));
        DumpInt(sink, label, ability.cost[level]);
    }
    for (std::int32_t level = 0; level < kLevels; ++level) {
        const RealMember16& entry = ability.cooldown[level];
        std::snprintf(label, sizeof label, "cooldown[%d]", static_cast<int>(level));
        DumpVector3(sink, label, entry.Value(), entry.Minimum(), entry.Maximum());
    }
}

std::int32_t Ability::CountFields(std::int32_t context) const {
    return AbilityBaseSaveSize(*this, context);
}

void Ability::SaveFields(MemoryStream& stream) {
    AbilityBaseSave(*this, stream);
}

void Ability::LoadFields(MemoryStream& stream) {
    AbilityBaseLoad(*this, stream);
}

void Ability::DumpFields(DumpSink& sink) const {
    AbilityBaseDump(*this, sink);
}

// --- "AAsp": the spell's order checks. ---
std::int32_t AbilityAAsp::CheckOrderForm(std::uint32_t orderId) {
    // In these four forms only the order id and the kind of target count; the point, target and
    // item are not looked at.
    return AbilityCheckOrder(orderId, kTargetMaskNone);
}

std::int32_t AbilityAAsp::CheckPointOrderForm(std::uint32_t orderId, Real /*x*/, Real /*y*/) {
    return AbilityCheckOrder(orderId, kTargetMaskPoint);
}

std::int32_t AbilityAAsp::CheckTargetOrderForm(std::uint32_t orderId, Agent* /*target*/) {
    return AbilityCheckOrder(orderId, kTargetMaskUnit);
}

std::int32_t AbilityAAsp::CheckTargetItemOrderForm(std::uint32_t orderId, Agent* /*target*/, Agent* /*item*/) {
    return AbilityCheckOrder(orderId, kTargetMaskUnit);
}

// --- "AAbt": the order-state tests. ---
std::int32_t AbilityAAbt::IsOwnOrderId(std::uint32_t orderId) const {
    return orderId == GetOrderId() ? 1 : 0;
}

std::int32_t AbilityAAbt::IsItemAbility() const {
    return (flags & kAbilityFlagItem) != 0 ? 1 : 0;
}

std::int32_t AbilityAAbt::IsRunningOwnOrder() const {
    // A running instance with its own order id settles the answer; otherwise the current order has
    // to be the primary or the third id.
    if (GetRunningInstance() != 0 && GetInstanceOrderId() != kNoOrderId) return 1;
    const std::uint32_t current = GetCurrentOrderId();
    return current == GetOrderId() || current == GetThirdOrderId() ? 1 : 0;
}

std::int32_t AbilityAAbt::IsRunningAlternateOrder() const {
    const std::uint32_t current = GetCurrentOrderId();
    return current == GetAlternateOrderId() || current == GetFourthOrderId() ? 1 : 0;
}

// --- "AAsp": spells. ---
// The alternate form is the time a spell runs an instance of its own; its cooldown is not shown
// or changed then.
void AbilityAAsp::AbilityStartCooldown(const Real time) {
    if (GetRunningInstance() != 0) return;
    // Raised before the refresh, since the cooldown readers below answer 0 without it.
    flags |= kFlagCoolingDown;
    GetAbilityServices().RefreshOwnerCommandCard(*this);
    cooldownTimer.Start(time, kEventCooldownEnd, this, false, false);
}

void AbilityAAsp::AbilityEndCooldown() {
    if (GetRunningInstance() != 0) return;
    flags &= ~kFlagCoolingDown;
    GetAbilityServices().RefreshOwnerCommandCard(*this);
}

void AbilityAAsp::ShortenCooldown() {
    if (GetRunningInstance() != 0 || (flags & kFlagCoolingDown) == 0) return;
    // A cooldown can only get shorter here: 8 left becomes 0.01, while 0.005 left stays, as a
    // restart would lengthen it.
    if (!(cooldownTimer.GetRemaining() > kShortCooldown)) return;
    cooldownTimer.Cancel();
    cooldownTimer.Start(kShortCooldown, kEventCooldownEnd, this, false, false);
}

Real AbilityAAsp::AbilityCooldownRemaining() const {
    if ((flags & kFlagCoolingDown) == 0 || (flags & kFlagCooldownHidden) != 0) return kRealZero;
    return cooldownTimer.GetRemaining();
}

Real AbilityAAsp::AbilityCooldownDone() const {
    // A 0 from here can also mean a cooldown that has just begun, so it does not show by itself
    // that the spell is ready.
    if ((flags & kFlagCoolingDown) == 0 || (flags & kFlagCooldownHidden) != 0) return kRealZero;
    const Real total = cooldownTimer.GetPeriod();
    // A cooldown whose timer is gone (or was never timed) is over.
    if (!(total > kRealZero)) return 1.0f;
    // With a period of 10 and 4 remaining this gives 1 - 4 / 10 = 0.6; the test above rules out
    // dividing by zero.
    return 1.0f - cooldownTimer.GetRemaining() / total;
}

TESSERA_BIND_CLASS(Ability, "abil")
TESSERA_BIND_CLASS(AbilityAAin, "AAin")
TESSERA_BIND_CLASS(AbilityPowr, "powr")
TESSERA_BIND_CLASS(AbilityAAbt, "AAbt")
TESSERA_BIND_CLASS(AbilityAAsp, "AAsp")
TESSERA_BIND_CLASS(AbilityAAsm, "AAsm")

}  // namespace tessera
