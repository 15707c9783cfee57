#pragma once
// "XEtq" (below "+ERs") and "XEsf" (below "XEtq"): the field a channelling caster stands in. It
// keeps the units within its radius under watch; each one its target rules accept carries one
// per-unit ability while any field counts it ("AEtr", the healing, or "AEsd", the falling
// strikes of "XEsf"). It shows the caster ability's effect art at its point and loops the
// ability's sound there while it lasts.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

class Ability;
class Unit;

// What a field is started with.
struct FieldSetup {
    Real x = 0;
    Real y = 0;
    Real duration = 0;
    Real area = 0;
    Real amount = 0;
    Real period = 0;
    std::uint32_t targetFlags = 0;
    Unit* caster = nullptr;
    std::uint32_t orderId = 0;
    Ability* ability = nullptr;
};

class FieldXEtq : public AgentClass<FieldXEtq, TwoPointEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("XEtq");
    static constexpr const char* kClassName = "XEtq";
    static constexpr std::uint32_t kTickEvent = 0xD01C1;
    static constexpr std::uint32_t kOwnerChangedEvent = 0xD01A2;
    static constexpr std::uint32_t kUnitEnteredEvent = 0xD01B4;
    static constexpr std::uint32_t kUnitLeftEvent = 0xD01B5;
    static constexpr std::uint32_t kDurationEndEvent = 0xD01C2;
    static constexpr Real kTickInterval = 1.0f;

    // Whether allies of the caster are spared the immunity question.
    virtual bool SparesAlliesImmunity() const { return true; }
    // 1 when the unit was taken into the field, 0 when refused.
    virtual std::int32_t FieldEnter(Unit& unit);
    virtual void FieldLeave(Unit& unit);

    void FieldStart(const FieldSetup& setup);
    // Every unit leaves, the sound ends with one play and the field goes. Safe to call twice.
    void FieldStop();
    bool IsRunning() const { return watch != nullptr; }
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("amount", self.amount);
        v("period", self.period);
        v("fieldTargetFlags", self.fieldTargetFlags);
        v("fieldPlayer", self.fieldPlayer);
        v("caster", self.caster);
        v("fieldOrderId", self.fieldOrderId);
        v("ability", self.ability);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.tickTimer);
        v(self.endTimer);
        v(self.watch);
        v(self.radius);
        v(self.abilityCode);
    }

    TimerMember tickTimer;
    TimerMember endTimer;
    RealMember amount;
    RealMember period;
    RealMember radius;
    std::uint32_t fieldTargetFlags = 0;
    std::int32_t fieldPlayer = 0;
    AgentHandleField caster;
    std::uint32_t fieldOrderId = 0;
    AgentHandleField ability;
    // The caster ability's data code: its art and sound.
    std::uint32_t abilityCode = 0;
    // The engine listener holding the units inside; null once the field stopped.
    platform::objects::RefPtr<ListenerRef> watch;

  protected:
    // The target rules and the immunity question: true when the unit may be counted. claimed
    // tells whether its abilities claimed the order.
    bool Admits(Unit& unit, bool* claimed);
    // Admits; a unit whose abilities claimed the order takes an empty hit from the caster, so that
    // it knows who tried.
    bool AdmitsOrWarns(Unit& unit);
    Unit* CasterUnit() const;
    // Run as the field stops, before its units leave.
    virtual void OnFieldStop() {}

  private:
    void OwnerChanged(Unit& unit);
};

class FieldXEsf : public AgentClass<FieldXEsf, FieldXEtq> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("XEsf");
    static constexpr const char* kClassName = "XEsf";
    // The falling strikes' stream.
    static constexpr std::uint32_t kStrikeStream = 18;

    bool SparesAlliesImmunity() const override { return false; }
    std::int32_t FieldEnter(Unit& unit) override;
    void FieldLeave(Unit& unit) override;
};

}  // namespace tessera
