#pragma once
// "XHbz" (below "+q5a") and "XErf" (below "XHbz"): the rain of a wave rain spell. Every wave it
// scatters its impacts over its area, one after another, and every damage tick it hurts what is
// in the area; a unit hit carries the rain's buff ("BHbz", or "BNrf" from "XErf") for one
// interval, which spares it from every other rain of the kind meanwhile.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"

namespace tessera {

class Unit;
class Widget;

// What a rain is set up with.
struct RainSetup {
    Real x = 0;
    Real y = 0;
    Real radius = 0;
    std::int32_t waves = 0;
    Real interval = 0;
    Real damage = 0;
    Real firstTickDelay = 0;
    std::int32_t impactsPerWave = 0;
    Real waveTime = 0;
    Real factor = 0;
    const Unit* source = nullptr;
    std::uint32_t targetFlags = 0;
    std::uint32_t orderId = 0;
};

class WaveRain : public AgentClass<WaveRain, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("XHbz");
    static constexpr const char* kClassName = "XHbz";
    static constexpr std::uint32_t kWaveEvent = 0xD01B0;
    static constexpr std::uint32_t kTickEvent = 0xD01B1;
    static constexpr std::uint32_t kImpactEvent = 0xD01C1;
    static constexpr std::int32_t kMostImpacts = 32;
    // The stream of the waves' layouts.
    static constexpr std::uint32_t kLayoutStream = 4;
    // The target class whose damage the factor multiplies.
    static constexpr std::uint32_t kFactorTargets = 0x8;
    // The player a rain without a source tests its targets with.
    static constexpr std::int32_t kNoSourcePlayer = 12;

    // The buff that marks a unit this rain hit.
    virtual TypeCode RainBuffCode() const;

    // At least one wave, 1 to 32 impacts a wave; the first wave at once, the first tick after its
    // delay.
    void RainInit(const RainSetup& setup);
    // No more waves; the ticks of the waves not begun are dropped.
    void RainStop();
    // Removes the rain once no wave, impact or tick is left.
    void RainCheckEnd();
    void RainWave();
    void RainImpact();
    void RainTick();
    // The damage's test of each unit: true (hit it) when it carries no buff of the kind yet,
    // which it then gets; false for one that does (its buff keeps the larger damage and is
    // renewed for an interval).
    bool RainBuffUnit(Unit& unit);
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.waveTimer);
        v(self.impactTimer);
        v(self.tickTimer);
        v(self.rainX);
        v(self.rainY);
        v(self.rainRadius);
        v(self.wavesLeft);
        v(self.rainInterval);
        v(self.ticksLeft);
        v(self.rainDamage);
        v(self.impactsPerWave);
        v(self.impactsLeft);
        v(self.waveTime);
        v(self.rainFactor);
        v(self.rainSource);
        v(self.rainPlayer);
        v(self.rainTargetFlags);
        v(self.rainOrderId);
        v(self.impactOrder);
        v(self.impactX);
        v(self.impactY);
    }

    TimerMember waveTimer;
    TimerMember impactTimer;
    TimerMember tickTimer;
    RealMember rainX;
    RealMember rainY;
    RealMember rainRadius;
    std::int32_t wavesLeft = 0;
    RealMember rainInterval;
    std::int32_t ticksLeft = 0;
    RealMember rainDamage;
    std::int32_t impactsPerWave = 0;
    std::int32_t impactsLeft = 0;
    RealMember waveTime;
    RealMember rainFactor;
    AgentHandleField rainSource;
    std::int32_t rainPlayer = kNoSourcePlayer;
    std::uint32_t rainTargetFlags = 0;
    std::uint32_t rainOrderId = 0;
    CountedArray<std::uint32_t, kMostImpacts> impactOrder;
    CountedArray<RealMember, kMostImpacts> impactX;
    CountedArray<RealMember, kMostImpacts> impactY;

  private:
    void Remove();
};

class WaveRainXErf : public AgentClass<WaveRainXErf, WaveRain> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("XErf");
    static constexpr const char* kClassName = "XErf";

    TypeCode RainBuffCode() const override;
};

}  // namespace tessera
