#pragma once
// "ABnP" (below "AInP"): the construction a worker's build ability puts on a new structure. The
// structure starts at a tenth of its maximum life and gains the rest evenly over the build time;
// its own life regeneration waits until it is finished.

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/classes/construction/ability_ainp_construction_base.h"

namespace tessera {

class AbilityABnP : public AgentClass<AbilityABnP, AbilityAInP> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ABnP");
    static constexpr const char* kClassName = "ABnP";
    static constexpr Real kStartingLifeShare = 0.1f;

    // The notice a finished structure of the race is pinged with (every race has the same one
    // for now).
    static const char* CompletionNotice(std::int32_t race);

    void BeginConstruction(Unit& unit, Real buildTime) override;
    void CompleteConstruction() override;
    // The life stops growing while the construction is paused, and grows on from where it stood.
    void OnPaused() override;
    void OnResumed() override;
    // Leaving the structure (finished, cancelled or with the structure gone) lets the linked
    // builder go.
    void OnAbilityRemoved(const Agent& ability) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("builder", self.builder);
        v("keptRegeneration", self.keptRegeneration);
    }

    // The build ability of the worker inside the structure; empty when it is built from outside.
    AgentHandleField builder;
    // The structure's life regeneration rate, given back when it is finished.
    RealMember keptRegeneration;

  private:
    // The regeneration that fills the rest of the life when the countdown ends.
    void GrowLifeOverRemainingTime(Unit& unit);
};

}  // namespace tessera
