#pragma once
// The operations every ability and buff answers (the ability interface), with the default
// answers of the ability root. Ability derives from AbilityInterface (and nothing else does), so
// the bases and classes below it override these as they refine an ability:
//   "AAbt"  the four order-form checks against its order-id family, and the two order-state
//           tests; "AAsp" the checks through AbilityServices::AbilityCheckOrder (ability_base.h);
//   "AAsm", "AAms", "AAat", "ABbs", "ABqu", "ABon", "buff", "BBAR", "BINV": ability_bases.h.
//
// Order ids are 0xD0000 + n; kNoOrderId stands for "no order" wherever an order-id operation may
// have none. Order checks answer a status: 0 accepted, kStatusRefused refused.
//
// Also here, for every set of ability and buff classes: AbilityAnswers and the quarter facings.

#include <array>
#include <cstdint>

#include "base/real.h"
#include "base/real_math.h"
#include "base/shared_constants.h"
#include "sim/units/abilities/ability_operations.h"

namespace tessera {

class Agent;

inline constexpr std::uint32_t kNoOrderId = 0xD0142;
inline constexpr std::int32_t kStatusRefused = 170;

// Target masks of the order-form checks.
inline constexpr std::uint32_t kTargetMaskNone = 3;
inline constexpr std::uint32_t kTargetMaskPoint = 20;
inline constexpr std::uint32_t kTargetMaskUnit = 8;

// Flag word bit: the item's charge is to be used up when the cast ends.
inline constexpr std::uint32_t kAbilityFlagItemCharge = 0x4000;

// Where the default facing of an ability's creations is read from (a number of degrees).
inline constexpr const char* kDefaultAngleSection = "Misc";
inline constexpr const char* kDefaultAngleKey = "AbilityDefaultFacing";

// A class's kAnswers: the constants its own small operations answer, in the order the operations
// are defined; the ability framework decides which operation answers which value.
template <std::size_t N>
using AbilityAnswers = std::array<std::uint32_t, N>;

// The quarter facing of the whole degrees of a game constant (value index 0); a value no integer
// holds (or a NaN) counts as 0.
std::int32_t QuarterFacingOfConstant(const char* section, const char* key);

// The unit's list asks the operations of AbilityOperations (sim/units/abilities/ability_operations.h);
// these are the rest of the root's.
class AbilityInterface : public AbilityOperations {
  public:
    // --- Root answers. ---
    // Raises level by one.
    virtual void AbilityLevelUp();
    // The quarter facing (QuarterFacingDegrees: 0, 90, 180 or 270, as a Real) of the whole degrees
    // of the default-facing game constant.
    virtual Real GetDefaultAngle() const;
    // The kind test: nonzero when the ability is of the kind.
    virtual std::int32_t AbilityIsKind(std::uint32_t /*kind*/) const { return 0; }
    // Nonzero while the ability has a running instance.
    virtual std::int32_t GetRunningInstance() const { return 0; }
    // The ability's apply operation.
    virtual std::int32_t AbilityApply() { return 0; }

    // The four order-form checks: order id alone, point target, unit target, a target with an
    // item.
    virtual std::int32_t CheckOrderForm(std::uint32_t /*orderId*/) { return kStatusRefused; }
    virtual std::int32_t CheckPointOrderForm(std::uint32_t /*orderId*/, Real /*x*/, Real /*y*/) {
        return kStatusRefused;
    }
    virtual std::int32_t CheckTargetOrderForm(std::uint32_t /*orderId*/, Agent* /*target*/) {
        return kStatusRefused;
    }
    virtual std::int32_t CheckTargetItemOrderForm(std::uint32_t /*orderId*/, Agent* /*target*/,
                                                  Agent* /*item*/) {
        return kStatusRefused;
    }

    // --- The order-id family (all kNoOrderId until a class names its orders). ---
    // The base order id (the ability's own order).
    virtual std::uint32_t GetOrderId() const { return kNoOrderId; }
    virtual std::uint32_t GetAlternateOrderId() const { return kNoOrderId; }
    virtual std::uint32_t GetSecondOrderId() const { return kNoOrderId; }
    // The order the ability is handling now (P of the order-state tests).
    virtual std::uint32_t GetCurrentOrderId() const { return kNoOrderId; }
    // Shown with the primary button (Q) and with the alternate one (R).
    virtual std::uint32_t GetThirdOrderId() const { return kNoOrderId; }
    virtual std::uint32_t GetFourthOrderId() const { return kNoOrderId; }
    // The running instance's order; kNoOrderId when there is no order (S).
    virtual std::uint32_t GetInstanceOrderId() const { return kNoOrderId; }
    // Whether the order id is the ability's base order id.
    virtual std::int32_t IsOwnOrderId(std::uint32_t /*orderId*/) const { return 0; }
    // The order-state tests (see "AAbt").
    virtual std::int32_t IsRunningOwnOrder() const { return 0; }
    virtual std::int32_t IsRunningAlternateOrder() const { return 0; }
    // Target kinds accepted with the base order (a bit mask).
    virtual std::uint32_t GetOrderTargetKinds() const { return 0; }
    // A small per-order rank that the order logic reads; 0 for orders the ability does not rank.
    virtual std::int32_t GetOrderRank(std::uint32_t /*orderId*/) const { return 0; }
    // Nonzero for an ability that belongs to an item.
    virtual std::int32_t IsItemAbility() const { return 0; }

    // --- Further root answers. The ability framework gives these their meaning; until then they
    // are known by what they answer and how many arguments they take. ---
    virtual std::int32_t QueryEight() const { return 8; }
    virtual std::int32_t QueryEighteen() const { return 18; }
    virtual std::int32_t QuerySixtyOne() const { return 61; }
    virtual std::int32_t QueryMinusOne(std::uint32_t /*a*/) const { return -1; }
    virtual std::int32_t QueryMinusOneOfThree(std::uint32_t /*a*/, std::uint32_t /*b*/,
                                              std::uint32_t /*c*/) const {
        return -1;
    }
    // Eight checks that refuse, with two to six arguments.
    virtual std::int32_t RefuseTwo(std::uint32_t, std::uint32_t) { return kStatusRefused; }
    virtual std::int32_t RefuseThree(std::uint32_t, std::uint32_t, std::uint32_t) { return kStatusRefused; }
    virtual std::int32_t RefuseFourA(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {
        return kStatusRefused;
    }
    virtual std::int32_t RefuseFourB(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {
        return kStatusRefused;
    }
    virtual std::int32_t RefuseFiveA(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                     std::uint32_t) {
        return kStatusRefused;
    }
    virtual std::int32_t RefuseFiveB(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                     std::uint32_t) {
        return kStatusRefused;
    }
    virtual std::int32_t RefuseFiveC(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                     std::uint32_t) {
        return kStatusRefused;
    }
    virtual std::int32_t RefuseSix(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                   std::uint32_t) {
        return kStatusRefused;
    }
    // Answers its argument.
    virtual std::uint32_t PassValue(std::uint32_t value) const { return value; }
    // Write Real zero into the out-parameter; the last writes 400.
    virtual void WriteZeroA(Real& out) const { out = kRealZero; }
    virtual void WriteZeroB(Real& out) const { out = kRealZero; }
    virtual void WriteZeroOfTwoA(std::uint32_t /*a*/, Real& out) const { out = kRealZero; }
    virtual void WriteZeroOfTwoB(std::uint32_t /*a*/, Real& out) const { out = kRealZero; }
    virtual void WriteFourHundred(Real& out) const { out = 400.0f; }
    // Two words of the cast-at-a-target base ("AAms" answers them); 0 above it.
    virtual std::uint32_t GetCastWordA() const { return 0; }
    virtual std::uint32_t GetCastWordB() const { return 0; }
    // Three answers and a query of the attack-cast base ("AAat"), and the two negations of the
    // query it answers; 0 above it.
    virtual std::int32_t QueryAttackA() const { return 0; }
    virtual std::int32_t QueryAttackB() const { return 0; }
    virtual std::int32_t QueryAttackC() const { return 0; }
    virtual std::int32_t QueryAttackState() const { return 0; }
    virtual std::int32_t NegatedStateA() const { return 0; }
    virtual std::int32_t NegatedStateB() const { return 0; }
    // The effect holder's ("ABon") forward of the kind test and its answer 1; 0 above it.
    virtual std::int32_t ForwardKindTest(std::uint32_t /*kind*/) const { return 0; }
    virtual std::int32_t QueryHolder() const { return 0; }
    // The buff root's ("buff") three answers and the forward of a value to the buff base's apply.
    virtual std::int32_t QueryBuffA() const { return 0; }
    virtual std::int32_t QueryBuffB() const { return 0; }
    virtual std::int32_t QueryBuffC() const { return 0; }
    virtual void ApplyBuffValue(Real /*value*/) {}

    // --- Buff attachment. ---
    // Attaches the buff to the target with a value.
    virtual void BuffAttachTo(Agent& /*target*/, Real /*value*/) {}
    // The attach-with-level form.
    virtual void BuffAttachWithLevelTo(Agent& /*target*/) {}
    virtual void BuffDetach() {}

  protected:
    AbilityInterface() = default;
    AbilityInterface(const AbilityInterface&) = default;
    AbilityInterface& operator=(const AbilityInterface&) = default;
    // Never destroyed through this interface: an Ability is destroyed as the agent it is.
    ~AbilityInterface() = default;
};

}  // namespace tessera
