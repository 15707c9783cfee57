#pragma once
// Decaying ground, a channelled spell on a point:
//   "AUdd" (below "AAsm")  destroys the destructables in the area and lays the field there while
//                          its caster channels, whatever ends the channel ending the field
//   "XUdd" (below "XEtq")  the field: every unit its target rules take carries "BUdd"; it scatters
//                          decay effects over its area at random moments
//   "BUdd" (below "abil")  each second its unit loses a fraction of its maximum life to the caster
// Where fields overlap, a unit carries one "BUdd" with an overlap count.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/areas/effect_xetq_field.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class FieldXUdd : public AgentClass<FieldXUdd, FieldXEtq> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("XUdd");
    static constexpr const char* kClassName = "XUdd";
    static constexpr std::uint32_t kScatterEvent = 0xD019C;
    static constexpr std::uint32_t kScatterStream = 23;

    // The field's start, then the first scatter.
    void DecayStart(const FieldSetup& setup);
    // A handful of decay effects around the ring of half the radius (one inside when the roll is
    // above 5), then the next scatter after a random moment.
    void Scatter();
    bool SparesAlliesImmunity() const override { return false; }
    std::int32_t FieldEnter(Unit& unit) override;
    void FieldLeave(Unit& unit) override;
    void OnFieldStop() override { scatterTimer.Cancel(); }
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.scatterTimer);
    }

    TimerMember scatterTimer;
};

class AbilityBUdd : public AgentClass<AbilityBUdd, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BUdd");
    static constexpr const char* kClassName = "BUdd";
    static constexpr std::uint32_t kTickEvent = 0xD01C1;
    static constexpr std::uint32_t kFirstTickStream = 22;
    static constexpr std::uint32_t kDamageKind = 0x40000;
    static constexpr Real kTickInterval = 1.0f;

    // The first tick comes at a random moment within a second.
    void DecayAttach(Unit& unit, Unit* source, Real fraction);
    // Its unit loses the fraction of its maximum life as it is now.
    void DecayTick();
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("overlapCount", self.overlapCount);
        v("decaySource", self.decaySource);
        v("decayFraction", self.decayFraction);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.decayTimer);
    }

    std::int32_t overlapCount = 0;
    AgentHandleField decaySource;
    RealMember decayFraction;
    TimerMember decayTimer;
};

class AbilityAUdd : public AgentClass<AbilityAUdd, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUdd");
    static constexpr const char* kClassName = "AUdd";
    static constexpr std::uint32_t kOrderId = 0xD00FD;
    static constexpr std::uint32_t kTargetKinds = 0x1100004;
    // The channel outlasts the field's duration by this much.
    static constexpr Real kChannelMargin = 0.1f;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    bool AbilityCostCheck(bool* showAnyway) override;
    void OnCastStarted() override;
    void SpellEffect() override;
    void OnCastInterrupted() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("decayRegion", self.decayRegion);
        v("decayTicks", self.decayTicks);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.autoUseListener);
        v(self.decayChannelTimer);
    }

    AgentHandleField decayRegion;
    // Kept for the computer player's use of the spell; nothing here starts them.
    std::int32_t decayTicks = 0;
    platform::objects::RefPtr<ListenerRef> autoUseListener;
    TimerMember decayChannelTimer;

  private:
    void SetChannelTime();
};

}  // namespace tessera
