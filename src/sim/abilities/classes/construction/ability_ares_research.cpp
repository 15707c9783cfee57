/*
 * Runs one upgrade research at a time in a structure. An order whose id is the upgrade's code goes
 * through CheckResearch to StartResearch, which takes the cost, notes the upgrade and its level,
 * and starts the job countdown. DeliverEvent then leads to one of three endings: the countdown
 * runs out, the level is reached some other way, or the owner changes and the research is
 * cancelled. All endings pass through EndResearch, which undoes what the start set up and clears
 * researchCode, so callers copy the code beforehand if they still need it.
 */
#include "sim/abilities/classes/construction/ability_ares_research.h"

#include <algorithm>
#include <iterator>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events_messages.h"
#include "game/simulation_events_raise.h"
#include "object/classes/class_binding.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/classes/deferred/availability_wait.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "sim/units/upgrades/upgrade_table.h"

namespace tessera {
namespace {

// The Researches list of a type's interface record.
constexpr int kResearchesList = 3;
constexpr const char* kCompletionNotices[] = {"ResearchComplete"};

// The owner's minimap pings the structure whose research is over and its race's notice is heard.
void PingFinishedResearch(const Unit& owner) {
    AppendGameEvent(
        ResearchNoticeDue{owner.Handle(), AbilityARes::CompletionNotice(GetUnitTypeRace(owner.typeRecord))});
}

// Null both when no game is running and when the game has no such player, so callers have one test
// to make.
Player* PlayerOf(const std::int32_t index) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(index) : nullptr;
}

}  // namespace

const char* AbilityARes::CompletionNotice(const std::int32_t race) {
    constexpr auto count = static_cast<std::int32_t>(std::size(kCompletionNotices));
    // The table has one entry, so count is 1: race 0 takes entry 0, and races such as 1 or -1 fall
    // back to it. The range test lets the table grow without a change here.
    return kCompletionNotices[race >= 0 && race < count ? race : 0];
}

std::vector<TypeCode> AbilityARes::ResearchCodes() const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return {};
    // The list comes from the owner's type, so structures of one type offer the same upgrades.
    // Without an owner it is empty and no code passes IsResearchCode.
    return TypeUI::GetLevelCodes(owner->typeRecord, kResearchesList, 0);
}

bool AbilityARes::IsResearchCode(const TypeCode upgrade) const {
    const std::vector<TypeCode> codes = ResearchCodes();
    // Code 0 is refused outright, because EndResearch leaves 0 in researchCode to mean that
    // nothing is being researched.
    return upgrade != 0 && std::find(codes.begin(), codes.end(), upgrade) != codes.end();
}

std::int32_t AbilityARes::GoldCost(const TypeCode upgrade, const std::int32_t level) {
    return GetUpgradeGoldCost(upgrade, level);
}

std::int32_t AbilityARes::LumberCost(const TypeCode upgrade, const std::int32_t level) {
    return GetUpgradeLumberCost(upgrade, level);
}

Real AbilityARes::ResearchTime(const TypeCode upgrade, const std::int32_t level) {
    return static_cast<Real>(GetUpgradeResearchTime(upgrade, level));
}

OrderCheckStatus AbilityARes::CostCheck(const TypeCode upgrade, const Player& player) {
    // The price is that of the next level: a player at level 1 is checked against the cost of
    // level 2. Gold is tested first, so a player short of both is told about gold.
    const std::int32_t level = GetPlayerUpgradeLevel(upgrade, player.Index()) + 1;
    // The player's gold and lumber are kept in tenths.
    if (player.Stat(kStatGold) / 10 < GoldCost(upgrade, level)) return kStatusNoGold;
    // The division drops the remainder: a stat of 1999 counts as 199 and does not pay for a cost
    // of 200.
    if (player.Stat(kStatLumber) / 10 < LumberCost(upgrade, level)) return kStatusNoLumber;
    return order_status::kAccepted;
}

// The checks run from "not this ability's business" to reasons the player can act on. The first
// ones answer kNobody; missing requirements and missing resources have statuses of their own and
// are looked at last.
OrderCheckStatus AbilityARes::CheckResearch(const TypeCode upgrade, const std::int32_t player) const {
    const Unit* const owner = OwnerUnitOfAbility();
    const Player* const payer = owner != nullptr ? PlayerOf(owner->ownerIndex) : nullptr;
    if (payer == nullptr || owner->ownerIndex != player || IsResearching() || !IsResearchCode(upgrade))
        return order_status::kNobody;
    // At the highest level there is no next one to price or research, so the tests below can count
    // on a level that exists.
    if (GetPlayerUpgradeLevel(upgrade, player) >= GetUpgradeMaxLevel(upgrade)) return order_status::kNobody;
    // One level is researched at one place at a time.
    if (payer->ResearchCount(upgrade) > 0) return order_status::kNobody;
    if (!PlayerMeetsRequirements(*payer, upgrade, GetPlayerUpgradeLevel(upgrade, player)))
        return kStatusRequirements;
    return CostCheck(upgrade, *payer);
}

bool AbilityARes::StartResearch(const TypeCode upgrade) {
    Unit* const owner = OwnerUnitOfAbility();
    Player* const player = owner != nullptr ? PlayerOf(owner->ownerIndex) : nullptr;
    // Everything is checked again here, since the player's resources or levels may have changed
    // after the order was accepted. Nothing has been taken yet when this returns false.
    if (player == nullptr || CheckResearch(upgrade, owner->ownerIndex) != order_status::kAccepted)
        return false;
    const std::int32_t level = GetPlayerUpgradeLevel(upgrade, owner->ownerIndex) + 1;
    player->AddResource(kStatGold, -GoldCost(upgrade, level));
    player->AddResource(kStatLumber, -LumberCost(upgrade, level));
    researchCode = upgrade;
    // The level is kept with the research because the player's level can change before it ends.
    // The refund and the credit both go by this number.
    researchWord = static_cast<std::uint32_t>(level);
    // Needs the matching EndResearch on the same player, or CheckResearch would go on refusing
    // this upgrade at the player's other structures.
    player->BeginResearch(upgrade);
    BeginOwnerBusy(*owner, false);
    // A building that changes hands takes no research along: the one who paid is refunded.
    ListenForOwnerChange(*owner, *this, true);
    // The level may come some other way meanwhile (a script, another building of the player).
    ListenForPlayerAvailability(*this, owner->ownerIndex, true);
    BeginJob(*owner, ResearchTime(upgrade, level));
    ShowOwnerWorking(*owner, true);
    PostResearchStartedEvent(*owner, upgrade);
    RefreshOwnerCommandCard();
    return true;
}

// The starter is passed in because the structure may have changed hands: the research has to be
// closed for the player who began it, not for the present owner. Null skips that step and clears
// the rest.
void AbilityARes::EndResearch(Player* const starter) {
    if (starter != nullptr && IsResearching()) starter->EndResearch(researchCode);
    // The researching test keeps the busy state and the listeners balanced: they are undone only
    // when StartResearch had set them up.
    if (Unit* const owner = OwnerUnitOfAbility(); owner != nullptr && IsResearching()) {
        EndOwnerBusy(*owner, false);
        ShowOwnerWorking(*owner, false);
        ListenForOwnerChange(*owner, *this, false);
        ListenForPlayerAvailability(*this, owner->ownerIndex, false);
    }
    StopProgress();
    progressTotal.SetValue(kRealZero);
    progressLeft.SetValue(kRealZero);
    // Cleared after the steps above, which need the code and the researching state. From here on
    // the structure can take a new research.
    researchCode = 0;
    researchWord = 0;
    RefreshOwnerCommandCard();
}

void AbilityARes::FinishResearch() {
    Unit* const owner = OwnerUnitOfAbility();
    const TypeCode upgrade = researchCode;
    if (owner == nullptr || !IsResearching()) return;
    // If level 2 is being researched and the player is at 1, then 1 < 2 and the level is credited.
    // If a script has already brought the player to 2, the test fails and just the notice and the
    // clean-up remain.
    Player* const player = PlayerOf(owner->ownerIndex);
    // The level credited here is no news to this research.
    ListenForPlayerAvailability(*this, owner->ownerIndex, false);
    // A level reached meanwhile some other way is not credited twice.
    if (GetPlayerUpgradeLevel(upgrade, owner->ownerIndex) < static_cast<std::int32_t>(researchWord) &&
        ResearchUpgrade(upgrade, owner->ownerIndex) == 1 && player != nullptr)
        player->AddUpgradeLevel(upgrade);
    PingFinishedResearch(*owner);
    EndResearch(player);
    // Sent after EndResearch, so whoever reacts finds the structure free again; the code comes
    // from the copy, since researchCode is 0 by now.
    PostResearchFinishedEvent(*owner, upgrade);
}

void AbilityARes::CheckOutsideCompletion() {
    Unit* const owner = OwnerUnitOfAbility();
    const TypeCode upgrade = researchCode;
    if (owner == nullptr || !IsResearching()) return;
    // Availability news can be about something else. As long as the player is below the level
    // being researched, the research goes on.
    if (GetPlayerUpgradeLevel(upgrade, owner->ownerIndex) < static_cast<std::int32_t>(researchWord)) return;
    // Reached some other way: the research is over, with nothing more to credit or refund.
    PingFinishedResearch(*owner);
    EndResearch(PlayerOf(owner->ownerIndex));
    PostResearchFinishedEvent(*owner, upgrade);
}

// Gives back a share of the price and ends the research. A null payer stands for the present
// owner's player. An idle ability returns at once, so a cancel that comes twice refunds once.
void AbilityARes::CancelResearch(Player* payer) {
    Unit* const owner = OwnerUnitOfAbility();
    const TypeCode upgrade = researchCode;
    if (!IsResearching()) return;
    // Without an owner nothing is refunded and no event is sent, as there is no unit to send it
    // for; the research state is still cleared.
    if (owner == nullptr) {
        EndResearch(payer);
        return;
    }
    if (payer == nullptr) payer = PlayerOf(owner->ownerIndex);
    if (payer != nullptr) {
        // The price is looked up for the level that was paid for, which may differ from the
        // player's next level by now.
        const auto level = static_cast<std::int32_t>(researchWord);
        const Real share = GetGameConstReal(kRefundSection, kRefundKey);
        payer->AddResource(kStatGold, RefundedAmount(GoldCost(upgrade, level), share));
        payer->AddResource(kStatLumber, RefundedAmount(LumberCost(upgrade, level), share));
    }
    EndResearch(payer);
    PostResearchCancelledEvent(*owner, upgrade);
}

bool AbilityARes::UsesOrder(const OrderId orderId) const {
    // An upgrade's type code serves directly as the order id, so a research order needs no further
    // data. The cancel is claimed even when idle; CanDoOrder then refuses it.
    return orderId == kCancelOrder || IsResearchCode(orderId);
}

OrderCheckStatus AbilityARes::CanDoOrder(const OrderId orderId, const std::int32_t player) {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return order_status::kNobody;
    if (orderId == kCancelOrder)
        return IsResearching() && owner->ownerIndex == player ? order_status::kAccepted
                                                              : order_status::kNobody;
    return CheckResearch(orderId, player);
}

void AbilityARes::DeliverOrder(const OrderId orderId, Order& /*order*/) {
    if (orderId == kCancelOrder) {
        CancelResearch(nullptr);
        return;
    }
    // The result is not needed: when the research cannot start, StartResearch has changed nothing.
    StartResearch(orderId);
}

// Sorts the news a running research waits for: the end of the job, a change in the player's
// availability, and a change of owner. The rest goes to the base class.
void AbilityARes::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kJobDoneEvent) {
        FinishResearch();
        return;
    }
    if (event.code == kPlayerAvailabilityChanged) {
        CheckOutsideCompletion();
        return;
    }
    if (const auto* const change = dynamic_cast<const OwnerChangeEvent*>(&event);
        change != nullptr && event.code == kOwnerChangeEvent) {
        // The event names the old owner, who paid; asking the unit for its owner could give the
        // new one.
        CancelResearch(PlayerOf(change->oldOwner));
        return;
    }
    AbilityABbs::DeliverEvent(event);
}

void AbilityARes::OnRemoval() {
    // The cancel comes before the base class's removal, while the owner can still be reached for
    // the refund and for taking back the listeners and the busy state.
    CancelResearch(nullptr);
    AbilityABbs::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityARes, "ARes")

}  // namespace tessera
