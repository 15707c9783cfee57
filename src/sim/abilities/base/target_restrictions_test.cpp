// The markers the framework keeps on targeted units: the target registrations counted per order
// and player, and the target restrictions that keep one agent from picking a unit.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/game.h"
#include "game/player.h"
#include "object/class_pool.h"
#include "object/classes/class_factory.h"
#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/buff_btar.h"
#include "sim/abilities/base/target_registration.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_stack.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// The order used by the tests that register directly; kOrder + 1 serves them as a second order for
// which the unit holds no marker.
constexpr std::uint32_t kOrder = 0xD0000 + 500;

constexpr std::uint32_t kCastOrder = 0xD0000 + 701;

// A targeted spell of the cast order that takes any unit.
class MarkingSpell : public AgentClass<MarkingSpell, AbilityAAsm> {
  public:
    // The class code differs from the "Tmrk" the cast test later writes into the spell's code
    // field, so a marker found under "Tmrk" shows that the field is the key and not the class.
    static constexpr TypeCode kTypeCode = CodeFromString("Tmks");
    static constexpr const char* kClassName = "MarkingSpell";
    // The markers of a cast are looked up by the spell's code, so this order id is not what the
    // cast test queries.
    std::uint32_t GetOrderId() const override { return kCastOrder; }
};

struct TargetMarkersTest : testing::AbilityWorldTest {
    // Counts the markers of all orders and players together, so a test that expects 1 also shows
    // that no second marker was made for another key. The callback returns true to walk the list
    // to its end.
    static std::int32_t Markers(const Unit& unit) {
        std::int32_t n = 0;
        ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            n += dynamic_cast<TargetRegistration*>(&agent) != nullptr ? 1 : 0;
            return true;
        });
        return n;
    }
};

TEST_F(TargetMarkersTest, RegistrationsOfOnePlayerShareAMarkerThatGoesWithTheLastRemoval) {
    Unit* const unit = PlacedUnit({500, 500}, 2);
    // The first call makes the marker with a count of 1 and the second finds it and raises the
    // count to 2, so the list gains one entry and not two.
    AddTargetRegistration(*unit, kOrder, 0);
    AddTargetRegistration(*unit, kOrder, 0);
    ASSERT_EQ(Markers(*unit), 1);
    TargetRegistration* const marker = FindTargetRegistration(*unit, kOrder, 0, false);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->count, 2);
    EXPECT_EQ(FindAbility(*unit, TargetRegistration::kTypeCode), marker) << "on the unit's list";

    // Each of these two calls differs from the marker in one part of its key, first the order and
    // then the player. Either mismatch alone has to leave the count at 2.
    RemoveTargetRegistration(*unit, kOrder + 1, 0);
    RemoveTargetRegistration(*unit, kOrder, 1);
    EXPECT_EQ(marker->count, 2) << "another order's or player's removal is ignored";
    // From 2 to 1: the marker stays and the query still answers true.
    RemoveTargetRegistration(*unit, kOrder, 0);
    EXPECT_EQ(Markers(*unit), 1);
    EXPECT_TRUE(HasTargetRegistration(*unit, kOrder, 0));
    // From 1 to 0: the marker leaves the unit. The checks from here on ask the unit's list and no
    // longer read through the marker pointer.
    RemoveTargetRegistration(*unit, kOrder, 0);
    EXPECT_EQ(Markers(*unit), 0);
    EXPECT_FALSE(HasTargetRegistration(*unit, kOrder, 0));
    // With no marker left, one more removal has to pass without effect.
    RemoveTargetRegistration(*unit, kOrder, 0);
}

TEST_F(TargetMarkersTest, AnAllysRegistrationIsSeenByTheQueryButCountedOnItsOwnMarker) {
    Game* const game = GetGame();
    ASSERT_NE(game, nullptr);
    // Alliances are set per direction. Players 0 and 1 are friendly both ways, while 0 is friendly
    // to 3 without 3 returning it, which gives the table below its one-sided case.
    game->GetPlayer(0)->SetAlliance(Alliance::kFriendly, 1, true);
    game->GetPlayer(1)->SetAlliance(Alliance::kFriendly, 0, true);
    game->GetPlayer(0)->SetAlliance(Alliance::kFriendly, 3, true);
    Unit* const unit = PlacedUnit({500, 500}, 2);
    AddTargetRegistration(*unit, kOrder, 0);

    struct Case {
        const char* what;
        std::uint32_t order;
        std::int32_t player;
        bool has;
    };
    const Case cases[] = {
        {"the player itself", kOrder, 0, true},
        {"an ally both ways", kOrder, 1, true},
        {"one the player is friendly to alone", kOrder, 3, false},
        {"an enemy", kOrder, 4, false},
        {"an ally, another order", kOrder + 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HasTargetRegistration(*unit, c.order, c.player), c.has);
        // The spell-side name forwards to the same query with a code in the order's place, so both
        // have to agree in every row.
        EXPECT_EQ(HasCasterEffect(*unit, c.order, c.player), c.has);
    }
    // The query already answers true for player 1 through player 0's marker, but adding looks for
    // the player's own marker and ignores allies. A second marker is therefore made, and player
    // 0's count stays 1.
    AttachCasterEffect(*unit, kOrder, 1);
    EXPECT_EQ(Markers(*unit), 2) << "the ally counts on a marker of its own";
    EXPECT_EQ(FindCasterEffect(*unit, kOrder, 0)->count, 1);
    // Removal matches the exact player too: player 1's marker drops from 1 to 0 and goes, and the
    // allied player 0's count is untouched.
    RemoveTargetRegistration(*unit, kOrder, 1);
    EXPECT_EQ(Markers(*unit), 1);
    EXPECT_EQ(FindTargetRegistration(*unit, kOrder, 0, false)->count, 1) << "the player's marker is kept";
}

TEST_F(TargetMarkersTest, AMarkerSavesItsOrderPlayerAndCountAfterTheAgentState) {
    Unit* const unit = PlacedUnit({500, 500}, 2);
    AddTargetRegistration(*unit, kOrder, 5);
    AddTargetRegistration(*unit, kOrder, 5);
    TargetRegistration* const marker = FindTargetRegistration(*unit, kOrder, 5, false);
    ASSERT_NE(marker, nullptr);

    MemoryStream saved;
    marker->SaveState(saved);
    ASSERT_GE(saved.Length(), 12u);
    // The marker's own state is three 4-byte values written after the agent's state, so the last
    // 12 bytes are order id, player and count in that order. Reading from the end keeps the test
    // independent of how long the agent's part is.
    MemoryStream tail(saved.Data() + saved.Length() - 12, 12);
    EXPECT_EQ(tail.ReadUInt32(), kOrder);
    EXPECT_EQ(tail.ReadInt32(), 5);
    EXPECT_EQ(tail.ReadInt32(), 2);

    auto* const back = Make<TargetRegistration>(TargetRegistration::kTypeCode);
    testing::ExpectStateRoundTrip(*marker, *back);
    EXPECT_EQ(back->registeredOrderId, kOrder);
    EXPECT_EQ(back->count, 2);
    const std::string dump = testing::DumpText(*back);
    EXPECT_NE(dump.find("count: 2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("player: 5"), std::string::npos) << dump;

    // The cuts are an empty stream, one that ends just before the 4-byte count, and one that ends
    // a byte short inside it. A short read has to leave the stream failed in each.
    for (const std::uint32_t cut : {0u, saved.Length() - 4, saved.Length() - 1}) {
        // A new marker for each cut, so that nothing loaded from the previous one carries over.
        auto* const target = Make<TargetRegistration>(TargetRegistration::kTypeCode);
        MemoryStream partial(saved.Data(), cut);
        target->LoadState(partial);
        EXPECT_TRUE(partial.Failed()) << "cut at " << cut;
    }
}

TEST_F(TargetMarkersTest, ARestrictionKeepsOnlyItsSourceFromTheUnit) {
    Unit* const unit = PlacedUnit({500, 500}, 0);
    // Source and other belong to the same player, so the differing answers below show that a
    // restriction names one agent and not that agent's player.
    Unit* const source = PlacedUnit({600, 500}, 1);
    Unit* const other = PlacedUnit({700, 500}, 1);
    EXPECT_TRUE(UnitMayBeTargetedBy(*unit, source)) << "no restriction: anyone";
    BuffBTAR* const restriction = AttachTargetRestriction(source, *unit);
    ASSERT_NE(restriction, nullptr);
    EXPECT_EQ(FindAbility(*unit, BuffBTAR::kTypeCode), restriction);
    EXPECT_FALSE(UnitMayBeTargetedBy(*unit, source));
    EXPECT_TRUE(UnitMayBeTargetedBy(*unit, other));
    EXPECT_TRUE(UnitMayBeTargetedBy(*other, source)) << "only the restricted unit";
}

// The agent that restrictions name goes: every restriction naming it is taken off its unit, the
// others stay, and the agent itself is removed.
TEST_F(TargetMarkersTest, DroppingAnAgentTakesOffTheRestrictionsThatNameItAndRemovesIt) {
    Unit* const first = PlacedUnit({500, 500}, 0);
    Unit* const second = PlacedUnit({600, 500}, 0);
    Unit* const keeper = PlacedUnit({700, 500}, 1);
    // The named agent here is a buff and not a unit: a restriction's source can be any agent.
    Agent* const shot = CreateAgent(Buff::kTypeCode);
    ASSERT_NE(shot, nullptr);
    // Taken while the agent still exists, because after the drop only its handle can be asked
    // whether it is gone.
    const ObjectHandle shotHandle = shot->Handle();
    AttachTargetRestriction(shot, *first);
    AttachTargetRestriction(keeper, *first);
    // A restriction may be attached without a source. It names nobody, so dropping the shot must
    // not sweep it away with the others.
    AttachTargetRestriction(nullptr, *second);
    AttachTargetRestriction(shot, *second);
    ASSERT_FALSE(UnitMayBeTargetedBy(*second, shot));

    // Four restrictions stand here: shot and keeper on the first unit, none and shot on the
    // second. The two that name the shot go, which leaves the 2 counted below.
    DropTargetRestrictionsOf(*shot);
    EXPECT_EQ(ResolveHandle(shotHandle), nullptr) << "the agent is gone";
    std::int32_t left = 0;
    for (Unit* const unit : {first, second}) {
        ForEachAbility(*unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            if (const auto* const restriction = dynamic_cast<BuffBTAR*>(&agent)) {
                ++left;
                EXPECT_NE(ResolveHandle(restriction->targetSource.Handle()), shot);
            }
            return true;
        });
    }
    EXPECT_EQ(left, 2) << "the keeper's and the unnamed one stay";
    // The kept restriction must also still work, not just remain on the list.
    EXPECT_FALSE(UnitMayBeTargetedBy(*first, keeper));
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// A cast ordered onto a unit marks it for the spell's code and the caster's player until the
// cast lets go of it: when it took effect, when the caster is stopped, when the spell goes, or
// when a new order aims it at another unit.
TEST_F(TargetMarkersTest, AnOrderAimedAtAUnitMarksItUntilTheCastLetsGo) {
    RegisterPooledClass<MarkingSpell, 1>(AbilityAAsm::kTypeCode);
    enum class End { kTakesEffect, kStopped, kSpellRemoved, kRetargeted };
    struct Case {
        const char* what;
        End end;
    };
    const Case cases[] = {{"the cast takes effect", End::kTakesEffect},
                          {"the caster is stopped", End::kStopped},
                          {"the spell is removed", End::kSpellRemoved},
                          {"a new order on another unit", End::kRetargeted}};
    const TypeCode code = CodeFromString("Tmrk");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const caster = PlacedUnit({512, 512}, 2);
        Unit* const target = PlacedUnit({560, 512}, 1);
        Unit* const other = PlacedUnit({520, 560}, 1);
        auto* const spell = Make<MarkingSpell>(MarkingSpell::kTypeCode);
        // All three range entries are set to 300. The target is 48 away and the other unit about
        // 49, so the caster can cast at either from where it stands.
        for (std::int32_t i = 0; i < 3; ++i) spell->castRange[i].SetValue(300.0f);
        // A cast time of 1 second leaves a span in which the cast is under way and the marker can
        // be observed before anything ends it.
        spell->castTimeMember.SetValue(1.0f);
        spell->AttachAbilityToOwner(*caster);
        // This code, together with the caster's player 2, is the key under which the target is
        // expected to be marked.
        spell->code = code;
        AddAbility(*caster, *spell);
        // Where the spell's target order starts it.
        spell->AbilityStartTargetedCast(target, 0, 0);
        RunUnitTasks(*caster);
        ASSERT_EQ(spell->CastTarget(), target);
        EXPECT_TRUE(HasTargetRegistration(*target, code, 2));
        EXPECT_EQ(Markers(*target), 1);
        EXPECT_EQ(Markers(*caster), 0) << "the caster marks only its target";
        switch (c.end) {
            case End::kTakesEffect:
                // Longer than the 1 second cast time, so the cast has taken effect by the end of
                // the wait.
                Seconds(1.2f);
                break;
            case End::kStopped:
                IssueStopOrder(*caster, true);
                // Far shorter than the cast time, so the marker can only have gone because of the
                // stop and not because the cast finished.
                Seconds(0.1f);
                break;
            case End::kSpellRemoved:
                RemoveAbility(*caster, spell);
                break;
            case End::kRetargeted:
                // The new target is marked at once, before the unit's tasks run again, and the
                // checks after the switch find the old target already free.
                spell->AbilityStartTargetedCast(other, 0, 0);
                EXPECT_TRUE(HasTargetRegistration(*other, code, 2));
                break;
        }
        EXPECT_FALSE(HasTargetRegistration(*target, code, 2));
        EXPECT_EQ(Markers(*target), 0);
        // Ends what the caster still has under way. In the retargeted case that is the cast on the
        // other unit, whose marker must be gone on the next line.
        if (c.end != End::kSpellRemoved) AbortUnitTasks(*caster);
        EXPECT_EQ(Markers(*other), 0) << "an aborted cast lets its target go";
        // Each case places its units at the same three points, so those of the finished case are
        // moved far off first.
        for (Unit* const unit : {caster, target, other}) unit->position.SetPosition({3000, 3000});
    }
}

}  // namespace
}  // namespace tessera
