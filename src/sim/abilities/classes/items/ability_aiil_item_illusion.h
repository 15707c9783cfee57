#pragma once
// "AIil" (below "AAsm"): an item that makes an illusion of a target unit (buff "BIil").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {

class AbilityAIil : public AgentClass<AbilityAIil, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIil");
    static constexpr const char* kClassName = "AIil";
    static constexpr AbilityAnswers<4> kAnswers = {0xD0132, 0, 10, 2};
    static constexpr std::uint32_t kOrderId = 0xD0132;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Carried, the item is used at a unit by its slot's order; the use spends a charge.
    std::uint32_t GetCastOrderId() const override { return ItemUseOrderId(*this, kOrderId); }
    // Only a use at a unit spends a charge.
    bool OnEffectPhase() override { return CastTarget() != nullptr; }
    // Asked without a target, the carried item's use answers that it wants one, so that the
    // interface aims it.
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    // An illusion of the target for the caster's player, next to the target and facing as it
    // does, with a "BIil" buff for duration + durationBonus (dataA the damage it deals, dataB the
    // damage it takes).
    void SpellEffect() override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.watchRef);
    }

    platform::objects::RefPtr<PositionListenerRef> watchRef;
};

}  // namespace tessera
