#pragma once
// "AOcl" (below "AAsm"): a targeted spell whose bolt jumps from each struck unit to the nearest
// one not struck yet, up to the level's number of targets; every jump's damage is the last one's
// times one less the level's reduction.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAOcl : public AgentClass<AbilityAOcl, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOcl");
    static constexpr const char* kClassName = "AOcl";
    static constexpr std::uint32_t kOrderId = 0xD0097;
    static constexpr std::int32_t kMostStruck = 16;
    // The first target was an enemy: the jumps look for enemies too.
    static constexpr std::uint32_t kFlagEnemyChain = 0x80000;
    static constexpr Real kHitDelay = 0.25f;
    static constexpr Real kRemovalDelay = 1.0f;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Start: the chain from the caster to the target.
    void SpellEffect() override;
    // A bolt from `from` to `to` at the current damage, which the factor then lowers.
    void Strike(Unit& from, Unit& to);
    // The next jump from the struck unit; past the level's targets, or without a candidate, the
    // chain ends and lets go of the spell's block.
    void Next(Unit& struck);
    // The jump count and the struck list.
    bool WasStruck(const Unit& unit) const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("jumpCount", self.jumpCount);
        v("damageFactor", self.damageFactor);
        v("struck", self.struck);
        v("bolts", self.bolts);
    }

    std::int32_t jumpCount = 0;
    RealMember damageFactor;
    CountedArray<AgentHandleField, kMostStruck> struck;
    CountedArray<AgentHandleField, kMostStruck> bolts;

  private:
    void ReleaseBolts();
};

}  // namespace tessera
