#pragma once
// The hold of the devour ability "Adev" and its two buffs. "Advc" (below "Acar") takes one unit at
// a time: the unit swallowed loses its ensnare and its roots, carries "Bdig" (below "BlDT"), which
// hurts it every second from the devourer, and the devourer carries "Bdvv" (below "Bsha"), so that
// the swallowed unit's player keeps sight of it. When the unit leaves the hold (put down, or dead
// inside) its "Bdig" goes and takes the devourer's "Bdvv" with it.
// "Bdig"'s field block: the damage-over-time buff's, then the handle of its "Bdvv".

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/buffs/buff_bsha_detect_and_share.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"

namespace tessera {

class Unit;

class BuffBdvv : public AgentClass<BuffBdvv, BuffBsha> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bdvv");
    static constexpr const char* kClassName = "Bdvv";
    static constexpr AbilityAnswers<1> kAnswers = {0};
};

class BuffBdig : public AgentClass<BuffBdig, BuffBlDT> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bdig");
    static constexpr const char* kClassName = "Bdig";
    static constexpr AbilityAnswers<3> kAnswers = {0, 1, 0x10000};

    // Untimed damage over time on the swallowed unit from the devourer, ticking at once; `link` is
    // the devourer's "Bdvv" that goes with it (may be null).
    void StartDigesting(Unit& unit, Unit* source, Real damagePerSecond, BuffBdvv* link);
    // The devourer's "Bdvv" goes too.
    void RemoveBuff() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("devourLink", self.devourLink);
    }

    AgentHandleField devourLink;
};

class AbilityAdvc : public AgentClass<AbilityAdvc, AbilityAcar> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Advc");
    static constexpr const char* kClassName = "Advc";
    // The per-level value of the digestion's damage per second.
    static constexpr std::int32_t kDigestRateSlot = 2;

    // The hold's load, and it takes one unit at a time.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;

  protected:
    // The unit is swallowed, not walked in: a rooted or netted unit is taken too.
    bool TakesOnlyWalkers() const override { return false; }
    void OnPassengerLoaded(Unit& passenger) override;
    void OnPassengerLeft(Unit& passenger) override;
};

}  // namespace tessera
