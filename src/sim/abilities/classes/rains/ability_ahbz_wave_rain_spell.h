#pragma once
// "AHbz" (below "AAsm") and "ANrf" (below "AHbz"): channelled spells that rain waves of impacts on
// a point ("XHbz", or "XErf" for "ANrf"); the caster stays in the cast for the whole rain, and
// ending the cast ends the rain's waves.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAHbz : public AgentClass<AbilityAHbz, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHbz");
    static constexpr const char* kClassName = "AHbz";
    static constexpr std::uint32_t kOrderId = 0xD0079;
    static constexpr std::uint32_t kTargetKinds = 0x1100004;
    static constexpr std::uint32_t kChannelEvent = 0xD01C1;
    // The spell is switched on: the caster shows its channelling.
    static constexpr std::uint32_t kFlagSwitchedOn = 0x2;
    static constexpr Real kChannelBeat = 0.9f;
    static constexpr Real kFirstTickDelay = 0.9f;
    static constexpr Real kWaveTime = 0.3f;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // The effect object this spell rains with.
    virtual TypeCode RainCode() const;
    // The castBackswing of the whole rain (waves x interval) with the row, and again when the
    // level rises.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void AbilityLevelUp() override;
    // A rain at the target point: area, waves (dataA), interval (duration plus durationBonus),
    // damage (dataB), impacts a wave (dataC) and the factor (dataD) of the level.
    void SpellEffect() override;
    // The end of the channel stops the rain's waves.
    void OnCastInterrupted() override;
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("rainEffect", self.rainEffect);
        v("rainChannelWord", self.rainChannelWord);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.channelTimer);
        v(self.rainRef);
        v(self.rainWords);
    }

    // Kept and saved; nothing of this class reads or changes them.
    CountedArray<std::uint32_t, 3> rainWords;
    platform::objects::RefPtr<ListenerRef> rainRef;
    // The rain of the current cast.
    AgentHandleField rainEffect;
    std::int32_t rainChannelWord = 0;
    // The caster's channelling pose, every 0.9 second.
    TimerMember channelTimer;

  private:
    void SetRainBackswing();
};

class AbilityANrf : public AgentClass<AbilityANrf, AbilityAHbz> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANrf");
    static constexpr const char* kClassName = "ANrf";
    static constexpr std::uint32_t kOrderId = 0xD010E;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    TypeCode RainCode() const override;
};

}  // namespace tessera
