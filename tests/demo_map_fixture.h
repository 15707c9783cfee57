/*
 * Brackets each test with the same load and release sequence, so that no test inherits tables,
 * maps or log settings from the one before. SetUp only prepares the path in map_; a test that
 * needs the world loads it itself.
 */
#pragma once
// The bundled demo data and demo map for the cross-subsystem tests: the base archive, the game
// constants, the game text and the object data tables, and the demo map's path.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/game_text.h"
#include "base/object_data_tables.h"
#include "objectdata/data_table_singletons.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "world/map/map_caches.h"
#include "world/map/world_map_load.h"

namespace tessera::testing {

// With TESSERA_SOURCE_DIR unset the path is relative to the working directory: "data/base" gives
// "./data/base".
inline std::string SourcePath(const std::string& relative) {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/" + relative;
}

class DemoMapTest : public ::testing::Test {
  protected:
    // The log level is saved before the first assertion because gtest still runs TearDown, which
    // restores it, after a fatal failure here.
    void SetUp() override {
        savedLevel_ = platform::support::GetDebugLogLevel();
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        ASSERT_TRUE(platform::support::OpenArchive(SourcePath("data/base").c_str(), 0, 0, &data_));
        ASSERT_NE(CreateGameContext(), nullptr);
        LoadGameConstants();
        LoadStringTable();
        InstallObjectDataTables();
        map_ = SourcePath("data/maps/demo.tmap");
    }
    // Releases in the reverse order of SetUp, after dropping whatever map the test left loaded.
    void TearDown() override {
        WorldUnloadMap();
        ClearMapCaches();
        ReleaseObjectDataTables();
        ObjectDataTablePort::TakeBack();
        ReleaseStringTable();
        ReleaseGameConstants();
        DestroyGameContext();
        platform::support::CloseArchive(data_);
        platform::support::SetDebugLogLevel(savedLevel_);
    }

    platform::support::ArchiveHandle data_ = 0;
    std::string map_;
    platform::support::LogLevel savedLevel_ = platform::support::LogLevel::kInfo;
};

}  // namespace tessera::testing
