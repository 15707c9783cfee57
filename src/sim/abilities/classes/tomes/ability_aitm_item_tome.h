#pragma once
// "AItm" (below "AAsm") and its five tomes: an item that, used from its slot, changes its owner
// for good by one amount (the level-1 first value, as an integer):
//   "AIlm" levels   "AIaa" base damage of both weapons   "AImi" maximum life
//   "AImn" maximum mana   "AIem" experience
// The experience tomes are refused with kStatusHeroAtMaxLevel once the hero can rise no more.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {

class AbilityDataRow;
class Unit;

// A tome of levels or experience on a hero at the highest level.
inline constexpr std::int32_t kStatusHeroAtMaxLevel = 22;

class AbilityAItm : public ItemSlotSpell<AbilityAItm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AItm");
    static constexpr const char* kClassName = "AItm";

    void LoadData(Unit& unit, const AbilityDataRow* row);
    std::int32_t AbilityCanCastNow() override;
    void SpellEffect() override { Use(); }
    // A computer player's unit reads it at once (read_at_once.h).
    void Activate() override;
    void DeliverEvent(platform::objects::Event& event) override;
    // The tome's change on the owner, then its effect art there.
    void Use();
    // The framework's answer when the order is one of its own; else the tome's own refusal.
    std::int32_t CheckUse(std::uint32_t orderId);
    virtual std::int32_t TomeRefusal(const Unit& /*owner*/) const { return 0; }
    virtual void ApplyTome(Unit& /*owner*/) {}

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("amount", self.amount);
    }

    std::int32_t amount = 0;
};

// Refused at the highest level, as both experience tomes are.
std::int32_t ExperienceTomeRefusal(const Unit& owner);

class AbilityAIlm : public AgentClass<AbilityAIlm, AbilityAItm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIlm");
    static constexpr const char* kClassName = "AIlm";
    std::uint32_t GetOrderId() const override { return 0xD0127; }
    std::int32_t TomeRefusal(const Unit& owner) const override { return ExperienceTomeRefusal(owner); }
    // The hero is brought to the experience that ends level (its level + amount - 1), so it rises
    // amount levels as the level-up rules allow.
    void ApplyTome(Unit& owner) override;
};

class AbilityAIaa : public AgentClass<AbilityAIaa, AbilityAItm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIaa");
    static constexpr const char* kClassName = "AIaa";
    std::uint32_t GetOrderId() const override { return 0xD0123; }
    void ApplyTome(Unit& owner) override;
};

class AbilityAImi : public AgentClass<AbilityAImi, AbilityAItm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AImi");
    static constexpr const char* kClassName = "AImi";
    std::uint32_t GetOrderId() const override { return 0xD0128; }
    void ApplyTome(Unit& owner) override;
};

class AbilityAImn : public AgentClass<AbilityAImn, AbilityAItm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AImn");
    static constexpr const char* kClassName = "AImn";
    std::uint32_t GetOrderId() const override { return 0xD0129; }
    void ApplyTome(Unit& owner) override;
};

class AbilityAIem : public AgentClass<AbilityAIem, AbilityAItm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIem");
    static constexpr const char* kClassName = "AIem";
    std::uint32_t GetOrderId() const override { return 0xD0124; }
    std::int32_t TomeRefusal(const Unit& owner) const override { return ExperienceTomeRefusal(owner); }
    void ApplyTome(Unit& owner) override;
};

}  // namespace tessera
