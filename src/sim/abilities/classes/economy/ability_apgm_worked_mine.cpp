/*
 * Runs a mine that pays its player directly, without workers carrying loads. Link ties it to
 * another unit's gold mine and copies that mine's gold, and from then on TakeLoad lowers both
 * amounts by the same load to keep them in step. The tie is held from both ends, mineLink here and
 * coverUnit on the gold mine, and each end is cleared on its own when the other side goes.
 * Deliveries are timed by timers that the callers pass in.
 */
#include "sim/abilities/classes/economy/ability_apgm_worked_mine.h"

#include <algorithm>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events_messages.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_texts.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/economy/economy_names.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

void AbilityApgm::LoadMine(const std::int32_t load, const Real rateBase) {
    // A negative load is stored as 0, since the field is unsigned and would otherwise wrap to a
    // huge load.
    loadSize = static_cast<std::uint32_t>(load > 0 ? load : 0);
    mineRateBase.SetValue(rateBase);
}

void AbilityApgm::Link(Unit& unit) {
    // The link has to be set first, because LinkedMine finds the gold mine through it.
    mineLink.Set(GetAgentLink(&unit), 0);
    unit.AddListener(kLinkLeftPlayEvent, 0, this);
    AbilityAgld* const worked = LinkedMine();
    Unit* const owner = OwnerUnitOfAbility();
    if (worked == nullptr || owner == nullptr) return;
    worked->coverUnit.Set(GetAgentLink(owner), 0);
    goldRemaining = worked->goldRemaining;
}

AbilityAgld* AbilityApgm::LinkedMine() const {
    const auto* const unit = dynamic_cast<const Unit*>(ResolveHandle(mineLink.Handle()));
    return unit != nullptr ? dynamic_cast<AbilityAgld*>(
                                 FindAbility(*unit, AbilityAgld::kTypeCode, false, false, true, true))
                           : nullptr;
}

// The hold is tested before the owner, so while the mine is disabled even its own player's workers
// get kStatusHeld.
std::int32_t AbilityApgm::CheckMineUser(const Unit& unit) const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || disableCount > 0) return kStatusHeld;
    return unit.ownerIndex == owner->ownerIndex ? 0 : kStatusOtherPlayer;
}

void AbilityApgm::OnRemoval() {
    AbilityAgmb::OnRemoval();
    AbilityAgld* const worked = LinkedMine();
    const Unit* const owner = OwnerUnitOfAbility();
    // The cover is cleared only while it still names this unit, so a mine since covered by another
    // keeps its new cover.
    if (worked != nullptr && owner != nullptr && ResolveHandle(worked->coverUnit.Handle()) == owner)
        worked->coverUnit.Clear();
}

// The last delivery pays in full: with 5 left and a load of 10 the mine drops to 0, and 10 is
// credited and returned. Without a player the gold still runs down, but nobody is credited.
std::int32_t AbilityApgm::TakeLoad() {
    Unit* const mine = OwnerUnitOfAbility();
    if (mine == nullptr) return 0;
    Game* const game = GetGame();
    Player* const player = game != nullptr ? game->GetPlayer(mine->ownerIndex) : nullptr;
    const std::int32_t load =
        player != nullptr && player->TakesSingleLoads() ? 1 : static_cast<std::int32_t>(loadSize);
    const std::int32_t warning =
        GetGameConstInt(economy_names::kEconomySection, economy_names::kLowGoldWarningKey);
    std::int32_t message = 0;
    if (load < goldRemaining) {
        // The warning belongs to the crossing, not to the low amount. With a threshold of 1000 and
        // loads of 10, going from 1005 to 995 warns and going on to 985 does not. A load that
        // empties the mine sends only the empty message.
        const bool wasAbove = goldRemaining > warning;
        goldRemaining -= load;
        if (wasAbove && goldRemaining <= warning) message = kMessageMineLow;
    } else {
        goldRemaining = 0;
        shownRate.SetValue(kRealZero);
        message = kMessageMineEmpty;
    }
    // Every machine records the messages alike; only the owner's shows them.
    if (message != 0)
        AppendGameEvent(
            MineGoldMessageDue{mine->Handle(), mine->ownerIndex, message, GetUnitTypeRace(mine->typeRecord)});
    // The gold mine below runs down alike (and goes with its last gold).
    if (AbilityAgld* const worked = LinkedMine()) worked->MineTakeGold(load);
    if (player != nullptr && load > 0) {
        player->AddResource(kStatGold, load);
        AppendGameEvent(ResourceTextDue{mine->Handle(), mine->ownerIndex, load, false});
    }
    // The mine goes with its last gold.
    if (goldRemaining <= 0) mine->SetLife(kRealZero);
    return load;
}

void AbilityApgm::FollowDeliveryInterval(TimerMember& timer, const Real interval) {
    if (interval <= kRealZero) {
        timer.Cancel();
        return;
    }
    // A change of rate can only bring the running delivery forward. With 4 seconds remaining, a
    // new interval of 3 shortens it to 3, while one of 6 leaves it at 4 and counts only from the
    // next delivery.
    const Real remaining = timer.IsScheduled() ? timer.GetRemaining() : interval;
    timer.Start(std::min(remaining, interval), kDeliveryEvent, this, false, false);
}

void AbilityApgm::DeliverAndRestart(TimerMember& timer, const Real interval) {
    // The timer is started before the load is taken because TakeLoad can end the mine's life;
    // nothing here touches the timer after that.
    if (interval > kRealZero) timer.Start(interval, kDeliveryEvent, this, false, false);
    TakeLoad();
}

void AbilityApgm::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kDeliveryEvent:
            TakeLoad();
            return;
        case kLinkLeftPlayEvent:
            // Only the linked unit's departure clears the link; the same event about another unit
            // is ignored.
            if (const auto* const left = dynamic_cast<const AgentEvent*>(&event);
                left != nullptr && left->subject == ResolveHandle(mineLink.Handle()))
                mineLink.Clear();
            return;
        default:
            AbilityAgmb::DeliverEvent(event);
    }
}

TESSERA_BIND_CLASS(AbilityApgm, "Apgm")

}  // namespace tessera
