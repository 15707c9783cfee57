#pragma once
// The order ids and task codes of the move ability's plans, and the game constants it reads
// (section and keys; data/README.md lists them with the demo values).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "pathing/vector2.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Agent;
class Unit;
class Widget;

namespace move_plan {

// The answer of a check on a dead target.
inline constexpr OrderCheckStatus kDeadTarget = 154;

// Orders the move ability answers.
inline constexpr std::uint32_t kTargetForm = 0xD0002;
inline constexpr std::uint32_t kSmart = 0xD0003;
inline constexpr std::uint32_t kDirectForm = 0xD000D;
inline constexpr std::uint32_t kEngageMove = 0xD000F;
inline constexpr std::uint32_t kMove = 0xD0012;
inline constexpr std::uint32_t kAttackMove = 0xD0014;
inline constexpr std::uint32_t kPatrol = 0xD0016;
inline constexpr std::uint32_t kPatrolLeg = 0xD0017;
inline constexpr std::uint32_t kHoldPosition = 0xD0019;
inline constexpr std::uint32_t kBoardOrder = 0xD004B;
inline constexpr std::uint32_t kTargetAbilityWalk = 0xD00BD;
// The order under which a give-up near the goal counts as arrived.
inline constexpr std::uint32_t kNearEnoughOrder = 0xD0050;

// Walks to a point: (watch, force) = (0, 1), (0, 0), (1, 1), (1, 0).
inline constexpr std::uint32_t kWalkForced = 0xD016B;
inline constexpr std::uint32_t kWalkNear = 0xD016C;
inline constexpr std::uint32_t kWalkWatchedForced = 0xD016D;
inline constexpr std::uint32_t kWalkWatched = 0xD016E;
// Walks to a widget: (listen, follow, track).
inline constexpr std::uint32_t kFollowPlain = 0xD016F;        // (0, 0, 0)
inline constexpr std::uint32_t kListenFollow = 0xD0170;       // (1, 1, 0)
inline constexpr std::uint32_t kListenWalk = 0xD0171;         // (1, 0, 0)
inline constexpr std::uint32_t kTrackFollow = 0xD0172;        // (0, 0, 1)
inline constexpr std::uint32_t kTrackListenFollow = 0xD0173;  // (1, 1, 1)
inline constexpr std::uint32_t kTrackListenWalk = 0xD0174;    // (1, 0, 1)
inline constexpr std::uint32_t kResetWalk = 0xD0144;
inline constexpr std::uint32_t kResolveGoto = 0xD0161;
inline constexpr std::uint32_t kFinishMove = 0xD0166;
inline constexpr std::uint32_t kNextPatrolLeg = 0xD0175;
inline constexpr std::uint32_t kTurn = 0xD0176;
inline constexpr std::uint32_t kBeginHold = 0xD0177;
inline constexpr std::uint32_t kEndHold = 0xD0178;
inline constexpr std::uint32_t kBoard = 0xD017F;
inline constexpr std::uint32_t kUseTargetAbility = 0xD018E;
// Steps of the plans that the unit and its attack ability carry out.
inline constexpr std::uint32_t kUnitStepA = 0xD0148;
inline constexpr std::uint32_t kUnitStepB = 0xD014A;
inline constexpr std::uint32_t kUnitStepD = 0xD014C;
inline constexpr std::uint32_t kUnitStepC = 0xD014E;
inline constexpr std::uint32_t kUnitStepE = 0xD014F;
inline constexpr std::uint32_t kUnitStepF = 0xD0165;

// What the moving point is asked to tell on its walk's end and failure, and the watched walk's poll.
inline constexpr std::int32_t kWalkEnded = 0xD0196;
inline constexpr std::int32_t kWalkFailed = 0xD0198;
inline constexpr std::uint32_t kArrivalTimerEvent = 0xD01C3;
// The effect timer's event: the point effect has shown, and the unit's gone notification goes out.
inline constexpr std::uint32_t kEffectTimerEvent = 0xD019B;

// Game constants (Reals).
inline constexpr const char* kConstantsSection = "Movement";
// How near a unit keeps to a structure, and to any other unit, that it follows.
inline constexpr const char* kFollowRangeStructureKey = "FollowRangeStructure";
inline constexpr const char* kFollowRangeOtherKey = "FollowRangeOther";
// How near a unit walks to an item it is sent to.
inline constexpr const char* kItemPickupRangeKey = "ItemPickupRange";

// The command profile sections of the four buttons.
inline constexpr const char* kMoveButtonSection = "CmdMove";
inline constexpr const char* kStopButtonSection = "CmdStop";
inline constexpr const char* kPatrolButtonSection = "CmdPatrol";
inline constexpr const char* kHoldButtonSection = "CmdHoldPos";

// The follow range for the target unit (its structure flag picks the constant).
Real FollowRange(const Unit& target);
Real ItemPickupRange();

// The abilities and objects a plan looks for on its target.
inline constexpr TypeCode kCargoAbility = CodeFromString("Acar");
inline constexpr TypeCode kTargetAbility = CodeFromString("Ambt");
inline constexpr TypeCode kWaygateAbility = CodeFromString("Awrp");
inline constexpr TypeCode kTransportDropAbility = CodeFromString("Adro");

// The relation query of the owner to the widget (flags, kind 4), and whether the owner's player
// sees the point.
bool OwnerSees(const Unit& owner, const Widget& widget, std::uint32_t flags);
bool OwnerSeesPoint(const Unit& owner, Real x, Real y);
// The target's waygate, when it is ready and the owner may go through, gives its destination.
bool ReadyWaygate(const Unit& owner, const Unit& target, Vector2& destination);
// Statistic 12 of the unit's owner, which a unit followed by others must have at 0.
std::int32_t OwnerStat12(const Unit& unit);
// A game agent is dead while its state bit 0x1 is set; an agent of another kind never is.
bool IsDeadAgent(const Agent& agent);
// A game agent that is not dead; null and agents of other kinds are not live.
bool IsLiveAgent(const Agent* agent);

}  // namespace move_plan
}  // namespace tessera
