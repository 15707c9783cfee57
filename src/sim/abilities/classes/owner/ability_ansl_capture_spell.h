#pragma once
// "ANsl" (below "AAsm"): a targeted spell that takes a unit of one type out of play for a time
// (buff "BNsl"); when the hold ends the unit comes back on the caster's side.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityANsl : public AgentClass<AbilityANsl, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANsl");
    static constexpr const char* kClassName = "ANsl";
    static constexpr std::uint32_t kOrderId = 0xD0112;
    // Refused: no target, or one of another type than the level names.
    static constexpr std::int32_t kStatusWrongType = 170;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The type the first level accepts is read with the rest of the row.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // A raised level reads the type of its own level.
    void AbilityLevelUp() override;
    std::int32_t CheckUnitTarget(Agent& target) override;
    // A "BNsl" for duration plus durationBonus; a target held already has its time renewed.
    void SpellEffect() override;

    // The level's text in the dataA column, up to its first four characters, as a type code (0
    // when it names none).
    void ReadTargetType(const AbilityDataRow& row);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("targetTypeCode", self.targetTypeCode);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.extraRef);
        v(self.extraTimer);
    }

    std::uint32_t targetTypeCode = 0;
    // Kept and saved; nothing of this class sets or starts them.
    platform::objects::RefPtr<ListenerRef> extraRef;
    TimerMember extraTimer;
};

}  // namespace tessera
