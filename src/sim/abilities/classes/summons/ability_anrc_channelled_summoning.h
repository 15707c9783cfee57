#pragma once
// "ANrc" (below "AAsm"): a channelled spell cast on a point. Its spawner "XErc" (below "+q5a")
// summons the level's number of units one after another on a ring around the point, one at once
// and one per interval, each as the summoning ability named by the level's text makes them;
// ending the channel ends the spawner.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class SummonSpawner : public AgentClass<SummonSpawner, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("XErc");
    static constexpr const char* kClassName = "XErc";
    static constexpr std::uint32_t kTickEvent = 0xD01C1;
    // The stream of the ring's places: three draws for each unit.
    static constexpr std::uint32_t kRingStream = 20;

    // Keeps what it summons and for whom, summons the first unit at once, then one per interval.
    void SpawnerInit(const Unit* source, std::int32_t player, TypeCode abilityCode, std::int32_t level,
                     std::int32_t count, Real interval, Real area, Real x, Real y);
    // One unit on the ring (the summoning ability's record of spawnLevel); the spawner ends after
    // the last, or at once when a summon fails or it has no ability.
    void SpawnerTick();
    // Cancels the timer and removes the spawner.
    void SpawnerEnd();
    void DeliverEvent(platform::objects::Event& event) override;
    // Not removed yet.
    bool IsLive() const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("spawnSource", self.spawnSource);
        v("spawnPlayer", self.spawnPlayer);
        v("spawnAbilityCode", self.spawnAbilityCode);
        v("spawnLevel", self.spawnLevel);
        v("spawnRemaining", self.spawnRemaining);
        v("spawnTotal", self.spawnTotal);
        v("spawnArea", self.spawnArea);
        v("spawnX", self.spawnX);
        v("spawnY", self.spawnY);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.spawnTimer);
    }

    AgentHandleField spawnSource;
    std::int32_t spawnPlayer = 0;
    std::uint32_t spawnAbilityCode = 0;
    std::int32_t spawnLevel = 0;
    std::int32_t spawnRemaining = 0;
    std::int32_t spawnTotal = 0;
    RealMember spawnArea;
    RealMember spawnX;
    RealMember spawnY;
    TimerMember spawnTimer;
};

class AbilityANrc : public AgentClass<AbilityANrc, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANrc");
    static constexpr const char* kClassName = "ANrc";
    static constexpr std::uint32_t kOrderId = 0xD010E;
    static constexpr std::uint32_t kTargetKinds = 0x1100004;
    static constexpr std::int32_t kStatusUnpathable = 58;
    // What the channel outlasts the last unit by.
    static constexpr Real kChannelMargin = 0.01f;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // The summoning ability's code of the level, and the channel's length, with the rest of the
    // row, and again when the level rises.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void AbilityLevelUp() override;
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // A spawner at the target point (none without a summoning ability).
    void SpellEffect() override;
    // The channel's end, early or not, ends the spawner.
    void OnCastInterrupted() override;

    // The level's count (dataB) and interval (duration plus durationBonus).
    std::int32_t SummonCount() const;
    Real SummonInterval() const;
    // summonAbilityCode from the row's text in the dataA column, then castBackswing := count x
    // interval + kChannelMargin.
    void ReadSummonAbility(const AbilityDataRow& row);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("summonAbilityCode", self.summonAbilityCode);
        v("spawner", self.spawner);
    }

    std::uint32_t summonAbilityCode = 0;
    // The running spawner, or none.
    AgentHandleField spawner;
};

}  // namespace tessera
