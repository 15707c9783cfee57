// Two enemy footmen of the demo data placed within reach of each other on the demo map: the units
// the game makes carry their attack, they find each other and fight until one dies, the same way
// in every run and after a save and load in the middle of the fight.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "saved_game_support.h"
#include "sim/units/orders/order_test_support.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "base/crc32.h"
#include "base/real_math.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "game/simulation_events.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "object/typed_ref.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/base/path_missiles.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/records/area_record.h"
#include "sim/units/upgrades/upgrade_targets.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::SavedGame;

void CollectNotice(const SimulationEvent& event, void* const context) {
    static_cast<std::vector<SimulationEvent>*>(context)->push_back(event);
}

constexpr Real kSlice = 0.025f;
// A slice the clock sums without rounding (1/64 s), for a fight timed to the slice.
constexpr Real kExactSlice = 0.015625f;
constexpr int kSaveAt = 200;
constexpr int kSteps = 4800;

// When the first of the two died, and how the game stood at the end.
struct Outcome {
    int deathStep = -1;
    bool firstSurvived = false;
    Real survivorLife = 0;
    std::uint32_t stateHash = 0;
    std::uint32_t randomHash = 0;
    std::uint32_t objects = 0;
    bool operator==(const Outcome&) const = default;
};

class AttackFightCrossTest : public testing::DemoMapGameTest {
  protected:
    void Begin(const char* firstType = "kfot", const Real apart = 60.0f, const char* secondType = "kfot") {
        Real x = 0;
        Real y = 0;
        Real facing = 0;
        Unit* const first = CreateUnit(0, CodeFromString(firstType), x, y, facing, 0, 0, 0);
        Real x2 = x + apart;
        Real y2 = y;
        Unit* const second = CreateUnit(1, CodeFromString(secondType), x2, y2, facing, 0, 0, 0);
        ASSERT_TRUE(first != nullptr && second != nullptr);
        ASSERT_NE(dynamic_cast<AttackAbility*>(UnitAttackAbility(*first)), nullptr) << "the game gives it its attack";
        first_ = first->Handle();
        second_ = second->Handle();
    }

    static bool Alive(const ObjectHandle handle) {
        const auto* const unit = static_cast<const Unit*>(ResolveHandle(handle));
        return unit != nullptr && !unit->IsDead();
    }

    Outcome Play(const int from) const {
        Outcome outcome;
        for (int step = from + 1; step <= kSteps; ++step) {
            StepSimulation(kSlice);
            if (outcome.deathStep < 0 && (!Alive(first_) || !Alive(second_))) outcome.deathStep = step;
        }
        outcome.firstSurvived = Alive(first_);
        const ObjectHandle survivor = outcome.firstSurvived ? first_ : second_;
        if (const auto* const unit = static_cast<const Unit*>(ResolveHandle(survivor))) outcome.survivorLife = unit->GetLife();
        MemoryStream objects;
        SaveObjectModel(objects);
        TableCrc32(objects.Data(), objects.Length(), outcome.objects);
        outcome.stateHash = GetGame()->StateHash();
        outcome.randomHash = GetGameRandom()->HashRandomState();
        return outcome;
    }

    ObjectHandle first_{};
    ObjectHandle second_{};
};

TEST_F(AttackFightCrossTest, TwoEnemiesFightUntilOneDiesAlikeInEveryRunAndAfterALoadMidFight) {
    Begin();
    const SavedGame start = testing::SaveRunningGame();
    for (int step = 1; step <= kSaveAt; ++step) StepSimulation(kSlice);
    ASSERT_TRUE(Alive(first_) && Alive(second_)) << "the save comes mid-fight";
    const auto* const first = static_cast<const Unit*>(ResolveHandle(first_));
    const auto* const second = static_cast<const Unit*>(ResolveHandle(second_));
    EXPECT_LT(first->GetLife(), first->GetLifeMaximum()) << "both were hit before the save";
    EXPECT_LT(second->GetLife(), second->GetLifeMaximum());
    const SavedGame middle = testing::SaveRunningGame();
    const Outcome expected = Play(kSaveAt);
    ASSERT_GT(expected.deathStep, kSaveAt) << "one of them died";
    EXPECT_GT(expected.survivorLife, 0.0f);

    testing::LoadIntoFreshGame(middle, map_);
    EXPECT_EQ(Play(kSaveAt), expected) << "loaded mid-fight";

    testing::LoadIntoFreshGame(start, map_);
    Outcome again = Play(0);
    EXPECT_EQ(again, expected) << "a second run from the start";
}

TEST_F(AttackFightCrossTest,
       TwoSparringSwordsmenOrderedToAttackTradeTenHitsOnTheSwingsBeatAndTheVictimStrikesBack) {
    Begin("kspr", 60.0f, "kspr");
    auto* const attacker = static_cast<Unit*>(ResolveHandle(first_));
    auto* const victim = static_cast<Unit*>(ResolveHandle(second_));
    ASSERT_EQ(victim->GetLifeMaximum(), 100.0f);
    OrderTargetArgs aim;
    aim.target = victim;
    QueueUnitOrder(*attacker, CreateTargetOrder(AttackAbility::kOrderAttack, 0, aim), true, true);
    AttackAbility* const answer = dynamic_cast<AttackAbility*>(UnitAttackAbility(*victim));
    ASSERT_NE(answer, nullptr);

    std::vector<int> hitSteps;
    Real life = victim->GetLife();
    bool struckBack = false;
    int deathStep = -1;
    for (int step = 1; step <= kSteps && deathStep < 0; ++step) {
        StepSimulation(kExactSlice);
        struckBack = struckBack || answer->CurrentTarget() == attacker;
        if (victim->GetLife() < life) {
            EXPECT_FLOAT_EQ(life - victim->GetLife(), 10.0f) << "step " << step;
            hitSteps.push_back(step);
            life = victim->GetLife();
        }
        if (victim->IsDead()) deathStep = step;
    }
    // The damage point is 32 slices, the cooldown 96.
    ASSERT_EQ(hitSteps.size(), 10u) << "ceil(100 / 10) hits";
    EXPECT_EQ(hitSteps.front(), 32) << "the first at 0.5 s";
    for (std::size_t i = 1; i < hitSteps.size(); ++i)
        EXPECT_EQ(hitSteps[i] - hitSteps[i - 1], 96) << "hit " << i;
    EXPECT_EQ(deathStep, 896) << "dead at 14.0 s";
    EXPECT_TRUE(struckBack) << "the victim took its attacker as its target";
    EXPECT_LT(attacker->GetLife(), attacker->GetLifeMaximum()) << "and hit it";
    EXPECT_FALSE(attacker->IsDead());
}

// Hears who swings at whom: the attacker's start of an attack and the attacked unit's notice.
struct SwingWatch final : UnitEventObserver {
    struct Heard {
        ObjectHandle unit;
        std::uint32_t code;
        ObjectHandle other;
    };
    void OnUnitEvent(Unit& unit, const std::uint32_t code, const UnitEventFields& fields) override {
        if (code == unit_event::kAttackStart || code == unit_event::kAttacked)
            heard.push_back({unit.Handle(), code, fields.other});
    }
    std::vector<Heard> heard;
};

TEST_F(AttackFightCrossTest, EachSwingFacesItsTargetAndTheAttackedUnitHearsWhoSwingsAtIt) {
    Real x = 0;
    Real y = 0;
    Real facing = 0;
    Unit* const attacker = CreateUnit(0, CodeFromString("kspr"), x, y, facing, 0, 0, 0);
    // The victim stands to the north: the attacker, made facing east, has to turn to it.
    Real y2 = y + 60.0f;
    Unit* const victim = CreateUnit(1, CodeFromString("kspr"), x, y2, facing, 0, 0, 0);
    ASSERT_TRUE(attacker != nullptr && victim != nullptr);
    SwingWatch watch;
    AddUnitEventObserver(&watch);
    OrderTargetArgs aim;
    aim.target = victim;
    QueueUnitOrder(*attacker, CreateTargetOrder(AttackAbility::kOrderAttack, 0, aim), true, true);
    for (int step = 0; step < 200; ++step) StepSimulation(kSlice);
    RemoveUnitEventObserver(&watch);

    const auto bearing = [](const Unit& from, const Unit& to) {
        const Vector3 p = from.GetPositionRef()->GetPosition();
        const Vector3 q = to.GetPositionRef()->GetPosition();
        return RealAtan2(q.y - p.y, q.x - p.x);
    };
    EXPECT_NEAR(attacker->facing, bearing(*attacker, *victim), 1e-3f) << "the attacker faces north";
    EXPECT_NEAR(victim->facing, bearing(*victim, *attacker), 1e-3f) << "and the victim, striking back, south";
    const auto heard = [&](const Unit& unit, const std::uint32_t code, const Unit& other) {
        return std::count_if(watch.heard.begin(), watch.heard.end(), [&](const SwingWatch::Heard& h) {
            return h.unit == unit.Handle() && h.code == code && h.other == other.Handle();
        });
    };
    // Five seconds: the first swing and three more of the cooldown.
    EXPECT_GE(heard(*attacker, unit_event::kAttackStart, *victim), 3);
    EXPECT_EQ(heard(*victim, unit_event::kAttacked, *attacker),
              heard(*attacker, unit_event::kAttackStart, *victim))
        << "each swing is announced to its target";
    EXPECT_GE(heard(*victim, unit_event::kAttackStart, *attacker), 1) << "the victim swings back";
}

TEST_F(AttackFightCrossTest, ATargetThatDiesOrChangesHandsMidSwingEndsTheEngagementAtOnce) {
    struct Case {
        const char* what;
        void (*happen)(Unit& target);
    };
    const Case cases[] = {
        {"killed by another",
         [](Unit& target) {
             DamageInfo blow = InitDamageInfo(10000, 0, nullptr, 0, 0);
             ApplyDamageToUnit(target, blow);
         }},
        {"given to the attacker's player", [](Unit& target) { ChangeUnitOwner(target, 0, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin("kspr", 60.0f, "kspr");
        auto* const attacker = static_cast<Unit*>(ResolveHandle(first_));
        auto* const target = static_cast<Unit*>(ResolveHandle(second_));
        auto& attack = *dynamic_cast<AttackAbility*>(UnitAttackAbility(*attacker));
        OrderTargetArgs aim;
        aim.target = target;
        QueueUnitOrder(*attacker, CreateTargetOrder(AttackAbility::kOrderAttack, 0, aim), true, true);
        for (int step = 0; step < 10 && !attack.launchTimer.IsScheduled(); ++step) StepSimulation(kSlice);
        ASSERT_TRUE(attack.launchTimer.IsScheduled()) << "mid-swing";
        const Real life = target->GetLife();
        c.happen(*target);
        EXPECT_EQ(attack.CurrentTarget(), nullptr) << "let go at once";
        EXPECT_FALSE(attack.launchTimer.IsScheduled()) << "the swing is cut";
        for (int step = 0; step < 80; ++step) StepSimulation(kSlice);
        if (!target->IsDead()) {
            EXPECT_EQ(target->GetLife(), life) << "no hit lands on an ally";
        }
        RemoveAgent(attacker);
        RemoveAgent(target);
    }
}

// Open ground for walkers all around the point.
bool OpenAround(const Vector2 at) {
    for (const Real dx : {-64.0f, 0.0f, 64.0f}) {
        for (const Real dy : {-64.0f, 0.0f, 64.0f}) {
            if (!IsPointPathableHigh(Vector2{at.x + dx, at.y + dy}, 2, nullptr)) return false;
        }
    }
    return true;
}

// A point of the demo map's open ground at the foot of its plateau, one up on the plateau the
// given distance away along the same row, and a third on the low ground as far from the first.
bool FootOfThePlateau(const Real apart, Vector2& low, Vector2& high, Vector2& level) {
    for (Real y = -3000; y <= 3000; y += 128) {
        for (Real x = -3000; x <= 3000; x += 32) {
            if (GetTerrainLevelAtPoint(x, y) >= GetTerrainLevelAtPoint(x + 32, y)) continue;
            low = {x - apart / 2, y};
            high = {x + apart / 2, y};
            level = {low.x - apart, y};
            if (GetTerrainLevelAtPoint(low.x, low.y) < GetTerrainLevelAtPoint(high.x, high.y) &&
                GetTerrainLevelAtPoint(low.x, low.y) == GetTerrainLevelAtPoint(level.x, level.y) &&
                OpenAround(low) && OpenAround(high) && OpenAround(level))
                return true;
        }
    }
    return false;
}

TEST_F(AttackFightCrossTest, ArrowsShotUpAtTheHighGroundMissSomeTimesAndOnLevelGroundNever) {
    Vector2 low;
    Vector2 high;
    Vector2 level;
    ASSERT_TRUE(FootOfThePlateau(400, low, high, level));
    struct Case {
        const char* what;
        Vector2 target;
        bool misses;
    };
    const Case cases[] = {{"on level ground", level, false}, {"up on the plateau", high, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Real facing = 0;
        Real x = low.x;
        Real y = low.y;
        Unit* const archer = CreateUnit(0, CodeFromString("karc"), x, y, facing, 0, 0, 0);
        x = c.target.x;
        y = c.target.y;
        // A walker without a weapon: it does not strike back, and is kept from running away.
        Unit* const target = CreateUnit(1, CodeFromString("hbon"), x, y, facing, 0, 0, 0);
        ASSERT_TRUE(archer != nullptr && target != nullptr);
        ASSERT_EQ(GetTerrainLevelAtPoint(archer->GetPositionRef()->GetPosition().x,
                                         archer->GetPositionRef()->GetPosition().y) <
                      GetTerrainLevelAtPoint(target->GetPositionRef()->GetPosition().x,
                                             target->GetPositionRef()->GetPosition().y),
                  c.misses);
        OrderTargetArgs aim;
        aim.target = target;
        QueueUnitOrder(*archer, CreateTargetOrder(AttackAbility::kOrderAttack, 0, aim), true, true);
        int hits = 0;
        Real life = target->GetLife();
        std::vector<SimulationEvent> notices;
        GetGame()->Events().AddDrain(&CollectNotice, &notices);
        // Thirty seconds: twenty shots.
        const Vector3 spot = target->GetPositionRef()->GetPosition();
        for (int step = 0; step < 1200 && !target->IsDead(); ++step) {
            ClearUnitOrders(*target);
            target->GetPositionRef()->Halt();
            target->GetPositionRef()->SetPosition(Vector2{spot.x, spot.y});
            StepSimulation(kSlice);
            if (target->GetLife() < life) ++hits;
            life = target->GetLife();
        }
        GetGame()->Events().DrainAll();
        GetGame()->Events().RemoveDrain(&CollectNotice, &notices);
        ASSERT_FALSE(target->IsDead());
        const auto missTexts = std::count_if(notices.begin(), notices.end(), [&](const SimulationEvent& e) {
            const auto* const miss = std::get_if<MissTextShown>(&e);
            return miss != nullptr && miss->unit == archer->Handle();
        });
        // Each arrow that missed shows the miss over the archer; one still flying hits later.
        if (c.misses) {
            EXPECT_GE(missTexts, 20 - hits - 1);
            EXPECT_LE(missTexts, 21 - hits);
        } else {
            EXPECT_EQ(missTexts, 0);
        }
        if (c.misses) {
            EXPECT_GE(hits, 8) << "most arrows still hit";
            EXPECT_LE(hits, 18) << "a quarter of them miss";
        } else {
            EXPECT_GE(hits, 19);
        }
        RemoveAgent(archer);
        RemoveAgent(target);
    }
}

// The missile in flight: none, or its kind and the two ends of its flight.
struct Flight {
    TypeCode kind = 0;
    Vector3 from;
    Vector3 to;
    bool operator==(const Flight&) const = default;
};

Flight FlyingMissile() {
    std::vector<Agent*> flying;
    ForEachAgentOfType(
        kMissileBaseCode,
        [](Agent* agent, void* list) {
            static_cast<std::vector<Agent*>*>(list)->push_back(agent);
            return 1;
        },
        &flying, true);
    Flight flight;
    if (flying.size() != 1) return flight;
    if (const auto* const missile = dynamic_cast<const TargetMissile*>(flying[0])) {
        flight.kind = missile->GetTypeCode();
        flight.from = missile->launchPoint;
        flight.to = missile->aimPoint;
    }
    return flight;
}

// Steps up to the attack's first launch, then a few slices into the missile's flight of about half
// a second; answers the steps taken.
int StepIntoFirstFlight(const AttackAbility& attack) {
    int step = 0;
    bool aimed = false;
    for (; step < kSteps && !(aimed && !attack.launchTimer.IsScheduled()); ++step) {
        aimed = aimed || attack.launchTimer.IsScheduled();
        StepSimulation(kSlice);
    }
    for (int i = 0; i < 4; ++i, ++step) StepSimulation(kSlice);
    return step;
}

// An archer's arrow, and the same bow made to shoot a line missile: a save while the missile flies
// loads it with its flight and plays on alike, bit for bit.
TEST_F(AttackFightCrossTest, AnArchersFightSavedWhileAnArrowFliesPlaysOnAlikeAfterTheLoad) {
    struct Case {
        std::int32_t weaponType;
        TypeCode missile;
    };
    const SavedGame fresh = testing::SaveRunningGame();
    for (const Case c : {Case{2, kBasicMissileCode}, Case{7, kLineMissileCode}}) {
        SCOPED_TRACE(c.weaponType);
        testing::LoadIntoFreshGame(fresh, map_);
        Begin("karc", 450.0f);
        auto* const archer = static_cast<Unit*>(ResolveHandle(first_));
        auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*archer));
        ASSERT_NE(attack, nullptr);
        attack->weaponType[0] = c.weaponType;
        const int step = StepIntoFirstFlight(*attack);
        const auto* const target = static_cast<const Unit*>(ResolveHandle(second_));
        ASSERT_EQ(target->GetLife(), target->GetLifeMaximum()) << "the missile is still flying";
        const Flight flight = FlyingMissile();
        ASSERT_EQ(flight.kind, c.missile);
        EXPECT_NE(flight.from, flight.to);
        const SavedGame middle = testing::SaveRunningGame();
        const Outcome expected = Play(step);
        ASSERT_GT(expected.deathStep, step) << "one of them died";
        testing::LoadIntoFreshGame(middle, map_);
        EXPECT_EQ(FlyingMissile(), flight) << "loaded with its flight";
        EXPECT_EQ(Play(step), expected) << "loaded while the missile flew";
    }
}

// An arrow of the demo archer shows its shooter's hit effect: each arrow that lands lets the
// archer's abilities hear the life it took, as a footman's blow does.
TEST_F(AttackFightCrossTest, TheArchersAbilitiesHearWhatEachArrowTookAsAFootmansHearItsBlows) {
    const SavedGame fresh = testing::SaveRunningGame();
    for (const char* const shooter : {"karc", "kfot"}) {
        SCOPED_TRACE(shooter);
        testing::LoadIntoFreshGame(fresh, map_);
        testing::RegisterTestAbilityClass();
        Begin(shooter, std::strcmp(shooter, "karc") == 0 ? 450.0f : 60.0f);
        auto* const first = static_cast<Unit*>(ResolveHandle(first_));
        auto* const second = static_cast<Unit*>(ResolveHandle(second_));
        // The target stands and takes the hits.
        dynamic_cast<AttackAbility*>(UnitAttackAbility(*second))
            ->AttackSetWeaponsEnabled(kBothWeapons, false);
        testing::TestAbility* const listener = testing::GiveTestAbility(*first, "listener");
        ASSERT_NE(listener, nullptr);
        std::vector<Real> lost;
        Real before = second->GetLife();
        for (int step = 0; step < 400 && !second->IsDead(); ++step) {
            StepSimulation(kSlice);
            if (second->GetLife() < before) lost.push_back(before - second->GetLife());
            before = second->GetLife();
        }
        ASSERT_GE(lost.size(), 3u) << "it hit the target";
        std::vector<Real> heard;
        for (const auto& [target, amount] : listener->dealt) {
            EXPECT_EQ(target, second);
            heard.push_back(amount);
        }
        EXPECT_EQ(heard, lost);
    }
}

// The one missile that flies a route, or null.
PointMissile* RouteMissile() {
    std::vector<Agent*> found;
    ForEachAgentOfType(
        kPointMissileCode,
        [](Agent* agent, void* context) {
            static_cast<std::vector<Agent*>*>(context)->push_back(agent);
            return 1;
        },
        &found, true);
    return found.size() == 1 ? dynamic_cast<PointMissile*>(found[0]) : nullptr;
}

// Where and when a route's missile landed, and how the game stood a while later.
struct RouteLanding {
    int step = -1;
    Vector3 point;
    std::uint32_t stateHash = 0;
    std::uint32_t objects = 0;
    bool operator==(const RouteLanding&) const = default;
};

RouteLanding PlayRouteToItsEnd(const int from) {
    RouteLanding landing;
    for (int step = from + 1; step <= from + 200; ++step) {
        StepSimulation(kSlice);
        const PointMissile* const missile = RouteMissile();
        if (landing.step < 0 && missile != nullptr && MissileHasLanded(*missile)) {
            landing.step = step;
            landing.point = PathMissilePoint(*missile);
        }
    }
    MemoryStream objects;
    SaveObjectModel(objects);
    TableCrc32(objects.Data(), objects.Length(), landing.objects);
    landing.stateHash = GetGame()->StateHash();
    return landing;
}

// A missile flying a route of points from an archer: saved on its way and loaded into a fresh
// game, it flies on from where it was and lands at the same step at the same point, and the two
// games stand alike after it has gone.
TEST_F(AttackFightCrossTest, AMissileSavedOnItsRouteLandsAtTheSameStepAndPointAfterTheLoad) {
    Begin("karc", 1500.0f);
    auto* const archer = static_cast<Unit*>(ResolveHandle(first_));
    auto* const missile = dynamic_cast<PointMissile*>(CreateAgentOfClass(kBasicPointMissileCode));
    ASSERT_NE(missile, nullptr);
    const Vector3 from = archer->GetPositionRef()->GetPosition();
    MissileLaunchRecord record;
    record.source = archer;
    record.x = from.x;
    record.y = from.y;
    record.z = from.z;
    record.speed = 400;
    const Vector3 path[] = {{from.x + 200, from.y, from.z},
                            {from.x + 200, from.y + 200, from.z},
                            {from.x + 400, from.y + 200, from.z}};
    PathMissileInit(*missile, record, path);
    const int saveAt = 30;  // 0.75 s: on the second of three legs of half a second
    for (int step = 1; step <= saveAt; ++step) StepSimulation(kSlice);
    ASSERT_EQ(RouteMissile(), missile);
    ASSERT_EQ(missile->leg, 1);
    const Vector3 saved = PathMissilePoint(*missile);
    const SavedGame middle = testing::SaveRunningGame();
    const RouteLanding expected = PlayRouteToItsEnd(saveAt);
    // Each leg starts in the step its predecessor ended in: the third ends within a slice of 1.5 s.
    EXPECT_NEAR(expected.step, 60, 1) << "1.5 s after the launch";
    EXPECT_EQ(expected.point, path[2]);
    EXPECT_EQ(RouteMissile(), nullptr) << "gone after its stay";

    testing::LoadIntoFreshGame(middle, map_);
    const PointMissile* const loaded = RouteMissile();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->leg, 1);
    EXPECT_EQ(PathMissilePoint(*loaded), saved) << "loaded where it was";
    EXPECT_EQ(PlayRouteToItsEnd(saveAt), expected) << "loaded on its way";
}

// A game saved while an arrow flew, in the form of the builds whose missiles arrived by the event
// that now ends a path's flight: the arrow still lands after the load, and the fight plays on as
// one saved by this build does.
TEST_F(AttackFightCrossTest, AnArrowSavedInFlightByAnOlderBuildLandsAfterTheLoadAndTheFightPlaysOnAlike) {
    Begin("karc", 450.0f);
    auto* const archer = static_cast<Unit*>(ResolveHandle(first_));
    const auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*archer));
    ASSERT_NE(attack, nullptr);
    const int step = StepIntoFirstFlight(*attack);
    ASSERT_EQ(FlyingMissile().kind, kBasicMissileCode) << "the arrow flies";
    const SavedGame now = testing::SaveRunningGame();
    const Outcome expected = Play(step);
    ASSERT_GT(expected.deathStep, step);

    // The arrow's timer is the one record of the saved objects that holds the arrival event: the
    // old form differs from this build's in that word alone.
    SavedGame old = now;
    std::uint8_t arrival[4];
    const std::uint32_t arrivalEvent = kMissileArrivalEvent;
    std::memcpy(arrival, &arrivalEvent, 4);
    const auto at =
        std::search(old.objects.begin(), old.objects.end(), std::begin(arrival), std::end(arrival));
    ASSERT_NE(at, old.objects.end()) << "the arrow's timer is in the saved objects";
    ASSERT_EQ(std::search(at + 1, old.objects.end(), std::begin(arrival), std::end(arrival)),
              old.objects.end());
    const std::uint32_t oldArrival = kMissilePathEndEvent;
    std::memcpy(&*at, &oldArrival, 4);

    testing::LoadIntoFreshGame(old, map_);
    const auto* const target = static_cast<const Unit*>(ResolveHandle(second_));
    ASSERT_NE(target, nullptr);
    const Real before = target->GetLife();
    for (int i = 0; i < 40; ++i) StepSimulation(kSlice);
    EXPECT_LT(target->GetLife(), before) << "the arrow landed";
    testing::LoadIntoFreshGame(old, map_);
    EXPECT_EQ(Play(step), expected) << "played on as this build's save";
}

// The siege engine's boulder hurts what stands around where it lands, by the weapon's bands: the
// whole hit within the full radius, half within the medium, a quarter within the small, nothing
// beyond. Told to attack the ground it lobs at the point; with a splash missile it aims at a unit.
// Made a bouncing missile with two bounces, it hits the unit, then jumps to the nearest one with
// half of that hit, then on to the next (not back) with half again. With factors of 0 and no small
// band the boulder still takes half in the medium band and reaches no further. A save while the
// boulder flies plays on alike after the load.
TEST_F(AttackFightCrossTest, ASiegeEnginesBoulderHurtsWhatStandsAroundWhereItLandsByTheWeaponsBands) {
    struct Case {
        const char* what;
        std::int32_t weaponType;
        bool atTheGround;
        std::int32_t bounces;
        // The weapon's factors made 0 and its small radius none: a shell takes a half for the
        // medium band and its search ends there.
        bool defaultBands = false;
    };
    const Case cases[] = {{"artillery told to attack the ground", 3, true, 0},
                          {"a splash missile at a unit", 5, false, 0},
                          {"a bouncing missile at a unit", 6, false, 2},
                          {"artillery with factors of 0 and no small band", 3, true, 0, true}};
    // Each case starts from the empty game.
    const SavedGame empty = testing::SaveRunningGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Real facing = 0;
        Real x = 0;
        Real y = 0;
        Unit* const engine = CreateUnit(0, CodeFromString("ksge"), x, y, facing, 0, 0, 0);
        ASSERT_NE(engine, nullptr);
        auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*engine));
        ASSERT_NE(attack, nullptr);
        ASSERT_EQ(attack->weaponType[0], 3) << "the demo data makes it artillery";
        attack->weaponType[0] = c.weaponType;
        attack->missileValue[0] = c.bounces;
        attack->spillRadius[0].SetValue(200);
        if (c.defaultBands) {
            auto* const area = const_cast<AreaRecord*>(attack->WeaponSplash(0));
            ASSERT_NE(area, nullptr);
            for (const int value : {2, 3, 4}) area->areaReals[value].SetValue(0);
        }
        const Vector3 from = engine->GetPositionRef()->GetPosition();
        // Walkers without a weapon at the aim point and at 70, 120 and 300 from it.
        const Real offsets[] = {0, 70, 120, 300};
        std::vector<ObjectHandle> walkers;
        std::vector<Vector2> spots;
        for (const Real offset : offsets) {
            Real wx = from.x + 600;
            Real wy = from.y + offset;
            Unit* const walker = CreateUnit(1, CodeFromString("hbon"), wx, wy, facing, 0, 0, 0);
            ASSERT_NE(walker, nullptr);
            walkers.push_back(walker->Handle());
            const Vector3 at = walker->GetPositionRef()->GetPosition();
            spots.push_back({at.x, at.y});
        }
        auto* const centre = static_cast<Unit*>(ResolveHandle(walkers[0]));
        if (c.atTheGround) {
            QueueUnitOrder(*engine,
                           CreatePointOrder(AttackAbility::kOrderAttackPoint, 0, spots[0].x, spots[0].y),
                           true, true);
        } else {
            OrderTargetArgs aim;
            aim.target = centre;
            QueueUnitOrder(*engine, CreateTargetOrder(AttackAbility::kOrderAttack, 0, aim), true, true);
        }
        const auto hold = [&] {
            for (std::size_t i = 0; i < walkers.size(); ++i) {
                auto* const walker = static_cast<Unit*>(ResolveHandle(walkers[i]));
                ClearUnitOrders(*walker);
                walker->GetPositionRef()->Halt();
                walker->GetPositionRef()->SetPosition(spots[i]);
            }
        };
        const auto losses = [&] {
            std::vector<Real> lost;
            for (const ObjectHandle handle : walkers) {
                const auto* const walker = static_cast<const Unit*>(ResolveHandle(handle));
                lost.push_back(walker->GetLifeMaximum() - walker->GetLife());
            }
            return lost;
        };
        // Up to the launch, then a few slices into the boulder's flight.
        int step = 0;
        bool aimed = false;
        for (; step < 400 && !(aimed && !attack->launchTimer.IsScheduled()); ++step) {
            aimed = aimed || attack->launchTimer.IsScheduled();
            hold();
            StepSimulation(kSlice);
        }
        ASSERT_TRUE(aimed) << "it swung";
        for (int i = 0; i < 4; ++i, ++step) {
            hold();
            StepSimulation(kSlice);
        }
        ASSERT_EQ(losses()[0], 0.0f) << "the boulder is still flying";
        const SavedGame middle = testing::SaveRunningGame();
        // Until the first hit, and a second on for the bounces; the next boulder comes later.
        const auto land = [&] {
            for (int i = 0; i < 80 && losses()[0] == 0.0f; ++i) {
                hold();
                StepSimulation(kSlice);
            }
            for (int i = 0; i < 40; ++i) {
                hold();
                StepSimulation(kSlice);
            }
            return losses();
        };
        const std::vector<Real> lost = land();
        ASSERT_GT(lost[0], 0.0f) << "it landed";
        EXPECT_NEAR(lost[1] / lost[0], 0.5f, 0.02f) << "the medium band";
        EXPECT_NEAR(lost[2] / lost[0], c.defaultBands ? 0.0f : 0.25f, 0.02f) << "the small band";
        EXPECT_EQ(lost[3], 0.0f) << "beyond the bands";

        testing::LoadIntoFreshGame(middle, map_);
        EXPECT_EQ(land(), lost) << "loaded while the boulder flew";
        testing::LoadIntoFreshGame(empty, map_);
    }
}

}  // namespace
}  // namespace tessera
