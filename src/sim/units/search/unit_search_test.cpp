/*
 * Spawns small scenes of named units, runs option lists over them and compares the names offered
 * to the callback with lists written by hand. Because those lists are ordered, the sequence of the
 * Spawn calls is part of the expectation: swapping two of them can change both a list and the
 * winner of a tie. Where a nearest-unit option is given, the answered unit is compared as well.
 * The later tests let a callback search or remove units itself, read the pool's counters around
 * such nested searches, and play one scene twice over differently ordered memory to show that the
 * results stay the same.
 */
#include "sim/units/search/unit_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "object/classes/agent_class_table.h"
#include "object/object_creation.h"
#include "platform/objects/object_pool.h"
#include "sim/units/search/search_test_fixture.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

using testing::Names;
using testing::SearchTest;

SearchWord R(Real v) {
    return SearchReal(v);
}

// Units carrying flag 0x8, 0x10 or 0x100 stay out unless an option lets them in, so the empty list
// finds only "plain". The options loosen separate flags and add up: kSearchIncludeFlag10 brings
// back "carried" but not "hidden", and 0x100 needs an option of its own.
TEST_F(SearchTest, TheDefaultFlagFilterAndTheOptionsThatLoosenIt) {
    Spawn("plain", "hpea", 0, 0, 0);
    Spawn("hidden", "hpea", 0, 64, 0)->unitFlags |= 0x8;
    Spawn("carried", "hpea", 0, 128, 0)->unitFlags |= 0x10;
    Spawn("refusing", "hpea", 0, 192, 0)->unitFlags |= 0x100;
    const struct {
        std::vector<SearchWord> options;
        Names found;
    } cases[] = {
        {{}, {"plain"}},
        {{kSearchIncludeRefusing}, {"plain", "refusing"}},
        {{kSearchRefusingOnly}, {"refusing"}},
        {{kSearchIncludeFlags8And10}, {"plain", "hidden", "carried"}},
        {{kSearchIncludeFlag10}, {"plain", "carried"}},
        {{kSearchIncludeFlags8And10, kSearchIncludeRefusing}, {"plain", "hidden", "carried", "refusing"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Units(c.options), c.found) << ::testing::PrintToString(c.options);
    }
}

// The distances sit right on the limits. "edge" stands 320 away with a radius of 20, so a plain
// circle needs 320 to hold it and 319 misses, while a touching circle of 300 reaches it because
// 300 + 20 = 320.
TEST_F(SearchTest, CirclesCountTheirEdgeAndTouchingCountsBothRadii) {
    Unit* const centre = Spawn("centre", "hpea", 0, 0, 0);
    Spawn("edge", "hpea", 0, 320, 0, 20);
    Spawn("beyond", "hpea", 0, 0, 321);
    const SearchWord ref = SearchPointer(centre->GetPositionRef());
    const struct {
        const char* what;
        std::vector<SearchWord> options;
        Names found;
    } cases[] = {
        {"point", {kSearchWithinRadiusOfPoint, R(320), R(0), R(0)}, {"centre", "edge"}},
        {"reference", {kSearchWithinRadiusOfRef, R(320), ref}, {"centre", "edge"}},
        {"point, short", {kSearchWithinRadiusOfPoint, R(319), R(0), R(0)}, {"centre"}},
        {"touching point", {kSearchTouchingPoint, R(300), R(0), R(0)}, {"centre", "edge"}},
        {"touching reference", {kSearchTouchingRef, R(300), ref}, {"centre", "edge"}},
        // The reference draws the circle when both are given; the last radius counts.
        {"both",
         {kSearchWithinRadiusOfPoint, R(5), R(900), R(900), kSearchWithinRadiusOfRef, R(1), ref,
          kSearchWithinRadiusOfPoint, R(321), R(900), R(900)},
         {"centre", "edge", "beyond"}},
        {"everywhere", {}, {"centre", "edge", "beyond"}},
    };
    // In the "both" case the point at (900, 900) is far from every unit, so finding any shows that
    // the reference drew the circle. "beyond" at 321 shows that the radius came from the last
    // option, as 5 or 1 would have found "centre" alone.
    for (const auto& c : cases) EXPECT_EQ(Units(c.options), c.found) << c.what;
}

// The unordered circle offers the units the search's circle offers, whatever the callback answers.
TEST_F(SearchTest, TheUnorderedCircleOffersWhatTheSearchsCircleOffers) {
    Spawn("centre", "hpea", 0, 0, 0);
    Spawn("edge", "hpea", 0, 320, 0, 20);
    Spawn("beyond", "hpea", 0, 0, 321);
    Spawn("hidden", "hpea", 0, 64, 0)->unitFlags |= 0x8;
    Spawn("carried", "hpea", 0, 128, 0)->unitFlags |= 0x10;
    Spawn("refusing", "hpea", 0, 192, 0)->unitFlags |= 0x100;
    // No outcome is written down for these two marked bodies. The test only demands that both ways
    // of searching treat them alike.
    MarkBody(*Spawn("left out", "hpea", 0, -64, 0), GridOccupant::kLeftOut);
    MarkBody(*Spawn("ghost layer", "hpea", 0, -128, 0), GridOccupant::kLayerBit);
    Spawn("west", "hpea", 0, -192, 0);
    // The radii step over the limits of the scene: 320 still holds "edge", 319 does not, and 0
    // leaves the circle as a single point on which "centre" stands.
    for (const Real radius : {320.0f, 319.0f, 100.0f, 0.0f}) {
        Names searched = Units({kSearchWithinRadiusOfPoint, R(radius), R(0), R(0)});
        Seen seen{this, {}, 1};
        ForEachUnitInCircleUnordered(0, 0, radius, &Seen::Record<Unit>, &seen);
        // Both lists are sorted because the unordered walk promises the same units but not the
        // same sequence.
        std::sort(searched.begin(), searched.end());
        std::sort(seen.names.begin(), seen.names.end());
        EXPECT_EQ(seen.names, searched) << radius;
    }
}

// "east" and "west" are both 64 from the origin, so the one spawned first must win. Seen from
// (-60, 0) the tie is gone: "west" is 4 away and "east" 124.
TEST_F(SearchTest, TheNearestUnitWinsAndTiesGoToTheFirstFound) {
    Spawn("east", "hpea", 0, 64, 0);
    Spawn("west", "hpea", 0, -64, 0);
    Spawn("north", "hpea", 0, 0, 200);
    Unit* best = nullptr;
    EXPECT_EQ(Units({kSearchNearestToPoint, R(0), R(0)}, &best), (Names{"east", "west", "north"}))
        << "the nearest-unit filter lets every unit through to the callback";
    EXPECT_EQ(NameOf(best), "east");
    EXPECT_EQ(
        NameOf(FindUnits(nullptr, nullptr,
                         std::vector<SearchWord>{kSearchNearestToPoint, R(-60), R(0), kSearchEndOfOptions})),
        "west");
    EXPECT_EQ(FindUnits(nullptr, nullptr, std::vector<SearchWord>{kSearchEndOfOptions}), nullptr)
        << "no winner without a nearest-unit option";

    // A callback that stops at once leaves the winner among the units examined so far.
    struct Stop {
        static std::int32_t AtFirst(Unit& /*unit*/, void* /*context*/) { return 0; }
    };
    // From (0, 190) "north" is only 10 away, but it is offered last. A callback answering 0 at the
    // first unit ends the search when only "east" has been measured, so "east" wins there although
    // it is about 200 away.
    const std::vector<SearchWord> fromNorth{kSearchNearestToPoint, R(0), R(190), kSearchEndOfOptions};
    EXPECT_EQ(NameOf(FindUnits(&Stop::AtFirst, nullptr, fromNorth)), "east");
    EXPECT_EQ(NameOf(FindUnits(nullptr, nullptr, fromNorth)), "north");
}

// "north" and "west" are both 160 from the origin and "far" is 320, so on open ground the tie
// falls to "north", which was spawned earlier. Excluding the origin matters: left in, it wins over
// its neighbours, as the third case shows.
TEST_F(SearchTest, TheNearestByPathIsTheShortestTraceAndTiesKeepTheFirst) {
    Unit* const origin = Spawn("origin", "hpea", 0, 0, 0);
    Spawn("far", "hpea", 0, 320, 0);
    Spawn("north", "hpea", 0, 0, 160);
    Spawn("west", "hpea", 0, -160, 0);
    const SearchWord from = SearchPointer(origin->GetPositionRef());
    const struct {
        const char* what;
        std::vector<SearchWord> options;
        const char* winner;
    } cases[] = {
        {"open ground", {kSearchNearestByPath, from, 0, kSearchExcludeUnit, SearchPointer(origin)}, "north"},
        // Every trace ends at the limit: all tie, and the first offered stays.
        {"a short limit",
         {kSearchPathLimit, 2, kSearchNearestByPath, from, 0, kSearchExcludeUnit, SearchPointer(origin)},
         "far"},
        {"the origin itself", {kSearchNearestByPath, from, 0}, "origin"},
        {"wins over the point",
         {kSearchNearestToPoint, R(320), R(0), kSearchNearestByPath, from, 0, kSearchExcludeUnit,
          SearchPointer(origin)},
         "north"},
    };
    for (const auto& c : cases) {
        Unit* best = nullptr;
        // Tells the lists apart by their last word: those that exclude the origin end with its
        // pointer and leave three units, the other one ends with 0 and leaves all four. A new case
        // that excludes the origin must keep that pointer last.
        const std::size_t offered = c.options.back() == SearchPointer(origin) ? 3 : 4;
        EXPECT_EQ(Units(c.options, &best).size(), offered) << c.what << ": every unit is still offered";
        EXPECT_EQ(NameOf(best), c.winner) << c.what;
    }
}

// When two options contradict each other, the expected lists fix which one counts: the "non" form
// beats its opposite whatever the other asks, and a repeated owner option keeps its last value.
TEST_F(SearchTest, FiltersByKindOwnerTypeAndExclusion) {
    Unit* const worker = Spawn("worker", "hpea", 0, 0, 0);
    Spawn("hero", "Hpal", 0, 64, 0);
    Spawn("barracks", "hbar", 1, 128, 0);
    Spawn("beast", "nwlf", 1, 192, 0);
    // The race is read from the type data instead of being written as a number. The expected list
    // relies on "hpea", "Hpal" and "hbar" sharing it and on "nwlf" having another.
    const std::int32_t kindred = GetUnitTypeRace(CodeFromString("hpea"));
    const struct {
        const char* what;
        std::vector<SearchWord> options;
        Names found;
    } cases[] = {
        {"heroes", {kSearchHeroesOnly}, {"hero"}},
        {"non-heroes", {kSearchNonHeroesOnly}, {"worker", "barracks", "beast"}},
        {"non-heroes win", {kSearchHeroesOnly, kSearchNonHeroesOnly}, {"worker", "barracks", "beast"}},
        {"structures", {kSearchStructuresOnly}, {"barracks"}},
        {"non-structures", {kSearchNonStructuresOnly}, {"worker", "hero", "beast"}},
        {"non-structures win",
         {kSearchStructuresOnly, kSearchNonStructuresOnly},
         {"worker", "hero", "beast"}},
        {"owner", {kSearchOwnedBy, 1}, {"barracks", "beast"}},
        {"the last value counts", {kSearchOwnedBy, 1, kSearchOwnedBy, 0}, {"worker", "hero"}},
        {"type", {kSearchTypeIs, CodeFromString("nwlf")}, {"beast"}},
        {"race", {kSearchRaceIs, SearchInt(kindred)}, {"worker", "hero", "barracks"}},
        {"excluded", {kSearchExcludeUnit, SearchPointer(worker)}, {"hero", "barracks", "beast"}},
        {"a code above 32 is skipped alone",
         {50, kSearchOwnedBy, 1, 40, kSearchNonStructuresOnly},
         {"beast"}},
        {"same player", {kSearchPlayerRelationF, 1}, {"barracks", "beast"}},
        {"state question", {kSearchSecondStageQuery, 3}, {"worker", "hero", "barracks", "beast"}},
    };
    // In the case with codes 50 and 40, a skipped code must not swallow the word after it. If 50
    // took an operand, kSearchOwnedBy would be lost and "worker" and "hero" would be found too;
    // read properly, owner 1 leaves "barracks" and "beast", and the structure filter then drops
    // "barracks".
    for (const auto& c : cases) EXPECT_EQ(Units(c.options), c.found) << c.what;
}

// For every unit the outer search offers, its callback runs a second search of radius 100 around
// that unit. "a" and "b" are 64 apart and find each other, while "c" at 1000 finds nobody and logs
// just its own name.
TEST_F(SearchTest, ASearchFromACallbackRunsInARecordOfItsOwn) {
    Spawn("a", "hpea", 0, 0, 0);
    Spawn("b", "hpea", 0, 64, 0);
    Spawn("c", "hpea", 0, 1000, 0);
    struct Context {
        SearchTest* test;
        std::vector<std::string> log;
        std::uint32_t deepest = 0;
    };
    Context context{this, {}, 0};
    FindUnits(
        [](Unit& outer, void* data) -> std::int32_t {
            Context& c = *static_cast<Context*>(data);
            c.log.push_back(c.test->NameOf(&outer) + ":");
            const std::vector<SearchWord> near{
                kSearchWithinRadiusOfRef, SearchReal(100),       SearchPointer(outer.GetPositionRef()),
                kSearchExcludeUnit,       SearchPointer(&outer), kSearchEndOfOptions};
            FindUnits(
                [](Unit& inner, void* d) -> std::int32_t {
                    Context& c2 = *static_cast<Context*>(d);
                    c2.deepest = std::max(c2.deepest, UnitSearchPoolDepth());
                    // Appends to the entry the outer callback has just pushed, so that push must
                    // come before the inner search starts.
                    c2.log.back() += c2.test->NameOf(&inner);
                    return 1;
                },
                &c, near);
            return 1;
        },
        &context, std::vector<SearchWord>{kSearchEndOfOptions});
    EXPECT_EQ(context.log, (Names{"a:b", "b:a", "c:"}));
    EXPECT_EQ(context.deepest, 2u);
    EXPECT_EQ(UnitSearchPoolDepth(), 0u);
    // Three inner searches ran, yet only two records exist, because each inner search took the
    // same second record again after the previous one had given it back.
    EXPECT_EQ(UnitSearchPoolSize(), 2u);
    // Release is refused while a search runs, so this succeeds only because the depth has already
    // returned to 0.
    EXPECT_TRUE(ReleaseUnitSearchPool());
    EXPECT_EQ(UnitSearchPoolSize(), 0u);
}

// The victim is removed while "first" is being offered, before its own turn has come. The search
// must notice this when it gets there and go on to "third".
TEST_F(SearchTest, AUnitRemovedByTheCallbackIsNotOfferedLater) {
    Spawn("first", "hpea", 0, 0, 0);
    Unit* const second = Spawn("second", "hpea", 0, 64, 0);
    Spawn("third", "hpea", 0, 128, 0);
    struct Context {
        SearchTest* test;
        Unit* victim;
        Names seen;
    };
    Context context{this, second, {}};
    FindUnits(
        [](Unit& unit, void* data) -> std::int32_t {
            Context& c = *static_cast<Context*>(data);
            c.seen.push_back(c.test->NameOf(&unit));
            // Clearing the pointer after the removal makes it happen once only; the callback runs
            // again for "third".
            if (c.victim != nullptr) {
                RemoveAgent(c.victim);
                c.victim = nullptr;
            }
            return 1;
        },
        &context, std::vector<SearchWord>{kSearchEndOfOptions});
    // Takes the removed unit out of the fixture's list, so that its pointer is not used again from
    // there.
    made.erase(std::find(made.begin(), made.end(), second));
    EXPECT_EQ(context.seen, (Names{"first", "third"}));
}

// Units made in the same order must be found in the same order, however the pool hands out
// their memory: the random stream draws in the order the searches offer units.
struct Outcome {
    Names whole;
    Names circle;
    std::string nearest;
    // Creation indices sorted by address: the first entry is the number of the unit that lies
    // lowest in memory.
    std::vector<std::size_t> addressRanks;
    // Leaves addressRanks out on purpose: the two plays are meant to differ there and agree in
    // everything a search answers.
    friend bool operator==(const Outcome& a, const Outcome& b) {
        return a.whole == b.whole && a.circle == b.circle && a.nearest == b.nearest;
    }
};

class ShuffledPoolTest : public SearchTest {
  protected:
    // Builds the same 24 units in the same order on every call and records a filtered search, a
    // circle and a nearest-unit search. Only the memory the units get may differ between two
    // calls.
    Outcome Play() {
        std::vector<const void*> addresses;
        for (int i = 0; i < 24; ++i) {
            // Pairs at the same distance from the centre, in cells of their own and shared ones.
            const Real x = static_cast<Real>((i % 6) * 48 - 120);
            const Real y = static_cast<Real>((i / 6) * 40 - 60);
            addresses.push_back(Spawn("u" + std::to_string(i), "hpea", i % 2, x, y));
        }
        Outcome outcome;
        outcome.whole = Units({kSearchOwnedBy, 1});
        outcome.circle = Units({kSearchWithinRadiusOfPoint, SearchReal(100), SearchReal(0), SearchReal(0)});
        Unit* best = nullptr;
        // From (-12, 0) two units tie: u8 at (-24, -20) and u14 at (-24, 20), both 12 across and
        // 20 up or down. u8 was made first and must win wherever the two lie in memory.
        Units({kSearchNearestToPoint, SearchReal(-12), SearchReal(0)}, &best);
        outcome.nearest = NameOf(best);
        std::vector<std::size_t> order(addresses.size());
        std::iota(order.begin(), order.end(), 0);
        // std::less is used because it gives a total order even for pointers into unrelated
        // blocks, which the built-in comparison does not promise.
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::less<const void*>()(addresses[a], addresses[b]);
        });
        outcome.addressRanks = order;
        return outcome;
    }
    // Takes slots from the unit pool and gives them back in a shuffled order, so that the next
    // units get their memory in that order.
    static void ShuffleUnitPool() {
        platform::objects::ObjectPool* pool = nullptr;
        for (const AgentClassStep& step : AgentClassSteps()) {
            if (step.code == kUnitCode) pool = &step.pool();
        }
        ASSERT_NE(pool, nullptr);
        std::vector<void*> slots;
        // 64 slots are more than the 24 units a play makes, so shuffled slots are enough for the
        // whole scene. They are raw memory that never holds a unit here, and every one goes back
        // below.
        for (int i = 0; i < 64; ++i) slots.push_back(pool->Alloc());
        // The fixed seed repeats the same shuffle on every run, so a failure can be reproduced.
        std::mt19937 shuffle(7);
        std::shuffle(slots.begin(), slots.end(), shuffle);
        for (void* slot : slots) pool->Free(slot);
    }
};

TEST_F(ShuffledPoolTest, SearchesDoNotDependOnWhereUnitsLie) {
    const Outcome first = Play();
    Restart();
    ShuffleUnitPool();
    const Outcome second = Play();
    // Without a changed memory order the comparison below would prove nothing, so the test stops
    // here in that case.
    ASSERT_NE(first.addressRanks, second.addressRanks) << "the shuffle must change the memory order";
    EXPECT_EQ(first, second);
    // Two empty circles would compare equal as well, so the circle must have found something.
    EXPECT_FALSE(first.circle.empty());
    EXPECT_EQ(first.nearest, "u8") << "the first of two units at the same distance";
}

}  // namespace
}  // namespace tessera
