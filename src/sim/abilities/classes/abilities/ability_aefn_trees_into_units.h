#pragma once
// "AEfn" (below "AAsm") and "BEfn" (below "BTLF"): a spell cast on a point among trees. The trees
// within the level's area around the point fall, and at the point itself stand up to the level's
// number (dataA) of units of type "efon" for the caster's player, one for each tree felled, each
// for the level's time. Open ground, where nothing stands to fell, refuses the cast.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBEfn : public AgentClass<BuffBEfn, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BEfn");
    static constexpr const char* kClassName = "BEfn";
    // The colour of the timed life's bar.
    static constexpr std::uint32_t kLifeBarColour = 0xA0F0A0F0u;

    // The life ran out: the buff goes first, then its unit.
    void DeliverEvent(platform::objects::Event& event) override;
};

class AbilityAEfn : public AgentClass<AbilityAEfn, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEfn");
    static constexpr const char* kClassName = "AEfn";
    static constexpr AbilityAnswers<2> kAnswers = {0x1100004, 0xD00D0};
    static constexpr std::uint32_t kCastOrderId = 0xD00D0;
    // A point target.
    static constexpr std::uint32_t kTargetKinds = 0x1100004;
    static constexpr TypeCode kSummonedType = CodeFromString("efon");
    // A point on open ground, another order, and a cast where no tree stands.
    static constexpr std::int32_t kStatusOpenGround = 75;
    static constexpr std::int32_t kStatusOtherOrder = 170;
    static constexpr std::int32_t kMessageNoTrees = 90;
    // The computer's own casts skip the count of the trees.
    static constexpr std::uint32_t kFlagComputerOwner = 0x2;

    std::uint32_t GetOrderId() const override { return kCastOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // Per-level slot 7 at the current level.
    Real GetLevelSlot7() const { return LevelValue(7); }

    // The framework's point check first; then 75 where the ground at the point is open (nothing
    // is open without a path grid), 170 for any order but the cast.
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // Before the cast starts: trees (or remembered trees) must stand around the stored point; a
    // player's cast on none is told message 90 and does not start.
    bool CastPhaseCheck(std::int32_t phase) override;
    void SpellEffect() override;

    // The trees around the point: counted only (count), or felled with the spell's effect at
    // each (fell). Remembered images of trees count but are never felled.
    enum class TreeSearch { kFell, kCount };
    std::int32_t SearchTrees(Real x, Real y, TreeSearch mode);
    // Fells the trees around the point and puts the units up there; the number put up.
    std::int32_t RaiseFromTrees(Real x, Real y);
};

}  // namespace tessera
