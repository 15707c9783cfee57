#pragma once
// "Amin" (below "abil"): the ability of a mine. On the mine unit that carries it, it arms after a
// delay and then blows the mine up when an enemy unit on foot or hoof comes within its radius. It
// also puts new mines ("nglm") down for its owner's player.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAmin : public AgentClass<AbilityAmin, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amin");
    static constexpr const char* kClassName = "Amin";
    static constexpr TypeCode kMineType = CodeFromString("nglm");
    static constexpr std::uint32_t kArmedEvent = 0xD01C1;
    static constexpr std::uint32_t kUnitNearEvent = 0xD01B4;
    // A unit with this flag never sets a mine off.
    static constexpr std::uint32_t kUnitFlagIgnoredByMines = 0x80000;
    // The movement kinds that set a mine off.
    static constexpr std::int32_t kMoveKindFoot = 1;
    static constexpr std::int32_t kMoveKindHorse = 4;
    // The mine's animation tag as it blows up.
    static constexpr std::uint32_t kBlastAnimTag = 9;

    // The root's load; triggerRadius from the level-1 cast range, and the arming starts with the
    // level-1 dataA as its delay.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // A new mine for the owner's player at (x, y), facing 0; null when none could be made.
    Unit* AminPlace(Real x, Real y);
    // The arming, and the units that come near once it is armed.
    void DeliverEvent(platform::objects::Event& event) override;
    // Whether the unit sets the mine off: an enemy of the owner, not exempt, on foot or hoof.
    bool SetsOff(const Unit& unit) const;
    void AminStop();
    void OnRemoval() override { AminStop(); }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("triggerRadius", self.triggerRadius);
    }

    // GameAgent's state, then armTimer and the watch's handle; a mine loaded before it armed arms
    // on time, one loaded armed watches on.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.armTimer);
        v(self.proximityWatch);
    }

    RealMember triggerRadius;
    platform::objects::RefPtr<ListenerRef> proximityWatch;
    TimerMember armTimer;
};

}  // namespace tessera
