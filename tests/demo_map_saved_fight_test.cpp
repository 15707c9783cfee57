// A saved game of a fight on the demo map: 500 units of the demo types for four players walk
// towards each other under group-move orders while blasts of area damage fall among them on a
// fixed schedule; the game is saved mid-fight, a fresh game (a new game object, a new object
// world) loads it, and from there on it must play bit for bit as the game that went on without
// the load: every 100 steps the game-state hash and a digest of the whole saved object model
// (which holds every unit's position, life, orders, tasks and timers) agree.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "saved_game_support.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "game/game.h"
#include "game/player.h"
#include "object/classes/agent_class_table.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "pathing/path_grid.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/types/flag_words.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

constexpr Real kSlice = 0.025f;
constexpr int kPlayers = 4;
constexpr int kUnitsPerPlayer = 125;
constexpr int kSteps = 3000;
constexpr int kSaveAt = 1500;
constexpr int kCompareEvery = 100;
constexpr std::uint32_t kMoveOrder = 0xD0012;
constexpr int kPerSelection = 12;
// Blasts fall every this many steps from the first one on, each on the next point of a ring.
constexpr int kFirstBlast = 50;
constexpr int kBlastEvery = 10;
// The synchronized stream the blasts roll their damage on.
constexpr std::uint32_t kBlastStream = 7;
// Orders turn the walkers round this often, after the load too: the loaded game must take
// commands as the other one does.
constexpr int kOrdersEvery = 400;
// Cells between the middle of the map and each player's block.
constexpr std::int32_t kBlockGap = 24;
const char* const kTypes[] = {"kfot", "karc", "kwkr", "Kpal", "khal", "kfot", "karc", "kbar"};

struct Point {
    Real x;
    Real y;
};

using testing::SavedGame;

// What the game looks like at a compared step.
struct Digest {
    int step;
    std::uint32_t stateHash;
    std::uint32_t objects;
    std::uint32_t bytes;
    bool operator==(const Digest&) const = default;
};

std::string Describe(const std::vector<Digest>& digests) {
    std::string out;
    char line[80];
    for (const Digest& d : digests) {
        std::snprintf(line, sizeof line, "step %d: state %08x objects %08x (%u bytes)\n", d.step, d.stateHash,
                      d.objects, d.bytes);
        out += line;
    }
    return out;
}

using testing::StreamBytes;

class DemoMapSavedFight : public testing::DemoGameTest {
  protected:
    DemoMapSavedFight() : DemoGameTest(true) {}

    void SetUp() override {
        savedLevel_ = platform::support::GetDebugLogLevel();
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        DemoGameTest::SetUp();
        map_ = testing::SourcePath("data/maps/demo.tmap");
        ASSERT_EQ(WorldLoadMap(map_.c_str(), 0, 0, 1), 1);
        // The fog follows the loaded map.
        ASSERT_NE(StartGame(), nullptr);
    }
    void TearDown() override {
        WorldUnloadMap();
        DemoGameTest::TearDown();
        platform::support::SetDebugLogLevel(savedLevel_);
    }

    static bool Open(std::int32_t col, std::int32_t row) {
        const PathGrid* const grid = GetPathGrid();
        return col >= 1 && row >= 1 && col < grid->Width() - 1 && row < grid->Height() - 1 &&
               grid->TestCell(col, row, 0x02) == 0;
    }
    static Point WorldOf(std::int32_t col, std::int32_t row) {
        const TypeRegistry* const registry = GetTypeRegistry();
        return {registry->mapMinX + 32.0f * static_cast<Real>(col) + 16,
                registry->mapMinY + 32.0f * static_cast<Real>(row) + 16};
    }

    // Each player's units stand in a block of their own, one to each side of the middle of the
    // map, on every other open cell.
    void MakeUnits() {
        const PathGrid* const grid = GetPathGrid();
        const std::int32_t midCol = grid->Width() / 2;
        const std::int32_t midRow = grid->Height() / 2;
        for (int p = 0; p < kPlayers; ++p) {
            const std::int32_t dx = (p & 1) != 0 ? 1 : -1;
            const std::int32_t dy = (p & 2) != 0 ? 1 : -1;
            int made = 0;
            for (std::int32_t r = 0; r < 60 && made < kUnitsPerPlayer; r += 2) {
                for (std::int32_t c = 0; c < 24 && made < kUnitsPerPlayer; c += 2) {
                    const std::int32_t col = midCol + dx * (kBlockGap + c);
                    const std::int32_t row = midRow + dy * (kBlockGap + r);
                    if (!Open(col, row)) continue;
                    const Point at = WorldOf(col, row);
                    Real x = at.x;
                    Real y = at.y;
                    Real facing = 0;
                    const char* const type = kTypes[(made + p) % std::size(kTypes)];
                    Unit* const unit = CreateUnit(p, CodeFromString(type), x, y, facing,
                                                  kCreateCountFinished | kCreateUseSupply, 0, 0);
                    ASSERT_NE(unit, nullptr) << type;
                    units_.push_back(unit->Handle());
                    owners_.push_back(p);
                    ++made;
                }
            }
            ASSERT_EQ(made, kUnitsPerPlayer) << "room for player " << p;
        }
    }

    // Every player's units, twelve to a selection, walk as groups through the middle of the map
    // to the point mirrored through it from where the first of them stands: the players facing
    // each other cross there.
    void GiveOrders() {
        Game* const game = GetGame();
        const TypeRegistry* const registry = GetTypeRegistry();
        const Real midX = (registry->mapMinX + registry->mapMaxX) / 2;
        const Real midY = (registry->mapMinY + registry->mapMaxY) / 2;
        for (int p = 0; p < kPlayers; ++p) {
            Selection& selection = game->GetPlayer(p)->GetSelection();
            std::vector<Unit*> group;
            const auto send = [&] {
                if (group.empty()) return;
                selection.Clear();
                for (Unit* const unit : group) selection.Add(unit->Handle(), 0);
                const Vector3 from = group.front()->position.GetPosition();
                CommandMessage order(action::kPointOrder);
                order.player = static_cast<std::uint8_t>(p);
                auto* const payload = order.PayloadAs<OrderPayload>();
                payload->flags = command_flags::kGroupMove | command_flags::kWholeSelection;
                payload->orderId = kMoveOrder;
                payload->x = midX + (midX - from.x);
                payload->y = midY + (midY - from.y);
                EXPECT_EQ(HandleSelectionCommand(order), 1);
                group.clear();
            };
            for (std::size_t i = 0; i < units_.size(); ++i) {
                if (owners_[i] != p) continue;
                Unit* const unit = static_cast<Unit*>(ResolveHandle(units_[i]));
                if (unit == nullptr || unit->IsDead()) continue;
                group.push_back(unit);
                if (group.size() == kPerSelection) send();
            }
            send();
        }
    }

    // The blast of the step: around the next point of a ring round the middle, by the first
    // living unit of the next player, hurting the ground units of its enemies.
    void Blast(int step) {
        const TypeRegistry* const registry = GetTypeRegistry();
        const Real midX = (registry->mapMinX + registry->mapMaxX) / 2;
        const Real midY = (registry->mapMinY + registry->mapMaxY) / 2;
        const Point ring[] = {{0, 0},   {-160, -160}, {160, -160}, {160, 160}, {-160, 160}, {-320, 0},
                              {320, 0}, {0, -320},    {0, 320},    {-80, 240}, {240, -80},  {-240, 80}};
        const int n = (step - kFirstBlast) / kBlastEvery;
        const Point& at = ring[n % std::size(ring)];
        const int player = n % kPlayers;
        Unit* source = nullptr;
        for (std::size_t i = 0; i < units_.size() && source == nullptr; ++i) {
            if (owners_[i] != player) continue;
            Unit* const unit = static_cast<Unit*>(ResolveHandle(units_[i]));
            if (unit != nullptr && !unit->IsDead()) source = unit;
        }
        if (source == nullptr) return;
        // The inner band's damage is rolled on a synchronized stream (many dice: a normal value
        // whose second half waits for the next roll), so the loaded game must draw on where the
        // saved one stopped.
        const Real roll = GetGame()->Random().RollDice(kBlastStream, 20, 10, 0, 1.0f);
        const DamageBand bands[] = {{96, 100 + roll}, {192, 60}};
        DamageArea(midX + at.x, midY + at.y, bands, 2, kDamageKindAttack, 0, 1, mask_, source, player);
    }

    // Steps from `from` up to `to`, the scheduled blasts and orders included, with a digest after
    // every compared step when asked.
    void Play(int from, int to, std::vector<Digest>* digests = nullptr) {
        for (int step = from + 1; step <= to; ++step) {
            if (step >= kFirstBlast && (step - kFirstBlast) % kBlastEvery == 0) Blast(step);
            if (step % kOrdersEvery == 0) GiveOrders();
            StepSimulation(kSlice);
            if (digests != nullptr && step % kCompareEvery == 0) digests->push_back(Take(step));
        }
    }

    static Digest Take(int step) {
        MemoryStream objects;
        SaveObjectModel(objects);
        std::uint32_t crc = 0;
        TableCrc32(objects.Data(), objects.Length(), crc);
        return {step, GetGame()->StateHash(), crc, objects.Length()};
    }

    static SavedGame Save() { return testing::SaveRunningGame(); }
    // A fresh game and object world, then the saved game into them.
    void LoadFresh(const SavedGame& saved) { testing::LoadIntoFreshGame(saved, map_); }

    // How many of the units are alive, dead or gone.
    struct Census {
        int alive = 0;
        int dead = 0;
        int gone = 0;
    };
    Census Count() const {
        Census census;
        for (const ObjectHandle handle : units_) {
            const Unit* const unit = static_cast<Unit*>(ResolveHandle(handle));
            if (unit == nullptr) {
                ++census.gone;
            } else if (unit->IsDead()) {
                ++census.dead;
            } else {
                ++census.alive;
            }
        }
        return census;
    }

    platform::support::LogLevel savedLevel_ = platform::support::LogLevel::kInfo;
    std::string map_;
    std::uint32_t mask_ = ParseFlagWords("ground,enemies");
    std::vector<ObjectHandle> units_;
    std::vector<int> owners_;
};

TEST_F(DemoMapSavedFight, AGameSavedMidFightAndLoadedIntoAFreshGamePlaysOnBitForBit) {
    // The demo's dead lie as corpses and decay; 16 times faster, they leave within the fight (the
    // setting goes with the saved game).
    SetGameSetting(kSettingFastDecay, true);
    MakeUnits();
    if (HasFatalFailure()) return;
    GiveOrders();
    std::vector<Vector3> startedAt;
    for (const ObjectHandle handle : units_)
        startedAt.push_back(static_cast<Unit*>(ResolveHandle(handle))->position.GetPosition());

    Play(0, kSaveAt);
    const Census atSave = Count();
    EXPECT_GT(atSave.dead + atSave.gone, 0) << "the fight has begun";
    EXPECT_GT(atSave.alive, kPlayers * kUnitsPerPlayer / 2) << "and goes on";
    // Of the units still there, most have walked away from where they were made.
    int present = 0;
    int moved = 0;
    for (std::size_t i = 0; i < units_.size(); ++i) {
        const Unit* const unit = static_cast<Unit*>(ResolveHandle(units_[i]));
        if (unit == nullptr) continue;
        const Vector3 now = unit->position.GetPosition();
        ++present;
        moved += now.x != startedAt[i].x || now.y != startedAt[i].y ? 1 : 0;
    }
    EXPECT_GT(moved, present / 2) << "the units are walking";
    const SavedGame saved = Save();
    const Digest atSaveDigest = Take(kSaveAt);

    std::vector<Digest> expected;
    Play(kSaveAt, kSteps, &expected);
    const Census atEnd = Count();
    EXPECT_GT(atEnd.gone, atSave.gone) << "the dead leave after the save";

    LoadFresh(saved);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Take(kSaveAt), atSaveDigest) << "the load gives the saved game back";
    std::vector<Digest> loaded;
    Play(kSaveAt, kSteps, &loaded);
    EXPECT_EQ(Describe(loaded), Describe(expected));
}

}  // namespace
}  // namespace tessera
