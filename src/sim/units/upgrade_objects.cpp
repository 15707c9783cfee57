/*
 * Keeps the upgrade records as agents and finds them again by walking the live agents of the
 * record type. ApplyUpgradeEffect looks a record up by player and code, creates it when there is
 * none, writes its numbers on each call and builds the effect agents only for a new record. A
 * record refers to its effects by handle, not by pointer. The bindings at the end connect the
 * classes to the type codes by which agents are created.
 */
#include "sim/units/upgrade_objects.h"

#include "object/classes/class_binding.h"
#include "object/field_dump.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

std::int32_t PlayerUpgrade::CountFields(std::int32_t context) const {
    // The 5 stands for the DumpInt calls in DumpFields, so a number added there has to be counted
    // here too. With GameAgent's one item the sum is 1 + 5 + 4 = 10.
    return GameAgent::CountFields(context) + 5 + kEffectSlots;
}

void PlayerUpgrade::DumpFields(DumpSink& sink) const {
    GameAgent::DumpFields(sink);
    DumpInt(sink, "player", player);
    DumpInt(sink, "upgradeCode", static_cast<std::int32_t>(upgradeCode));
    DumpInt(sink, "level", level);
    DumpInt(sink, "rowKind", rowKind);
    DumpInt(sink, "rowValue", rowValue);
    FieldDumper dumper{sink};
    dumper("effects", effects);
}

namespace {

struct UpgradeSearch {
    std::int32_t player;
    TypeCode upgradeCode;
    PlayerUpgrade* found = nullptr;
};

// Visitor for ForEachAgentOfType: 1 continues the walk, 0 ends it at the first match. The type
// code is compared before the cast, so an agent of another class is never read as a PlayerUpgrade.
int MatchUpgrade(Agent* agent, void* userData) {
    auto& search = *static_cast<UpgradeSearch*>(userData);
    if (agent->GetTypeCode() != kPlayerUpgradeCode) return 1;
    auto* const record = static_cast<PlayerUpgrade*>(agent);
    if (record->player != search.player || record->upgradeCode != search.upgradeCode) return 1;
    search.found = record;
    return 0;
}

// Gives the slot an effect agent of the code with its two values; a code that is none of the
// effect classes (or an agent that cannot be made) leaves the slot empty.
void MakeEffect(AgentHandleField& slot, const UpgradeEffectValues& values) {
    // Clearing comes first, so each early return below leaves an empty slot.
    slot.Clear();
    if (!IsUpgradeEffectCode(values.code)) return;
    Agent* const agent = CreateAgent(values.code);
    if (agent == nullptr) return;
    // The cast below is valid only for a class under the effect base. An agent of another class is
    // removed, because no slot would refer to it.
    if (!IsA(agent->GetTypeCode(), kUpgradeEffectCode)) {
        RemoveAgent(agent);
        return;
    }
    auto* const effect = static_cast<UpgradeEffect*>(agent);
    effect->value1.SetValue(values.value1);
    effect->value2.SetValue(values.value2);
    const ObjectHandle handle = effect->Handle();
    // Only index and serial are copied; the third word of the field keeps what Clear gave it.
    slot.index = handle.index;
    slot.serial = handle.serial;
}

}  // namespace

// Each lookup is a linear walk over the records, and found stays null when none matches.
PlayerUpgrade* FindPlayerUpgrades(std::int32_t player, TypeCode upgradeCode) {
    UpgradeSearch search{player, upgradeCode};
    ForEachAgentOfType(kPlayerUpgradeCode, &MatchUpgrade, &search, false);
    return search.found;
}

std::int32_t GetPlayerUpgradeLevel(std::int32_t player, TypeCode upgradeCode) {
    const PlayerUpgrade* const record = FindPlayerUpgrades(player, upgradeCode);
    // A result of 0 can mean either no record or a record whose level is 0.
    return record != nullptr ? record->level : 0;
}

PlayerUpgrade* ApplyUpgradeEffect(const UpgradeRecordValues& values) {
    PlayerUpgrade* record = FindPlayerUpgrades(values.player, values.upgradeCode);
    const bool fresh = record == nullptr;
    if (fresh) {
        Agent* const agent = CreateAgent(kPlayerUpgradeCode);
        if (agent == nullptr || agent->GetTypeCode() != kPlayerUpgradeCode) return nullptr;
        record = static_cast<PlayerUpgrade*>(agent);
        record->player = values.player;
        record->upgradeCode = values.upgradeCode;
    }
    // These three numbers are overwritten for new and existing records alike, without comparing
    // levels: applying 2 after 3 leaves level 2.
    record->level = values.level;
    record->rowValue = values.rowValue;
    record->rowKind = values.rowKind;
    // An existing record leaves here, so the effects passed for it are ignored.
    if (!fresh) return record;
    // The count covers all four slots even when fewer effects are given, which keeps effect i in
    // slot i with empty slots between.
    record->effects.count = PlayerUpgrade::kEffectSlots;
    for (std::int32_t i = 0; i < PlayerUpgrade::kEffectSlots; ++i) {
        MakeEffect(record->effects[i], values.effects[static_cast<std::size_t>(i)]);
    }
    return record;
}

// The effect codes appear here, in kUpgradeEffectCodes and in the header's aliases, so a new
// effect class has to be added in all three places.
TESSERA_BIND_CLASS(PlayerUpgrade, "+Wup")
TESSERA_BIND_CLASS(UpgradeEffect, "+Wue")
TESSERA_BIND_CLASS(UpgradeEffectRarm, "rarm")
TESSERA_BIND_CLASS(UpgradeEffectRatt, "ratt")
TESSERA_BIND_CLASS(UpgradeEffectRatx, "ratx")
TESSERA_BIND_CLASS(UpgradeEffectRadl, "radl")
TESSERA_BIND_CLASS(UpgradeEffectRatd, "ratd")
TESSERA_BIND_CLASS(UpgradeEffectRatr, "ratr")
TESSERA_BIND_CLASS(UpgradeEffectRats, "rats")
TESSERA_BIND_CLASS(UpgradeEffectRasd, "rasd")
TESSERA_BIND_CLASS(UpgradeEffectRasr, "rasr")
TESSERA_BIND_CLASS(UpgradeEffectRatc, "ratc")
TESSERA_BIND_CLASS(UpgradeEffectRaud, "raud")
TESSERA_BIND_CLASS(UpgradeEffectRenw, "renw")
TESSERA_BIND_CLASS(UpgradeEffectRent, "rent")
TESSERA_BIND_CLASS(UpgradeEffectRhpo, "rhpo")
TESSERA_BIND_CLASS(UpgradeEffectRhpx, "rhpx")
TESSERA_BIND_CLASS(UpgradeEffectRhpr, "rhpr")
TESSERA_BIND_CLASS(UpgradeEffectRlum, "rlum")
TESSERA_BIND_CLASS(UpgradeEffectRmim, "rmim")
TESSERA_BIND_CLASS(UpgradeEffectRman, "rman")
TESSERA_BIND_CLASS(UpgradeEffectRmnx, "rmnx")
TESSERA_BIND_CLASS(UpgradeEffectRmnr, "rmnr")
TESSERA_BIND_CLASS(UpgradeEffectRmin, "rmin")
TESSERA_BIND_CLASS(UpgradeEffectRmov, "rmov")
TESSERA_BIND_CLASS(UpgradeEffectRmvx, "rmvx")
TESSERA_BIND_CLASS(UpgradeEffectRrai, "rrai")
TESSERA_BIND_CLASS(UpgradeEffectRroo, "rroo")
TESSERA_BIND_CLASS(UpgradeEffectRsig, "rsig")
TESSERA_BIND_CLASS(UpgradeEffectRspi, "rspi")
TESSERA_BIND_CLASS(UpgradeEffectRuro, "ruro")

}  // namespace tessera
