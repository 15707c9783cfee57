#pragma once
// "Apgm" (below "Agmb"): a mine worked through another unit's mine: each delivery takes a load
// from the amount left (and from the gold mine it covers) and hands it to the mine's player, the
// local owner is warned once when the amount falls to the low-gold threshold, and told when it
// runs out. Only its own player's workers use it, and only once it stands.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"

namespace tessera {

class AbilityAgld;
class Unit;

class AbilityApgm : public AgentClass<AbilityApgm, AbilityAgmb> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Apgm");
    static constexpr const char* kClassName = "Apgm";
    // The event of a delivery, and the linked unit leaving play.
    static constexpr std::uint32_t kDeliveryEvent = 0xD01C4;
    static constexpr std::uint32_t kLinkLeftPlayEvent = 0xD01A0;
    // The messages of the last gold taken and of the low-gold warning.
    static constexpr std::int32_t kMessageMineEmpty = 171;
    static constexpr std::int32_t kMessageMineLow = 172;
    // Refusals of a worker: of another player, and while the mine is held (under construction).
    static constexpr std::int32_t kStatusOtherPlayer = 40;
    static constexpr std::int32_t kStatusHeld = 170;

    // The load each delivery takes and the base of the rate the interface shows.
    void LoadMine(std::int32_t load, Real rateBase);
    // The unit whose gold mine this one works: that mine is covered by this one's unit and its gold
    // becomes the amount left here.
    void Link(Unit& unit);
    // The gold mine worked, or null.
    AbilityAgld* LinkedMine() const;
    std::int32_t CheckMineUser(const Unit& unit) const override;
    // The covered gold mine is free again.
    void OnRemoval() override;
    // One delivery: the load (one unit for a player who takes single loads; all that is left when
    // less) comes off the amount and the whole load goes to the mine's player; answers the load
    // handed over.
    std::int32_t TakeLoad();
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("goldRemaining", self.goldRemaining);
        v("mineLink", self.mineLink);
        v("loadSize", self.loadSize);
        v("mineRateBase", self.mineRateBase);
        v("shownRate", self.shownRate);
    }

    AgentHandleField mineLink;
    std::uint32_t loadSize = 0;
    RealMember mineRateBase;
    // The rate the interface shows: the base at the share of the places in use.
    RealMember shownRate;

  protected:
    void ShowRate(Real share) { shownRate.SetValue(mineRateBase.Value() * share); }
    // The delivery timer follows the interval (none at 0): a delivery under way keeps what was
    // mined towards it when the rate is faster now.
    void FollowDeliveryInterval(TimerMember& timer, Real interval);
    // A delivery fell due: the next one is timed at the interval, then the load is taken.
    void DeliverAndRestart(TimerMember& timer, Real interval);
};

}  // namespace tessera
