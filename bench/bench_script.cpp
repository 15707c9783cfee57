// The script engine beside Lua 5.4 (a peer only: the engine never links it) on the same four kinds
// of work, each as the same program in both languages: integer arithmetic in a loop, recursion,
// building a text, and calls of a native. The compile figure is one map script of 50,000 lines,
// the size the editor's script check compiles on every save: its time budget is 250 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "peer_comparison.h"
#include "script/script_context.h"
#include "script/script_engine.h"
#include "script/script_native_table.h"
#include "script/script_program.h"
#include "script/script_test_support.h"
#include "script/script_thread.h"

namespace {

using namespace tessera;

// Runs each test program through a Peers object, which holds the script compiled by the engine
// beside a Lua state loaded with its counterpart, and lets CompareWithPeer time the two. Both
// sides enter at a routine named Main and reach the native under the name Count. The counter below
// is shared by the two natives and is not set back between runs, so what Count returns depends on
// all earlier calls. The compile benchmark stands apart, with an engine and a timing loop of its
// own.
std::int32_t nativeCalls = 0;

void CountNative(ScriptNativeCall& call) {
    nativeCalls += call.Integer(0);
    call.ReturnInteger(nativeCalls);
}

// Does the same work as CountNative, so that the comparison is of the cost of the call; the
// returned 1 tells Lua how many results lie on its stack.
int LuaCount(lua_State* state) {
    nativeCalls += static_cast<std::int32_t>(lua_tointeger(state, 1));
    lua_pushinteger(state, nativeCalls);
    return 1;
}

struct Peers {
    std::shared_ptr<ScriptContext> context;
    lua_State* lua = nullptr;

    Peers(const char* ours, const char* theirs) {
        // Made at the first construction and shared by all later ones, so the natives are declared
        // once, before any script that calls them is compiled.
        static ScriptEngine engine = [] {
            ScriptEngine made;
            DeclareCoreNatives(made);
            made.DeclareNative(CountNative, "Count", "(integer) -> integer");
            return made;
        }();
        const auto program = engine.Compile({{"bench.tsl", ours}}, nullptr, nullptr);
        context = ScriptContext::Make(program);
        lua = luaL_newstate();
        luaL_openlibs(lua);
        lua_register(lua, "Count", LuaCount);
        // Running the chunk only defines the global Main; the measured work starts when RunTheirs
        // calls it.
        if (luaL_dostring(lua, theirs) != LUA_OK) lua_settop(lua, 0);
    }
    ~Peers() { lua_close(lua); }

    // Makes a new thread for every run, so its creation is part of the measured time, while the
    // compiled program is reused.
    std::uint32_t RunOurs() {
        const auto thread = context->MakeThread();
        return thread->RunRoutine("Main", 1ll << 40).result;
    }
    // The protected call leaves one value on the stack, a result or an error message, and the pop
    // takes it off again, so repeated runs do not make the stack grow.
    std::int64_t RunTheirs() {
        lua_getglobal(lua, "Main");
        lua_pcall(lua, 0, 1, 0);
        const std::int64_t value = lua_tointeger(lua, -1);
        lua_pop(lua, 1);
        return value;
    }
};

void Compare(benchmark::State& state, const char* ours, const char* theirs) {
    Peers peers(ours, theirs);
    if (!peers.context) {
        state.SkipWithError("the script did not compile");
        return;
    }
    bench::CompareWithPeer(
        state, [&] { benchmark::DoNotOptimize(peers.RunOurs()); },
        [&] { benchmark::DoNotOptimize(peers.RunTheirs()); });
}

// Both loops cover i from 0 to 999999; i = 4 adds 12 % 7 - 0 = 5. The sum of the i / 5 terms alone
// is near 100 billion, so the Lua side masks its 64-bit sum to the low 32 bits at each step.
void ScriptArithmeticVsLua(benchmark::State& state) {
    Compare(state,
            "routine Main() gives integer\n"
            "    integer i = 0\n"
            "    integer sum = 0\n"
            "    repeat\n"
            "        leave when i >= 1000000\n"
            "        set sum = sum + i * 3 % 7 - i / 5\n"
            "        set i = i + 1\n"
            "    end repeat\n"
            "    answer sum\n"
            "end routine\n",
            "function Main()\n"
            "  local sum = 0\n"
            "  for i = 0, 999999 do\n"
            "    sum = (sum + i * 3 % 7 - i // 5) & 0xFFFFFFFF\n"
            "  end\n"
            "  return sum\n"
            "end\n");
}

// Fib(25) is 75025 and takes 242785 calls, so call and return outweigh the arithmetic. Lua's Fib
// is local, which spares it a global lookup at each recursion.
void ScriptRecursionVsLua(benchmark::State& state) {
    Compare(state,
            "routine Fib(integer n) gives integer\n"
            "    when n < 2 then\n"
            "        answer n\n"
            "    end when\n"
            "    answer Fib(n - 1) + Fib(n - 2)\n"
            "end routine\n"
            "routine Main() gives integer\n"
            "    answer Fib(25)\n"
            "end routine\n",
            "local function Fib(n)\n"
            "  if n < 2 then return n end\n"
            "  return Fib(n - 1) + Fib(n - 2)\n"
            "end\n"
            "function Main() return Fib(25) end\n");
}

// Each pass builds a new short text instead of extending one, so the cost per pass stays nearly
// level. For i = 13 the text is "unit 13 of 1", 12 characters; adding up the lengths makes every
// text count in the answer.
void ScriptTextBuildingVsLua(benchmark::State& state) {
    Compare(state,
            "routine Main() gives integer\n"
            "    integer i = 0\n"
            "    text line = \"\"\n"
            "    integer total = 0\n"
            "    repeat\n"
            "        leave when i >= 20000\n"
            "        set line = \"unit \" + IntegerText(i) + \" of \" + IntegerText(i % 12)\n"
            "        set total = total + TextLength(line)\n"
            "        set i = i + 1\n"
            "    end repeat\n"
            "    answer total\n"
            "end routine\n",
            "function Main()\n"
            "  local total = 0\n"
            "  for i = 0, 19999 do\n"
            "    local line = \"unit \" .. tostring(i) .. \" of \" .. tostring(i % 12)\n"
            "    total = total + #line\n"
            "  end\n"
            "  return total\n"
            "end\n");
}

// The loop does little besides the call, so the 200000 crossings into native code dominate.
void ScriptNativeCallsVsLua(benchmark::State& state) {
    Compare(state,
            "routine Main() gives integer\n"
            "    integer i = 0\n"
            "    integer last = 0\n"
            "    repeat\n"
            "        leave when i >= 200000\n"
            "        set last = Count(1)\n"
            "        set i = i + 1\n"
            "    end repeat\n"
            "    answer last\n"
            "end routine\n",
            "function Main()\n"
            "  local last = 0\n"
            "  for i = 0, 199999 do\n"
            "    last = Count(1)\n"
            "  end\n"
            "  return last\n"
            "end\n");
}

// The source text and the natives are prepared before the loop; each round times one compilation
// and the release of its program.
void ScriptCompileFiftyThousandLines(benchmark::State& state) {
    const std::string text = script_test::FiftyThousandLineMapScript();
    ScriptEngine engine;
    DeclareCoreNatives(engine);
    for (auto _ : state) {
        const auto program = engine.Compile({{"map.tsl", text.c_str()}}, nullptr, nullptr);
        if (!program) {
            state.SkipWithError("the script did not compile");
            return;
        }
        benchmark::DoNotOptimize(program.get());
    }
    state.counters["lines"] = 50000;
}

// With manual time the library takes its figures from the times reported to it, not from its own
// clock, because one round here runs both languages.
BENCHMARK(ScriptArithmeticVsLua)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptRecursionVsLua)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptTextBuildingVsLua)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptNativeCallsVsLua)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptCompileFiftyThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
