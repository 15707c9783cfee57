// The harvest cycle of a computer player: the script asks, town by town, for so many workers on
// gold and so many on lumber; the workers that still do that work keep their mark, the rest come
// from idle or otherwise free workers, and each marked worker is sent to ask for its job.

#include "ai/ai_captain.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_activity.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_list.h"
#include "ai/ai_unit_record.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr OrderId kOrderJob = 0xD0006;
constexpr TypeCode kNoBuilderMine = CodeFromString("uaco");
constexpr TypeCode kSpiritWorker = CodeFromString("ugho");

bool IsWorkerFor(const Unit& unit, const bool gold) {
    const std::uint32_t kinds =
        gold ? kHarvestKindGold | kHarvestKindGoldSecond : kHarvestKindLumber | kHarvestKindThird;
    return (HarvestKindBits(unit) & kinds) != 0;
}

bool IsHidden(const Unit& unit) {
    return (unit.unitFlags & Unit::kFlagHidden) != 0;
}

// A mine the town's workers can use: alive and not under construction.
Unit* UsableMine(const AITownSite& site) {
    for (Unit* const mine : {site.FirstMine(), site.SecondMine()})
        if (mine != nullptr && (mine->unitFlags & kUnitFlagUnderConstruction) == 0) return mine;
    return nullptr;
}

void SendForJob(Unit& unit) {
    if (Order* const job = CreateOrder(kOrderJob, unit.ownerIndex)) QueueUnitOrder(unit, job, true, true);
}

}  // namespace

std::int32_t AIPlayer::BeginHarvestCycle() {
    ForEachUnit(*this, [](Unit& unit) {
        UnitAIRecord* const record = AIRecordOf(unit);
        if (record == nullptr) return true;
        std::uint32_t flags =
            record->Flags() & ~(UnitAIRecord::kMarkedGoldBefore | UnitAIRecord::kMarkedLumberBefore);
        if ((flags & UnitAIRecord::kMarkGold) != 0) flags |= UnitAIRecord::kMarkedGoldBefore;
        if ((flags & UnitAIRecord::kMarkLumber) != 0) flags |= UnitAIRecord::kMarkedLumberBefore;
        record->SetFlags(flags & ~(UnitAIRecord::kMarkGold | UnitAIRecord::kMarkLumber));
        return true;
    });
    return 0;
}

void AIPlayer::AssignHarvesters(const std::int32_t townSlot, std::int32_t count, const bool gold) {
    const AITownSite* const site = TownInSlot(townSlot);
    if (site == nullptr) return;
    if (gold) {
        const Unit* const mine = UsableMine(*site);
        if (mine == nullptr) return;
        if (UnitTypeOf(*mine) != kGoldMineTypeCode && site->TownHall() == nullptr) return;
    }
    if (count != 0) KeepHarvesters(townSlot, count, gold);
    if (count != 0) RecruitHarvesters(townSlot, count, gold);
}

void AIPlayer::KeepHarvesters(const std::int32_t townSlot, std::int32_t& count, const bool gold) {
    AITownSite* const site = TownInSlot(townSlot);
    if (site == nullptr) return;
    if (townSlot == 0 && !gold) {
        // Lumber of the main town: every free chopper goes, whatever the count (while a defence
        // runs they join it instead).
        const bool defending = IsLive(defenseTarget);
        ForEachUnit(*this, [&](Unit& unit) {
            UnitAIRecord* const record = AIRecordOf(unit);
            if (record == nullptr || (HarvestKindBits(unit) & kHarvestKindLumber) == 0) return true;
            const bool inGroup = IsLive(record->captain);
            if (defending) {
                if (!inGroup) {
                    record->captain = defenseCaptain;
                    SendForJob(unit);
                }
                return true;
            }
            if (UnitActivityOf(unit) != unit_activity::kIdle || inGroup || IsLive(record->guardPost))
                return true;
            SetToLiveAgent(record->town, site);
            record->SetMark(UnitAIRecord::kMarkLumber);
            SendForJob(unit);
            if (count > 0) --count;
            return true;
        });
    }
    if (count == 0) return;
    ForEachUnit(*this, [&](Unit& unit) {
        UnitAIRecord* const record = AIRecordOf(unit);
        if (record == nullptr || record->HasMark(UnitAIRecord::kMarkGold | UnitAIRecord::kMarkLumber))
            return true;
        if (ResolveAs<AITownSite>(record->town) != site || !IsWorkerFor(unit, gold)) return true;
        const std::int32_t activity = UnitActivityOf(unit);
        if (activity != unit_activity::kGatheringGold && activity != unit_activity::kGatheringLumber)
            return true;
        bool keep = false;
        if (gold) {
            keep = record->HasMark(UnitAIRecord::kMarkedGoldBefore);
            if (keep) record->SetMark(UnitAIRecord::kMarkGold);
        } else {
            keep = record->HasMark(UnitAIRecord::kMarkedLumberBefore) || HasLumberToGoBackTo(unit);
            if (keep) record->SetMark(UnitAIRecord::kMarkLumber);
        }
        if (keep) --count;
        return count > 0;
    });
}

void AIPlayer::RecruitHarvesters(const std::int32_t townSlot, std::int32_t& count, const bool gold) {
    AITownSite* const site = TownInSlot(townSlot);
    if (site == nullptr) return;
    const Unit* const mine = site->FirstMine();
    if (gold && mine == nullptr) return;
    if (!gold) RefreshTreeSlots();
    const bool defending = IsLive(defenseTarget);
    ForEachUnit(*this, [&](Unit& unit) {
        if (IsHidden(unit)) return true;
        const TypeCode type = UnitTypeOf(unit);
        // A worker that only mines gold it built itself ends the search at a mine that is no
        // plain gold mine.
        if (gold && type == kNoBuilderMine && UnitTypeOf(*mine) != kGoldMineTypeCode) return false;
        UnitAIRecord* const record = AIRecordOf(unit);
        if (record == nullptr || record->HasMark(UnitAIRecord::kMarkGold | UnitAIRecord::kMarkLumber))
            return true;
        if (!IsWorkerFor(unit, gold)) return true;
        const std::int32_t activity = UnitActivityOf(unit);
        bool free = IsIdleOrGathering(activity);
        if (type == kSpiritWorker) {
            // These workers defend while a defence runs: none is taken, and none after them.
            if (defending) {
                count = 0;
                return false;
            }
            free = free || activity == unit_activity::kOtherOrder;
        }
        if (!free) return true;
        if (IsLive(record->captain)) {
            if ((aiFlags & kFlagKeepGroupsWhileHarvesting) != 0) return true;
        }
        record->SetMark(gold ? UnitAIRecord::kMarkGold : UnitAIRecord::kMarkLumber);
        record->captain.Clear();
        SetToLiveAgent(record->town, site);
        SendForJob(unit);
        --count;
        return count > 0;
    });
}

}  // namespace tessera
