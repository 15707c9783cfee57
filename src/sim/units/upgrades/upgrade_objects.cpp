/*
 * Keeps a player's upgrade record and carries its level changes to units. InitPlayerUpgrade fills
 * the record from the upgrade table and creates its effect agents, which the record holds by
 * handle. RaiseUpgradeLevel then sends each step through ApplyLevelChangeToUnits, which resolves
 * the handles once and has the unit search run every live effect on each unit it finds. Effects
 * work with differences between two levels, so a fall undoes a rise. Loading either takes the
 * whole saved record or puts the old numbers and handles back.
 */
#include "sim/units/upgrades/upgrade_objects.h"

#include <array>

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/field_dump.h"
#include "object/handle_table.h"
#include "object/typed_ref.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/upgrades/upgrade_table.h"

namespace tessera {

namespace {

// Makes an effect agent of the code with its two values; null when the class gives none.
UpgradeEffect* MakeEffect(const TypeCode effectCode, const Real& base, const Real& step) {
    auto* const effect = dynamic_cast<UpgradeEffect*>(CreateAgentOfClass(effectCode));
    if (effect == nullptr) return nullptr;
    effect->Init(base, step);
    return effect;
}

// Travels through the unit search as its untyped context. It lives on the stack of
// ApplyLevelChangeToUnits, so it is valid only while that search runs.
struct LevelChange {
    std::array<UpgradeEffect*, PlayerUpgrade::kEffectSlots> effects{};
    std::int32_t fromLevel = 0;
    std::int32_t toLevel = 0;
};

std::int32_t ApplyLevelChangeToUnit(Unit& unit, void* context) {
    const auto& change = *static_cast<const LevelChange*>(context);
    for (UpgradeEffect* const effect : change.effects) {
        if (effect != nullptr) effect->ApplyLevelChange(unit, change.fromLevel, change.toLevel);
    }
    return 1;
}

}  // namespace

void PlayerUpgrade::InitPlayerUpgrade(const TypeCode upgradeCode, const std::int32_t playerIndex) {
    code = upgradeCode;
    player = playerIndex;
    // Without a row, a new record keeps bits at 0 and therefore never reaches a unit.
    if (!HasUpgradeRow(upgradeCode)) return;
    race = GetUpgradeRace(upgradeCode);
    bits = GetUpgradeBits(upgradeCode);
    for (std::int32_t slot = 0; slot < kEffectSlots; ++slot) {
        const UpgradeEffectSlot row = GetUpgradeEffectSlot(upgradeCode, slot);
        if (row.effect == nullptr) continue;
        const TypeCode effectCode = CodeFromString(row.effect);
        // The code is tested before anything is created, so a row that names some other agent
        // class makes no agent.
        UpgradeEffect* const effect =
            IsUpgradeEffectCode(effectCode) ? MakeEffect(effectCode, row.base, row.step) : nullptr;
        effects[slot].Set(effect != nullptr ? GetAgentLink(effect) : nullptr, 0);
    }
}

std::int32_t PlayerUpgrade::RaiseUpgradeLevel() {
    // With a maximum of 3, calls at levels 0, 1 and 2 succeed and a call at 3 changes nothing.
    if (level >= GetUpgradeMaxLevel(code)) return 0;
    // The effects run while the record still holds the old level, so they must use the two levels
    // passed to them.
    ApplyLevelChangeToUnits(level, level + 1);
    ++level;
    return 1;
}

void PlayerUpgrade::ApplyLevelChangeToUnits(const std::int32_t fromLevel, const std::int32_t toLevel) {
    // A search with no category bits would reach every unit of the race, while taking the
    // effects off a unit skips such an upgrade: what it gave would never be taken back.
    if (bits == 0) return;
    LevelChange change;
    for (std::int32_t slot = 0; slot < kEffectSlots; ++slot) {
        change.effects[static_cast<std::size_t>(slot)] = GetEffect(slot);
    }
    change.fromLevel = fromLevel;
    change.toLevel = toLevel;
    // A flat list of words: an option that takes a value is followed directly by it, and the end
    // word closes the list. Moving one without the other changes what is searched for.
    const SearchWord options[] = {
        kSearchIncludeFlags8And10,
        kSearchIncludeRefusing,
        kSearchOwnedBy,
        static_cast<std::uint32_t>(player),
        kSearchRaceIs,
        static_cast<std::uint32_t>(race),
        kSearchCategoryIn,
        bits,
        kSearchEndOfOptions,
    };
    GetUnitServices().FindUnitsWithOptions(&ApplyLevelChangeToUnit, &change, options);
}

UpgradeEffect* PlayerUpgrade::GetEffect(const std::int32_t slot) const {
    // The count can be below 4 after a load. With a count of 2, slots 2 and 3 answer null whatever
    // their handles hold.
    if (slot < 0 || slot >= kEffectSlots || slot >= effects.count) return nullptr;
    return dynamic_cast<UpgradeEffect*>(ResolveHandle(effects[slot].Handle()));
}

std::int32_t PlayerUpgrade::CountFields(std::int32_t context) const {
    // Five numbers and four handles, which with the flags word make ten. Keep this in step with
    // DumpFields.
    return GameAgent::CountFields(context) + 5 + kEffectSlots;
}

void PlayerUpgrade::DumpFields(DumpSink& sink) const {
    GameAgent::DumpFields(sink);
    DumpInt(sink, "player", player);
    DumpInt(sink, "code", static_cast<std::int32_t>(code));
    DumpInt(sink, "level", level);
    DumpInt(sink, "race", race);
    DumpInt(sink, "bits", static_cast<std::int32_t>(bits));
    FieldDumper dumper{sink};
    dumper("effects", effects);
}

void PlayerUpgrade::LoadState(platform::objects::MemoryStream& stream) {
    // A record read only in part would keep numbers and handles of no saved record.
    const std::int32_t keptPlayer = player;
    const TypeCode keptCode = code;
    const std::uint32_t keptBits = bits;
    const std::int32_t keptLevel = level;
    const std::int32_t keptRace = race;
    const CountedArray<AgentHandleField, kEffectSlots> keptEffects = effects;
    // Reads through OwnState straight into the members, so a member added there also needs a copy
    // above and a restore below.
    AgentClass::LoadState(stream);
    if (!stream.Failed()) return;
    player = keptPlayer;
    code = keptCode;
    bits = keptBits;
    level = keptLevel;
    race = keptRace;
    effects = keptEffects;
}

void UpgradeEffect::Init(const Real& baseValue, const Real& stepValue) {
    base.SetValue(baseValue);
    step.SetValue(stepValue);
}

Real UpgradeEffect::GetValue(const std::int32_t level) const {
    // The formula alone would give base - step here: 0.5 for base 2 and step 1.5.
    if (level == 0) return kRealZero;
    // Level 3 with base 2 and step 1.5 gives 2 + 2 x 1.5 = 5. The subtraction is done in Real, so
    // no level can overflow it.
    return base.Value() + (static_cast<Real>(level) - Real{1}) * step.Value();
}

Real UpgradeEffect::GetValueChange(const std::int32_t fromLevel, const std::int32_t toLevel) const {
    // From level 0 this is the whole value of the new level, and to level 0 it is the whole old
    // value negated.
    return GetValue(toLevel) - GetValue(fromLevel);
}

void UpgradeEffect::ApplyLevelChange(Unit& /*unit*/, std::int32_t /*fromLevel*/, std::int32_t /*toLevel*/) {}

TESSERA_BIND_CLASS(PlayerUpgrade, "+Wup")
TESSERA_BIND_CLASS(UpgradeEffect, "+Wue")

}  // namespace tessera
