/*
 * Keeps players' upgrade levels in PlayerUpgrade agents, which it finds by walking the agents of
 * their type code with a callback. Research finds or makes such a record and raises it, while the
 * unit functions walk the same records and apply the matching ones to one unit. Granting runs
 * research over the table's rows. Granting and transfer also add to the levels the Player object
 * counts, which are read apart from the record's own level.
 */
#include "sim/units/upgrades/player_upgrades.h"

#include <cstdint>
#include <vector>

#include "base/shared_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "object/type_registry.h"
#include "object/typed_ref.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_table.h"

namespace tessera {
namespace {

struct UpgradeSearch {
    TypeCode code;
    std::int32_t player;
    PlayerUpgrade* found = nullptr;
};

// Returning 1 lets the walk go on and 0 ends it, so the first match is the one kept.
int MatchUpgrade(Agent* agent, void* userData) {
    auto& search = *static_cast<UpgradeSearch*>(userData);
    auto* const record = dynamic_cast<PlayerUpgrade*>(agent);
    if (record == nullptr || record->code != search.code || record->player != search.player) return 1;
    search.found = record;
    return 0;
}

// The unit, the records it takes its effects from and the direction.
struct UnitUpgrades {
    Unit& unit;
    std::int32_t race;
    std::uint32_t bits;
    bool remove;
};

// Owner, race and at least one shared category bit must all agree. A record or unit type with bits
// 0 therefore never matches. Every path returns 1, because several upgrades may affect the same
// unit.
int ApplyRecordToUnit(Agent* agent, void* userData) {
    const auto& pass = *static_cast<const UnitUpgrades*>(userData);
    const auto* const record = dynamic_cast<const PlayerUpgrade*>(agent);
    if (record == nullptr || record->player != pass.unit.OwnerPlayerIndex() || record->race != pass.race ||
        (record->bits & pass.bits) == 0) {
        return 1;
    }
    for (std::int32_t slot = 0; slot < PlayerUpgrade::kEffectSlots; ++slot) {
        UpgradeEffect* const effect = record->GetEffect(slot);
        if (effect == nullptr) continue;
        // The effect gets the whole span in one call. With base 2 and step 1, a record at level 2
        // adds 3 at once, and the removal takes the same 3 back.
        if (pass.remove) {
            effect->ApplyLevelChange(pass.unit, record->level, 0);
        } else {
            effect->ApplyLevelChange(pass.unit, 0, record->level);
        }
    }
    return 1;
}

// Type and owner are read from the unit at the time of the call. A removal must therefore run
// while the unit still has the type and owner its effects were applied under, or other records
// would match.
void PassUpgradesToUnit(Unit& unit, const bool remove) {
    const TypeCode type = unit.typeRecord;
    UnitUpgrades pass{unit, GetUnitTypeRace(type),
                      static_cast<std::uint32_t>(GetUnitTypeUpgradeEffectBits(type)), remove};
    ForEachAgentOfType(kPlayerUpgradeCode, &ApplyRecordToUnit, &pass, false);
}

// Only the first character of the row's first effect decides: a row without effect text, or
// starting with one of the marks, is left out.
bool CanBeGranted(const char* firstEffect) {
    if (firstEffect == nullptr || *firstEffect == '\0') return false;
    for (const char* mark = unit_names::kUpgradeUngrantableMarks; *mark != '\0'; ++mark) {
        if (*firstEffect == *mark) return false;
    }
    return true;
}

}  // namespace

PlayerUpgrade* FindPlayerUpgrades(const TypeCode code, const std::int32_t player) {
    UpgradeSearch search{code, player};
    ForEachAgentOfType(kPlayerUpgradeCode, &MatchUpgrade, &search, false);
    return search.found;
}

std::int32_t GetPlayerUpgradeLevel(const TypeCode code, const std::int32_t player) {
    const PlayerUpgrade* const record = FindPlayerUpgrades(code, player);
    return record != nullptr ? record->level : 0;
}

std::int32_t ResearchUpgrade(const TypeCode code, const std::int32_t player) {
    PlayerUpgrade* record = FindPlayerUpgrades(code, player);
    if (record == nullptr) {
        // The registry holds the new record from here on.
        record = dynamic_cast<PlayerUpgrade*>(CreateAgentOfClass(kPlayerUpgradeCode));
        if (record == nullptr) return 0;
        record->InitPlayerUpgrade(code, player);
    }
    return record->RaiseUpgradeLevel();
}

void GrantAllUpgrades(const std::int32_t player) {
    for (std::int32_t n = GetUpgradeRowCount() - 1; n >= 0; --n) {
        const UpgradeRow row = GetUpgradeRow(n);
        if (!CanBeGranted(row.firstEffect)) continue;
        // Research that raised nothing, as at the maximum level, must not reach the player's
        // count, or the count would run ahead of the record.
        if (ResearchUpgrade(row.code, player) != 1) continue;
        Game* const game = GetGame();
        Player* const owner = game != nullptr ? game->GetPlayer(player) : nullptr;
        if (owner != nullptr) owner->AddUpgradeLevel(row.code);
    }
}

void ApplyUpgradesToUnit(Unit& unit) {
    PassUpgradesToUnit(unit, false);
}

void RemoveUpgradesFromUnit(Unit& unit) {
    PassUpgradesToUnit(unit, true);
}

// Works on the levels counted by the two Player objects, not on PlayerUpgrade records, and leaves
// the old owner's count as it is.
void TransferUpgradeLevels(const std::int32_t oldOwner, const std::int32_t newOwner,
                           const TypeCode unitType) {
    Game* const game = GetGame();
    if (game == nullptr) return;
    const Player* const from = game->GetPlayer(oldOwner);
    Player* const to = game->GetPlayer(newOwner);
    if (from == nullptr || to == nullptr) return;
    const std::vector<TypeCode>& codes = GetUnitTypeUpgradeCodes(unitType);
    for (auto at = codes.rbegin(); at != codes.rend(); ++at) {
        const TypeCode code = *at;
        if (!HasUpgradeRow(code)) continue;
        const auto held = static_cast<std::uint32_t>(from->UpgradeLevel(code));
        const auto lacking = static_cast<std::uint32_t>(to->UpgradeLevel(code));
        // Runs only while the new owner has fewer levels. With 5 held, 0 lacking and a maximum of
        // 2, two levels are added before the check stops the loop; with 1 held against 2, none
        // are.
        for (std::uint32_t level = lacking; level < held; ++level) {
            if (!to->MayGainUpgradeLevel(code, GetUpgradeMaxLevel(code))) break;
            to->AddUpgradeLevel(code);
        }
    }
}

// The level asked for is independent of the level the record has reached: with base 2 and step 1,
// asking for level 3 gives 4 even when the record is at 1.
Real GetUpgradeEffectValue(const TypeCode code, const std::int32_t player, const std::int32_t level,
                           const std::int32_t slot) {
    const PlayerUpgrade* const record = FindPlayerUpgrades(code, player);
    const UpgradeEffect* const effect = record != nullptr ? record->GetEffect(slot) : nullptr;
    return effect != nullptr ? effect->GetValue(level) : kRealZero;
}

}  // namespace tessera
