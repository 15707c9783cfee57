/*
 * Makes units and books them with their owners. CreateUnit fills a creation record, makes the
 * agent, initialises it from its type, introduces it to the owner and the interface, and books it
 * last. The booking adds to the owner's statistics and notes in countFlags what was added.
 */
#include "sim/units/lifecycle/unit_creation.h"

#include "game/computer_players.h"
#include "game/game.h"
#include "object/object_creation.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/types/unit_type_cache.h"
#include "world/world_facade.h"

namespace tessera {
// The three type counts exclude each other, with the lowest option bit winning, while the two
// supply options are independent. Options 0x501 add to the first count and to both supplies, and
// set 0x9 | 0x300 | 0xC00 = 0xF09 in countFlags. Without an owner nothing is booked and the flags
// stay as they were.
void BookUnitWithOwner(Unit& unit, const TypeCode typeCode, const std::uint32_t options) {
    Game* const game = GetGame();
    Player* const owner = game != nullptr ? game->GetPlayer(unit.ownerIndex) : nullptr;
    if (owner == nullptr) return;
    if ((options & kCreateCountFinished) != 0) {
        owner->AddTypeCount1(typeCode);
        unit.countFlags |= kCountFinished;
    } else if ((options & kCreateCountUnfinished) != 0) {
        owner->AddTypeCount2(typeCode);
        unit.countFlags |= kCountUnfinished;
    } else if ((options & kCreateCountApart) != 0) {
        owner->AddTypeCount3(typeCode);
        unit.countFlags |= kCountUnfinished;
    }
    if ((options & kCreateUseSupply) != 0) {
        // The flag is set even when the type's amount is 0, for which AddTypeSupply changes
        // nothing.
        AddTypeSupply(unit.ownerIndex, kStatSupplyUsed, GetUnitTypeStat5Value(typeCode));
        unit.countFlags |= kCountSupplyUsed;
    }
    if ((options & kCreateProvideSupply) != 0) {
        AddTypeSupply(unit.ownerIndex, kStatSupplyProvided, GetUnitTypeStat4Value(typeCode));
        unit.countFlags |= kCountSupplyProvided;
    }
}

void AddTypeSupply(const std::int32_t playerIndex, const std::uint32_t stat, const std::int32_t amount) {
    Game* const game = GetGame();
    Player* const player = game != nullptr ? game->GetPlayer(playerIndex) : nullptr;
    if (player != nullptr && amount != 0) player->AddResource(stat, amount);
}

Unit* CreateUnit(const std::int32_t playerIndex, const TypeCode typeCode, Real& x, Real& y, Real& facing,
                 const std::uint32_t options, const std::int32_t placeArg1, const std::int32_t placeArg2) {
    UnitInitData record;
    InitUnitInitData(record);
    if (!FillUnitInitData(typeCode, playerIndex, record)) return nullptr;
    // A footprint stands on whole cells, turned as buildings face.
    if (const UnitFootprint* const footprint = GetLivingFootprint(typeCode))
        footprint->SnapPoint(x, y, BuildingFacingQuarter());
    // The position is copied after snapping, so the record, the ground height and the caller's x
    // and y all agree on the same point.
    record.x = x;
    record.y = y;
    record.z = GetSharedGroundHeight(x, y);
    record.facing = facing;
    record.modelOptionFlag = TypeIsBuilding(typeCode) ? 0 : 1;

    auto* const unit = dynamic_cast<Unit*>(CreateAgent(kUnitCode));
    if (unit == nullptr) return nullptr;
    // These flags are set before InitUnitFromType so that they are already on the unit while it is
    // initialised.
    if ((options & kCreateSecondRecord) != 0) unit->unitFlags |= kUnitFlagSecondRecord;
    if ((options & kCreateUnderConstruction) != 0) unit->unitFlags |= kUnitFlagUnderConstruction;
    InitUnitFromType(*unit, typeCode, record, placeArg1, placeArg2);
    if (Game* const game = GetGame(); game != nullptr) {
        if (Player* const owner = game->GetPlayer(playerIndex)) {
            GetComputerPlayers().AdoptUnit(*owner, *unit);
            // Its owner lists a new hero from the start; removal takes it off (Game::ForgetUnit).
            if (IsHeroTypeCode(typeCode) && (unit->unitFlags & kUnitFlagNoHero) == 0)
                owner->AddHero(HeroListEntry(*unit));
        }
    }
    NotifyUnitListsAndCamera(*unit, 0);
    // Booking comes after the adoption, the hero list and the notice, so those calls run before
    // this unit is in the owner's type counts.
    BookUnitWithOwner(*unit, typeCode, options);
    return unit;
}

}  // namespace tessera
