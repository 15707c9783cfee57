// A whole saved game after its header: arbitrary bytes loaded as the program loads one, every part
// in order into one new game on a small map (the world with its blight, doodads, deformations and
// weather, the game object, the object model, the sounds and the sounds the game holds), then the
// session's part as the loaded game launches. A body that is refused leaves no game behind; one
// that loads saves again, and (in a fuzzing run, for one in four) what it saved loads to the same
// bytes.
//
// The map is the ramp seed of the map load's corpus (fuzz/corpus/world_map_load/ramp.tmap), over
// the demo data's tables: run from the source folder (or name it in TESSERA_SOURCE_DIR).
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes bodies that the program saves of games on that map and
// exits, so the seeds follow the saved form when it grows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "base/message_log.h"
#include "base/step_trace.h"
#include "demo_data_fuzz_support.h"
#include "entry/game_classes.h"
#include "entry/layer_hooks.h"
#include "entry/preplaced_units.h"
#include "fuzzer_defaults.h"
#include "game/game.h"
#include "game/game_map_start.h"
#include "net/net_session.h"
#include "object/classes/agent_class_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "sampled_checks.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/placement/unit_flying_height.h"
#include "sound/sound_keeper.h"
#include "ui/game/menu/saved_game_body.h"
#include "ui/game/world/camera_saved_part.h"
#include "world/map/world_map_load.h"

namespace fuzz_saved_game_body {

using namespace tessera;
namespace support = platform::support;
using Bytes = std::vector<std::uint8_t>;

// The demo data, the classes as the game binds them, a session and the running game's services,
// made once: what a load reads from them is not changed by it.
struct DemoGame {
    DemoGame() {
        if (!BindGameClasses()) std::abort();
        CreateTypeRegistry();
        RegisterAgentClasses();
        NetSessionCreate();
        InstallGameHooks();
    }
    ~DemoGame() {
        RemoveGameHooks();
        NetSessionDestroy();
        DestroyTypeRegistry();
    }
    fuzzing::DemoDataScope scope{"fuzz_saved_game_body"};
    std::string map = fuzzing::SourcePath("fuzz/corpus/world_map_load/ramp.tmap");
};

DemoGame& Demo() {
    static DemoGame demo;
    return demo;
}

// Back to no game, as the program's close of a game leaves it.
void CloseGame() {
    ForgetSavedCamera();
    ReleaseKeptSounds();
    EndGameOnMap();
    ClearStepTrace();
}

// A session as a game's launch finds it: the program resets its game record when a game ends,
// and the harness's games never make it active, so a kept session would add each load's rest of
// a turn to the last one's.
void FreshSession() {
    NetSessionDestroy();
    NetSessionCreate();
}

// The body the loaded game saves; empty when the body does not load (and then no game is left).
Bytes LoadAndSave(std::span<const std::uint8_t> body) {
    FreshSession();
    Game* const game = StartGameFromSavedBody(Demo().map.c_str(), body);
    if (game == nullptr) {
        if (GetGame() != nullptr) std::abort();
        // The steps of the refused start would pile up over the inputs.
        ClearStepTrace();
        return {};
    }
    if (GetGame() != game) std::abort();
    // The session's part is read once the loaded game launches; the body was whole, so it is there.
    LoadSavedSessionPart(body);
    Bytes saved = WriteRunningGameBody();
    CloseGame();
    if (saved.empty()) std::abort();
    return saved;
}

void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    auto write = [&](const char* name) {
        const Bytes body = WriteRunningGameBody();
        if (body.empty()) std::abort();
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
    };
    auto footman = [](int player, Real x, Real y) {
        Real facing = 0;
        Unit* const unit = CreateUnit(player, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
        if (unit == nullptr) std::abort();
        return unit;
    };
    // Small bodies first: the fuzzer's own cost of an input grows with its size, and a unit's
    // record is some 20 KB. A game without the map's preplaced units, then with one footman.
    if (StartGameOnMap(Demo().map.c_str()) == nullptr) std::abort();
    write("bare_game.body");
    footman(0, 0, 0);
    write("footman.body");
    // A turn part that keeps the clock's pace: some of a turn left, a smoothed turn length and time
    // collected, as the session reads them from a saved game.
    const std::uint8_t pace[] = {0x19, 0, 0, 0, 0xC8, 0, 0, 0, 0x64, 0, 0, 0, 0x03, 0, 0, 0};
    platform::objects::MemoryStream paceIn(pace, sizeof pace);
    if (!NetLoadTurnCredit(paceIn)) std::abort();
    write("paced_turn.body");
    // A footman whose lower flying height was raised past its upper one, as the game allows: the
    // store gives back the upper bound, and a load must keep that value rather than clamp it again.
    Unit* const raised = footman(1, 0, 192);
    SetUnitFlyHeightLower(*raised, raised->flyHeightMember.Maximum() + 5);
    if (raised->flyHeightMember.Minimum() <= raised->flyHeightMember.Maximum()) std::abort();
    write("fly_height_bounds_swapped.body");
    CloseGame();
    // Two big ones for the classes of the map's preplaced objects: a new game, then footmen of two
    // players beside them.
    if (StartGameOnMap(Demo().map.c_str()) == nullptr) std::abort();
    PlacePreplacedUnits(Demo().map.c_str());
    write("new_game.body");
    for (int n = 0; n < 4; ++n) footman(n % 2, static_cast<Real>(64 * n), 0);
    write("footmen.body");
    CloseGame();
    std::exit(0);
}

}  // namespace fuzz_saved_game_body

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using namespace fuzz_saved_game_body;
    fuzzing::PutManyFeatureFuzzerFlags(argc, argv);
    support::SetDebugLogLevel(support::LogLevel::kError);
    // Lines would wait for a console that never comes.
    SetMessageLogEnabled(0);
    Demo();
    WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_saved_game_body;
    const Bytes first = LoadAndSave({data, size});
    // The second load takes as long as the first, which is most of an input's time.
    if (first.empty() || !fuzzing::TakesFullChecks({data, size}, 4)) return 0;
    // What a loaded game saves loads again, to the same bytes.
    const Bytes second = LoadAndSave(first);
    if (second != first) std::abort();
    return 0;
}
