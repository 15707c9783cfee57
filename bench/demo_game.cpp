/*
 * Builds the demo fixtures in layers: the data scope opens the archive and loads the tables, and
 * the two game fixtures each hold one as a member, so it is complete before their constructor
 * bodies run and is destroyed after their destructor bodies. Each constructor stops at a failed
 * step and leaves ok() false, which callers check before use. Session time comes from one counter
 * shared by the whole process, moved on only by StepSession.
 */
#include "demo_game.h"

#include <cstdint>

#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/game_text.h"
#include "base/object_data_tables.h"
#include "entry/game_classes.h"
#include "entry/game_start.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "model/model_resources.h"
#include "net/net_session.h"
#include "object/classes/agent_class_table.h"
#include "object/type_registry.h"
#include "objectdata/data_table_singletons.h"
#include "platform/objects/event_dispatch.h"
#include "platform/support/debug_log.h"
#include "sim/abilities/base/game_modules.h"
#include "sim/units/types/unit_type_services.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/frame_update.h"
#include "world/map/map_caches.h"
#include "world/map/world_map_load.h"

namespace tessera::bench {
namespace {

namespace support = platform::support;

constexpr std::uint32_t kFrameMs = 20;

std::uint32_t& NowMs() {
    static std::uint32_t now = 1000;
    return now;
}
NetClock& Clock() {
    static ManualNetClock clock(NowMs());
    return clock;
}

}  // namespace

std::string DemoMapPath() {
    return std::string(TESSERA_DATA_DIR) + "/maps/demo.tmap";
}

DemoData::DemoData() {
    support::SetDebugLogLevel(support::LogLevel::kError);
    if (!support::OpenArchive((std::string(TESSERA_DATA_DIR) + "/base").c_str(), 0, 0, &archive_)) return;
    // From here ok() depends on the context alone; the loads that follow do not change it.
    ok_ = CreateGameContext() != nullptr;
    LoadGameConstants();
    LoadStringTable();
    InstallObjectDataTables();
}

DemoData::~DemoData() {
    WorldUnloadMap();
    ClearMapCaches();
    ReleaseObjectDataTables();
    ObjectDataTablePort::TakeBack();
    ReleaseStringTable();
    ReleaseGameConstants();
    DestroyGameContext();
    // The handle stays 0 when the archive did not open, so there is nothing to close.
    if (archive_ != 0) support::CloseArchive(archive_);
}

DemoWorld::DemoWorld() {
    if (!data_.ok() || !BindGameClasses()) return;
    CreateTypeRegistry();
    RegisterAgentClasses();
    InstallGameHooks();
    // The && keeps the order: StartGame runs only once the map load has returned 1.
    ok_ = WorldLoadMap(DemoMapPath().c_str(), 0, 0, 1) == 1 && StartGame() != nullptr;
}

DemoWorld::~DemoWorld() {
    WorldUnloadMap();
    RemoveGameHooks();
    EndGame();
    DestroyTypeRegistry();
    platform::objects::DestroySubscriptionTable();
}

DemoSinglePlayerGame::DemoSinglePlayerGame(const std::function<bool()>& openDevice) {
    if (!data_.ok()) return;
    ReleaseUnitTypeData();
    if (!BindGameClasses()) return;
    CreateTypeRegistry();
    RegisterAgentClasses();
    GameModulesInit();
    NetSessionCreate();
    InstallSessionHooks();
    // The counter outlives each game, so without this reset a second game would begin at the time
    // the first one reached.
    NowMs() = 1000;
    NetClockPort::Install(Clock());
    StartModelResources();
    if (openDevice && !openDevice()) return;
    StartFrameTree();
    ok_ = LoadFrameDefinitionFiles(nullptr) == 1 && StartSinglePlayerGame(DemoMapPath().c_str());
}

// Runs in full even when the constructor returned early, since an early return still completes
// construction.
DemoSinglePlayerGame::~DemoSinglePlayerGame() {
    EndSinglePlayerGame();
    StopFrameTree();
    ClearDefinitionRegistry();
    RemoveSessionHooks();
    NetSessionDestroy();
    NetClockPort::TakeBack();
    GameModulesRelease();
    DestroyTypeRegistry();
    platform::objects::DestroySubscriptionTable();
    ReleaseUnitTypeData();
    StopModelResources();
}

void DemoSinglePlayerGame::Frames(const int count) {
    for (int i = 0; i < count; ++i) {
        // The interface takes seconds, 20 / 1000 = 0.02, while the session takes the absolute time
        // in milliseconds: 1020 on the first step, 1040 on the second.
        UpdateFrames(static_cast<float>(kFrameMs) / 1000.0f);
        StepSession();
    }
}

void DemoSinglePlayerGame::StepSession() {
    NowMs() += kFrameMs;
    GetNetSession()->Update(NowMs());
}

}  // namespace tessera::bench
