#pragma once
// The game objects of the map script: the listener through which the script hears the
// simulation's own events (a unit it named dies, a unit enters a region it made) and the script's
// timers, which run out on the game's clock. Both are game agents, saved with the object model;
// what they hear waits as an event of the game's scripts for the script's step, in the order the
// simulation told it.
//
// Both are classes of the game's class table, bound here (map_script_classes.h).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/timer.h"

namespace tessera {

class Game;

class MapScriptListener : public AgentClass<MapScriptListener, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+msl");
    static constexpr const char* kClassName = "MapScriptListener";

    template <typename Self, typename Visitor>
    static void OwnState(Self& /*self*/, Visitor& /*v*/) {}

    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
};

class MapScriptTimer : public AgentClass<MapScriptTimer, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+mst");
    static constexpr const char* kClassName = "MapScriptTimer";
    // Sent to the timer by its timer member when its time is up.
    static constexpr std::uint32_t kEventExpired = 0xD01E2;

    // Whether it starts again when it runs out, and the time it runs.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.repeating);
        v(self.period);
        v(self.timer);
    }

    // Runs the time (a negative one as 0) once, or again and again; a running timer starts over.
    void Start(Real seconds, bool repeats);
    void Stop();
    // What is left of the time; 0 for a timer that does not run.
    Real Remaining() const;
    void DeliverEvent(platform::objects::Event& event) override;

    std::uint32_t repeating = 0;
    Real period = kRealZero;
    TimerMember timer;
};

// The listener of the running game's script, made when first asked for; null without a game.
MapScriptListener* GameScriptListener(Game& game);
// The seconds the timer has left: what the countdown windows read of a running game's timers.
bool ReadScriptTimerRemaining(const ObjectHandle& timer, Real& seconds);

}  // namespace tessera
