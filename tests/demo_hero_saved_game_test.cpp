// A saved game of two heroes with items and learnt skills fighting on the demo map, each with a
// few footmen: the game is saved mid-fight, a blast by the first hero kills the other side's
// footmen after the save, a fresh game loads it, and from there on it plays bit
// for bit as the game that went on without the load (the state hash and a digest of the whole
// saved object model agree every 100 steps). A second process that plays the same game from the
// start ends with the same digests.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "saved_game_support.h"
#include "second_process.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "object/handle_table.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/types/flag_words.h"
#include "sim/units/widgets/widget.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

constexpr Real kSlice = 0.025f;
constexpr int kSteps = 1400;
constexpr int kSaveAt = 500;
// After the save a blast by the first hero kills the other side's footmen.
constexpr int kBlastAt = 600;
constexpr int kCompareEvery = 100;
constexpr OrderId kAttackMoveOrder = 0xD000F;
constexpr const char* kOutputVariable = "TESSERA_HERO_SAVED_GAME_OUTPUT";

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// What each hero holds: level, experience, points, the learnt skills' levels, its maximum life
// and mana and the items in its slots.
std::string HeroReport() {
    std::string report;
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* context) {
            const auto* const unit = static_cast<Unit*>(agent);
            const auto* const hero =
                dynamic_cast<const AbilityAHer*>(ResolveHandle(unit->heroAbility.Handle()));
            if (hero == nullptr) return 1;
            char line[160];
            std::snprintf(
                line, sizeof line, "  hero %d: level %d xp %d points %d skills %d %d life %g mana %g items",
                unit->ownerIndex, hero->HeroLevel(), hero->experience, hero->skillPoints,
                hero->LearnedLevel(0), hero->LearnedLevel(1), static_cast<double>(unit->GetLifeMaximum()),
                static_cast<double>(unit->mana.GetMaximum()));
            std::string& out = *static_cast<std::string*>(context);
            out += line;
            for (int slot = 0; slot < 6; ++slot) {
                const auto* const item = dynamic_cast<const Widget*>(GetUnitItemInSlot(*unit, slot));
                char code[5] = "-";
                if (item != nullptr) CodeToString(item->typeRecord, code);
                out += std::string(" ") + code;
            }
            out += "\n";
            return 1;
        },
        &report, true);
    return report;
}

std::string Digest(int step) {
    MemoryStream objects;
    SaveObjectModel(objects);
    std::uint32_t crc = 0;
    TableCrc32(objects.Data(), objects.Length(), crc);
    char line[96];
    std::snprintf(line, sizeof line, "step %d: state %08x objects %08x (%u bytes)\n", step,
                  GetGame()->StateHash(), crc, objects.Length());
    return line + HeroReport();
}

class DemoHeroSavedGame : public testing::DemoGameTest {
  protected:
    DemoHeroSavedGame() : DemoGameTest(true) {}

    void SetUp() override {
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
    }

    // A hero of each player with three items and two skills learnt (one twice), and footmen,
    // on either side of the middle of the map, sent at each other.
    void MakeArmies() {
        const TypeRegistry* const registry = GetTypeRegistry();
        const Real midX = (registry->mapMinX + registry->mapMaxX) / 2;
        const Real midY = (registry->mapMinY + registry->mapMaxY) / 2;
        for (int p = 0; p < 2; ++p) {
            const Real side = p == 0 ? -1.0f : 1.0f;
            Real x = midX + side * 300;
            Real y = midY;
            Real facing = 0;
            Unit* const hero = CreateUnit(p, Code("Kcmd"), x, y, facing, 0, 0, 0);
            ASSERT_NE(hero, nullptr);
            auto* const skills = dynamic_cast<AbilityAHer*>(ResolveHandle(hero->heroAbility.Handle()));
            ASSERT_NE(skills, nullptr);
            skills->AddHeroExperience(900 + 100 * p, false, false, false);
            ASSERT_TRUE(skills->LearnSkill(Code("AKqs")));
            ASSERT_TRUE(skills->LearnSkill(Code("AKbw")));
            for (const char* const type : {"iswd", "iamu", "imnp"}) {
                Item* const item = CreateItemAtPoint(Code(type), x, y);
                ASSERT_NE(item, nullptr);
                ASSERT_TRUE(GiveItemToUnit(*hero, *item));
            }
            units_.push_back(hero->Handle());
            for (int n = 0; n < 4; ++n) {
                Real fx = x + side * 40;
                Real fy = y - 90 + 60 * static_cast<Real>(n);
                Unit* const footman = CreateUnit(p, Code("kfot"), fx, fy, facing, 0, 0, 0);
                ASSERT_NE(footman, nullptr);
                units_.push_back(footman->Handle());
            }
        }
        for (const ObjectHandle handle : units_) {
            Unit* const unit = static_cast<Unit*>(ResolveHandle(handle));
            const Real x = midX - (unit->position.GetPosition().x - midX);
            QueueUnitOrder(*unit, CreatePointOrder(kAttackMoveOrder, unit->ownerIndex, x, midY), true, true);
        }
    }

    // Steps from `from` up to `to`, a digest after every compared step.
    std::string Play(int from, int to) {
        std::string digests;
        for (int step = from + 1; step <= to; ++step) {
            if (step == kBlastAt) Blast();
            StepSimulation(kSlice);
            if (step % kCompareEvery == 0) digests += Digest(step);
        }
        return digests;
    }

    // The first hero's blast where the second player's footmen stand: it kills the second hero
    // too, who lets fall the item that falls on death (a loaded item must move again).
    void Blast() {
        auto* const hero = static_cast<Unit*>(ResolveHandle(units_[0]));
        if (hero == nullptr || hero->IsDead()) return;
        for (std::size_t n = 6; n < units_.size(); ++n) {
            const auto* const footman = static_cast<Unit*>(ResolveHandle(units_[n]));
            if (footman == nullptr || footman->IsDead()) continue;
            const Vector3 at = footman->position.GetPosition();
            const DamageBand band{16, 5000};
            DamageArea(at.x, at.y, &band, 1, kDamageKindAttack, 0, 1, ParseFlagWords("ground,enemies"), hero,
                       0);
        }
    }

    std::string map_;
    std::vector<ObjectHandle> units_;
};

// The second process: plays the whole game and writes its digests, when asked to.
TEST_F(DemoHeroSavedGame, SecondProcess) {
    const char* const output = std::getenv(kOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by the hero saved-game test";
    MakeArmies();
    if (HasFatalFailure()) return;
    std::ofstream(output) << Play(0, kSteps);
}

TEST_F(DemoHeroSavedGame, HeroesWithItemsAndSkillsSavedMidFightPlayOnBitForBitAndAlikeInTwoProcesses) {
    testing::SecondProcess second("DemoHeroSavedGame.SecondProcess", kOutputVariable,
                                  ::testing::TempDir() + "hero_saved_game_" + std::to_string(getpid()));
    ASSERT_TRUE(second.Started());
    MakeArmies();
    if (HasFatalFailure()) return;
    const std::string before = Play(0, kSaveAt);
    const testing::SavedGame saved = testing::SaveRunningGame();
    const std::string atSave = Digest(kSaveAt);
    const std::string after = Play(kSaveAt, kSteps);

    // The first hero gained by the kills after the save.
    const auto* const hero = static_cast<Unit*>(ResolveHandle(units_[0]));
    ASSERT_NE(hero, nullptr);
    const auto* const skills = dynamic_cast<const AbilityAHer*>(ResolveHandle(hero->heroAbility.Handle()));
    ASSERT_NE(skills, nullptr);
    EXPECT_GT(skills->experience, 900) << "the kills after the save";
    const auto* const other = static_cast<Unit*>(ResolveHandle(units_[5]));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->IsDead()) << "the second hero fell after the save";

    RemoveGameHooks();
    testing::LoadIntoFreshGame(saved, map_);
    if (HasFatalFailure()) return;
    InstallGameHooks();
    EXPECT_EQ(Digest(kSaveAt), atSave) << "the load gives the saved game back";
    EXPECT_EQ(Play(kSaveAt, kSteps), after);

    ASSERT_TRUE(second.Passed()) << "the second process failed";
    EXPECT_EQ(second.Output(), before + after);
}

}  // namespace
}  // namespace tessera
