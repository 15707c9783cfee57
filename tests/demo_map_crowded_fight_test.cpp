// A crowded fight on the demo map, pinned to the bit: twelve players' footmen, archers, warriors
// and laborers in one block, every unit with enemies on every side, as the fight benchmark sets
// them. Every unit's position, life and current order (its id and target) are hashed at three
// points; the recorded values pin down the target searches, attacks and walks, so that a faster
// search is seen to pick the same targets in the same order. The game is saved on the way and
// loaded into a fresh game, which must reach the last recorded value too.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "saved_game_support.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "entry/layer_hooks.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

constexpr int kPlayers = 12;
constexpr int kUnitsPerPlayer = 30;
// Four by three players in a repeating tile: a unit's neighbours all belong to other players.
constexpr int kTileColumns = 4;
constexpr int kTileRows = 3;
constexpr Real kSpacing = 48.0f;
constexpr Real kStep = 0.025f;
const char* const kTypes[] = {"kfot", "kfot", "karc", "kwar", "kfot", "kwkr", "karc"};

class DemoMapCrowdedFight : public testing::DemoGameTest {
  protected:
    DemoMapCrowdedFight() : DemoGameTest(true) {}

    void SetUp() override {
        savedLevel_ = platform::support::GetDebugLogLevel();
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        DemoGameTest::SetUp();
        map_ = testing::SourcePath("data/maps/demo.tmap");
        ASSERT_EQ(WorldLoadMap(map_.c_str(), 0, 0, 1), 1);
        ASSERT_NE(StartGame(), nullptr);
        InstallGameHooks();
    }
    void TearDown() override {
        RemoveGameHooks();
        WorldUnloadMap();
        DemoGameTest::TearDown();
        platform::support::SetDebugLogLevel(savedLevel_);
    }

    void MakeUnits() {
        const TypeRegistry* const registry = GetTypeRegistry();
        const Real midX = (registry->mapMinX + registry->mapMaxX) / 2;
        const Real midY = (registry->mapMinY + registry->mapMaxY) / 2;
        const int count = kUnitsPerPlayer * kPlayers;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        const Real half = kSpacing * static_cast<Real>(side) / 2;
        for (int i = 0; i < count; ++i) {
            const int col = i % side;
            const int row = i / side;
            Real x = midX - half + kSpacing * static_cast<Real>(col);
            Real y = midY - half + kSpacing * static_cast<Real>(row);
            Real facing = 0;
            const int player = col % kTileColumns + kTileColumns * (row % kTileRows);
            const char* const type = kTypes[static_cast<std::size_t>(i) % std::size(kTypes)];
            Unit* const unit = CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
            ASSERT_NE(unit, nullptr) << type;
            units_.push_back(unit->Handle());
        }
    }

    static void Play(const int steps) {
        for (int i = 0; i < steps; ++i) StepSimulation(kStep);
    }

    // Every unit's position, life and current order as one FNV-1a hash, in the order they were
    // made; a unit gone counts as such.
    std::uint64_t Hash() const {
        std::uint64_t hash = 14695981039346656037ull;
        const auto mix = [&hash](const void* data, const std::size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
        };
        for (const ObjectHandle handle : units_) {
            const Unit* const unit = static_cast<Unit*>(ResolveHandle(handle));
            const std::uint8_t present = unit != nullptr ? 1 : 0;
            mix(&present, sizeof present);
            if (unit == nullptr) continue;
            const Vector3 at = unit->position.GetPosition();
            const Real values[] = {at.x, at.y, at.z, unit->GetLife()};
            mix(values, sizeof values);
            const std::uint8_t dead = unit->IsDead() ? 1 : 0;
            mix(&dead, sizeof dead);
            const Order* const order = ResolveOrder(unit->currentOrder);
            const OrderId id = order != nullptr ? order->orderId : 0;
            mix(&id, sizeof id);
            const auto* const targeted = dynamic_cast<const TargetOrder*>(order);
            const ObjectHandle target = targeted != nullptr ? targeted->target.Handle() : ObjectHandle{};
            mix(&target.index, sizeof target.index);
            mix(&target.serial, sizeof target.serial);
        }
        return hash;
    }

    struct Census {
        int wounded = 0;
        int dead = 0;
    };
    Census Count() const {
        Census census;
        for (const ObjectHandle handle : units_) {
            const Unit* const unit = static_cast<Unit*>(ResolveHandle(handle));
            if (unit == nullptr || unit->IsDead()) {
                ++census.dead;
            } else if (unit->GetLife() < unit->GetLifeMaximum()) {
                ++census.wounded;
            }
        }
        return census;
    }

    platform::support::LogLevel savedLevel_ = platform::support::LogLevel::kInfo;
    std::string map_;
    std::vector<ObjectHandle> units_;
};

TEST_F(DemoMapCrowdedFight, FightsAsRecordedAndOnAlikeAfterALoad) {
    MakeUnits();
    if (HasFatalFailure()) return;
    const struct {
        int step;
        std::uint64_t hash;
    } points[] = {{200, 0x4618d8913f4b036cull}, {600, 0xc136e36d6f8c5ea4ull}, {1200, 0x458333c499ae396bull}};
    constexpr int kSaveAt = 600;
    testing::SavedGame saved;
    int step = 0;
    for (const auto& point : points) {
        Play(point.step - step);
        step = point.step;
        EXPECT_EQ(Hash(), point.hash) << "step " << step << ": " << std::hex << Hash();
        if (step == kSaveAt) saved = testing::SaveRunningGame();
    }
    const Census census = Count();
    EXPECT_GT(census.dead, 0) << "units fell";
    EXPECT_GT(census.wounded, kPlayers * kUnitsPerPlayer / 4) << "and the fight goes on";
    const std::uint64_t atEnd = Hash();

    RemoveGameHooks();
    testing::LoadIntoFreshGame(saved, map_);
    if (HasFatalFailure()) return;
    InstallGameHooks();
    Play(points[2].step - kSaveAt);
    EXPECT_EQ(Hash(), atEnd) << "the loaded game fights on as the saved one did";
}

}  // namespace
}  // namespace tessera
