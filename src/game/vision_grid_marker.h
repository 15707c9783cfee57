#pragma once
// The reveal marker ("+fgt"), the game state's agent that shows the area around a point to the
// players of its mask until its time runs out: every sight pass stamps it into the fog grid like
// a unit's sight, and when its timer fires it removes itself. Units keep one each for their
// reveals (sim/units/sight/unit_visibility.h).
//
// The class is the game state's own, outside the game's class table: StartGame registers it with
// the type registry (RegisterRevealMarkerClass), and so must anything that loads saved objects
// without a game.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/timer.h"

namespace tessera {

class VisionGrid;

class RevealMarker : public AgentClass<RevealMarker, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+fgt");
    static constexpr const char* kClassName = "RevealMarker";
    // Sent to the marker by its timer when its time is up.
    static constexpr std::uint32_t kEventExpired = 0xD01E0;

    // The players it reveals to, its point and radius; the timer ends it.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.players);
        v(self.point.x);
        v(self.point.y);
        v(self.point.z);
        v(self.radius);
        v(self.timer);
    }

    // Reveals to the players around the point for the duration; one made with no duration
    // reveals until it is removed.
    void Init(std::uint16_t playerMask, const Vector3& at, Real revealRadius, Real duration);
    void MoveTo(const Vector3& at) { point = at; }
    // Adds the players and makes the marker last at least the duration from now.
    void Extend(Real duration, std::uint16_t playerMask);
    void DeliverEvent(platform::objects::Event& event) override;

    std::uint32_t players = 0;
    Vector3 point{};
    Real radius = kRealZero;
    TimerMember timer;
};

// Registers the class once per type registry (nothing without one).
void RegisterRevealMarkerClass();
// Every live reveal marker's sight into the grid (the sight pass calls it).
void StampRevealMarkers(VisionGrid& grid);

}  // namespace tessera
