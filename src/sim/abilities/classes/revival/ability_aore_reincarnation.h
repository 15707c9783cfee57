#pragma once
// The reincarnations: a unit carrying one does not stay dead. When it dies and the ability may
// act, an "XOre" takes the dead unit and after the level's delay (dataA) brings it back where
// it lies, at full life and mana, with what it carried. "AOre" (below "AAsp") pays its cost and
// starts its cooldown; "ACrn" (below "AOre") does the same, and a unit whose "ACrn" cannot act
// goes its ordinary way into the dissolve; "AIrc" (below the ability root) is an item's, which
// uses up one of its item's charges instead.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Item;
class Unit;

class AbilityAOre : public AgentClass<AbilityAOre, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOre");
    static constexpr const char* kClassName = "AOre";
    static constexpr std::uint32_t kOrderId = 0xD009C;
    // The death pass: after the hero's own tasks, so that what it pushes sits above them.
    static constexpr std::int32_t kDeathPass = 2;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Nothing casts it: it acts at its owner's death.
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    std::int32_t Phase() const override { return kDeathPass; }
    void RunPhase() override;

    // Whether the spell may take its owner's death now: usable, its cost payable, not cooling
    // down.
    bool CanPayForReincarnation();
    // The effect for the level's delay, the cooldown, and the owner's death animation now.
    void BeginReincarnation(Unit& owner);
};

class AbilityACrn : public AgentClass<AbilityACrn, AbilityAOre> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ACrn");
    static constexpr const char* kClassName = "ACrn";
    static constexpr std::uint32_t kOrderId = 0xD011B;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Without the means to reincarnate the owner dies the ordinary way: the dissolve, then the
    // corpse's removal.
    void RunPhase() override;
};

class AbilityAIrc : public AgentClass<AbilityAIrc, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIrc");
    static constexpr const char* kClassName = "AIrc";

    std::int32_t Phase() const override { return AbilityAOre::kDeathPass; }
    // With a charge left on its item: the effect for the level's delay and one charge used.
    void RunPhase() override;
    // The item whose abilities name this one, found in the carrier's slots the first time it is
    // asked and kept.
    Item* CarryingItem();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("item", self.item);
    }

    AgentHandleField item;
};

// The tests every reincarnation makes of its dead owner: no flag 0x40000000, in the world, not
// held by another reincarnation, lying on ground that can carry it.
bool MayReincarnate(const Unit& owner);
// An "XOre" made and started for the owner with the delay and the source's code; false when none
// could be made.
bool StartReincarnation(Unit& owner, Real delay, TypeCode source);

}  // namespace tessera
