#pragma once
// "Achd" (below "Aprg"): a transport's passengers thrown out of its wreck come down dazed. When
// the transport leaves play, each passenger it puts down around it that takes orders gets a
// "Bchd": at first it can neither move nor fight, and wins both back in equal steps (per-level
// values 1 and 2) over per-level value 5 (6 for a hero, plus any extra duration). The ability is
// never cast by hand: its button only tells what it does.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/cleansing/ability_aprg_purge.h"
#include "sim/abilities/classes/cleansing/buff_bprg_purge_slow.h"

namespace tessera {

class Unit;

class AbilityAchd : public AgentClass<AbilityAchd, AbilityAprg> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Achd");
    static constexpr const char* kClassName = "Achd";

    // Nothing is purged or dazed by an order: the daze comes only from the wreck.
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    void SpellEffect() override {}

    // The daze on a passenger just put down; nothing for one the ability's targets leave out (a
    // dead one among them). A second daze starts afresh.
    void DazePassenger(Unit& passenger);
};

class BuffBchd : public AgentClass<BuffBchd, BuffBprg> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bchd");
    static constexpr const char* kClassName = "Bchd";
};

}  // namespace tessera
