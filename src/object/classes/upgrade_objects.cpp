/*
 * Keeps one agent per player and upgrade code that holds the level reached, and makes the effect
 * agents that hang from it. ApplyUpgradeEffect is the way in: it looks the record up through
 * FindPlayerUpgrades, creates it on a miss and then stores the new level and row values. The
 * record refers to its effects by handle, not by pointer. SaveState and LoadState must stay in
 * step word for word, while DumpFields has an order of its own.
 */
#include "object/classes/upgrade_objects.h"

#include "object/field_dump.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

// The 5 stands for the single fields DumpFields lists after the base ones; each effect slot counts
// as one more. A field added there changes this sum.
std::int32_t PlayerUpgrade::CountFields(std::int32_t context) const {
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

// The order here is the saved form: rowValue goes before level and rowKind, unlike in DumpFields.
// LoadState reads the same sequence, so a change to one needs the same change in the other.
void PlayerUpgrade::SaveState(platform::objects::MemoryStream& stream) {
    GameAgent::SaveState(stream);
    stream.WriteUInt32(static_cast<std::uint32_t>(player));
    stream.WriteUInt32(upgradeCode);
    stream.WriteUInt32(static_cast<std::uint32_t>(rowValue));
    stream.WriteUInt32(static_cast<std::uint32_t>(level));
    stream.WriteUInt32(static_cast<std::uint32_t>(rowKind));
    WriteCountedArray(stream, effects);
}

void PlayerUpgrade::LoadState(platform::objects::MemoryStream& stream) {
    GameAgent::LoadState(stream);
    // A failure in the base block leaves the record's own fields as they were.
    if (stream.Failed()) return;
    player = stream.ReadInt32();
    upgradeCode = stream.ReadUInt32();
    rowValue = stream.ReadInt32();
    level = stream.ReadInt32();
    rowKind = stream.ReadInt32();
    ReadCountedArray(stream, effects);
}

namespace {

struct UpgradeSearch {
    std::int32_t player;
    TypeCode upgradeCode;
    PlayerUpgrade* found = nullptr;
};

// Answers 1 for an agent that does not match and 0 once the match is stored. The exact type test
// has to come before the cast, as player and upgradeCode exist only in a PlayerUpgrade.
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
    slot.Clear();
    if (!IsUpgradeEffectCode(values.code)) return;
    Agent* const agent = CreateAgent(values.code);
    if (agent == nullptr) return;
    // The cast below needs a real UpgradeEffect; an agent of another type is removed again and the
    // slot stays empty.
    if (!IsA(agent->GetTypeCode(), kUpgradeEffectCode)) {
        RemoveAgent(agent);
        return;
    }
    auto* const effect = static_cast<UpgradeEffect*>(agent);
    effect->value1.SetValue(values.value1);
    effect->value2.SetValue(values.value2);
    const ObjectHandle handle = effect->Handle();
    slot.index = handle.index;
    slot.serial = handle.serial;
}

}  // namespace

PlayerUpgrade* FindPlayerUpgrades(std::int32_t player, TypeCode upgradeCode) {
    UpgradeSearch search{player, upgradeCode};
    ForEachAgentOfType(kPlayerUpgradeCode, &MatchUpgrade, &search, false);
    return search.found;
}

// No record and a record at level 0 give the same answer.
std::int32_t GetPlayerUpgradeLevel(std::int32_t player, TypeCode upgradeCode) {
    const PlayerUpgrade* const record = FindPlayerUpgrades(player, upgradeCode);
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
    record->level = values.level;
    record->rowValue = values.rowValue;
    record->rowKind = values.rowKind;
    // Effects are made only along with the record. Applying level 2 over level 1 changes the three
    // values above and keeps the effect handles of the first call.
    if (!fresh) return record;
    record->effects.count = PlayerUpgrade::kEffectSlots;
    for (std::int32_t i = 0; i < PlayerUpgrade::kEffectSlots; ++i) {
        MakeEffect(record->effects[i], values.effects[static_cast<std::size_t>(i)]);
    }
    return record;
}

}  // namespace tessera
