// A captain's group: who is in it and how many of them have gathered, what the script reads of it
// (strength, at target, at home), and the captain's own walk towards points and targets.

#include <algorithm>
#include <array>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_captain_members.h"
#include "ai/ai_found_units.h"
#include "ai/ai_geometry.h"
#include "ai/ai_guard_post.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_transport_search.h"
#include "ai/ai_unit_activity.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_record.h"
#include "game/game.h"
#include "game/player_relations.h"
#include "object/object_creation.h"
#include "sim/abilities/autouse/unit_census.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/combat/unit_ability_notice.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_owned_agent.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/search_options.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {
namespace {

// Keeps the list of a captain's members together with the counts and flags drawn from it, and
// turns goals into walks of the captain's body that the group follows. AddUnit and RemoveUnit
// change the list, the unit's record, the counts and the listeners in step. The handlers for units
// entering or leaving the areas around the body adjust the gathered counts, and then send single
// members on or call Advance or AttackTarget. Attack goals and retreats alike end in HeadFor,
// which stores the home point, starts the body's walk and calls Advance.
constexpr std::array<TypeCode, 4> kSiegeTypes = {CodeFromString("hmtm"), CodeFromString("ocat"),
                                                 CodeFromString("umtw"), CodeFromString("ebal")};
constexpr TypeCode kPolymorphBuff = CodeFromString("Bply");
// Start value for the minimum taken in GroupSpeed; a group in which no member sets a speed keeps
// it.
constexpr Real kGroupSpeedStart = 9999.0f;
constexpr Real kStraightSpeed = 500.0f;
// A structure within this range counts as reached: the group walks up to it.
constexpr Real kStructureReach = 1200.0f;
constexpr Real kAreaClearRange = 900.0f;
// The life Strength assumes for each member lost since the peak count.
constexpr Real kLostMemberLife = 400.0f;
constexpr std::int32_t kSiegeWeaponKind = 4;
constexpr std::uint32_t kAgentFlagLeftOut = 0x8;
constexpr TypeCode kRallyStructure = CodeFromString("nfoh");
constexpr TypeCode kTransportShop = CodeFromString("ngad");
constexpr TypeCode kServiceStructureC = CodeFromString("ngme");
constexpr TypeCode kServiceStructureB = CodeFromString("nmoo");

// Values less than 0.001 apart count as the same, so a point that went through small rounding is
// still recognised.
bool Differs(const Real a, const Real b) {
    return !(a - b < 0.001f && b - a < 0.001f);
}

// Looks at the current order alone, not at queued ones, and an order with the right id counts only
// when it is a TargetOrder.
bool IsMovingTo(const Unit& unit, const OrderId id) {
    const Order* const order = ResolveOrder(unit.currentOrder);
    return order != nullptr && order->orderId == id && dynamic_cast<const TargetOrder*>(order) != nullptr;
}

// Kind and range must hold for the same weapon: a siege weapon with a range of exactly 600 does
// not count, nor does a longer range on the other weapon.
bool HasLongRangeWeapon(const Unit& unit) {
    const AttackAbility* const attack = ResolveAs<AttackAbility>(unit.attackAbility);
    if (attack == nullptr) return false;
    for (std::int32_t weapon = 0; weapon < 2; ++weapon)
        if (attack->weaponType[weapon] == kSiegeWeaponKind && attack->AttackMaxRange(weapon) > 600.0f)
            return true;
    return false;
}

}  // namespace

// Changes only the unit's record; the captain's member list is the work of AddUnit and RemoveUnit.
// A unit with a captain has no town and no guard post, so naming one clears both, while passing
// null clears the captain alone.
void UnitAIRecord::SetCaptain(AICaptain* const leader) {
    if (leader == nullptr) {
        captain.Clear();
        return;
    }
    SetToLiveAgent(captain, leader);
    town.Clear();
    if (AIGuardPost* const post = ResolveAs<AIGuardPost>(guardPost)) {
        // The watch on the guard is ended while the post still names its unit, because after the
        // clear there would be nobody to end it for. The fill count then drops by one, as the post
        // has lost its guard.
        if (Unit* const guard = post->Guard()) post->WatchGuard(*guard, false);
        post->unit.Clear();
        --post->fillCount;
    }
    guardPost.Clear();
}

AIPlayer* AICaptain::Owner() const {
    return ComputerPlayerOf(playerIndex);
}

Vector2 AICaptain::Position() const {
    const Vector3 at = body.GetPosition();
    return {at.x, at.y};
}

// While the player's flag is set, a living defence target goes before the captain's own goal; a
// dead or missing one falls through to the goal. Null means there is nobody to attack, which
// AttackTarget takes as an order to walk to the home point.
Unit* AICaptain::ChooseTarget() const {
    if (const AIPlayer* const player = Owner();
        player != nullptr && (player->aiFlags & AIPlayer::kFlagMirroredAs40) != 0)
        if (Unit* const defense = ResolveAs<Unit>(player->defenseTarget);
            defense != nullptr && !defense->IsDead())
            return defense;
    Unit* const goal = ResolveAs<Unit>(goalTarget);
    return goal != nullptr && !goal->IsDead() ? goal : nullptr;
}

// Compares squared distances. A radius below 100 is replaced by a fixed limit of 20000, about 141
// units. Otherwise the limit is generous: a radius of 500 gives 2 * 250000 + 5000 = 505000, which
// is about 711 units.
bool AICaptain::IsNearPoint(const Real x, const Real y, const Real radius) const {
    const Real d2 = SquaredDistance(Position(), {x, y});
    if (radius < 100.0f) return d2 <= 20000.0f;
    return d2 <= 2.0f * radius * radius + 5000.0f;
}

// goalX and goalY hold the point the group falls back to, set by SetGoal and walked to by
// ReturnHome. The point under attack is stored as home instead, because the attack methods call
// HeadFor with setHome.
bool AICaptain::IsAtTarget() const {
    return IsNearPoint(goalX.Value(), goalY.Value(), 500.0f);
}

bool AICaptain::IsAtHome() const {
    return IsNearPoint(homeX.Value(), homeY.Value(), homeRadius.Value());
}

// UpdateMemberCount asks this both when a unit joins and when it leaves, and the two answers must
// agree or the gathered counts drift. Judging a transformed unit by its kept type keeps the answer
// the same while the buff lasts.
bool AICaptain::IsSiegeUnit(const Unit& unit) {
    TypeCode type = UnitTypeOf(unit);
    // A unit turned into something else is judged by what it was.
    if (UnitOwnedAgent* const buff = FindAbility(unit, kPolymorphBuff, false, false, true, true))
        if (AbilityOperations* const ops = buff->AsAbility(); ops != nullptr && ops->KeptUnitType() != 0)
            type = ops->KeptUnitType();
    return std::find(kSiegeTypes.begin(), kSiegeTypes.end(), type) != kSiegeTypes.end();
}

// The walk stops as soon as the callback returns false, so found holds the result of the last
// comparison; an empty group leaves it false.
bool AICaptain::HasMember(const Unit& unit) const {
    bool found = false;
    ForEachMember([&](Unit& member) {
        found = &member == &unit;
        return !found;
    });
    return found;
}

// A null unit gives false, so a missing unit is not taken for a clear area.
bool AICaptain::IsAreaClear(const Unit* const unit) const {
    if (unit == nullptr) return false;
    const SearchWord options[] = {
        kSearchWithinRadiusOfRef, SearchReal(kAreaClearRange), SearchPointer(unit->GetPositionRef()),
        kSearchNotRelationA,      SearchInt(playerIndex),      kSearchEndOfOptions};
    return FoundUnits(options).empty();
}

// Gives a percentage. The sums start at 1, so nothing is divided by zero and a group without
// heroes scores 100 for them. Example: three members at 400 of 400 life with a peak of four give
// 1201 / (1201 + 400), so 75, and the smaller of 75 and 100 is returned. Without combined, the
// result is the group's pool instead of its life.
std::int32_t AICaptain::Strength(const bool combined) const {
    Real life = 1, mostLife = 1, heroLife = 1, mostHeroLife = 1, pool = 1, mostPool = 1;
    ForEachMember([&](Unit& member) {
        if (CountsAsHero(member)) {
            heroLife += UnitVital(member, 0);
            mostHeroLife += UnitVital(member, 1);
        } else {
            life += UnitVital(member, 0);
            mostLife += UnitVital(member, 1);
        }
        pool += UnitVital(member, 2);
        mostPool += UnitVital(member, 3);
        return true;
    });
    // Every lost member weighs on the regular side, whether it was a hero or not.
    mostLife += kLostMemberLife * static_cast<Real>(peakMemberCount - memberCount);
    if (!combined) return static_cast<std::int32_t>(100.0f * pool / mostPool);
    return std::min(static_cast<std::int32_t>(100.0f * life / mostLife),
                    static_cast<std::int32_t>(100.0f * heroLife / mostHeroLife));
}

// Sets the body's speed as well as returning it, so calling it is not a mere query. A group going
// straight takes a fixed speed, whatever its members can do.
Real AICaptain::GroupSpeed() {
    if ((captainFlags & kFlagGoStraight) != 0) {
        body.SetSpeed(kStraightSpeed);
        return kStraightSpeed;
    }
    Real speed = kGroupSpeedStart;
    bool allCarriers = true;
    ForEachMember([&](Unit& member) {
        const AbilityAmov* const move = ResolveAs<AbilityAmov>(member.moveAbility);
        // Members that cannot move, carry this unit flag or are on their way to board a target do
        // not hold the group's speed down.
        if (move == nullptr || (member.unitFlags & 0x10) != 0 || IsMovingTo(member, kOrderBoard)) return true;
        speed = std::min(speed, move->GetMoveSpeed());
        if (FindAbility(member, kCargoDropAbilityCode, true, false, true, false) == nullptr)
            allCarriers = false;
        return true;
    });
    // A group still on its way to gather walks ahead of its slowest member, the more so the
    // larger it is, so that the gathering members catch up with it.
    if (!allCarriers && !IsLive(attackTarget) && !IsLive(secondTarget) && !IsGathered() &&
        (Differs(homeX.Value(), goalX.Value()) || Differs(homeY.Value(), goalY.Value())))
        speed = speed * (17.0f / 23.0f + static_cast<Real>(memberCount) * (1.0f / 92.0f));
    // For a gathering group the slowest speed has by now been scaled by (68 + memberCount) / 92: 4
    // members give about 0.78, 24 give exactly 1, and larger groups go above it.
    body.SetSpeed(speed);
    return speed;
}

void AICaptain::Place(const Real x, const Real y) {
    body.SetPosition({x, y});
}

void AICaptain::TransferRangedMembers(AICaptain* const other) {
    if (other == nullptr) return;
    std::vector<Unit*> ranged;
    ForEachMember([&](Unit& unit) {
        if (HasLongRangeWeapon(unit)) ranged.push_back(&unit);
        return true;
    });
    // Moved after the walk: a member that leaves changes the list being walked.
    for (Unit* const unit : ranged) {
        // AddUnit finds a previous group only through the AI record, so the explicit removal also
        // covers a member that has none.
        RemoveUnit(*unit);
        other->AddUnit(*unit);
    }
}

// While a failed walk is being handled, a walk to the same point is refused; otherwise the
// handling could start the walk that just failed over and over. Any other point is still allowed.
bool AICaptain::StartsFailedWalkAgain(const Real x, const Real y) const {
    return handlingFailedWalk_ && !Differs(x, failedX_) && !Differs(y, failedY_);
}

// Advance runs even when no walk is started, so a caller that is already near its target can pass
// startMove as false and still have the group brought up to date.
void AICaptain::HeadFor(const Real x, const Real y, const bool setHome, const Real radius,
                        const bool startMove) {
    if (setHome) {
        // Home is stored before the walk starts, because GroupSpeed compares home with the goal
        // point to choose the speed passed to that walk.
        homeX.SetValue(x);
        homeY.SetValue(y);
        homeRadius.SetValue(radius);
    }
    if (startMove && !StartsFailedWalkAgain(x, y)) {
        // The flag tells whether the whole group was flying when SetAllMembersFlyFlag last ran.
        if ((captainFlags & kFlagAllMoveKind4) != 0) {
            body.ApplyTwo(4, 4);
            body.OccupantOpReset(1);
            captainFlags |= kFlagBodyModeChanged;
        }
        destX.SetValue(x);
        destY.SetValue(y);
        captainFlags &= ~kFlagWalkingToBody;
        body.StartMoveToPoint(x, y, static_cast<std::int32_t>(kEventArrivedAtPoint),
                              static_cast<std::int32_t>(kEventArrivedAtBody), this, GroupSpeed(), 1, radius);
    }
    // ReturnHome sets kOrderMove and then heads for the goal point itself, so its order survives
    // this test; a walk to any other point puts the group back to following.
    if (Differs(x, goalX.Value()) || Differs(y, goalY.Value())) groupOrder = kOrderFollow;
    Advance();
}

// Works in two stages. From afar the body walks to the point where the target stands now; once
// near, HeadFor starts no walk and the body is sent after the target's position reference instead.
// Without a target the group walks to its home point and leaves that point unchanged.
void AICaptain::AttackTarget(Unit* const target, const bool setHome, const Real radius) {
    if (target == nullptr) {
        HeadFor(homeX.Value(), homeY.Value(), false, kDefaultRadius, true);
        return;
    }
    const bool near = body.IsWithinRange(target->position, radius) ||
                      (IsUnitStructure(*target) && body.IsWithinRange(target->position, kStructureReach));
    const Vector2 at = UnitPoint(*target);
    HeadFor(at.x, at.y, setHome, radius, !near);
    // While a failed walk is being handled, the second walk is not started either.
    if (!near || handlingFailedWalk_) return;
    captainFlags |= kFlagWalkingToBody;
    body.StartMoveToBody(target->position, radius, static_cast<std::int32_t>(kEventArrivedAtBody), this,
                         GroupSpeed(), 0, 1, nullptr);
    // The near listener hears of units that come into its reach; a structure the group walks up
    // to never moves in, so the group takes it on here.
    if (!IsLive(attackTarget) && PlayerSeesUnit(*target, playerIndex, 1, kVisibilityKindSight))
        OnUnitNear(*target);
}

// Walks to the goal point and makes it the new home. Once the group is there, the call only ends
// going straight.
void AICaptain::ReturnHome() {
    if (IsAtTarget()) {
        captainFlags &= ~kFlagGoStraight;
        return;
    }
    // With no members there is nobody to wait for, so the body is put at the goal at once.
    if (memberCount == 0) Place(goalX.Value(), goalY.Value());
    groupOrder = kOrderMove;
    HeadFor(goalX.Value(), goalY.Value(), true, 500.0f, true);
}

// Asking for the target already chosen changes nothing, so repeated requests do not restart the
// walk.
void AICaptain::AttackUnit(Unit* const unit) {
    if (unit == nullptr || unit == ChooseTarget()) return;
    mode = kModeAttack;
    SetToLiveAgent(goalTarget, unit);
    captainFlags &= ~kFlagGoStraight;
    Watch(*unit, true);
    AttackTarget(unit, true, kDefaultRadius);
}

void AICaptain::AttackPointInt(const std::int32_t x, const std::int32_t y) {
    mode = kModeAttack;
    captainFlags &= ~kFlagGoStraight;
    HeadFor(static_cast<Real>(x), static_cast<Real>(y), true, kDefaultRadius, true);
}

// Returns true only when a retreat was started. A group with members needs the player's flag and a
// mode other than home, while an empty one goes back regardless of both.
bool AICaptain::MaybeRetreat() {
    const AIPlayer* const player = Owner();
    if (player == nullptr || IsAtTarget()) return false;
    const bool mayRetreat = (player->aiFlags & 0x20) != 0 && mode != kModeHome;
    if (!mayRetreat && memberCount > 0) return false;
    // A group allowed to keep fighting stays while it has at least three regular members; with two
    // it retreats.
    if (mayRetreat && (captainFlags & kFlagMayKeepFighting) != 0 && regularCount > 2) return false;
    if (mode == kModeSweepTarget) mode = kModeAttack;
    // The targets are cleared before ReturnHome, so that nothing it calls still finds something to
    // fight.
    goalTarget.Clear();
    attackTarget.Clear();
    secondTarget.Clear();
    if (memberCount > 0) captainFlags |= kFlagGoStraight;
    ReturnHome();
    return true;
}

// A new goal can start a retreat at once. For an empty group this also moves the body there,
// unless it is already near.
void AICaptain::SetGoal(const Real x, const Real y) {
    goalX.SetValue(x);
    goalY.SetValue(y);
    MaybeRetreat();
}

void AICaptain::SetApproachPoint(const Real x, const Real y) {
    approachX.SetValue(x);
    approachY.SetValue(y);
}

void AICaptain::Teleport(const Real x, const Real y) {
    Place(x, y);
}

void AICaptain::AttackPoint(const Real x, const Real y) {
    mode = kModeAttack;
    sweepTimer.Cancel();
    captainFlags &= ~kFlagGoStraight;
    HeadFor(x, y, true, kDefaultRadius, true);
}

void AICaptain::ClearTargets() {
    mode = kModeAttack;
    sweepTimer.Cancel();
    // Each handle is resolved just before its own drop, so each step works on what the one before
    // has left.
    if (Unit* const second = ResolveAs<Unit>(secondTarget)) DropUnit(*second);
    if (Unit* const attack = ResolveAs<Unit>(attackTarget)) DropUnit(*attack);
    if (Unit* const chosen = ChooseTarget()) DropUnit(*chosen);
}

// Serves members and targets alike. Both notices are switched together, so one call with false
// undoes one with true.
void AICaptain::Watch(Unit& unit, const bool on) {
    ListenForUnitLeavesPlay(unit, this, on);
    ListenForOwnerChange(unit, *this, on);
}

// The reach grows with the group. Eight members give 800 + 200 = 1000, so the near, ready, outer
// and far ranges become 500, 1000, 1200 and 1400. Listeners that do not exist are skipped.
void AICaptain::SetListenerRadii() {
    const Real reach = 800.0f + 25.0f * static_cast<Real>(memberCount);
    if (nearListener) nearListener->SetRange(reach * 0.5f);
    if (readyListener) readyListener->SetRange(reach);
    if (outerListener) outerListener->SetRange(reach + 200.0f);
    if (farListener) farListener->SetRange(reach + 400.0f);
}

// The unit leaves its previous group first, and when its record names this very captain it is
// taken out and put back in, so it is not listed twice.
void AICaptain::AddUnit(Unit& unit) {
    UnitAIRecord* const record = AIRecordOf(unit);
    if (record != nullptr)
        if (AICaptain* const previous = ResolveAs<AICaptain>(record->captain))
            if (previous->HasMember(unit)) previous->RemoveUnit(unit);
    if (Agent* const made = CreateAgent(UnitOwnedAgent::kTypeCode)) {
        auto* const node = static_cast<UnitOwnedAgent*>(made);
        node->SetOwnerUnit(&unit, ResolveAs<UnitOwnedAgent>(memberListHead));
        SetToLiveAgent(memberListHead, node);
    }
    if (record != nullptr) record->SetCaptain(this);
    // The node must already be in the list, since UpdateMemberCount and SetAllMembersFlyFlag walk
    // it to work out the group's flags.
    UpdateMemberCount(unit, +1);
    Watch(unit, true);
    SetAllMembersFlyFlag();
    // The listeners passed over the unit while it was no member: their next look counts it in
    // when it stands within their reach.
    if (readyListener && !readyListener->ContainsRef(&unit.position)) {
        LookAgain(readyListener.Get());
        LookAgain(outerListener.Get());
    }
}

void AICaptain::RemoveUnit(Unit& unit) {
    // Points at the handle that leads to the current node, so the first node and later ones are
    // taken out in the same way.
    AgentHandleField* link = &memberListHead;
    bool found = false;
    for (UnitOwnedAgent* node = ResolveAs<UnitOwnedAgent>(*link); node != nullptr;
         link = &node->nextInOwnerList, node = ResolveAs<UnitOwnedAgent>(*link)) {
        if (UnitOfNode(node) != &unit) continue;
        *link = node->nextInOwnerList;
        // The node is removed only after its successor has been copied into the link, or the rest
        // of the list would be lost.
        RemoveAgent(node);
        found = true;
        break;
    }
    // A unit that is no member leaves the counts untouched, so a repeated removal cannot lower
    // them twice.
    if (!found) return;
    // Read before the counts change. When a straggler leaves, the remaining members may be
    // gathered at that moment, and since none of them enters an area then, the group has to be set
    // going from here.
    const bool wasGathered = IsGathered();
    UpdateMemberCount(unit, -1);
    if (readyListener && readyListener->ContainsRef(&unit.position)) {
        readyListener->DetachFrom(unit.position, this);
        CountArea(true, unit, -1);
    }
    if (outerListener && outerListener->ContainsRef(&unit.position)) {
        outerListener->DetachFrom(unit.position, this);
        CountArea(false, unit, -1);
    }
    if (!wasGathered && IsGathered()) Advance();
    if (UnitAIRecord* const record = AIRecordOf(unit)) record->SetCaptain(nullptr);
    Watch(unit, false);
    SetAllMembersFlyFlag();
}

// Also refreshes the transport flag as it goes. An empty group counts as not flying and leaves
// that flag as it was.
bool AICaptain::CheckFlying() {
    if (ResolveAs<UnitOwnedAgent>(memberListHead) == nullptr) return false;
    // Whether the player has a transport free to carry members where no path leads.
    if (AnyTransportAvailable(playerIndex))
        captainFlags |= kFlagFreeTransport;
    else
        captainFlags &= ~kFlagFreeTransport;
    bool allFly = true;
    // Ends at the first member that does not fly.
    ForEachMember([&](Unit& member) {
        allFly = IsFlyingUnit(member);
        return allFly;
    });
    return allFly;
}

void AICaptain::SetAllMembersFlyFlag() {
    if (CheckFlying())
        captainFlags |= kFlagAllMoveKind4;
    else
        captainFlags &= ~kFlagAllMoveKind4;
}

void AICaptain::UpdateMemberCount(const Unit& unit, const std::int32_t delta) {
    memberCount += delta;
    // A newcomer resets the peak to the present count. After six members fall to four the peak is
    // still 6, but when one joins both become 5, and Strength no longer charges for the losses.
    if (delta > 0) peakMemberCount = memberCount;
    const AIPlayer* const player = Owner();
    const bool countsAll = player == nullptr || (player->aiFlags & AIPlayer::kFlagMirroredAs40) == 0;
    // While the player's flag is set, a unit with some pool left counts as regular only if it is a
    // hero. MaybeRetreat and OnEnterReady compare this count with 2.
    if (countsAll || UnitVital(unit, 2) == kRealZero || CountsAsHero(unit)) regularCount += delta;
    // Siege engines count as gathered wherever they are.
    if (IsSiegeUnit(unit)) {
        readyCount += delta;
        outerCount += delta;
    }
    // The ranges depend on memberCount, so they are set again after each change of it.
    SetListenerRadii();
    bool longRange = false;
    ForEachMember([&](Unit& member) {
        longRange = HasLongRangeWeapon(member);
        return !longRange;
    });
    captainFlags = longRange ? captainFlags | kFlagLongRange : captainFlags & ~kFlagLongRange;
}

// Siege engines are left out because UpdateMemberCount has already counted them in both areas. The
// false result also tells the callers to attach no leave notice, so the unit is neither added nor
// subtracted a second time.
bool AICaptain::CountArea(const bool ready, const Unit& unit, const std::int32_t delta) {
    if (IsSiegeUnit(unit)) return false;
    (ready ? readyCount : outerCount) += delta;
    return true;
}

// A unit already attached to the listener is ignored, which keeps it from being counted twice.
void AICaptain::OnEnterReady(Unit& unit) {
    if (!HasMember(unit) || !readyListener || readyListener->ContainsRef(&unit.position)) return;
    if (CountArea(true, unit, +1))
        readyListener->AttachTo(unit.position, static_cast<std::int32_t>(kEventLeaveReady), this);
    Unit* const target = ResolveAs<Unit>(attackTarget);
    // Without a target, or while going straight, the group waits until it is gathered and then
    // moves on as one. With a target, the arriving member is sent into the fight at once.
    if ((captainFlags & kFlagGoStraight) != 0 || target == nullptr) {
        if (!IsGathered()) return;
        if ((captainFlags & kFlagGoStraight) != 0 && (captainFlags & kFlagMayKeepFighting) != 0 &&
            regularCount > 2)
            captainFlags &= ~kFlagGoStraight;
        AttackTarget(ChooseTarget(), false, kDefaultRadius);
        return;
    }
    MemberEngage(unit, *target);
}

// Only counts the unit and asks to hear when it leaves; no order is given here.
void AICaptain::OnEnterOuter(Unit& unit) {
    if (!HasMember(unit) || !outerListener || outerListener->ContainsRef(&unit.position)) return;
    if (CountArea(false, unit, +1))
        outerListener->AttachTo(unit.position, static_cast<std::int32_t>(kEventLeaveOuter), this);
}

void AICaptain::OnLeaveArea(const bool ready, Unit& unit) {
    if (!HasMember(unit)) return;
    CountArea(ready, unit, -1);
    // During a fight, a member that is not attacking the group's target is called back. One that
    // is attacking it is not called back here and goes on to the checks below.
    if (const Unit* const target = ResolveAs<Unit>(attackTarget)) {
        const AttackAbility* const attack = ResolveAs<AttackAbility>(unit.attackAbility);
        if (attack == nullptr || attack->CurrentTarget() != target) {
            OrderMember(unit, ready ? kOrderFollow : kOrderMove, this, kRealZero, kRealZero);
            return;
        }
    }
    if (ready) return;
    // The whole division allows a tenth of the group to lag. With 25 members, two outside the
    // ready area are tolerated and only the leaver is ordered back, while three make the group
    // Advance. Below ten members the allowance is 0.
    if (memberCount / 10 < memberCount - readyCount) {
        Advance();
    } else {
        OrderMember(unit, kOrderMove, this, kRealZero, kRealZero);
    }
}

// Also true for a missing unit, an empty group, or a unit the player does not see, so the caller
// needs just this one test.
bool AICaptain::NoMemberCanAttack(const Unit* const unit) const {
    if (unit == nullptr || memberCount == 0 || (unit->unitFlags & 0x100) != 0 ||
        (unit->Flags() & kAgentFlagLeftOut) != 0 ||
        !PlayerSeesUnit(*unit, playerIndex, 1, kVisibilityKindSight))
        return true;
    bool none = true;
    ForEachMember([&](Unit& member) {
        const AttackAbility* const attack = ResolveAs<AttackAbility>(member.attackAbility);
        // A result of 0 from the check means the attack is possible; the walk ends at the first
        // member that can.
        none = attack == nullptr || attack->AttackCheckTarget(const_cast<Unit*>(unit), false) != 0;
        return none;
    });
    return none;
}

// Friendly units matter only as structures whose services are remembered. Others become the attack
// target, the second target or a candidate for TakeHeroTarget, depending on what the group is
// already fighting.
void AICaptain::OnUnitNear(Unit& unit) {
    const Game* const game = GetGame();
    if (unit.ownerIndex == playerIndex ||
        (game != nullptr && PlayersFriendly(*game, playerIndex, unit.ownerIndex))) {
        if (!IsUnitStructure(unit)) return;
        const TypeCode type = UnitTypeOf(unit);
        // The services of an ally's buildings the group may use.
        if (type == kRallyStructure) SetToLiveAgent(rallyPoint, &unit);
        if (type == kTransportShop) SetToLiveAgent(transportShop, &unit);
        if (type == kServiceStructureC) SetToLiveAgent(rallyHandleC, &unit);
        if (type == kServiceStructureB) SetToLiveAgent(rallyHandleB, &unit);
        return;
    }
    if ((captainFlags & kFlagGoStraight) != 0 || NoMemberCanAttack(&unit)) return;
    AskAlliesForHelp(unit);
    Unit* const current = ResolveAs<Unit>(attackTarget);
    if (current == &unit) return;
    // Past this line there is a living current target that stands at least as near to the captain
    // as the new unit.
    if (SwitchIfCloser(current, unit)) return;
    if (ResolveAs<Unit>(secondTarget) == &unit || memberCount == 0) return;
    // A current target with an attack ability keeps its place even though another came up; one
    // without gives way below and becomes the second target.
    if (current != nullptr && ResolveAs<AttackAbility>(current->attackAbility) != nullptr) {
        if (IsLive(secondTarget)) {
            TakeHeroTarget(unit);
        } else {
            SetToLiveAgent(secondTarget, &unit);
            Watch(unit, true);
        }
        return;
    }
    secondTarget = attackTarget;
    SetToLiveAgent(attackTarget, &unit);
    idleTicks = -3;
    Watch(unit, true);
    AttackTarget(&unit, false, kDefaultRadius);
}

// Distances are measured from the captain's body, and at equal distance the current target stays,
// so the group does not swing between two units. With no current target, or a dead one, distance
// plays no part.
bool AICaptain::SwitchIfCloser(Unit* const current, Unit& unit) {
    if (current != nullptr && !current->IsDead() && !unit.IsDead() &&
        SquaredDistance(UnitPoint(*current), Position()) <= SquaredDistance(UnitPoint(unit), Position()))
        return false;
    Watch(unit, true);
    // The target is stored before AttackTarget is called, because that method calls OnUnitNear
    // while no attack target is live and the two would otherwise call each other again.
    SetToLiveAgent(attackTarget, &unit);
    AttackTarget(&unit, false, kDefaultRadius);
    return true;
}

void AICaptain::MemberEngage(Unit& member, Unit& target) {
    // A member with 100 life or less is kept out: it gets neither the order nor the notice to its
    // abilities.
    if (UnitVital(member, 0) <= 100.0f) return;
    // A member with activity 1 keeps its present order, but its abilities are still told of the
    // target.
    if (UnitActivityOf(member) != 1) {
        const Vector2 at = UnitPoint(target);
        OrderMember(member, kOrderAttackMove, &target, at.x, at.y);
    }
    NotifyUnitAbilities(member, &target);
}

}  // namespace tessera
