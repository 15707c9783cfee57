#pragma once
// The ability and buff bases below the layouts of ability_base.h and buff_base.h:
//   "AAms" (below "AAsm") -> "AAat" -> "Arep"   abilities cast through orders at targets;
//   "ABbs" (below "AAin") -> "ABqu"             abilities that build, train or research;
//   "BINV", "BSPD", "BBAR" (below "buff")        hiding, speed and value buffs;
//   "BDoT" (below "buff")                        damage over time.
// Each lists its own field-block items after its parent's and saves its timers and counted
// pointers in SaveState after its parent's state.
//
// Field counts (whole object): AAms 58, AAat 58, Arep 62, ABbs 44, ABqu 44, BINV 44, BSPD 46,
// BBAR 45, BDoT 46.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/ability_base.h"
#include "object/classes/buff_base.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"

namespace tessera {

// A counted reference to another ability (the queue abilities keep two).
class AbilityHandleRef : public HandleRef {};

class AbilityAAms : public AgentClass<AbilityAAms, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAms");
    static constexpr const char* kClassName = "AAms";
    static constexpr std::uint32_t kTargetKinds = 0x2100008;

    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    std::uint32_t GetSecondOrderId() const override { return kNoOrderId; }
};

class AbilityAAat : public AgentClass<AbilityAAat, AbilityAAms> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAat");
    static constexpr const char* kClassName = "AAat";
    static constexpr std::uint32_t kTargetKinds = 0x2000008;
    // The one order this base ranks, and its rank.
    static constexpr std::uint32_t kRankedOrderId = 0xD0003;
    static constexpr std::int32_t kRankedOrderRank = 10;
    // The per-level value slot the base answers.
    static constexpr std::int32_t kLevelSlot = 8;

    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    std::int32_t GetOrderRank(std::uint32_t orderId) const override {
        return orderId == kRankedOrderId ? kRankedOrderRank : 0;
    }
    // The current level's value of slot 8 of levelValues.
    Real GetLevelSlot8() const { return LevelValue(kLevelSlot); }

    // AAsp's state, then attackTimer's own record.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    TimerMember attackTimer;
};

class AbilityArep : public AgentClass<AbilityArep, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arep");
    static constexpr const char* kClassName = "Arep";

    // AAat's state, then repTimerA to repTimerD, then thresholdRef as index and serial.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("repHandle", self.repHandle);
        v("repValueA", self.repValueA);
        v("repValueB", self.repValueB);
        v("repValueC", self.repValueC);
    }

    AgentHandleField repHandle;
    RealMember repValueA;
    RealMember repValueB;
    RealMember repValueC;
    TimerMember repTimerA;
    TimerMember repTimerB;
    TimerMember repTimerC;
    TimerMember repTimerD;
    platform::objects::RefPtr<ThresholdListenerRef> thresholdRef;
};

class AbilityABbs : public AgentClass<AbilityABbs, AbilityAAin> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ABbs");
    static constexpr const char* kClassName = "ABbs";
    // The owner's event the ability listens to while it is switched on (and the value it
    // subscribes with).
    static constexpr std::uint32_t kOwnerEventCode = 0xD0008;

    // Nonzero: subscribes to the owner's kOwnerEventCode; 0: removes that subscription. Nothing
    // without an owner.
    void SetOwnerSubscription(std::int32_t on);
    // The amount the unit type adds to its owner's player statistic 5.
    std::int32_t GetUnitTypeStat5(std::uint32_t unitType) const;

    // GameAgent's state, then listenerRef and thresholdRef, each as index and serial.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    // linearValue, numbered after the parent's members.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buildValueA", self.buildValueA);
        v("buildValueB", self.buildValueB);
    }

    RealMember buildValueA;
    RealMember buildValueB;
    LinearValueRef linearValue;
    platform::objects::RefPtr<ListenerRef> listenerRef;
    platform::objects::RefPtr<ThresholdListenerRef> thresholdRef;
};

class AbilityABqu : public AgentClass<AbilityABqu, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ABqu");
    static constexpr const char* kClassName = "ABqu";

    // The queue search routine of the queue abilities.
    void SearchQueue(std::int32_t value);

    // ABbs's state, then queueRefA and queueRefB, each as index and serial.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    platform::objects::RefPtr<AbilityHandleRef> queueRefA;
    platform::objects::RefPtr<AbilityHandleRef> queueRefB;
};

// Hides the unit it is attached to while attached.
class BuffBINV : public AgentClass<BuffBINV, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BINV");
    static constexpr const char* kClassName = "BINV";

    // Attach (BuffAttach with 1), then the target's hide counter goes up by one.
    void BuffAttachTo(Agent& target, Real value) override;
    void BuffAttachWithLevelTo(Agent& target) override;
    // The owner unit's hide counter goes down by one.
    void BuffDetach() override;
};

class BuffBSPD : public AgentClass<BuffBSPD, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BSPD");
    static constexpr const char* kClassName = "BSPD";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("speedValueA", self.speedValueA);
        v("speedValueB", self.speedValueB);
    }

    RealMember speedValueA;
    RealMember speedValueB;
};

class BuffBBAR : public AgentClass<BuffBBAR, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BBAR");
    static constexpr const char* kClassName = "BBAR";

    // Attach (BuffAttach with 1), then barValue := value.
    void BuffAttachTo(Agent& target, Real value) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("barValue", self.barValue);
    }

    RealMember barValue;
};

// Damage over time: while the buff runs, tickTimer fires kTickEvent every kTickInterval seconds
// and each tick hurts the owner (the tick itself is the concrete buff's).
class BuffBDoT : public AgentClass<BuffBDoT, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BDoT");
    static constexpr const char* kClassName = "BDoT";
    static constexpr std::uint32_t kTickEvent = 0xD01C1;
    static constexpr Real kTickInterval = 1.0f;

    // The buff's state, then tickTimer's own record.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("damageRate", self.damageRate);
        v("damageSource", self.damageSource);
    }

    LongTimerMember tickTimer;
    // Damage per second.
    RealMember damageRate;
    // The unit the damage is credited to; none when it did not resolve.
    AgentHandleField damageSource;
};

}  // namespace tessera
