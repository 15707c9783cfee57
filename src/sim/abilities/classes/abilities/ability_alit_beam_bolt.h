#pragma once
// "Alit" (below "abil"): strikes a target unit with a beam bolt: a beam "Mlit" from the owner to
// the target that carries a damage package. Its field block has 44 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class TimedChainObject;
class Unit;

class AbilityAlit : public AgentClass<AbilityAlit, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Alit");
    static constexpr const char* kClassName = "Alit";
    static constexpr AbilityAnswers<1> kAnswers = {21};

    // The root's load, then beamValue (how long the beam is drawn) from the level-1 dataB.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // Ends the beam alive, then strikes the target with a new one that deals the level's dataA;
    // nothing when the cost check or the target classes refuse. False when nothing was struck.
    bool AlitCast(Unit& target);
    // The strike itself, without the checks.
    bool AlitStrike(Unit& target);
    // The beam alive is told to end and forgotten.
    void AlitReleaseBeam();
    TimedChainObject* CurrentBeam() const;
    void OnRemoval() override;

    // GameAgent's state, then reservedWord.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.reservedWord);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("beamValue", self.beamValue);
        v("currentBeam", self.currentBeam);
    }

    RealMember beamValue;
    AgentHandleField currentBeam;
    // Set first by the class's users; zero until then so that two runs save the same bytes.
    std::uint32_t reservedWord = 0;
};

}  // namespace tessera
