#pragma once
// "Mmir" (below "B-Mi"): the missile of "AOmi" that carries the caster or one of its illusions to
// its point on the circle; where it lands the unit it carries appears.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class Unit;

class MissileMmir : public AgentClass<MissileMmir, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mmir");
    static constexpr const char* kClassName = "Mmir";
    // How high above the ground the image flies.
    static constexpr Real kFlyingHeight = 60.0f;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("sourceLink", self.sourceLink);
        v("isLast", self.isLast);
    }

    // The missile's state (VisibleAgent's, then the timer), then wasSelected.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.wasSelected);
    }

    // How fast the images travel to their places (world units a second).
    static constexpr Real kSpeed = 1000.0f;

    // Sends the missile from the caster's point to the unit that goes to its place (the caster
    // itself for the real one, which then travels to the point given): the marker goes with
    // the real caster's missile and is released where it lands.
    void LaunchImage(Unit& caster, Unit& unit, Real x, Real y, Agent* marker, bool isReal, bool selected);
    // Arrival: the unit carried appears (FinishImage), then the missile goes.
    void MissileArrive() override;

    // The current position; with replaceHeight its height is FlyingHeight()'s.
    virtual Vector3 GetMirrorPosition(bool replaceHeight) const;
    // The ground height under the object (the selector picks the ground) plus FlyingHeight().
    virtual Real GetMirrorHeight(std::int32_t groundSelector) const;
    virtual Real FlyingHeight() const { return kFlyingHeight; }
    virtual std::int32_t MirrorQueryA() const { return -1; }
    virtual std::int32_t MirrorQueryB() const { return 0; }

    // The "-det" marker at the cast point the real caster's missile carries; none for the others.
    AgentHandleField sourceLink;
    // 1 on the real caster's missile.
    std::uint32_t isLast = 0;
    // Travels in the state; zero from the start so that two runs save the same bytes.
    std::int32_t wasSelected = 0;
};

}  // namespace tessera
