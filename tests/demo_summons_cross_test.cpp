// The summoning spells on the demo map with the game's hooks: the Smith's pack call drops its
// wolves after the delay, as many as its bounds allow, drawing only from the drop stream; his
// golem fall strikes and stuns the enemies around the golem after its delay; his crawler swarm
// channels a crawler onto the ring each interval, three draws of the ring stream a crawler; the
// direct damage spell hurts in the step of its cast; a summon with a life ends with it, also in a
// game saved while it lives, and two games, and two processes, on the same commands stay together.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "regeneration_off.h"
#include "saved_game_support.h"
#include "second_process.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "entry/layer_hooks.h"
#include "game/game.h"
#include "game/game_random.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/classes/buffs/buff_bpse_compel_toward_source.h"
#include "sim/abilities/classes/strikes/ability_anfd_direct_damage.h"
#include "sim/abilities/classes/summons/ability_andp_delayed_unit_drop.h"
#include "sim/abilities/classes/summons/ability_anin_summon_with_impact.h"
#include "sim/abilities/classes/summons/ability_anrc_channelled_summoning.h"
#include "sim/abilities/classes/summons/buff_bnin_summon_impact.h"
#include "sim/abilities/classes/summons/summon_point_check.h"
#include "sim/abilities/classes/summons/summon_record.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;
constexpr int kSlicesPerSecond = 40;
constexpr const char* kOutputVariable = "TESSERA_SUMMONS_OUTPUT";

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

Unit* UnitOf(const ObjectHandle handle) {
    return dynamic_cast<Unit*>(ResolveHandle(handle));
}

bool IsAlive(const ObjectHandle handle) {
    const Unit* const unit = UnitOf(handle);
    return unit != nullptr && !unit->IsDead();
}

void Slices(const int count) {
    for (int slice = 0; slice < count; ++slice) StepSimulation(kSlice);
}

void Seconds(const Real seconds) {
    Slices(static_cast<int>(seconds * kSlicesPerSecond + 0.5f));
}

// The live units of the type that the player owns, in handle order.
std::vector<ObjectHandle> UnitsOf(const std::int32_t player, const TypeCode type) {
    struct Query {
        std::int32_t player;
        TypeCode type;
        std::vector<ObjectHandle> found;
    } query{player, type, {}};
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* context) {
            auto& q = *static_cast<Query*>(context);
            const auto* const unit = static_cast<Unit*>(agent);
            if (!unit->IsDead() && unit->OwnerPlayerIndex() == q.player && unit->typeRecord == q.type)
                q.found.push_back(unit->Handle());
            return 1;
        },
        &query, true);
    return query.found;
}

// The hash of every stream's state, one word a stream.
std::array<std::uint32_t, kGameRandomStreamCount> StreamStates() {
    std::array<std::uint32_t, kGameRandomStreamCount> states{};
    for (std::uint32_t n = 0; n < kGameRandomStreamCount; ++n)
        states[n] = HashStreamState(GetGameRandom()->Stream(n));
    return states;
}

// The state of stream n after `draws` more steps from `from`.
std::uint32_t StreamAfter(const RandomStream& from, const int draws) {
    RandomStream copy = from;
    for (int draw = 0; draw < draws; ++draw) copy.Next();
    return HashStreamState(copy);
}

// The streams of the summons: the drop's, the ring's and the alert's.
constexpr std::uint32_t kSummonStreams[] = {19, 20, 21};

// Stream n moved by exactly `draws` steps of `streamBefore`, and the other summon streams did not
// move (the new units' own making draws from others).
void ExpectOnlyStreamMoved(const std::array<std::uint32_t, kGameRandomStreamCount>& before,
                           const RandomStream& streamBefore, const std::uint32_t n, const int draws) {
    const auto after = StreamStates();
    for (const std::uint32_t other : kSummonStreams) {
        if (other == n) continue;
        EXPECT_EQ(after[other], before[other]) << "stream " << other << " moved";
    }
    EXPECT_EQ(after[n], StreamAfter(streamBefore, draws)) << "stream " << n << " after " << draws << " draws";
}

class DemoSummons : public testing::DemoMapGameTest {
  protected:
    DemoSummons() : DemoMapGameTest(true) {}

    Unit* MakeUnit(const std::int32_t player, const char* type, const Real dx, const Real dy) {
        Real x = midX_ + dx;
        Real y = midY_ + dy;
        Real facing = 0;
        return CreateUnit(player, Code(type), x, y, facing, 0, 0, 0);
    }
    // A caster of player 0 with its spells from the demo data, its mana full: the Smith with his
    // summons, the Dryad with the crawler swarm.
    Unit* MakeCaster(const char* const type) {
        Unit* const caster = MakeUnit(0, type, 0, -300);
        if (caster != nullptr) caster->mana.SetValue(caster->mana.GetMaximum());
        return caster;
    }
    Unit* MakeSmith() { return MakeCaster("Fsmt"); }
    template <typename Spell>
    static Spell* SpellOf(Unit& unit) {
        return dynamic_cast<Spell*>(FindAbility(unit, Spell::kTypeCode));
    }
    void CastAtPoint(Unit& caster, const AbilityAAsm& spell, const Real dx, const Real dy) {
        QueueUnitOrder(caster, CreatePointOrder(spell.GetOrderId(), 0, midX_ + dx, midY_ + dy), true, true);
    }
};

// The number of a drop lies within its bounds (the lower one itself only when both are equal),
// every unit is of a type of the list, and the drop draws from stream 19: one draw for the number
// unless the bounds are equal, and one for each unit's type.
TEST_F(DemoSummons, ADropMakesANumberWithinItsBoundsOfTheListsTypesFromTheDropStream) {
    struct Case {
        std::int32_t least;
        std::int32_t most;
        std::vector<const char*> types;
        std::set<std::size_t> counts;
    };
    const Case cases[] = {
        {2, 2, {"nwlf"}, {2}}, {2, 4, {"nwlf"}, {3, 4}}, {1, 3, {"nwlf", "kwkr"}, {2, 3}},
        {2, 2, {}, {0}},       {0, 0, {"nwlf"}, {0}},
    };
    Unit* const smith = MakeSmith();
    ASSERT_NE(smith, nullptr);
    auto* const drop = SpellOf<AbilityANdp>(*smith);
    ASSERT_NE(drop, nullptr) << "the Smith carries the pack call";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.least << " to " << c.most << " of " << c.types.size() << " types");
        drop->dataB[0].SetValue(static_cast<Real>(c.least));
        drop->dataC[0].SetValue(static_cast<Real>(c.most));
        drop->dropTypeCount = static_cast<std::int32_t>(c.types.size());
        for (std::size_t i = 0; i < c.types.size(); ++i)
            drop->dropTypes[static_cast<std::int32_t>(i)] = Code(c.types[i]);
        drop->dropX.SetValue(midX_);
        drop->dropY.SetValue(midY_);
        std::set<std::size_t> seen;
        for (int round = 0; round < 16; ++round) {
            std::vector<std::vector<ObjectHandle>> before;
            for (const char* type : c.types) before.push_back(UnitsOf(0, Code(type)));
            const auto streams = StreamStates();
            const RandomStream stream = GetGameRandom()->Stream(AbilityANdp::kDropStream);
            drop->Drop();
            std::size_t made = 0;
            for (std::size_t i = 0; i < c.types.size(); ++i) {
                made += UnitsOf(0, Code(c.types[i])).size() - before[i].size();
            }
            EXPECT_TRUE(c.counts.count(made) != 0) << "made " << made;
            seen.insert(made);
            const int draws = (c.least != c.most ? 1 : 0) + (c.types.empty() ? 0 : static_cast<int>(made));
            ExpectOnlyStreamMoved(streams, stream, AbilityANdp::kDropStream, draws);
        }
        EXPECT_EQ(seen, c.counts) << "every number the bounds allow comes up";
    }
}

// Cast from an order at a point, the pack comes down there once the delay is over, for the
// Smith's player; the demo's call reads its list ("nwlf") and its bounds (2 and 3) from its row.
TEST_F(DemoSummons, ThePackCallsWolvesDownAtItsPointAfterTheDelay) {
    Unit* const smith = MakeSmith();
    ASSERT_NE(smith, nullptr);
    auto* const drop = SpellOf<AbilityANdp>(*smith);
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->dropTypeCount, 1);
    EXPECT_EQ(drop->dropTypes[0], Code("nwlf"));
    const std::size_t before = UnitsOf(0, Code("nwlf")).size();
    CastAtPoint(*smith, *drop, 100, 0);
    Seconds(1.0f);
    EXPECT_EQ(UnitsOf(0, Code("nwlf")).size(), before) << "nothing before the delay";
    Seconds(1.5f);
    const std::vector<ObjectHandle> wolves = UnitsOf(0, Code("nwlf"));
    ASSERT_EQ(wolves.size() - before, 3u) << "one die of one side plus 2";
    const Vector3 at = UnitOf(wolves.back())->GetPositionRef()->GetPosition();
    EXPECT_NEAR(at.x, midX_ + 100, 100.0f);
    EXPECT_NEAR(at.y, midY_, 100.0f);
}

// A point of the demo map that the ground cannot carry is refused by each summon with its own
// status, the drop and the swarm with 58, the golem fall with 75; open ground is accepted.
TEST_F(DemoSummons, APointTheGroundCannotCarryIsRefusedWithEachSummonsStatus) {
    Unit* const smith = MakeSmith();
    Unit* const dryad = MakeCaster("sdry");
    ASSERT_TRUE(smith != nullptr && dryad != nullptr);
    // The nearest such point to the middle, row by row.
    std::optional<Vector2> blocked;
    for (Real dy = -2000; dy <= 2000 && !blocked; dy += 32)
        for (Real dx = -2000; dx <= 2000 && !blocked; dx += 32)
            if (!IsPointPathableHigh(Vector2{midX_ + dx, midY_ + dy}, kSummonPathKind, nullptr))
                blocked = Vector2{midX_ + dx, midY_ + dy};
    ASSERT_TRUE(blocked.has_value()) << "the demo map has ground that carries nobody";
    ASSERT_TRUE(IsPointPathableHigh(Vector2{midX_, midY_}, kSummonPathKind, nullptr));
    struct Case {
        const char* what;
        AbilityAAsm* spell;
        std::int32_t refusal;
    };
    const Case cases[] = {{"pack call", SpellOf<AbilityANdp>(*smith), AbilityANdp::kStatusUnpathable},
                          {"golem fall", SpellOf<AbilityANin>(*smith), AbilityANin::kStatusUnpathable},
                          {"crawler swarm", SpellOf<AbilityANrc>(*dryad), AbilityANrc::kStatusUnpathable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.spell, nullptr);
        const std::uint32_t order = c.spell->GetOrderId();
        EXPECT_EQ(c.spell->CheckPointOrderForm(order, blocked->x, blocked->y), c.refusal);
        EXPECT_EQ(c.spell->CheckPointOrderForm(order, midX_, midY_), 0) << "open ground";
    }
}

// The golem lands for the Smith's player and a second later strikes: the enemies around it lose
// the strike's damage and are stunned for their kind's time (a hero for the hero time); his own
// units are left alone.
TEST_F(DemoSummons, TheFallenGolemStrikesAndStunsTheEnemiesAroundItAfterItsDelay) {
    Unit* const smith = MakeSmith();
    ASSERT_NE(smith, nullptr);
    auto* const fall = SpellOf<AbilityANin>(*smith);
    ASSERT_NE(fall, nullptr);
    Unit* const warrior = MakeUnit(1, "kwar", 150, 60);
    Unit* const hero = MakeUnit(1, "Kpal", 150, -60);
    Unit* const laborer = MakeUnit(0, "kwkr", 100, 0);
    Unit* const far = MakeUnit(1, "kwar", 700, 0);
    ASSERT_TRUE(warrior != nullptr && hero != nullptr && laborer != nullptr && far != nullptr);
    for (Unit* const unit : {warrior, hero, laborer, far}) testing::StopRegeneration(*unit);
    const ObjectHandle nearWarrior = warrior->Handle();
    struct Watched {
        ObjectHandle unit;
        Real life;
        bool stunned;
    };
    std::vector<Watched> watched = {{warrior->Handle(), warrior->GetLife(), true},
                                    {hero->Handle(), hero->GetLife(), true},
                                    {laborer->Handle(), laborer->GetLife(), false},
                                    {far->Handle(), far->GetLife(), false}};
    CastAtPoint(*smith, *fall, 150, 0);
    Seconds(0.5f);
    const std::vector<ObjectHandle> golems = UnitsOf(0, Code("fgol"));
    ASSERT_EQ(golems.size(), 1u) << "the golem came down";
    auto* const buff = dynamic_cast<BuffBNin*>(FindAbility(*UnitOf(golems[0]), BuffBNin::kTypeCode));
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->flags & BuffBNin::kFlagImpactDone, 0u);
    EXPECT_EQ(UnitOf(nearWarrior)->GetLife(), watched[0].life) << "no strike before the delay";
    EXPECT_FALSE(IsRevealedTo(*UnitOf(golems[0]), 1));
    // Slice by slice up to the strike, so that the golem's own blows count not as the strike's.
    int slices = 0;
    for (; slices < kSlicesPerSecond && (buff->flags & BuffBNin::kFlagImpactDone) == 0; ++slices) {
        for (Watched& w : watched) w.life = UnitOf(w.unit)->GetLife();
        StepSimulation(kSlice);
    }
    ASSERT_NE(buff->flags & BuffBNin::kFlagImpactDone, 0u);
    EXPECT_GE(slices, kSlicesPerSecond / 2) << "a second after the landing";
    // The side it hit sees the golem and the Smith; nobody else is shown them.
    for (const Unit* const shown : {UnitOf(golems[0]), smith}) {
        EXPECT_TRUE(IsRevealedTo(*shown, 1)) << shown->typeRecord;
        EXPECT_FALSE(IsRevealedTo(*shown, 2)) << shown->typeRecord;
    }
    for (const Watched& w : watched) {
        Unit* const unit = UnitOf(w.unit);
        ASSERT_NE(unit, nullptr);
        auto* const stun = dynamic_cast<BuffBPSE*>(FindAbility(*unit, BuffBPSE::kTypeCode));
        EXPECT_EQ(stun != nullptr, w.stunned) << unit->typeRecord;
        // The strike's 50, less what the unit's armor takes off.
        if (w.stunned) {
            EXPECT_LT(unit->GetLife(), w.life);
            EXPECT_GT(unit->GetLife(), w.life - 50.5f);
        } else {
            EXPECT_EQ(unit->GetLife(), w.life);
        }
    }
    // The hero's second is over first.
    Seconds(1.1f);
    EXPECT_EQ(FindAbility(*UnitOf(watched[1].unit), BuffBPSE::kTypeCode), nullptr);
    EXPECT_NE(FindAbility(*UnitOf(watched[0].unit), BuffBPSE::kTypeCode), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(FindAbility(*UnitOf(watched[0].unit), BuffBPSE::kTypeCode), nullptr);
}

// A summon with a life time ends when it runs out; one of 0 stays, its buff untimed.
TEST_F(DemoSummons, ASummonEndsWithItsLifeAndALifeOf0StaysForGood) {
    struct Case {
        Real life;
        bool ends;
    };
    Unit* const smith = MakeSmith();
    ASSERT_NE(smith, nullptr);
    for (const Case c : {Case{2.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.life);
        SummonRecord record;
        record.unitType = Code("fgol");
        record.lifeTime = c.life;
        record.impactDelay = 0.5f;
        Unit* const golem = ANinSummon(smith, 0, midX_ + 200, midY_, record);
        ASSERT_NE(golem, nullptr);
        const ObjectHandle handle = golem->Handle();
        auto* const buff = dynamic_cast<BuffBNin*>(FindAbility(*golem, BuffBNin::kTypeCode));
        ASSERT_NE(buff, nullptr);
        EXPECT_EQ((buff->flags & BuffBNin::kFlagUntimed) != 0, !c.ends);
        Seconds(1.9f);
        EXPECT_TRUE(IsAlive(handle));
        Seconds(0.2f);
        EXPECT_EQ(IsAlive(handle), !c.ends);
        if (Unit* const left = UnitOf(handle)) RemoveAgent(left);
        Slices(2);
    }
}

// The swarm's channel lasts its units' time and 0.01 second; a crawler comes out at the effect and
// one each interval, each on the ring around the point, and each costs three draws of stream 20.
TEST_F(DemoSummons, TheSwarmChannelsACrawlerOntoTheRingEachIntervalWithThreeRingDraws) {
    Unit* const dryad = MakeCaster("sdry");
    ASSERT_NE(dryad, nullptr);
    auto* const swarm = SpellOf<AbilityANrc>(*dryad);
    ASSERT_NE(swarm, nullptr);
    EXPECT_EQ(swarm->summonAbilityCode, Code("Acsu"));
    EXPECT_NEAR(swarm->castBackswing.Value(), 3.01f, 0.0001f);

    // The spawner alone, so that only its draws move the streams.
    auto* const spawner = dynamic_cast<SummonSpawner*>(CreateAgent(SummonSpawner::kTypeCode));
    ASSERT_NE(spawner, nullptr);
    const ObjectHandle handle = spawner->Handle();
    const auto streams = StreamStates();
    const RandomStream ring = GetGameRandom()->Stream(SummonSpawner::kRingStream);
    spawner->SpawnerInit(dryad, 0, Code("Acsu"), 0, 3, 1.0f, 300.0f, midX_, midY_);
    EXPECT_EQ(UnitsOf(0, Code("fcrw")).size(), 1u) << "the first at once";
    ExpectOnlyStreamMoved(streams, ring, SummonSpawner::kRingStream, 3);
    Seconds(0.9f);
    EXPECT_EQ(UnitsOf(0, Code("fcrw")).size(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(UnitsOf(0, Code("fcrw")).size(), 2u);
    Seconds(1.0f);
    const std::vector<ObjectHandle> crawlers = UnitsOf(0, Code("fcrw"));
    ASSERT_EQ(crawlers.size(), 3u);
    EXPECT_EQ(ResolveHandle(handle), nullptr) << "the spawner ends with its last unit";
    for (const ObjectHandle crawler : crawlers) {
        const Vector3 at = UnitOf(crawler)->GetPositionRef()->GetPosition();
        const Real dx = at.x - midX_;
        const Real dy = at.y - midY_;
        EXPECT_LT(dx * dx + dy * dy, 320.0f * 320.0f) << "within the ring and its scatter";
        EXPECT_NE(FindAbility(*UnitOf(crawler), BuffBNin::kTypeCode), nullptr);
    }
}

// Cast from an order, the swarm's first crawler comes at the effect; ending the channel after it
// ends the spawner, and no more crawlers come.
TEST_F(DemoSummons, EndingTheSwarmsChannelEndsItsSpawner) {
    Unit* const dryad = MakeCaster("sdry");
    ASSERT_NE(dryad, nullptr);
    auto* const swarm = SpellOf<AbilityANrc>(*dryad);
    ASSERT_NE(swarm, nullptr);
    CastAtPoint(*dryad, *swarm, 0, 100);
    Seconds(1.5f);
    const std::size_t made = UnitsOf(0, Code("fcrw")).size();
    ASSERT_GE(made, 1u);
    ASSERT_NE(ResolveHandle(swarm->spawner.Handle()), nullptr) << "still channelling";
    QueueUnitOrder(*dryad, CreateOrder(0xD0004, 0), true, true);
    Slices(2);
    EXPECT_TRUE(swarm->spawner.IsEmpty());
    Seconds(3.0f);
    EXPECT_EQ(UnitsOf(0, Code("fcrw")).size(), made);
}

// The direct damage spell hurts in the step of its cast, whatever its effect's times; a second
// cast's effect object replaces the first, which runs out by its own time.
TEST_F(DemoSummons, TheDirectDamageHurtsAtOnceAndItsEffectObjectRunsOutByItsTimes) {
    Unit* const caster = MakeSmith();
    Unit* const target = MakeUnit(1, "kwar", 0, 0);
    ASSERT_TRUE(caster != nullptr && target != nullptr);
    auto* const spell = dynamic_cast<AbilityANfd*>(CreateAgent(AbilityANfd::kTypeCode));
    ASSERT_NE(spell, nullptr);
    spell->targetFlags = 0;
    spell->dataA[0].SetValue(2.0f);
    spell->dataB[0].SetValue(0.5f);
    spell->dataC[0].SetValue(40.0f);
    spell->AttachAbilityToOwner(*caster);
    AddAbility(*caster, *spell);
    const Real life = target->GetLife();
    SetToLiveAgent(spell->targetHandle, target);
    spell->SpellEffect();
    EXPECT_EQ(target->GetLife(), life - 40.0f) << "in the step of the cast";
    const ObjectHandle first = spell->effectObject.Handle();
    ASSERT_NE(ResolveHandle(first), nullptr);
    Seconds(1.0f);
    spell->SpellEffect();
    const ObjectHandle second = spell->effectObject.Handle();
    EXPECT_NE(second, first);
    Seconds(1.1f);
    EXPECT_EQ(ResolveHandle(first), nullptr) << "the first ran out at its stage time";
    EXPECT_NE(ResolveHandle(second), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(ResolveHandle(second), nullptr);
}

// The digests of a running game from `from` to `to`, every 20 slices.
std::vector<std::uint32_t> Digests(const int from, const int to) {
    std::vector<std::uint32_t> digests;
    for (int slice = from; slice < to; ++slice) {
        StepSimulation(kSlice);
        if (slice % 20 == 0) digests.push_back(testing::GameAndObjectsDigest());
    }
    return digests;
}

class DemoSummonGames : public DemoSummons {
  protected:
    // The Smith calls the golem down among enemies and the Dryad the swarm: mid-life, mid-swarm.
    void BeginSummons() {
        Unit* const smith = MakeSmith();
        ASSERT_NE(smith, nullptr);
        MakeUnit(1, "kwar", 150, 60);
        MakeUnit(1, "kfot", 150, -60);
        auto* const fall = SpellOf<AbilityANin>(*smith);
        ASSERT_NE(fall, nullptr);
        CastAtPoint(*smith, *fall, 150, 0);
        Seconds(2.0f);
        Unit* const dryad = MakeCaster("sdry");
        ASSERT_NE(dryad, nullptr);
        auto* const swarm = SpellOf<AbilityANrc>(*dryad);
        ASSERT_NE(swarm, nullptr);
        CastAtPoint(*dryad, *swarm, -100, 0);
        Seconds(1.5f);
        golems_ = UnitsOf(0, Code("fgol")).size();
    }
    void FreshGame() {
        RemoveGameHooks();
        testing::StartFreshGame(map_);
        InstallGameHooks();
    }

    std::size_t golems_ = 0;
};

// Saved while the golem lives and the swarm runs, a fresh game loads it and plays on as the game
// that went on: the golem ends at the same step and everything after agrees.
TEST_F(DemoSummonGames, AGameSavedWithASummonMidLifeGoesOnBitForBitAfterALoad) {
    BeginSummons();
    ASSERT_EQ(golems_, 1u);
    const testing::SavedGame saved = testing::SaveRunningGame();
    const std::vector<std::uint32_t> expected = Digests(0, 40 * 30);
    EXPECT_TRUE(UnitsOf(0, Code("fgol")).empty()) << "the golem's 30 seconds ended it";

    RemoveGameHooks();
    testing::LoadIntoFreshGame(saved, map_);
    InstallGameHooks();
    EXPECT_EQ(UnitsOf(0, Code("fgol")).size(), 1u);
    EXPECT_EQ(Digests(0, 40 * 30), expected);
    EXPECT_TRUE(UnitsOf(0, Code("fgol")).empty());
}

std::string Joined(const std::vector<std::uint32_t>& digests) {
    std::string text;
    for (const std::uint32_t digest : digests) text += std::to_string(digest) + " ";
    return text;
}

// The second process: plays the summons and writes its digests, when asked to.
TEST_F(DemoSummonGames, SecondProcess) {
    const char* const output = std::getenv(kOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by the two-games test";
    BeginSummons();
    std::ofstream(output) << Joined(Digests(0, 200));
}

// A second game in this process, and a second process, on the same commands end alike.
TEST_F(DemoSummonGames, TwoGamesAndTwoProcessesOnTheSameCommandsStayTogether) {
    testing::SecondProcess second("DemoSummonGames.SecondProcess", kOutputVariable,
                                  ::testing::TempDir() + "summons_" + std::to_string(getpid()));
    ASSERT_TRUE(second.Started());
    BeginSummons();
    ASSERT_EQ(golems_, 1u);
    const std::vector<std::uint32_t> first = Digests(0, 200);
    FreshGame();
    BeginSummons();
    EXPECT_EQ(Digests(0, 200), first);
    ASSERT_TRUE(second.Passed()) << "the second process failed";
    EXPECT_EQ(second.Output(), Joined(first));
}

}  // namespace
}  // namespace tessera
