// Fighting on the demo data in a running game: units of two players made from the demo types, a
// blast of player 0 that hurts the enemy's ground units around it, single hits that kill through
// the life watch, and the dead decaying and leaving by themselves as the game runs. Nothing of the
// dead may stay behind, and a second game fed the same steps must play the same.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "leak_census.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/game_constants.h"
#include "base/game_context.h"
#include "entry/game_classes.h"
#include "game/game.h"
#include "object/classes/agent_class_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/object_data_test_support.h"
#include "pathing/path_body.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/types/flag_words.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/types/unit_type_services.h"

namespace tessera {
namespace {

using testing::HandlesInUse;
using testing::Pools;
using testing::PoolState;

constexpr Real kSlice = 0.025f;
constexpr int kMostSlices = 4000;
constexpr Real kBlastRadius = 200;
// Handle entries counted, well above what the fight uses.
constexpr std::int32_t kHandleLimit = 4096;

// One unit of the fight: where it stands, whether the blast must kill it.
struct Placed {
    const char* name;
    std::int32_t player;
    const char* type;
    Real x;
    Real y;
    bool blastKills;
};

// Around the blast at (0, 0): the enemy's ground units inside the band die; the enemy's unit
// outside it, the enemy's building inside it and player 0's own unit inside it stay.
const Placed kFight[] = {
    {"enemy footman at the centre", 1, "kfot", 0, 0, true},
    {"enemy worker inside", 1, "kwkr", 96, 64, true},
    {"enemy archer inside", 1, "karc", -64, 128, true},
    {"enemy footman outside", 1, "kfot", 640, 0, false},
    {"enemy barracks inside", 1, "kbar", -128, -128, false},
    {"own footman inside", 0, "kfot", 64, -64, false},
    {"the blast's source", 0, "Kpal", -640, 0, false},
};

// What one game showed: the life of every unit after the blast, the lives the single hits left,
// and the slice at which each dead unit was gone.
struct Outcome {
    std::vector<Real> livesAfterBlast;
    std::vector<Real> livesAfterHits;
    std::vector<std::pair<std::string, int>> removals;
    bool operator==(const Outcome&) const = default;
};

class DemoMapCombatTest : public testing::DemoGameTest {
  protected:
    DemoMapCombatTest() : DemoGameTest(true) {}
    void SetUp() override {
        DemoGameTest::SetUp();
        ASSERT_TRUE(ReadPathMap({-2048, -2048, 2048, 2048}, nullptr, 0.49f, 1));
    }

    // A unit made as the game makes it; it must stand in the world engine where it was put, with
    // its type's collision radius.
    Unit* Make(std::int32_t player, const char* type, Real x, Real y) {
        Real atX = x;
        Real atY = y;
        Real facing = 0;
        Unit* const unit = CreateUnit(player, CodeFromString(type), atX, atY, facing, 0, 0, 0);
        EXPECT_NE(unit, nullptr) << type;
        if (unit == nullptr) return nullptr;
        const PathBody* const body = unit->position.ResolveBody();
        EXPECT_NE(body, nullptr) << type << " has a body";
        EXPECT_EQ(unit->position.GetRadius(), GetUnitTypeCollisionSize(CodeFromString(type))) << type;
        const Vector3 at = unit->position.GetPosition();
        EXPECT_EQ(at.x, atX) << type;
        EXPECT_EQ(at.y, atY) << type;
        return unit;
    }

    // Dead, or already gone.
    static bool Dead(const ObjectHandle& handle) {
        Agent* const agent = ResolveHandle(handle);
        return agent == nullptr || static_cast<Unit*>(agent)->IsDead();
    }

    static bool Gone(const ObjectHandle& unit, const ObjectHandle& body) {
        return ResolveHandle(unit) == nullptr &&
               FindPathBody(*GetTypeRegistry()->Engine(), body.index, body.serial) == nullptr;
    }

    Outcome Play() {
        Outcome outcome;
        const std::vector<PoolState> poolsBefore = Pools();
        const int handlesBefore = HandlesInUse(kHandleLimit);

        std::vector<Unit*> units;
        for (const Placed& p : kFight) units.push_back(Make(p.player, p.type, p.x, p.y));
        Unit* const lone = Make(1, "kfot", 0, 900);
        for (Unit* const unit : units) {
            if (unit == nullptr) return outcome;
        }
        if (lone == nullptr) return outcome;
        Unit& source = *units.back();

        // Every unit's handle and body handle, to see them gone.
        struct Watched {
            std::string name;
            ObjectHandle unit;
            ObjectHandle body;
        };
        std::vector<Watched> dead;
        std::vector<ObjectHandle> bodies;
        for (Unit* const unit : units) bodies.push_back(unit->position.Handle());

        const std::uint32_t mask = ParseFlagWords("ground,enemies");
        EXPECT_EQ(mask, 0x2u | target_bits::kEnemy);
        const DamageBand band{kBlastRadius, 10000};
        std::vector<Real> livesBefore;
        for (Unit* const unit : units) livesBefore.push_back(unit->GetLife());
        DamageArea(0, 0, &band, 1, kDamageKindAttack, 0, 1, mask, &source, 0);
        std::vector<ObjectHandle> handles;
        for (Unit* const unit : units) {
            outcome.livesAfterBlast.push_back(unit->GetLife());
            handles.push_back(unit->Handle());
        }
        // The life watches are heard as the game runs on.
        AdvanceFirstClock(kSlice);
        for (std::size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(Dead(handles[i]), kFight[i].blastKills) << kFight[i].name;
            if (kFight[i].blastKills) {
                EXPECT_EQ(outcome.livesAfterBlast[i], kRealZero) << kFight[i].name;
                dead.push_back(Watched{kFight[i].name, handles[i], bodies[i]});
            } else {
                EXPECT_EQ(outcome.livesAfterBlast[i], livesBefore[i]) << kFight[i].name << " untouched";
            }
        }

        // Hits of a fixed amount: the unit lives through every hit but the last, which its life
        // watch turns into its death.
        const ObjectHandle loneHandle = lone->Handle();
        dead.push_back(Watched{"the lone footman", loneHandle, lone->position.Handle()});
        for (int hits = 0; hits < 100 && !Dead(loneHandle); ++hits) {
            DamageInfo hit = InitDamageInfo(Real(60), 0, &source, 0, 0);
            ApplyDamageToUnit(*lone, hit);
            outcome.livesAfterHits.push_back(lone->GetLife());
            AdvanceFirstClock(kSlice);
        }
        EXPECT_TRUE(Dead(loneHandle));
        EXPECT_GE(outcome.livesAfterHits.size(), 2u);
        for (std::size_t i = 0; i + 1 < outcome.livesAfterHits.size(); ++i) {
            EXPECT_GT(outcome.livesAfterHits[i], Real(0.4f)) << "alive after hit " << i;
            EXPECT_FALSE(i > 0 && outcome.livesAfterHits[i] >= outcome.livesAfterHits[i - 1]);
        }
        if (!outcome.livesAfterHits.empty()) {
            EXPECT_LE(outcome.livesAfterHits.back(), Real(0.4f));
        }

        for (int slice = 1; slice <= kMostSlices && outcome.removals.size() < dead.size(); ++slice) {
            AdvanceFirstClock(kSlice);
            for (const Watched& w : dead) {
                bool noted = false;
                for (const auto& removal : outcome.removals) noted = noted || removal.first == w.name;
                if (!noted && Gone(w.unit, w.body)) outcome.removals.emplace_back(w.name, slice);
            }
        }
        EXPECT_EQ(outcome.removals.size(), dead.size()) << "every dead unit leaves by itself";
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (!kFight[i].blastKills) {
                EXPECT_EQ(ResolveHandle(units[i]->Handle()), units[i]) << kFight[i].name << " stays";
            }
        }

        // With the living taken away too, every pool and handle is as before the fight.
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (!kFight[i].blastKills) RemoveAgent(units[i]);
        }
        const std::vector<PoolState> poolsAfter = Pools();
        EXPECT_EQ(poolsAfter.size(), poolsBefore.size());
        for (std::size_t i = 0; i < poolsAfter.size() && i < poolsBefore.size(); ++i)
            EXPECT_EQ(poolsAfter[i].live, poolsBefore[i].live)
                << AgentClassSteps()[i].className << " kept objects";
        EXPECT_EQ(HandlesInUse(kHandleLimit), handlesBefore) << "every handle given back";
        return outcome;
    }
};

TEST_F(DemoMapCombatTest,
       ABlastKillsTheEnemysGroundUnitsInItsBandAndTheDeadLeaveByThemselvesAlikeInTwoGames) {
    const Outcome first = Play();
    ASSERT_FALSE(first.removals.empty());
    // A second fight in the same game takes no pool block more: the first one's dead kept none.
    const std::vector<PoolState> afterFirst = Pools();
    Play();
    const std::vector<PoolState> afterSecond = Pools();
    for (std::size_t i = 0; i < afterFirst.size() && i < afterSecond.size(); ++i)
        EXPECT_EQ(afterSecond[i].blocks, afterFirst[i].blocks) << AgentClassSteps()[i].className;

    TearDown();
    SetUp();
    const Outcome again = Play();
    EXPECT_EQ(again, first) << "a second game plays the same";
}

}  // namespace
}  // namespace tessera
