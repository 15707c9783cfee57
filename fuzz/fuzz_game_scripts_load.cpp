// The map script's part of a saved game, as the game reads it back: arbitrary bytes are loaded into
// a game's scripts against one fixed program (the handles, triggers and their registrations, the
// waiting events, the sounds, cameras and timer windows, the clock, the context and its registered
// threads). A part that loads is saved again and must load again to the same bytes, and its threads
// run within their budget; one that does not leaves the scripts as they were.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes the seeds (no script, a script with every kind of record
// and a sleeping thread, and that part cut short) and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "game/game_scripts.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "script/script_program.h"
#include "script_fuzz_support.h"

namespace {

using namespace tessera;
using platform::objects::MemoryStream;

const char* const kProgram =
    "integer counted = 0\n"
    "text array notes\n"
    "routine Count()\n"
    "    set counted = counted + 1\n"
    "    do Sleep(1.0)\n"
    "    set notes[counted] = \"woke\"\n"
    "    set counted = counted * 10\n"
    "end routine\n";

const std::shared_ptr<const ScriptProgram>& Program() {
    static const std::shared_ptr<const ScriptProgram> program = [] {
        auto compiled = script_fuzz::Engine().Compile({{"part.tsl", kProgram}}, nullptr, nullptr);
        if (!compiled) std::abort();
        return compiled;
    }();
    return program;
}

void WriteSeed(const char* folder, const char* name, const MemoryStream& stream, const std::uint32_t cut) {
    std::ofstream file(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(stream.Data()),
               static_cast<std::streamsize>(stream.Length() - cut));
}

// A game's scripts holding one of each record, with a thread asleep in Count.
void Fill(GameScripts& scripts) {
    scripts.SetScript(Program(), ScriptContext::Make(Program()));
    ScriptThreadRecord* const record = scripts.RegisterThread(scripts.Context()->MakeThread());
    if (record == nullptr || record->thread->RunRoutine("Count").status != ScriptRunStatus::kSleeping)
        std::abort();
    record->wakeTime = 1.5f;
    record->event.kind = ScriptEventKind::kUnitDies;
    record->event.unit = {4, 2};
    const std::uint32_t trigger = scripts.MakeTrigger();
    scripts.FindTrigger(trigger)->actions.push_back(1);
    scripts.FindTrigger(trigger)->conditions.push_back(1);
    ScriptEventRegistration chat;
    chat.trigger = trigger;
    chat.kind = ScriptEventKind::kChatText;
    chat.text = "-go";
    scripts.AddRegistration(chat);
    scripts.Handles().ObjectToScriptHandle(ScriptObject::Numbered(ScriptObjectKind::kTrigger, trigger));
    ScriptEventRecord leaving;
    leaving.kind = ScriptEventKind::kPlayerLeaves;
    leaving.player = 1;
    scripts.PostEvent(leaving);
    ScriptSound sound;
    sound.path = "sound\\tones\\tick.wav";
    scripts.MakeSound(sound);
    scripts.MakeCamera();
    scripts.ShowTimerWindow({3, 1}, "Reinforcements", 0, true);
    scripts.AdvanceClock(0.5f);
}

void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    // In a block of its own: nothing it made is left when the program exits.
    {
        MemoryStream none;
        if (!GameScripts().Save(none)) std::abort();
        WriteSeed(folder, "no_script.bin", none, 0);
        GameScripts scripts;
        Fill(scripts);
        MemoryStream full;
        if (!scripts.Save(full)) std::abort();
        WriteSeed(folder, "sleeping_thread.bin", full, 0);
        WriteSeed(folder, "cut_short.bin", full, 7);
    }
    std::exit(0);
}

void SaveOrAbort(const GameScripts& scripts, MemoryStream& stream) {
    if (!scripts.Save(stream)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsIfAsked();
    platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    GameScripts scripts;
    scripts.SetProgramForLoad(Program());
    MemoryStream reader(data, static_cast<std::uint32_t>(size));
    if (!scripts.Load(reader)) {
        // Refused: nothing of the part was kept.
        if (scripts.HasScript() || scripts.ThreadCount() != 0 || !scripts.Triggers().empty()) std::abort();
        return 0;
    }
    MemoryStream first;
    SaveOrAbort(scripts, first);
    GameScripts again;
    again.SetProgramForLoad(Program());
    MemoryStream reread(first.Data(), first.Length());
    if (!again.Load(reread) || !reread.AtEnd()) std::abort();
    MemoryStream second;
    SaveOrAbort(again, second);
    if (second.Length() != first.Length() ||
        std::string(reinterpret_cast<const char*>(first.Data()), first.Length()) !=
            std::string(reinterpret_cast<const char*>(second.Data()), second.Length()))
        std::abort();
    for (const std::uint32_t id : scripts.ThreadIds()) {
        ScriptThreadRecord* const record = scripts.FindThread(id);
        if (record->thread->Run(10000).stepsUsed > 10000) std::abort();
    }
    return 0;
}
