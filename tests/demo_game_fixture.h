#pragma once
// A running game over the bundled demo data, with every class bound as the game binds them: the
// set-up of the cross tests that make units of the demo types.

#include <gtest/gtest.h>

#include <string>

#include "demo_map_fixture.h"

#include "base/crc32.h"
#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/real.h"
#include "entry/game_classes.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "model/model_cache.h"
#include "object/classes/agent_class_table.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "objectdata/object_data_test_support.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "sim/units/types/unit_type_services.h"
#include "world/map/world_map_load.h"

namespace tessera::testing {

class DemoGameTest : public ::testing::Test {
  protected:
    // With the game constants, the game starts with them (the combat rules read them).
    explicit DemoGameTest(const bool withConstants = false) : withConstants_(withConstants) {}

    void SetUp() override {
        ASSERT_TRUE(demo_.Opened());
        ReleaseUnitTypeData();
        ASSERT_TRUE(BindGameClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        RegisterAgentClasses();
        CreateGameContext();
        if (withConstants_) {
            ASSERT_GT(LoadGameConstants(), 0);
        }
        ASSERT_NE(StartGame(), nullptr);
    }
    void TearDown() override {
        EndGame();
        if (withConstants_) ReleaseGameConstants();
        DestroyGameContext();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        ReleaseUnitTypeData();
        ClearModelCache();
    }

  private:
    bool withConstants_;
    DemoDataScope demo_;
};

// A game on the demo map with the game's own hooks, as the program installs them at its start.
// A quiet one keeps the log to errors while it runs.
class DemoMapGameTest : public DemoGameTest {
  protected:
    explicit DemoMapGameTest(const bool quiet = false) : DemoGameTest(true), quiet_(quiet) {}

    void SetUp() override {
        savedLevel_ = platform::support::GetDebugLogLevel();
        if (quiet_) platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        DemoGameTest::SetUp();
        if (HasFatalFailure()) return;
        InstallGameHooks();
        map_ = SourcePath("data/maps/demo.tmap");
        ASSERT_EQ(WorldLoadMap(map_.c_str(), 0, 0, 1), 1);
        ASSERT_NE(StartGame(), nullptr);
        const TypeRegistry* const registry = GetTypeRegistry();
        midX_ = (registry->mapMinX + registry->mapMaxX) / 2;
        midY_ = (registry->mapMinY + registry->mapMaxY) / 2;
    }
    void TearDown() override {
        WorldUnloadMap();
        RemoveGameHooks();
        DemoGameTest::TearDown();
        platform::support::SetDebugLogLevel(savedLevel_);
    }

    std::string map_;
    // The middle of the map's camera bounds.
    Real midX_ = 0;
    Real midY_ = 0;

  private:
    bool quiet_;
    platform::support::LogLevel savedLevel_ = platform::support::LogLevel::kInfo;
};

// One word for where a running game stands: the checksum of every object's saved bytes folded
// with the game's state hash. Two runs that stay together give the same words step by step.
inline std::uint32_t GameAndObjectsDigest() {
    platform::objects::MemoryStream objects;
    SaveObjectModel(objects);
    std::uint32_t crc = 0;
    TableCrc32(objects.Data(), objects.Length(), crc);
    return crc ^ GetGame()->StateHash();
}

}  // namespace tessera::testing
