#include "sim/abilities/base/ability_base.h"

#include <cstdio>

#include "base/game_constants.h"
#include "object/classes/class_binding.h"
#include "object/field_dump.h"
#include "object/handle_table.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/ability_services.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

constexpr std::int32_t kLevels = RealMemberTriple::kCapacity;

// The counted-array load for a triple whose entries travel with their bounds.
void ReadRangedTriple(MemoryStream& stream, RealMember16Triple& triple) {
    std::int32_t bound = triple.count == 0 ? kLevels : triple.count;
    if (bound < 0 || bound > kLevels) bound = kLevels;
    const std::int32_t stored = stream.ReadInt32();
    if (stream.Failed()) return;
    if (stored < 0 || stored > bound) {
        stream.MarkFailed();
        return;
    }
    triple.count = stored;
    for (std::int32_t i = 0; i < stored && !stream.Failed(); ++i) ReadRealMember16Bounds(stream, triple[i]);
}

void WriteRangedTriple(MemoryStream& stream, const RealMember16Triple& triple) {
    const std::int32_t count = triple.count < 0 ? 0 : (triple.count > kLevels ? kLevels : triple.count);
    stream.WriteInt32(count);
    for (std::int32_t i = 0; i < count; ++i) WriteRealMember16Bounds(stream, triple[i]);
}

bool IsLevel(std::int32_t level) {
    return level >= 0 && level < kLevels;
}

}  // namespace

Real Ability::LevelValue(std::int32_t slot) const {
    if (slot < 0 || slot >= kLevelValueSlots || !IsLevel(levelIndex)) return kRealZero;
    return levelValues[static_cast<std::size_t>(slot)][levelIndex].Value();
}

std::int32_t Ability::LevelInt() const {
    return IsLevel(levelIndex) ? levelInts[levelIndex] : 0;
}

Real Ability::LevelRanged() const {
    return IsLevel(levelIndex) ? levelRanged[levelIndex].Value() : kRealZero;
}

void Ability::AbilityAddDisable(bool alsoHide, std::int32_t n) {
    disableCount += n;
    if (alsoHide) disableCount2 += n;
}

void Ability::AbilityRemoveDisable(bool alsoHide, std::int32_t n) {
    disableCount -= n;
    if (alsoHide) disableCount2 -= n;
}

std::int32_t AbilityBaseSaveSize(const Ability& ability, std::int32_t context) {
    // flags and nextInOwnerList, seven words, then three items per triple.
    constexpr std::int32_t kOwn = 7 + (Ability::kLevelValueSlots + 2) * kLevels;
    return ability.UnitOwnedAgent::CountFields(context) + kOwn;
}

void AbilityBaseSave(Ability& ability, MemoryStream& stream) {
    ability.UnitOwnedAgent::SaveFields(stream);
    stream.WriteInt32(ability.disableCount);
    stream.WriteInt32(ability.disableCount2);
    stream.WriteInt32(ability.blockCount);
    stream.WriteUInt32(ability.abilityWord0);
    stream.WriteUInt32(ability.abilityWord1);
    stream.WriteUInt32(ability.abilityCode);
    stream.WriteInt32(ability.levelIndex);
    for (const RealMemberTriple& triple : ability.levelValues) WriteCountedArray(stream, triple);
    WriteCountedArray(stream, ability.levelInts);
    WriteRangedTriple(stream, ability.levelRanged);
    ability.abilityTimer.Save(stream);
}

void AbilityBaseLoad(Ability& ability, MemoryStream& stream) {
    ability.UnitOwnedAgent::LoadFields(stream);
    ability.disableCount = stream.ReadInt32();
    ability.disableCount2 = stream.ReadInt32();
    ability.blockCount = stream.ReadInt32();
    ability.abilityWord0 = stream.ReadUInt32();
    ability.abilityWord1 = stream.ReadUInt32();
    ability.abilityCode = stream.ReadUInt32();
    ability.levelIndex = stream.ReadInt32();
    for (RealMemberTriple& triple : ability.levelValues) ReadCountedArray(stream, triple);
    ReadCountedArray(stream, ability.levelInts);
    ReadRangedTriple(stream, ability.levelRanged);
    if (stream.Failed()) return;
    ability.abilityTimer.Load(stream);
}

void AbilityBaseDump(const Ability& ability, DumpSink& sink) {
    ability.UnitOwnedAgent::DumpFields(sink);
    DumpInt(sink, "disableCount", ability.disableCount);
    DumpInt(sink, "disableCount2", ability.disableCount2);
    DumpInt(sink, "blockCount", ability.blockCount);
    DumpInt(sink, "abilityWord0", static_cast<std::int32_t>(ability.abilityWord0));
    DumpInt(sink, "abilityWord1", static_cast<std::int32_t>(ability.abilityWord1));
    DumpInt(sink, "abilityCode", static_cast<std::int32_t>(ability.abilityCode));
    DumpInt(sink, "levelIndex", ability.levelIndex);
    char label[48];
    for (std::int32_t slot = 0; slot < Ability::kLevelValueSlots; ++slot) {
        for (std::int32_t level = 0; level < kLevels; ++level) {
            std::snprintf(label, sizeof label, "levelValues[%d][%d]", static_cast<int>(slot),
                          static_cast<int>(level));
            DumpRealMember(sink, label, ability.levelValues[static_cast<std::size_t>(slot)][level].Value());
        }
    }
    for (std::int32_t level = 0; level < kLevels; ++level) {
        std::snprintf(label, sizeof label, "levelInts[%d]", static_cast<int>(level));
        DumpInt(sink, label, ability.levelInts[level]);
    }
    for (std::int32_t level = 0; level < kLevels; ++level) {
        const RealMember16& entry = ability.levelRanged[level];
        std::snprintf(label, sizeof label, "levelRanged[%d]", static_cast<int>(level));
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

// --- "AAbt": abilities cast through orders. ---
std::int32_t AbilityAAbt::CheckOrderForm(std::uint32_t orderId) {
    return GetAbilityServices().AbilityCheckOrder(*this, orderId, kTargetMaskNone);
}

std::int32_t AbilityAAbt::CheckPointOrderForm(std::uint32_t orderId, Real /*x*/, Real /*y*/) {
    return GetAbilityServices().AbilityCheckOrder(*this, orderId, kTargetMaskPoint);
}

std::int32_t AbilityAAbt::CheckTargetOrderForm(std::uint32_t orderId, Agent* /*target*/) {
    return GetAbilityServices().AbilityCheckOrder(*this, orderId, kTargetMaskUnit);
}

std::int32_t AbilityAAbt::CheckTargetOrderForm2(std::uint32_t orderId, Agent* /*target*/) {
    return GetAbilityServices().AbilityCheckOrder(*this, orderId, kTargetMaskUnit);
}

std::int32_t AbilityAAbt::IsOwnOrderId(std::uint32_t orderId) const {
    return orderId == GetOrderId() ? 1 : 0;
}

std::int32_t AbilityAAbt::IsItemAbility() const {
    return (flags & kAbilityFlagItem) != 0 ? 1 : 0;
}

std::int32_t AbilityAAbt::IsRunningOwnOrder() const {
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
    if (!(cooldownTimer.GetRemaining() > kShortCooldown)) return;
    cooldownTimer.Cancel();
    cooldownTimer.Start(kShortCooldown, kEventCooldownEnd, this, false, false);
}

Real AbilityAAsp::AbilityCooldownRemaining() const {
    if ((flags & kFlagCoolingDown) == 0 || (flags & kFlagCooldownHidden) != 0) return kRealZero;
    return cooldownTimer.GetRemaining();
}

Real AbilityAAsp::AbilityCooldownDone() const {
    if ((flags & kFlagCoolingDown) == 0 || (flags & kFlagCooldownHidden) != 0) return kRealZero;
    const Real total = cooldownTimer.GetPeriod();
    // A cooldown whose timer is gone (or was never timed) is over.
    if (!(total > kRealZero)) return 1.0f;
    return 1.0f - cooldownTimer.GetRemaining() / total;
}

void AbilityAAsp::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kEventCooldownEnd) {
        AbilityAAbt::DeliverEvent(event);
        return;
    }
    AbilityEndCooldown();
}

TESSERA_BIND_CLASS(Ability, "abil")
TESSERA_BIND_CLASS(AbilityAAin, "AAin")
TESSERA_BIND_CLASS(AbilityPowr, "powr")
TESSERA_BIND_CLASS(AbilityAAbt, "AAbt")
TESSERA_BIND_CLASS(AbilityAAsp, "AAsp")
TESSERA_BIND_CLASS(AbilityAAsm, "AAsm")

}  // namespace tessera
