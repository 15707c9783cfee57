#pragma once
// The map script's part of the game object: the compiled program and its running copy (the
// context), the script threads registered with the game, the script handle table, the triggers
// with their events, the events waiting for the script's step, the sounds, cameras and timer
// windows the script made, and the script's own clock. The game owns it, so a game's end lets go
// of every thread and the next game starts without a script. The script host (src/mapscript)
// fills and runs it; all of it is the same on every machine, and it saves with the game through
// Transfer (the program is compiled again from the map before a load).

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/real.h"
#include "game/script_handle_table.h"
#include "game/script_triggers.h"
#include "object/object_handle.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}
class ScriptContext;
class ScriptProgram;
class ScriptThread;

// A thread of the map script registered with the game: the actions of a trigger (one after the
// other), run in the script's step; it sleeps until its wake time.
struct ScriptThreadRecord {
    std::uint32_t id = 0;
    std::unique_ptr<ScriptThread> thread;
    Real wakeTime = 0;
    std::uint32_t trigger = 0;
    // The trigger's action to start when the one running ends.
    std::uint32_t nextAction = 0;
    ScriptEventRecord event;
};

struct ScriptSound {
    std::uint32_t id = 0;
    std::string path;
    bool looping = false;
    bool positional = false;
    std::int32_t volume = 127;
    Real pitch = 1;
    Real minDistance = 0;
    Real maxDistance = 0;
};

// A camera setting: its fields by number (the camera field constants of the declarations) and
// its target point.
inline constexpr std::uint32_t kScriptCameraFields = 10;
struct ScriptCamera {
    std::uint32_t id = 0;
    std::array<Real, kScriptCameraFields> fields{};
    Real targetX = 0;
    Real targetY = 0;
};

// The countdown window of a timer, shown to the players of the mask.
struct ScriptTimerWindow {
    ObjectHandle timer;
    std::string title;
    std::uint16_t shownTo = 0;
};

class GameScripts {
  public:
    // What one game's script may hold; making more fails (and is logged by the host), and a load
    // refuses more.
    static constexpr std::uint32_t kMaxTriggers = 4096;
    static constexpr std::uint32_t kMaxRegistrations = 65536;
    static constexpr std::uint32_t kMaxPendingEvents = 4096;
    static constexpr std::uint32_t kMaxThreads = 1024;
    static constexpr std::uint32_t kMaxSounds = 1024;
    static constexpr std::uint32_t kMaxCameras = 1024;
    static constexpr std::uint32_t kMaxTimerWindows = 64;
    static constexpr std::uint32_t kMaxText = 1024;

    GameScripts();
    ~GameScripts();
    GameScripts(const GameScripts&) = delete;
    GameScripts& operator=(const GameScripts&) = delete;
    GameScripts(GameScripts&&) noexcept;
    GameScripts& operator=(GameScripts&&) noexcept;

    // --- the program ---
    bool HasScript() const { return context_ != nullptr; }
    const std::shared_ptr<const ScriptProgram>& Program() const { return program_; }
    ScriptContext* Context() const { return context_.get(); }
    // The program the map's script compiled to, and its context (made from it, or loaded).
    void SetScript(std::shared_ptr<const ScriptProgram> program, std::shared_ptr<ScriptContext> context);
    // The program a saved game's context is loaded against (Transfer reads the context).
    void SetProgramForLoad(std::shared_ptr<const ScriptProgram> program);

    ScriptHandleTable& Handles() { return handles_; }
    const ScriptHandleTable& Handles() const { return handles_; }

    // The script's clock: the game seconds of its steps.
    Real Clock() const { return clock_; }
    void AdvanceClock(const Real seconds) { clock_ += seconds; }

    // --- triggers and their events ---
    // The new trigger's id; 0 when the game holds kMaxTriggers.
    std::uint32_t MakeTrigger();
    ScriptTrigger* FindTrigger(std::uint32_t id);
    const std::vector<ScriptTrigger>& Triggers() const { return triggers_; }
    // The registration's id (its own is given); 0 when the game holds kMaxRegistrations.
    std::uint32_t AddRegistration(ScriptEventRegistration registration);
    ScriptEventRegistration* FindRegistration(std::uint32_t id);
    std::vector<ScriptEventRegistration>& Registrations() { return registrations_; }

    // Events wait in the order told; false (dropped) when kMaxPendingEvents wait.
    bool PostEvent(ScriptEventRecord event);
    bool HasPendingEvents() const { return !pending_.empty(); }
    ScriptEventRecord TakeEvent();

    // The players seen playing in a step, and those whose leaving was told (bit p: player p): a
    // seat nobody ever played is no player that left.
    std::uint16_t PlayingPlayers() const { return playingPlayers_; }
    void MarkPlaying(const int player) { playingPlayers_ |= static_cast<std::uint16_t>(1u << player); }
    std::uint16_t LeftPlayers() const { return leftPlayers_; }
    void MarkLeft(const int player) { leftPlayers_ |= static_cast<std::uint16_t>(1u << player); }

    // The agent through which the script hears units and regions (none before the first).
    ObjectHandle Listener() const { return listener_; }
    void SetListener(const ObjectHandle listener) { listener_ = listener; }

    // --- threads registered with the game ---
    // The thread's record, or null (the thread let go) when kMaxThreads are registered.
    ScriptThreadRecord* RegisterThread(std::unique_ptr<ScriptThread> thread);
    ScriptThreadRecord* FindThread(std::uint32_t id);
    ScriptThreadRecord* FindThread(const ScriptThread* thread);
    // The registered threads' ids in the order they were registered.
    std::vector<std::uint32_t> ThreadIds() const;
    // Lets go of the thread; it must not be running.
    void RemoveThread(std::uint32_t id);
    std::size_t ThreadCount() const { return threads_.size(); }

    // --- what the interface shows ---
    // The new record's id; 0 when full.
    std::uint32_t MakeSound(ScriptSound sound);
    ScriptSound* FindSound(std::uint32_t id);
    std::uint32_t MakeCamera();
    ScriptCamera* FindCamera(std::uint32_t id);
    // Shows or hides the timer's window for the player; a window shown to nobody goes.
    bool ShowTimerWindow(ObjectHandle timer, const std::string& title, int player, bool shown);
    const std::vector<ScriptTimerWindow>& TimerWindows() const { return timerWindows_; }

    // --- saved form ---
    // Whether a script follows; then the handles and records, the clock, the context and each
    // thread. False (nothing written) while a thread runs.
    bool Save(platform::objects::MemoryStream& stream) const;
    // Reads what Save wrote against the program given by SetProgramForLoad (a saved game with a
    // script needs it). On an unknown kind, a bad count or id, a context saved from another
    // program or a thread that does not fit it, the stream is failed, false answered and the
    // state is left as it was.
    bool Load(platform::objects::MemoryStream& stream);

  private:
    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self);

    std::shared_ptr<const ScriptProgram> program_;
    std::shared_ptr<ScriptContext> context_;
    ScriptHandleTable handles_;
    Real clock_ = 0;
    std::vector<ScriptTrigger> triggers_;
    std::vector<ScriptEventRegistration> registrations_;
    std::deque<ScriptEventRecord> pending_;
    std::uint16_t playingPlayers_ = 0;
    std::uint16_t leftPlayers_ = 0;
    ObjectHandle listener_;
    std::vector<ScriptThreadRecord> threads_;
    std::vector<ScriptSound> sounds_;
    std::vector<ScriptCamera> cameras_;
    std::vector<ScriptTimerWindow> timerWindows_;
    // The next id of each kind of record.
    std::uint32_t nextTrigger_ = 1;
    std::uint32_t nextRegistration_ = 1;
    std::uint32_t nextThread_ = 1;
    std::uint32_t nextSound_ = 1;
    std::uint32_t nextCamera_ = 1;
};

}  // namespace tessera
