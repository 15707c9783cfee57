/*
 * Carries a structure's construction from its start to its completion or cancel. BeginConstruction
 * attaches the ability, marks the unit and starts the job countdown; the end of the countdown
 * arrives in DeliverEvent and leads to CompleteConstruction, while the cancel order goes through
 * DeliverOrder to CancelConstruction. Both endings stop the countdown, clear the construction
 * flag, release the held abilities and take the ability off the unit. The model's animation speed
 * is worked out from the progress values, so these have to be set before TimeBuildAnimation runs.
 */
#include "sim/abilities/classes/construction/ability_ainp_construction_base.h"

#include "base/game_constants.h"
#include "base/real_math.h"
#include "game/game.h"
#include "game/player.h"
#include "object/classes/class_binding.h"
#include "object/classes/visible_model.h"
#include "platform/support/debug_log.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

// The build animation: kind 0 played for its length, then kind 4 behind it.
constexpr std::int32_t kBuildAnimationKind = 0;
constexpr std::int32_t kBuildAnimationFlags = 0x200;
constexpr std::int32_t kAfterBuildAnimationKind = 4;
constexpr std::int32_t kAfterBuildAnimationFlags = 2;
constexpr Real kPlainAnimationRate = 1.0f;

// What the debug log says of a construction: the structure's type, by its code.
void LogConstruction(const Unit& unit, const char* what, const std::int32_t gold = 0,
                     const std::int32_t lumber = 0) {
    char code[kTypeCodeTextSize];
    CodeToString(static_cast<TypeCode>(unit.typeRecord), code);
    platform::support::DebugLog(platform::support::LogLevel::kDebug,
                                "construction: %s %s (%d gold, %d lumber)", code, what, gold, lumber);
}

}  // namespace

void AbilityAInP::BeginConstruction(Unit& unit, const Real buildTime) {
    AttachAbilityToOwner(unit);
    unit.unitFlags |= kUnitFlagUnderConstruction;
    // The countdown has to exist before the animation starts, since TimeBuildAnimation divides by
    // the amount left and multiplies by the progress rate.
    BeginJob(unit, buildTime);
    StartBuildAnimation(unit, true);
    LogConstruction(unit, "begins");
}

void AbilityAInP::StartBuildAnimation(Unit& owner, const bool running) {
    // The answer of this first call is kept as the animation's length; the call for the following
    // kind is made for its effect and its answer is dropped.
    buildAnimationLength_ = owner.AnimationKindFirst(kBuildAnimationKind, kBuildAnimationFlags, 1);
    owner.AnimationKindFirst(kAfterBuildAnimationKind, kAfterBuildAnimationFlags, 1);
    TimeBuildAnimation(owner, running);
}

void AbilityAInP::AfterLoad() {
    AgentClass<AbilityAInP, AbilityABbs>::AfterLoad();
    Unit* const owner = OwnerUnitOfAbility();
    // A loaded ability whose structure is not being built, or has no model, needs no animation.
    // The length is then left at its default of 0, which TimeBuildAnimation treats as "no length
    // known".
    if (owner == nullptr || (owner->unitFlags & kUnitFlagUnderConstruction) == 0 ||
        owner->GetModel() == nullptr)
        return;
    // A progress rate of zero marks a held construction, so its model is set up but stands still
    // until OnResumed times it again.
    StartBuildAnimation(*owner, progressLeft.GetRate() != kRealZero);
}

// Sets the speed at which the rest of the build and one full length of the animation take the same
// time. It has to be called again whenever the rate or the running state changes, because the
// model keeps the last scale it was given.
void AbilityAInP::TimeBuildAnimation(Unit& owner, const bool running) const {
    ModelInstance* const model = owner.GetModel();
    if (model == nullptr) return;
    const Real left = progressLeft.GetValue();
    if (!running) {
        model->SetTimeScale(kRealZero);
    } else if (buildAnimationLength_ > kRealZero && left > kLeftEpsilon) {
        // With a length of 60, 30 left and a build rate of 1 the scale is 1 * 60 / 30 = 2, so the
        // animation lasts 30 seconds. At a build rate of 2 the scale is 4 and it lasts 15, as the
        // build does. The test above keeps a nearly finished build from dividing by almost zero.
        model->SetTimeScale(progressRate.Value() * buildAnimationLength_ / left);
    } else {
        model->SetTimeScale(kPlainAnimationRate);
    }
}

// Turns the amount left into time: 30 left at a rate of 2 gives 15. A rate close to zero, as
// without a running countdown, gives 0 instead of a division by zero.
Real AbilityAInP::RemainingBuildTime() const {
    const Real rate = progressRate.Value();
    return RealAbs(rate) < kRateEpsilon ? kRealZero : progressLeft.GetValue() / rate;
}

void AbilityAInP::OnAbilityAdded(const Agent& ability) {
    Unit* const owner = OwnerUnitOfAbility();
    // News of other abilities joining is ignored; reacting to it would raise the disable count
    // again, and ReleaseHeldAbilities lowers it by just one.
    if (&ability != this || owner == nullptr) return;
    // The unit-wide raise holds this one too; lowered first, it stays usable.
    AbilityRemoveDisable(true, 1);
    ChangeAbilityDisableCount(*owner, 1, false, true);
}

// The counterpart of the raise in OnAbilityAdded. It has to run once per construction, before the
// ability leaves the unit, or the structure's abilities would stay held.
void AbilityAInP::ReleaseHeldAbilities(Unit& owner) {
    ChangeAbilityDisableCount(owner, 1, false, false);
}

void AbilityAInP::OnPaused() {
    StopProgress();
    if (Unit* const owner = OwnerUnitOfAbility()) TimeBuildAnimation(*owner, false);
}

void AbilityAInP::OnResumed() {
    if (Unit* const owner = OwnerUnitOfAbility()) {
        Real rate = kRealZero;
        // The build rate is asked for afresh, so a rate that changed during the pause takes effect
        // now. The countdown restarts before the animation is timed, since the timing reads the
        // new rate.
        StartProgress(*GetFlagScaledConstant(*owner, &rate));
        TimeBuildAnimation(*owner, true);
    }
}

OrderCheckStatus AbilityAInP::CanDoOrder(const OrderId orderId, const std::int32_t player) {
    const Unit* const owner = OwnerUnitOfAbility();
    // The cancel is open to the structure's own player and just while the flag is set, so it is
    // refused once the structure is finished.
    if (orderId != kCancelOrder || owner == nullptr || owner->ownerIndex != player ||
        (owner->unitFlags & kUnitFlagUnderConstruction) == 0)
        return order_status::kNobody;
    return order_status::kAccepted;
}

void AbilityAInP::DeliverOrder(const OrderId orderId, Order& /*order*/) {
    if (orderId == kCancelOrder) CancelConstruction();
}

// Virtual, so that a derived construction with another price changes the refund and the log
// together. Without an owner there is no type to price and the answer is 0.
std::int32_t AbilityAInP::PaidCost(const bool gold) const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return 0;
    return gold ? GetUnitTypeGoldCost(owner->typeRecord) : GetUnitTypeLumberCost(owner->typeRecord);
}

void AbilityAInP::CancelConstruction() {
    Unit* const owner = OwnerUnitOfAbility();
    // The flag also guards against a second cancel: it is cleared below before anything is given
    // back, so a repeated call returns here without another refund.
    if (owner == nullptr || (owner->unitFlags & kUnitFlagUnderConstruction) == 0) return;
    StopProgress();
    owner->unitFlags &= ~kUnitFlagUnderConstruction;
    ReleaseHeldAbilities(*owner);
    if (ModelInstance* const model = owner->GetModel()) model->SetTimeScale(kPlainAnimationRate);
    const Real share = GetGameConstReal(kRefundSection, kRefundKey);
    Game* const game = GetGame();
    if (Player* const player = game != nullptr ? game->GetPlayer(owner->ownerIndex) : nullptr) {
        const std::int32_t gold = RefundedAmount(PaidCost(true), share);
        const std::int32_t lumber = RefundedAmount(PaidCost(false), share);
        player->AddResource(kStatGold, gold);
        player->AddResource(kStatLumber, lumber);
        LogConstruction(*owner, "cancelled, given back", gold, lumber);
    }
    // The ability is detached before the unit is shut down. From here on the code uses the local
    // owner pointer and none of the ability's own fields.
    RemoveAbility(*owner, this);
    ShutDownUnit(*owner);
}

void AbilityAInP::CompleteConstruction() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    StopProgress();
    owner->unitFlags &= ~kUnitFlagUnderConstruction;
    ReleaseHeldAbilities(*owner);
    // The scale chosen for the build would otherwise stay on the model and speed up or slow down
    // the animations that follow.
    if (ModelInstance* const model = owner->GetModel()) model->SetTimeScale(kPlainAnimationRate);
    // The structure moves from the player's unfinished count to the finished one and starts
    // providing its supply, in its count flags too, so that its removal takes back just that.
    const TypeCode type = owner->typeRecord;
    Game* const game = GetGame();
    if (Player* const player = game != nullptr ? game->GetPlayer(owner->ownerIndex) : nullptr) {
        // The count flags record what the player has been credited with. Testing and changing them
        // along with the counts means a structure already counted as finished is not counted
        // twice, and one never counted as unfinished takes nothing away.
        if ((owner->countFlags & kCountUnfinished) != 0) {
            player->RemoveTypeCount2(type);
            owner->countFlags &= ~kCountUnfinished;
        }
        if ((owner->countFlags & kCountFinished) == 0) {
            player->AddTypeCount1(type);
            owner->countFlags |= kCountFinished;
        }
    }
    // This stands outside the player test because AddTypeSupply works from the owner's index. The
    // flag keeps the supply from being added a second time.
    if ((owner->countFlags & kCountSupplyProvided) == 0) {
        AddTypeSupply(owner->ownerIndex, kStatSupplyProvided, GetUnitTypeStat4Value(type));
        owner->countFlags |= kCountSupplyProvided;
    }
    // PaidCost finds the structure through this ability, so the line is logged while the ability
    // is still attached.
    LogConstruction(*owner, "finished, paid", PaidCost(true), PaidCost(false));
    RemoveAbility(*owner, this);
}

void AbilityAInP::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kJobDoneEvent) {
        // The completion takes this ability off its unit, so the event goes no further and nothing
        // here touches the ability afterwards.
        CompleteConstruction();
        return;
    }
    AbilityABbs::DeliverEvent(event);
}

TESSERA_BIND_CLASS(AbilityAInP, "AInP")

}  // namespace tessera
