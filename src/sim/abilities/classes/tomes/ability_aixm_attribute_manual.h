#pragma once
// "AIxm" (below "AAsm") and its three manuals "AIam", "AIim" and "AIsm": an item that, used from
// its slot, raises its owner's three hero attributes for good by the level-1 first, second and
// third values (agility, intelligence, strength, as integers). The three classes differ only by
// their order.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAIxm : public ItemSlotSpell<AbilityAIxm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIxm");
    static constexpr const char* kClassName = "AIxm";

    void LoadData(Unit& unit, const AbilityDataRow* row);
    void SpellEffect() override { Use(); }
    // A computer player's unit reads it at once (read_at_once.h).
    void Activate() override;
    void DeliverEvent(platform::objects::Event& event) override;
    // The effect art on the owner, then agility, intelligence and strength in that order (a unit
    // without a hero ability gains nothing).
    void Use();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("agilityGain", self.agilityGain);
        v("intelligenceGain", self.intelligenceGain);
        v("strengthGain", self.strengthGain);
    }

    std::int32_t agilityGain = 0;
    std::int32_t intelligenceGain = 0;
    std::int32_t strengthGain = 0;
};

class AbilityAIam : public AgentClass<AbilityAIam, AbilityAIxm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIam");
    static constexpr const char* kClassName = "AIam";
    std::uint32_t GetOrderId() const override { return 0xD0121; }
};

class AbilityAIim : public AgentClass<AbilityAIim, AbilityAIxm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIim");
    static constexpr const char* kClassName = "AIim";
    std::uint32_t GetOrderId() const override { return 0xD0126; }
};

class AbilityAIsm : public AgentClass<AbilityAIsm, AbilityAIxm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIsm");
    static constexpr const char* kClassName = "AIsm";
    std::uint32_t GetOrderId() const override { return 0xD012A; }
};

}  // namespace tessera
