#pragma once
// "Awrp" (below "abil"): its owner, a waygate, holds a warp region of the path finder centred on
// it. While the region is enabled a unit sent onto the gate walks into it and is carried to the
// region's destination (pathing/warp_region_table.h); the move ability asks the gate whether it is
// enabled and where it leads. The ability has no order and no cast.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAwrp : public AgentClass<AbilityAwrp, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Awrp");
    static constexpr const char* kClassName = "Awrp";
    // The owner's animation tag while its gate is open, and the animation it plays as it changes.
    static constexpr std::uint32_t kOpenAnimTag = 11;
    static constexpr std::uint32_t kChangeAnimationKind = 4;

    // The class's integer constant (the root's first further query, as for "Atol").
    std::int32_t QueryEight() const override { return 3; }

    // Takes a slot (none when the table is full) and gives it the rectangle of the first level's
    // dataA by dataB around the owner.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void OnRemoval() override;

    // World units; (0, 0) without a slot.
    Vector2 GetWarpDestination() const;
    void SetWarpDestination(Real x, Real y);
    // Opens or closes the gate; the owner shows it.
    void SetWarpEnabled(bool on);
    bool IsWarpEnabled() const;
    // Clears the region's cells around where the owner stands now and frees the slot.
    void ReleaseWarpRegion();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("warpSlot", self.warpSlot);
        v("halfWidth", self.halfWidth);
        v("halfHeight", self.halfHeight);
    }

    std::uint32_t warpSlot = 0;
    RealMember halfWidth;
    RealMember halfHeight;

  private:
    // The region's rectangle around the owner's current position, to the given slot.
    void MarkRegion(std::uint32_t slot) const;
};

}  // namespace tessera
