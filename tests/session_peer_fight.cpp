#include "session_peer_fight.h"

#include <cstring>
#include <string>

#include "base/game_constants.h"
#include "base/game_text.h"
#include "entry/game_classes.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "object/classes/agent_class_table.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "objectdata/data_table_singletons.h"
#include "platform/support/archives.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "world/map/world_map_load.h"

namespace tessera::testing {

namespace {

platform::support::ArchiveHandle gArchive = 0;
ObjectHandle gFighters[2]{};
std::uint32_t gElapsedMs = 0;
std::uint32_t gFirstDeathMs = 0;

const Unit* Fighter(const int i) {
    return static_cast<const Unit*>(ResolveHandle(gFighters[i]));
}

bool Alive(const int i) {
    const Unit* const unit = Fighter(i);
    return unit != nullptr && !unit->IsDead();
}

std::uint32_t LifeBits(const int i) {
    const Unit* const unit = Fighter(i);
    const float life = unit != nullptr ? unit->GetLife() : -1.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &life, sizeof bits);
    return bits;
}

}  // namespace

bool OpenFightData(const char* dataFolder) {
    if (!platform::support::OpenArchive((std::string(dataFolder) + "/base").c_str(), 0, 0, &gArchive))
        return false;
    if (LoadGameConstants() <= 0) return false;
    LoadStringTable();
    InstallObjectDataTables();
    if (!BindGameClasses()) return false;
    CreateTypeRegistry();
    RegisterAgentClasses();
    InstallGameHooks();
    return true;
}

bool LoadFightMap(const char* dataFolder) {
    const std::string map = std::string(dataFolder) + "/maps/demo.tmap";
    return WorldLoadMap(map.c_str(), 0, 0, 1) == 1;
}

bool PlaceFighters() {
    Real facing = 0;
    for (int i = 0; i < 2; ++i) {
        Real x = 60.0f * static_cast<Real>(i);
        Real y = 0;
        Unit* const unit = CreateUnit(i, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
        if (unit == nullptr) return false;
        gFighters[i] = unit->Handle();
    }
    return true;
}

void StepFight(const std::uint32_t sliceMs) {
    StepSimulation(static_cast<Real>(sliceMs) / 1000.0f);
    gElapsedMs += sliceMs;
    if (gFirstDeathMs == 0 && (!Alive(0) || !Alive(1))) gFirstDeathMs = gElapsedMs;
}

void PrintFight(std::FILE* out) {
    std::fprintf(out, "fight=%08x/%08x died=%u\n", LifeBits(0), LifeBits(1), gFirstDeathMs);
}

void EndFight() {
    WorldUnloadMap();
    RemoveGameHooks();
    DestroyTypeRegistry();
    ReleaseGameConstants();
    if (gArchive != 0) platform::support::CloseArchive(gArchive);
}

}  // namespace tessera::testing
