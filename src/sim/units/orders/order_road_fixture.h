#pragma once
// The fixture of the order road's unit tests: the game's classes and the test ability class
// registered, a game running, and units made on request.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/object_data_tables.h"
#include "game/game.h"
#include "object/classes/class_test_fixture.h"
#include "platform/support/archives.h"
#include "sim/units/orders/order_test_support.h"
#include "sim/units/types/unit_type_services.h"

namespace tessera::testing {

struct OrderRoadTest : ClassRegistryTest {
    void SetUp() override {
        ClassRegistryTest::SetUp();
        RegisterTestAbilityClass();
        AbilityLog().clear();
        StartGame();
    }
    void TearDown() override {
        EndGame();
        if (GetGameContext() != nullptr) {
            ReleaseGameConstants();
            DestroyGameContext();
        }
        if (archive_ != 0) platform::support::CloseArchive(archive_);
        // The unit code makes the data tables and the unit type data on first use (empty ones when
        // no data is open); the next test must not read these.
        ReleaseUnitTypeData();
        ReleaseObjectDataTables();
        ObjectDataTablePort::TakeBack();
        ClassRegistryTest::TearDown();
        EXPECT_EQ(TestAbilityPool::Pool().LiveCount(), 0u) << "test abilities leaked";
    }
    Unit* NewUnit(std::int32_t owner = 0) {
        Unit* const unit = Make<Unit>(kUnitCode);
        if (unit != nullptr) unit->ownerIndex = owner;
        return unit;
    }
    // The game constants of the bundled demo data (the tests run in the source folder).
    void UseDemoConstants() {
        CreateGameContext();
        const char* const source = std::getenv("TESSERA_SOURCE_DIR");
        const std::string base = std::string(source != nullptr ? source : ".") + "/data/base";
        ASSERT_TRUE(platform::support::OpenArchive(base.c_str(), 0, 2, &archive_));
        ASSERT_GT(LoadGameConstants(), 0);
    }
    static std::vector<std::string> TakeLog() {
        std::vector<std::string> log;
        log.swap(AbilityLog());
        return log;
    }

    platform::support::ArchiveHandle archive_ = 0;
};

}  // namespace tessera::testing
