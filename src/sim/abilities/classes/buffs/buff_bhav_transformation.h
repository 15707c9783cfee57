#pragma once
// "BHav" (below "BBAR"): the buff of "AHav" that carries its transformation: more armor, life and
// damage, and other units' spells refused. Its field block has 48 items for the whole object.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Unit;

class BuffBHav : public AgentClass<BuffBHav, BuffBBAR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BHav");
    static constexpr const char* kClassName = "BHav";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};
    // The transformed look the owner takes while it lasts.
    static constexpr std::int32_t kTransformedAnimTag = 11;
    static constexpr std::uint32_t kMorphAnimation = 7;
    static constexpr std::uint32_t kMorphPlayFlags = 0x200;
    static constexpr std::uint32_t kStandAnimation = 4;

    // For the time: the armor, the maximum life and every weapon's damage rise by the amounts, and
    // the unit loses its removable buffs.
    void BHavAttach(Unit& unit, Real duration, Real armor, Real life, std::int32_t damage);
    // Takes back exactly the amounts it added, whatever changed meanwhile.
    void RemoveBuff() override;
    // kStatusSpellBlocked for a spell another unit aims at the transformed unit, dispels and
    // banishing included; 0 for an offer that carries no ability.
    std::int32_t HandleOffer(std::uint32_t code, void* data) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("armorBonus", self.armorBonus);
        v("lifeBonus", self.lifeBonus);
        v("damageBonus", self.damageBonus);
    }

    RealMember armorBonus;
    RealMember lifeBonus;
    std::int32_t damageBonus = 0;

  private:
    void ApplyBonuses(Unit& unit, std::int32_t sign);
    // The morph animation, the transformed look put on or taken off, then the stand.
    static void PlayChangeOfForm(Unit& unit, bool transformed);
};

}  // namespace tessera
