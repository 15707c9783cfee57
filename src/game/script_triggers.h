#pragma once
// The records of a map script's triggers: a trigger with its conditions and actions (routines of
// the script), the events it waits for, and the record of one thing that happened, which waits
// for the script's step and tells a running trigger's natives what it was started for. Plain
// data of the game state, each with the transfer of its saved form.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "base/real.h"
#include "object/object_handle.h"

namespace tessera {

// What the records may hold; a load refuses more.
inline constexpr std::uint32_t kMaxTriggerRoutines = 256;
inline constexpr std::uint32_t kMaxScriptEventText = 1024;

struct ScriptTrigger {
    std::uint32_t id = 0;
    bool enabled = true;
    // Routine references of the script: the conditions all must hold before the actions run,
    // one after the other on one thread.
    std::vector<std::uint32_t> conditions;
    std::vector<std::uint32_t> actions;
    // How often its actions started.
    std::uint32_t runs = 0;

    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self) {
        io.U32(self.id);
        io.Bool(self.enabled);
        for (auto* list : {&self.conditions, &self.actions}) {
            auto count = static_cast<std::uint32_t>(list->size());
            io.Count(count, kMaxTriggerRoutines, 4);
            if constexpr (Io::kLoading) list->assign(count, 0);
            for (auto& routine : *list) io.U32(routine);
        }
        io.U32(self.runs);
        io.Require(self.id != 0);
    }
};

enum class ScriptEventKind : std::uint8_t {
    kNone = 0,
    kTimeElapsed = 1,       // the script's clock passed a time
    kUnitDies = 2,          // a unit died
    kUnitEntersRegion = 3,  // a unit entered a region
    kTimerExpires = 4,      // a timer ran out
    kPlayerLeaves = 5,      // a player left the game
    kChatText = 6,          // a player's chat line
};
inline constexpr std::uint8_t kLastScriptEventKind = 6;

// One event a trigger waits for.
struct ScriptEventRegistration {
    std::uint32_t id = 0;
    std::uint32_t trigger = 0;
    ScriptEventKind kind = ScriptEventKind::kNone;
    // The unit that dies, the region entered, the timer that runs out.
    ObjectHandle subject;
    // The player who leaves or chats.
    std::int32_t player = -1;
    // A chat line's text: the whole line, or a part of it when not exact.
    std::string text;
    bool exactText = true;
    // When a time-elapsed event fires, on the script's clock; set once it fired.
    Real time = 0;
    bool fired = false;

    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self) {
        io.U32(self.id);
        io.U32(self.trigger);
        auto kind = static_cast<std::uint8_t>(self.kind);
        io.U8(kind);
        if constexpr (Io::kLoading) self.kind = static_cast<ScriptEventKind>(kind);
        io.Handle(self.subject);
        io.I32(self.player);
        io.Text(self.text, kMaxScriptEventText);
        io.Bool(self.exactText);
        auto time = std::bit_cast<std::uint32_t>(self.time);
        io.U32(time);
        if constexpr (Io::kLoading) self.time = std::bit_cast<Real>(time);
        io.Bool(self.fired);
        io.Require(self.id != 0 && self.trigger != 0 && kind != 0 && kind <= kLastScriptEventKind);
    }
};

// One thing that happened, in the order the simulation told it, and what the natives of the
// trigger it started answer about it.
struct ScriptEventRecord {
    ScriptEventKind kind = ScriptEventKind::kNone;
    // The registration it was heard for; 0 when every registration of its kind may match.
    std::uint32_t registration = 0;
    // The unit that died or entered.
    ObjectHandle unit;
    // The killer, the region entered, the timer that ran out.
    ObjectHandle other;
    std::int32_t player = -1;
    std::string text;

    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self) {
        auto kind = static_cast<std::uint8_t>(self.kind);
        io.U8(kind);
        if constexpr (Io::kLoading) self.kind = static_cast<ScriptEventKind>(kind);
        io.U32(self.registration);
        io.Handle(self.unit);
        io.Handle(self.other);
        io.I32(self.player);
        io.Text(self.text, kMaxScriptEventText);
        io.Require(kind <= kLastScriptEventKind);
    }
};

}  // namespace tessera
