#pragma once
// "ABld" (below "ABbs"): the build ability of workers. Every structure type the worker's type lists
// under Builds is an order of the ability, its id the type's code, given with a point: the cost is
// taken from the player and held, the worker walks within reach of the point and puts the
// structure up there under construction ("ABnP"), which then owns what was paid. A build that
// ends before the structure stands gives the held cost back.
//
// A worker ordered onto a structure of its player that is still under construction (the smart
// order, or the structure's own type aimed at it) walks there and works on it: it brings its
// contribution to the site again, which lifts a hold for want of payment, and takes it away when
// it is called off before the structure stands.

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"

namespace tessera {

class AbilityABnP;
class Order;
class Player;
class Unit;

class AbilityABld : public AgentClass<AbilityABld, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ABld");
    static constexpr const char* kClassName = "ABld";
    static constexpr AbilityAnswers<1> kAnswers = {0};

    // Refusals of the build and afford checks.
    static constexpr OrderCheckStatus kStatusNoSupply = 7;
    static constexpr OrderCheckStatus kStatusNoGold = 8;
    static constexpr OrderCheckStatus kStatusNoLumber = 9;
    // A structure that needs supply is refused when the supply used would pass this.
    static constexpr std::int32_t kSupplyLimit = 90;
    // How near the worker must stand to the point it builds at.
    static constexpr Real kBuildReach = 100.0f;
    // The task that puts the structure up once the worker has arrived, and the pause before a
    // spot that blockers are walking off is tried again (kPlacementTries times at most).
    static constexpr std::uint32_t kPlaceTask = 0xD017A;
    static constexpr std::uint32_t kPlaceWaitTask = 0xD019E;
    static constexpr Real kPlacementRetryDelay = 0.5f;
    static constexpr std::int32_t kPlacementTries = 10;
    // The work a builder brings to the site it puts up, besides the cost it pays.
    static constexpr Real kBuilderWork = 1.0f;
    // The task that works on a site under construction once the worker has walked up to it (it
    // waits while the worker builds), and the order that sends it there besides the structure's
    // own type.
    static constexpr std::uint32_t kWorkOnSiteTask = 0xD0179;
    static constexpr OrderId kSmartOrder = 0xD0003;
    // Working on a site beats walking to it (the move ability's smart order) and gathering.
    static constexpr std::int32_t kJoinSitePriority = -3;

    // The construction of a structure of the player's that is under construction, or null.
    static AbilityABnP* ConstructionOf(const Unit& site);
    // 0 when the worker may work on the site for the order: the player's own structure under
    // construction, of a type the worker builds, that no other builder works on; kTargetRefused
    // for such a site that another builder works on or while the worker works on one;
    // kNobody for anything else.
    OrderCheckStatus JoinSiteCheck(OrderId orderId, std::int32_t player, const Unit& site) const;
    // The site the worker works on now, or null.
    virtual Unit* SiteWorkedOn() const;

    // The structure types the owner may build (its type's Builds list); empty without an owner.
    std::vector<TypeCode> BuildableTypes() const;
    bool IsBuildableType(TypeCode type) const;
    // 0, or kStatusNoSupply when the type needs supply and the player would use more than
    // kSupplyLimit with it.
    OrderCheckStatus BuildCheck(const Player& player, TypeCode type) const;
    // 0, kStatusNoGold or kStatusNoLumber: whether the player holds the type's cost beyond what
    // the ability already holds for it.
    OrderCheckStatus AffordCheck(const Player& player, TypeCode type) const;

    // The structure type put up on top of a free gold mine, and the refusals of such a site: no
    // gold mine there, and one that is worked already.
    static constexpr TypeCode kMineStructureType = CodeFromString("ugol");
    static constexpr OrderCheckStatus kStatusNoGoldMine = 41;
    static constexpr OrderCheckStatus kStatusMineTaken = 33;
    // 0 when the worker may put kMineStructureType up on the unit, else the refusal.
    OrderCheckStatus MineSiteCheck(const Unit& target) const;
    OrderCheckStatus CanDoTargetOrder(OrderId orderId, std::int32_t player, Agent* target) override;

    std::int32_t HeldGold() const { return static_cast<std::int32_t>(heldGold); }
    std::int32_t HeldLumber() const { return static_cast<std::int32_t>(heldLumber); }
    // The player pays the type's gold and lumber; the ability keeps them.
    void HoldCosts(Player& player, TypeCode type);
    // Whatever is held goes back to the owner's player (to the given player).
    void GiveBackHeldCosts();
    void GiveBackHeldCostsTo(std::int32_t playerIndex);

    bool UsesOrder(OrderId orderId) const override;
    std::int32_t OrderPriority(OrderId orderId) const override;
    OrderCheckStatus CanDoPointOrder(OrderId orderId, std::int32_t player, Real x, Real y) override;
    // The mine structure's order wants its gold mine (kTargetFlagged) once it could be paid.
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    // 0 when the player's worker may start the build: a type it builds, usable, within supply and
    // paid for; else the refusal.
    OrderCheckStatus OrderPayCheck(OrderId orderId, std::int32_t player) const;
    void DeliverOrder(OrderId orderId, Order& order) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnEnabled() override;
    void OnDisabled() override;

    // The gold and lumber paid for the build under way, and the placement tries left.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("heldGold", self.heldGold);
        v("heldLumber", self.heldLumber);
        v("placementTriesLeft", self.placementTriesLeft);
    }

    std::uint32_t heldGold = 0;
    std::uint32_t heldLumber = 0;
    std::uint32_t placementTriesLeft = 0;

    // The site's construction lets its builder go: the structure is finished, cancelled or gone
    // (removed). A builder working from outside goes on with its next order.
    virtual void ReleaseFromSite(Unit& site, bool removed);

  protected:
    // Whether the worker goes into the site it puts up, and then how it is linked to it.
    virtual bool GoesInside() const { return false; }
    virtual void LinkToSite(Unit& /*worker*/, Unit& /*site*/, AbilityABnP& /*construction*/) {}
    // The worker goes to the nearest free ground beside the site's footprint.
    static void StepOutBeside(Unit& worker, const Unit& site);
    // The top task of the worker's stack is the work on the site (the joined site then).
    static Unit* SiteOfTopTask(const Unit& worker);
    // The task that waited while the worker built ends and its next order starts.
    static void EndSiteTask(Unit& worker);

  private:
    // The worker stands within reach of the point of its current order: the structure goes up
    // there, or the spot is tried again while blockers walk off it.
    void PlaceAtCurrentOrder();
    // The worker is told why the structure cannot go up, and the held cost goes back.
    void RefusePlacement(const Unit& worker, OrderCheckStatus status);
    // The worker stands by the free gold mine it was sent to: the mine structure goes up over it.
    void PlaceOnMine(Unit& mine);
    // The structure just put up starts under construction with what the build held as its first
    // builder's contribution.
    void BeginConstructionOf(Unit& structure);
    // The worker has walked up to the site: it works on it, from inside or outside.
    void JoinSite(Unit& site);
    // A builder working from outside is called off: its contribution leaves the site.
    void LeaveSite();
    // The player's site of the type standing at the point that this worker may work on (nobody
    // else does), or null.
    Unit* LeftSiteAt(TypeCode type, Real x, Real y) const;
    // The held cost goes back and the worker walks up to the site to work on it.
    void WalkToWorkOn(Unit& worker, Unit& site);
};

}  // namespace tessera
