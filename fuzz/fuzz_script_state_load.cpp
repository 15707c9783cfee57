// A saved script context and its threads, as a saved game carries them: arbitrary bytes are read
// as one fixed program's context followed by its threads, and whatever loads is run on. A loader
// refuses what the program could not have saved (frames between instructions, stacks that do not
// fit their frames, texts beyond the limits) and nothing loaded can make a run misbehave.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes the seeds (the program's state before it starts, while
// its threads sleep at two points, and one cut short) and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "script/script_context.h"
#include "script/script_engine.h"
#include "script/script_native_table.h"
#include "script/script_program.h"
#include "script/script_thread.h"

namespace {

using namespace tessera;
using platform::objects::MemoryStream;

const char* const kProgram =
    "text array names\n"
    "integer total = 0\n"
    "routine Add(integer amount, text why) gives integer\n"
    "    set total = total + amount\n"
    "    do Sleep(RealOf(amount))\n"
    "    set names[amount] = why + IntegerText(total)\n"
    "    answer total\n"
    "end routine\n"
    "routine First()\n"
    "    integer i = 0\n"
    "    repeat\n"
    "        leave when i > 6\n"
    "        set i = i + Add(1, \"first\") - total + 1\n"
    "    end repeat\n"
    "end routine\n"
    "routine Second()\n"
    "    text local = \"second\"\n"
    "    do Sleep(1.5)\n"
    "    set local = local + IntegerText(Add(3, local))\n"
    "end routine\n";

void Sleep(ScriptNativeCall& call) {
    call.Thread().RequestSleep(call.RealValue(0));
}

const std::shared_ptr<const ScriptProgram>& Program() {
    static const std::shared_ptr<const ScriptProgram> program = [] {
        static ScriptEngine engine;
        DeclareCoreNatives(engine);
        engine.DeclareNative(Sleep, "Sleep", "(real) -> nothing");
        auto compiled = engine.Compile({{"state.tsl", kProgram}}, nullptr, nullptr);
        if (!compiled) std::abort();
        return compiled;
    }();
    return program;
}

void WriteSeed(const char* folder, const std::string& name, const MemoryStream& stream,
               const std::uint32_t cut) {
    std::ofstream file(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(stream.Data()),
               static_cast<std::streamsize>(stream.Length() - cut));
}

void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    for (const int runs : {0, 1, 2}) {
        auto context = ScriptContext::Make(Program());
        auto first = context->MakeThread();
        auto second = context->MakeThread();
        first->Start("First");
        second->Start("Second");
        for (int run = 0; run < runs; ++run) {
            first->Run();
            second->Run();
        }
        MemoryStream stream;
        context->Save(stream);
        first->Save(stream);
        second->Save(stream);
        WriteSeed(folder, "after_" + std::to_string(runs) + "_runs.bin", stream, 0);
        if (runs == 2) WriteSeed(folder, "cut_short.bin", stream, 5);
    }
    std::exit(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsIfAsked();
    platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    MemoryStream reader(data, static_cast<std::uint32_t>(size));
    const auto context = ScriptContext::Load(Program(), reader);
    if (!context) return 0;
    std::vector<std::unique_ptr<ScriptThread>> threads;
    while (threads.size() < 4) {
        auto thread = context->LoadThread(reader);
        if (!thread) break;
        threads.push_back(std::move(thread));
    }
    for (int round = 0; round < 3; ++round) {
        for (const auto& thread : threads) {
            if (thread->Run(10000).stepsUsed > 10000) std::abort();
        }
    }
    return 0;
}
