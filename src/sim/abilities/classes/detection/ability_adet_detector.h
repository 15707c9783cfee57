#pragma once
// "Adet" (below "APas") and its variants "Atru", "Agyv" and "Adts": the passive detector. Every
// unit that comes within its radius of the owner is detected for the owner's player (one count
// in the unit's detection record) until it leaves, the detector stops or the owner changes hands;
// whether that reveals a hidden unit is the unit side's answer.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAdet : public AgentClass<AbilityAdet, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Adet");
    static constexpr const char* kClassName = "Adet";
    static constexpr std::uint32_t kUnitInRangeEvent = 0xD01B4;
    static constexpr std::uint32_t kUnitOutOfRangeEvent = 0xD01B5;
    // A unit with this flag detects nothing.
    static constexpr std::uint32_t kUnitFlagRefusesOrders = 0x100;
    // The radius is the casting range of the first level.
    static constexpr std::int32_t kRadiusSlot = 8;

    // The enabled hook (the attach runs it) starts detecting; the disabled hook stops. The
    // unit's switching of its abilities off and on (as a change of hands does) leaves a passive
    // detector as it is.
    void OnEnabled() override;
    void OnDisabled() override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    // Detection of everything within the radius for the owner's player now, replacing what was
    // detected before (so a second start counts every unit once); false while the owner refuses
    // orders.
    bool StartDetecting();
    // Every unit detected loses this detector's count and the listener goes.
    void StopDetecting();
    // The radius changes in place: what was detected is detected anew.
    void SetDetectorRadius(Real value);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("detectorRadius", self.detectorRadius);
        v("detectorPlayer", self.detectorPlayer);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.detectorListener);
    }

    RealMember detectorRadius;
    // The player the units are detected for: the owner's, kept so that a change of hands takes
    // the old player's counts back.
    std::int32_t detectorPlayer = 0;
    platform::objects::RefPtr<ListenerRef> detectorListener;

  private:
    void ClearDetected();
    void Listen(Unit& owner, bool on);
};

// The variants: the detector under another code and order id.
#define TESSERA_DETECTOR_VARIANT(Type, code, orderId)                 \
    class Type : public AgentClass<Type, AbilityAdet> {               \
      public:                                                         \
        static constexpr TypeCode kTypeCode = CodeFromString(code);   \
        static constexpr const char* kClassName = code;               \
        std::uint32_t GetOrderId() const override { return orderId; } \
    };
TESSERA_DETECTOR_VARIANT(AbilityAtru, "Atru", 0xD00F0)
TESSERA_DETECTOR_VARIANT(AbilityAgyv, "Agyv", 0xD005E)
TESSERA_DETECTOR_VARIANT(AbilityAdts, "Adts", 0xD0066)
#undef TESSERA_DETECTOR_VARIANT

}  // namespace tessera
