#pragma once
// AIThread ("AItr"): one of the up to six threads in which a computer player runs its script. A
// thread runs at once when started and again when its run timer fires: after a step budget ran
// out (one time unit later), after a sleep (the time asked), never after its routine ended. While
// its player is paused a due thread waits one more time unit without running.

#include <cstdint>
#include <memory>
#include <vector>

#include "ai/ai_names.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"

namespace tessera {

class AIPlayer;
class ScriptThread;
class Unit;

// The script thread of an AIThread. Saved with its thread's record; a loaded one waits as bytes
// until the thread next runs, when its player's script context (loaded by then) reads it.
struct AIScriptThreadSlot {
    AIScriptThreadSlot();
    ~AIScriptThreadSlot();
    AIScriptThreadSlot(const AIScriptThreadSlot&) = delete;
    AIScriptThreadSlot& operator=(const AIScriptThreadSlot&) = delete;

    void Save(platform::objects::MemoryStream& stream) const;
    void Load(platform::objects::MemoryStream& stream);

    std::unique_ptr<ScriptThread> thread;
    std::vector<std::uint8_t> savedForm;
};

class AIThread : public AgentClass<AIThread, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = ai_names::kThreadCode;
    static constexpr const char* kClassName = "AIThread";
    static constexpr std::int64_t kStepBudget = 300000;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("owner", self.owner);
        v("startFunction", self.startFunction);
        v("slot", self.slot);
        v("sleepTime", self.sleepTime);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.runTimer);
        v(self.finished);
        v(self.script);
    }

    // Takes the script thread and runs it at once.
    void Begin(std::int32_t threadSlot, AIPlayer& player, std::unique_ptr<ScriptThread> thread,
               std::uint32_t function);
    void Run();
    // Runs the script routine to its end on a temporary thread with the unit as the player's
    // callback unit; its answer, 0 when it did not finish.
    std::int32_t CallFunction(std::uint32_t function, Unit* unit);
    // Its routine ended (or failed): it is never run again and its slot is free.
    bool HasEnded() const { return finished != 0; }
    bool IsRunningNow() const { return runDepth_ > 0; }
    AIPlayer* Owner() const;

    void DeliverEvent(platform::objects::Event& event) override;

    RealMember sleepTime;
    AgentHandleField owner;
    std::uint32_t startFunction = 0;
    std::int32_t slot = 0;
    std::uint32_t finished = 0;
    LongTimerMember runTimer;
    AIScriptThreadSlot script;

  private:
    // The script thread, read from its saved form first after a load; null without a context.
    ScriptThread* ReadyThread(AIPlayer& player);

    std::int32_t runDepth_ = 0;
};

// The thread whose run is under way (runs nest: the one innermost); null outside runs.
AIThread* CurrentAIThread();

}  // namespace tessera
