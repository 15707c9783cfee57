#pragma once
// "Agyc" (below the ability root): a corpse of a corpse ring, held as it lies: it does not decay
// while held, and when it is released (the ability's removal, which every taker of a corpse does
// first, or its spawner leaving play) it goes through the unit's death and decays as any corpse,
// and its spawner fills the place again.
// Field block: the ability base, then the spawner's handle.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAgyc : public AgentClass<AbilityAgyc, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Agyc");
    static constexpr const char* kClassName = "Agyc";
    static constexpr std::uint32_t kFlagHeld = 0x80;
    // The tag played once as the corpse is laid down.
    static constexpr std::uint32_t kCorpseTag = 27;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("spawnerUnit", self.spawnerUnit);
    }

    // Joins the corpse and names (and listens to) the spawner.
    void AttachToSpawner(Unit& corpse, Unit& spawner);
    bool IsHeld() const { return (flags & kFlagHeld) != 0; }
    // The corpse lies held: it stops what it does and shows as a corpse.
    void HoldCorpse();
    // The hold ends: the corpse dies and decays; the spawner (unless it is leaving) fills its place.
    void ReleaseCorpse();
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    AgentHandleField spawnerUnit;
};

// The held corpse's ability goes (releasing it) before something takes the corpse away.
void RemoveHeldCorpseAbility(Unit& unit);
// Whether an "Agyc" holds the unit as a corpse.
bool IsHeldCorpse(const Unit& unit);

}  // namespace tessera
