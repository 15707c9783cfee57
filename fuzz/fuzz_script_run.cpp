// Compiled scripts run: an input that compiles is given a context, and every routine without
// arguments runs on a thread with a small budget, through natives that sleep, call back into the
// script and start threads; then the context and its threads are saved, loaded and run on. No
// program may crash the engine, run past its budget or grow without limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
#include "script_fuzz_support.h"

namespace {

using namespace tessera;

using script_fuzz::kBudget;

void Check(const bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto program = script_fuzz::Engine().Compile({{"fuzz.tsl", text.c_str()}}, nullptr, nullptr);
    if (!program) return 0;
    auto context = ScriptContext::Make(program);
    if (!context) return 0;
    std::vector<std::unique_ptr<ScriptThread>> threads;
    for (std::uint32_t routine = 1; routine < program->routines.size() && threads.size() < 16; ++routine) {
        if (!program->routines[routine].parameters.empty()) continue;
        threads.push_back(context->MakeThread());
        const ScriptRunResult result = threads.back()->RunRoutine(routine, kBudget);
        Check(result.stepsUsed <= kBudget);
    }
    platform::objects::MemoryStream saved;
    Check(context->Save(saved));
    for (const auto& thread : threads) Check(thread->Save(saved));
    platform::objects::MemoryStream reader(saved.Data(), saved.Length());
    const auto loaded = ScriptContext::Load(program, reader);
    Check(loaded != nullptr);
    for (std::size_t index = 0; index < threads.size(); ++index) {
        auto again = loaded->LoadThread(reader);
        Check(again != nullptr);
        Check(again->Run(kBudget).stepsUsed <= kBudget);
    }
    script_fuzz::StartedThreads().clear();
    return 0;
}
