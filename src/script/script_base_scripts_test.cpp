// The scripts of data/: the declarations with the map library, and the declarations with the
// computer players' declarations, compile clean against the natives table, and so do a map script
// and a computer player's script written against them, which then run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "script/script_names.h"
#include "script/script_test_support.h"

namespace tessera {
namespace {

using script_test::CompileSources;
using script_test::ErrorList;
using script_test::MakeTestEngine;

// Reads a script below data/base of the source tree, which TESSERA_SOURCE_DIR names; without that
// variable the test has to run from the tree's root. The given name may separate folders with
// backslashes, which become slashes so that the path opens here.
std::string DataScript(const char* name) {
    const char* root = std::getenv("TESSERA_SOURCE_DIR");
    std::string path = std::string(root != nullptr ? root : ".") + "/data/base/";
    for (const char* c = name; *c != '\0'; ++c) path += *c == '\\' ? '/' : *c;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // Copying through rdbuf() leaves the stream's own state alone, so good() still tells whether
    // the file opened. It is an EXPECT because the ASSERT macros return without a value, which a
    // function returning a string cannot do; a missing file is reported with its path and yields
    // an empty text.
    EXPECT_TRUE(file.good()) << path;
    return text.str();
}

// A small map script that touches many forms of the language: shared variables with an array among
// them, routine references, four-character codes, a hex number and signed arithmetic in arguments.
// The doubled backslash in the ambience name hands the script a backslash and an n, not a line
// break inside its literal. MapMain calls InitTrig_Opening before RunTriggerAtStart, because
// gg_trg_Opening is none until that routine sets it.
const char* const kMapScript =
    "shared\n"
    "    unit                    gg_unit_0000             = none\n"
    "    region                  gg_rct_Start             = none\n"
    "    trigger                 gg_trg_Opening           = none\n"
    "    integer array           gg_rg_000\n"
    "    integer                 udg_Count                = 0\n"
    "end shared\n"
    "\n"
    "routine Trig_Opening_Conditions() gives boolean\n"
    "    when not (udg_Count == 0) then\n"
    "        answer false\n"
    "    end when\n"
    "    answer true\n"
    "end routine\n"
    "\n"
    "routine Trig_Opening_Actions()\n"
    "    set udg_Count = udg_Count + 1\n"
    "    do WaitSeconds(2.00)\n"
    "    do KillUnit(gg_unit_0000)\n"
    "end routine\n"
    "\n"
    "routine InitTrig_Opening()\n"
    "    set gg_trg_Opening = MakeTrigger()\n"
    "    do TriggerOnTimeElapsed(gg_trg_Opening, 5.0)\n"
    "    do TriggerAddCondition(gg_trg_Opening, ConditionOf(@Trig_Opening_Conditions))\n"
    "    do TriggerAddAction(gg_trg_Opening, @Trig_Opening_Actions)\n"
    "end routine\n"
    "\n"
    "routine MapMain()\n"
    "    do SetCameraBounds(-3328.0 + 512, -3584.0 + 256, 3328.0 - 512, 3072.0 - 256, -3328.0 + 512, 3072.0 "
    "- 256, 3328.0 - 512, -3584.0 + 256)\n"
    "    do SetDayAmbience(\"forest\\nday\")\n"
    "    set gg_rct_Start = MakeRegion(-256.0, -256.0, 256.0, 256.0)\n"
    "    set gg_unit_0000 = MakeUnit(PlayerOf(0), 'hfoo', 100.0, -50.0, 270.000)\n"
    "    do DistributionReset()\n"
    "    do DistributionAdd('hfoo', 60)\n"
    "    do DistributionAdd(DistributionNothing, 40)\n"
    "    set gg_rg_000[0] = DistributionChoose()\n"
    "    do SetPlayerColour(PlayerOf(0), 0xFFFF0000)\n"
    "    do InitTrig_Opening()\n"
    "    do RunTriggerAtStart(gg_trg_Opening)\n"
    "    do StartMapLibrary()\n"
    "end routine\n"
    "\n"
    "routine MapConfiguration()\n"
    "    do SetMapName(\"Demo\")\n"
    "    do SetPlayerCount(2)\n"
    "    do SetGameType(GameTypeMelee)\n"
    "    do DefineStartLocation(0, -1024.0, 512.0)\n"
    "    do SetUpSlot(PlayerOf(0), ControllerUser)\n"
    "    do SetUpSlot(PlayerOf(1), ControllerComputer)\n"
    "    do FinishSlots()\n"
    "end routine\n";

// The main routine counts its passes: wakes becomes 1 and it sleeps, 2 and it sleeps again, 3 and
// it leaves the loop, so it needs three runs to finish. Harvest has no way out of its loop and
// sleeps once after each harvest call, which lets a test count its passes.
const char* const kComputerScript =
    "integer wakes = 0\n"
    "routine Harvest()\n"
    "    repeat\n"
    "        do AIHarvestGold(TownMain, 5)\n"
    "        do Sleep(2.0)\n"
    "    end repeat\n"
    "end routine\n"
    "routine ComputerMain()\n"
    "    do AINewThread(@Harvest)\n"
    "    repeat\n"
    "        set wakes = wakes + 1\n"
    "        leave when wakes == 3\n"
    "        do Sleep(1.0)\n"
    "    end repeat\n"
    "    when KeepAttackGroup(4, 'ogru') then\n"
    "        do AICaptainAttackNow()\n"
    "    end when\n"
    "end routine\n";

TEST(ScriptBaseScripts, TheTwoPairsCompileCleanInTheirOrders) {
    const auto engine = MakeTestEngine();
    const std::string declarations = DataScript(kScriptDeclarationsFile);
    const std::string library = DataScript(kScriptMapLibraryFile);
    const std::string computer = DataScript(kScriptComputerDeclarationsFile);
    // Each second file is compiled with the declarations alone, so neither can lean on a name that
    // only the other one declares. The pairs point at the strings above, which outlive the loop.
    for (const auto& second : {std::make_pair(kScriptMapLibraryFile, &library),
                               std::make_pair(kScriptComputerDeclarationsFile, &computer)}) {
        const auto compiled = CompileSources(*engine, {{kScriptDeclarationsFile, declarations.c_str()},
                                                       {second.first, second.second->c_str()}});
        EXPECT_NE(compiled.program, nullptr) << ErrorList(compiled.errors);
        EXPECT_TRUE(compiled.errors.empty()) << ErrorList(compiled.errors);
    }
    // With the declarations as the only source, the kinds looked for below cannot have come from
    // the library or the computer players' file.
    const auto kindsOnly = CompileSources(*engine, {{kScriptDeclarationsFile, declarations.c_str()}});
    ASSERT_NE(kindsOnly.program, nullptr);
    for (const char* kind : {"unit", "player", "item", "destructable", "region", "camera", "sound", "weather",
                             "trigger", "event", "condition"}) {
        bool found = false;
        for (const ScriptTypeRecord& type : kindsOnly.program->types) found = found || type.name == kind;
        EXPECT_TRUE(found) << kind;
    }
}

TEST(ScriptBaseScripts, EveryNativeOfTheTableCanBeCalledAfterTheDeclarations) {
    const auto engine = MakeTestEngine();
    const std::string declarations = DataScript(kScriptDeclarationsFile);
    // A reference to each native binds its signature against the declared kinds.
    std::string probe;
    // One routine per native, named after it, so the probe's routine names differ as the natives'
    // names do and an error can be traced to its native.
    for (const ScriptNativeEntry& entry : ScriptNativeTable()) {
        probe += "routine Probe_" + std::string(entry.name) + "()\n    do " + entry.name + "(";
        std::string signature = entry.signature;
        // Cuts out what stands between the parentheses: in "(integer, real)" the closing one is at
        // 14, so 13 characters from 1 give "integer, real". An empty list gives an empty string,
        // the loop below does not run, and the call is written without arguments.
        const std::string parameters = signature.substr(1, signature.find(')') - 1);
        std::stringstream list(parameters);
        std::string type;
        bool firstArgument = true;
        while (std::getline(list, type, ',')) {
            // Splitting at commas leaves the blank after each one, as in " real", which would
            // match none of the type names below. A piece of blanks only becomes empty and is
            // skipped before it can add a separator.
            type.erase(0, type.find_first_not_of(' '));
            if (type.empty()) continue;
            probe += firstArgument ? "" : ", ";
            firstArgument = false;
            // Each argument is a literal of its own type; whatever is not one of the four plain
            // types is taken for a kind and gets none. A native taking integer and text is thus
            // called with (0, "").
            if (type == "integer")
                probe += "0";
            else if (type == "real")
                probe += "0.0";
            else if (type == "boolean")
                probe += "false";
            else if (type == "text")
                probe += "\"\"";
            else
                probe += "none";
        }
        probe += ")\nend routine\n";
    }
    const auto compiled = CompileSources(
        *engine, {{kScriptDeclarationsFile, declarations.c_str()}, {"probe.tsl", probe.c_str()}});
    EXPECT_NE(compiled.program, nullptr) << ErrorList(compiled.errors);
}

TEST(ScriptBaseScripts, AMapScriptCompilesAfterTheBaseScriptsAndRuns) {
    const auto engine = MakeTestEngine();
    const std::string declarations = DataScript(kScriptDeclarationsFile);
    const std::string library = DataScript(kScriptMapLibraryFile);
    const auto compiled = CompileSources(*engine, {{kScriptDeclarationsFile, declarations.c_str()},
                                                   {kScriptMapLibraryFile, library.c_str()},
                                                   {"demo.tsl", kMapScript}});
    ASSERT_NE(compiled.program, nullptr) << ErrorList(compiled.errors);
    const auto context = ScriptContext::Make(compiled.program);
    ASSERT_NE(context, nullptr);
    // Configuration runs before main, each in a new thread of the same context. Expecting
    // kFinished means that neither may stop at a sleep: the script's only wait is in the trigger's
    // action.
    for (const char* entry : {kScriptMapConfigurationEntry, kScriptMapMainEntry}) {
        const auto thread = context->MakeThread();
        EXPECT_EQ(thread->RunRoutine(entry).status, ScriptRunStatus::kFinished) << entry;
    }
}

// Shared by the native body that counts and the test that reads it.
std::int32_t harvestCalls = 0;
void CountHarvest(ScriptNativeCall&) {
    ++harvestCalls;
}
void SleepFor(ScriptNativeCall& call) {
    // Only asks for the sleep; no clock runs in the test, which wakes a thread by calling Run
    // again.
    call.Thread().RequestSleep(call.RealValue(0));
}

TEST(ScriptBaseScripts, AComputerPlayersScriptRunsItsThreads) {
    ScriptEngine engine;
    DeclareCoreNatives(engine);
    // Keeps the started threads alive between runs, and lets the test wake them itself.
    std::vector<std::unique_ptr<ScriptThread>> threads;
    const ScriptNativeBodyEntry bodies[] = {
        {"AIHarvestGold", CountHarvest},
        {"AISleepFor", SleepFor},
        {"AINewThread",
         [](ScriptNativeCall& call) {
             // The body data is untyped, so this cast has to name exactly the type of the vector
             // whose address is given to DeclareTableNatives below.
             auto& list = *static_cast<std::vector<std::unique_ptr<ScriptThread>>*>(call.BodyData());
             list.push_back(call.Context().MakeThread());
             // The new thread runs at once, inside the caller's native call, up to its first
             // sleep. It is stored first, so it stays alive after this body returns.
             list.back()->RunRoutine(call.Word(0));
         }},
    };
    DeclareTableNatives(engine, bodies, ScriptNativeStub, &threads);
    const std::string declarations = DataScript(kScriptDeclarationsFile);
    const std::string computer = DataScript(kScriptComputerDeclarationsFile);
    const auto compiled = CompileSources(engine, {{kScriptDeclarationsFile, declarations.c_str()},
                                                  {kScriptComputerDeclarationsFile, computer.c_str()},
                                                  {"computer.tsl", kComputerScript}});
    ASSERT_NE(compiled.program, nullptr) << ErrorList(compiled.errors);
    const auto context = ScriptContext::Make(compiled.program);
    const auto main = context->MakeThread();
    // Starts from zero even when the test is repeated in one process.
    harvestCalls = 0;
    // The first run starts Harvest, which harvests once and sleeps, then goes on to the main
    // routine's own sleep with wakes at 1.
    EXPECT_EQ(main->RunRoutine(kScriptComputerEntry).status, ScriptRunStatus::kSleeping);
    // Has to stop the test on failure, since threads[0] is used next.
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(harvestCalls, 1);
    // Waking the harvest thread takes it once round its loop, to a second call and the next sleep,
    // while the main thread stays where it was.
    EXPECT_EQ(threads[0]->Run().status, ScriptRunStatus::kSleeping);
    EXPECT_EQ(harvestCalls, 2);
    // This run brings wakes to 2 and sleeps; the next brings it to 3, leaves the loop and passes
    // the attack group check to the routine's end.
    EXPECT_EQ(main->Run().status, ScriptRunStatus::kSleeping);
    EXPECT_EQ(main->Run().status, ScriptRunStatus::kFinished);
}

}  // namespace
}  // namespace tessera
