// The classification of widgets and the allowed-target rule chain: each rule's status, the mask's
// defaults, relations through the game's alliances, and the records of orders.
#include "sim/units/search/target_classification.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/game.h"
#include "game/player.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_road_fixture.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

namespace tb = target_bits;

// A living, vulnerable ground unit that is organic, no sapper and no ancient, of a hero type.
constexpr std::uint32_t kGroundHero =
    0x2 | tb::kAlive | tb::kVulnerable | tb::kHero | tb::kOrganic | tb::kNonSapper | tb::kNonAncient;

// Runs the chain on hand-made words, so that neither a unit nor a game is needed. Most cases
// change one bit of kGroundHero or of the mask, so that a single rule can fail.
TEST(TargetBitsTest, EachRuleAnswersItsStatus) {
    struct Case {
        const char* what;
        std::uint32_t bits;
        std::uint32_t mask;
        bool isUnit;
        OrderCheckStatus status;
    };
    // The expected numbers follow the chain. For the air target under mask 0x18, no exact type
    // status exists, the mask has neither 0x2 nor 0x4, and the answer is 124. The last case breaks
    // two rules at once: the target is dead (137) and a hero (136), and the earlier rule must
    // answer.
    const Case cases[] = {
        {"mask 0: living ground targets", kGroundHero, 0, true, 0},
        {"mask allows nothing", kGroundHero, ParseFlagWords("none"), true, 170},
        {"target without type", kGroundHero & ~0x3FFu, 0, true, 170},
        {"air only vs ground", kGroundHero, ParseFlagWords("air"), true, 86},
        {"ground only vs structure", (kGroundHero & ~0x2u) | 0x8, ParseFlagWords("ground"), true, 127},
        {"tree and wall mask vs ground", kGroundHero, 0x48, true, 108},
        {"structure and ward mask vs air", (kGroundHero & ~0x2u) | 0x4, 0x18, true, 124},
        {"dead target, default mask", (kGroundHero & ~tb::kAlive) | tb::kDead, 0, true, 137},
        {"living target, corpses only", kGroundHero, 0x2 | tb::kDead, true, 104},
        {"invulnerable target", (kGroundHero & ~tb::kVulnerable) | tb::kInvulnerable, 0, true, 135},
        {"vulnerable, invulnerable only", kGroundHero, 0x2 | tb::kInvulnerable, true, 83},
        {"organic, mechanical only", kGroundHero, 0x2 | tb::kMechanical, true, 141},
        {"mechanical, organic only", (kGroundHero & ~tb::kOrganic) | tb::kMechanical, 0x2 | tb::kOrganic,
         true, 140},
        {"hero, non-heroes only", kGroundHero, 0x2 | tb::kNonHero, true, 136},
        {"non-hero, heroes only", (kGroundHero & ~tb::kHero) | tb::kNonHero, 0x2 | tb::kHero, true, 102},
        {"no sapper, sappers only", kGroundHero, 0x2 | tb::kSapper, true, 83},
        {"sapper, no sappers only", (kGroundHero & ~tb::kNonSapper) | tb::kSapper, 0x2 | tb::kNonSapper, true,
         142},
        {"ancient, non-ancients only", (kGroundHero & ~tb::kNonAncient) | tb::kAncient, 0x2 | tb::kNonAncient,
         true, 143},
        {"the life rule comes before the type pairs", (kGroundHero & ~tb::kAlive) | tb::kDead,
         0x2 | tb::kNonHero, true, 137},
    };
    for (const Case& c : cases) {
        // With no source and player -1 the relation rule is skipped, so owner 1 has no effect.
        EXPECT_EQ(CheckTargetBits(c.bits, c.mask, c.isUnit, nullptr, 1, nullptr, -1), c.status) << c.what;
    }
}

// The mask asks for a hero, a mechanical unit and the player's own, none of which the item is. It
// passes because optional pairs ignore a target with neither bit, and isUnit false skips the
// relation although player 3 is given.
TEST(TargetBitsTest, AWidgetThatIsNoUnitSkipsTheUnitPairs) {
    // An item: type 0x20, alive and vulnerable, and neither bit of the unit pairs.
    constexpr std::uint32_t kItem = 0x20 | tb::kAlive | tb::kVulnerable;
    EXPECT_EQ(CheckTargetBits(kItem, 0x20 | tb::kHero | tb::kMechanical | tb::kPlayer, false, nullptr, -1,
                              nullptr, 3),
              0);
}

// Covers both ways to an answer: 0x2, 0x200 and 0xC8 match as whole masks, while the masks with a
// dead or relation bit, and 0x18 and 0x30, fall through to the tests of single bits.
TEST(TargetBitsTest, MaskTypeStatusNamesTheMasksType) {
    struct Case {
        std::uint32_t mask;
        OrderCheckStatus status;
    };
    for (const Case& c : {Case{0x2, 85}, Case{0x200, 93}, Case{0xC8, 108}, Case{0x2 | tb::kDead, 104},
                          Case{0x6 | tb::kEnemy, 84}, Case{0x2 | tb::kEnemy, 85}, Case{0x4 | tb::kEnemy, 86},
                          Case{0x18, 87}, Case{0x30, 84}}) {
        EXPECT_EQ(MaskTypeStatus(c.mask), c.status) << std::hex << c.mask;
    }
}

// Adds alliances between players 0 to 3 to the order tests' world. Friendship is set one way at a
// time, which is what tells an ally (0 and 1, both ways) from a merely friendly player (0 to 2
// only).
struct TargetClassificationTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        Game* const game = GetGame();
        // A fatal failure here keeps the test body from running, so the tests can use the game
        // without asking again.
        ASSERT_NE(game, nullptr);
        // 0 and 1 are allies; 2 is friendly to 0 without 0 being friendly to 2; 3 is an enemy.
        for (const auto& [a, b] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 2}}) {
            game->GetPlayer(a)->SetAlliance(Alliance::kFriendly, b, true);
        }
    }
};

// Each relation is offered a mask that lacks its bit and must answer its own status; self and
// enemy are also tried with their bit.
TEST_F(TargetClassificationTest, RelationsFollowTheGamesAlliances) {
    Unit* const source = NewUnit(0);
    ASSERT_NE(source, nullptr);
    struct Case {
        const char* what;
        std::int32_t targetOwner;
        bool self;
        std::uint32_t allowed;  // relation bits of the mask
        OrderCheckStatus status;
    };
    const Case cases[] = {
        {"itself, self not allowed", 0, true, tb::kPlayer, 120},
        {"itself allowed", 0, true, tb::kSelf, 0},
        {"own player", 0, false, tb::kEnemy, 119},
        {"ally", 1, false, tb::kEnemy, 121},
        {"friendly, not allied", 2, false, tb::kAlly, 122},
        {"enemy, own player only", 3, false, tb::kPlayer, 123},
        {"enemy allowed", 3, false, tb::kEnemy, 0},
    };
    for (const Case& c : cases) {
        // The self case hands over the source's own pointer, as identity and not the owner makes a
        // target kSelf. A new unit of player 0 would be kPlayer and answer 119.
        Unit* const target = c.self ? source : NewUnit(c.targetOwner);
        ASSERT_NE(target, nullptr);
        // The bits are fixed by hand, so every rule but the relation passes whatever type the unit
        // has.
        const std::uint32_t bits = kGroundHero;
        EXPECT_EQ(
            CheckTargetBits(bits, 0x2 | c.allowed, true, target, target->OwnerPlayerIndex(), source, -1),
            c.status)
            << c.what;
    }
    // Owner 3 is an enemy of player 0, so the two calls differ only in the source player: -1 skips
    // the rule, 0 makes it refuse.
    EXPECT_EQ(CheckTargetBits(kGroundHero, 0x2 | tb::kPlayer, true, nullptr, 3, nullptr, -1), 0)
        << "without a source or a source player the relation is not asked";
    EXPECT_EQ(CheckTargetBits(kGroundHero, 0x2 | tb::kPlayer, true, nullptr, 3, nullptr, 0), 123)
        << "the source player stands in for a missing source";
}

// Changes one unit step by step and reads its bits after each step, so later expectations build on
// the flags set before.
TEST_F(TargetClassificationTest, AUnitsClassificationAndRecord) {
    Unit* const unit = NewUnit(2);
    ASSERT_NE(unit, nullptr);
    unit->typeRecord = CodeFromString("Hpal");
    unit->statusWord = 0x20 | 0x80;
    const std::uint32_t bits = GetTargetClassBits(*unit);
    // Type bits are masked out, leaving only what the test set. Status word 0xA0 has 0x20 and 0x80
    // but not 0x8, hence sapper and ancient, yet organic.
    EXPECT_EQ(bits & ~tb::kTypeMask,
              tb::kAlive | tb::kVulnerable | tb::kHero | tb::kOrganic | tb::kSapper | tb::kAncient);
    // The lower-case code, the dead flag and agent flag 0x8 each turn one pair over; the status
    // word is left alone, so its three pairs must stay as they were.
    unit->typeRecord = CodeFromString("hfoo");
    unit->unitFlags |= Unit::kFlagDead;
    unit->SetFlags(unit->Flags() | 0x8);
    EXPECT_EQ(GetTargetClassBits(*unit) & ~tb::kTypeMask,
              tb::kDead | tb::kInvulnerable | tb::kNonHero | tb::kOrganic | tb::kSapper | tb::kAncient);

    const OrderTarget record = OrderTarget::FromWidget(*unit);
    EXPECT_EQ(record.id, CodeFromString("hfoo"));
    EXPECT_EQ(record.bits, GetTargetClassBits(*unit));
    EXPECT_EQ(record.extra, 0xA0u) << "a unit's status word";
    EXPECT_EQ(record.owner, 2);

    unit->SetFlags(unit->Flags() | 0x1);
    // The unit is also dead and invulnerable, which mask 0 does not allow, so 154 shows that the
    // flag is tested before the chain.
    EXPECT_EQ(CheckTargetAllowed(*unit, 0, nullptr, -1), 154) << "out of the world comes before every rule";
}

// A unit is dead while it dies and while its corpse lies (out of play without life); one taken
// out of play alive, as a carried unit is, stays alive.
TEST_F(TargetClassificationTest, ADyingUnitAndACorpseAreDeadButOneOutOfPlayWithItsLifeIsNot) {
    struct Case {
        const char* what;
        std::uint32_t unitFlags;
        Real life;
        bool dead;
    };
    // The last two cases have the same flags and differ only in life, 0 against 100, so life alone
    // must tell the corpse from the carried unit.
    const Case cases[] = {
        {"alive", 0, 100, false},
        {"dying", Unit::kFlagDead | Unit::kFlagRefusesOrders, 0, true},
        {"corpse", Unit::kFlagRefusesOrders, 0, true},
        {"out of play alive", Unit::kFlagRefusesOrders, 100, false},
    };
    for (const Case& c : cases) {
        Unit* const unit = NewUnit(2);
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(unit->life.Create(unit, c.life, 0, 0, 200));
        unit->typeRecord = CodeFromString("hfoo");
        // Assigned, not added, so that no flag from the unit's creation takes part.
        unit->unitFlags = c.unitFlags;
        EXPECT_EQ(WidgetStateTest(*unit), c.dead) << c.what;
        EXPECT_EQ(GetTargetClassBits(*unit) & (tb::kAlive | tb::kDead), c.dead ? tb::kDead : tb::kAlive)
            << c.what;
    }
}

// The same owner and source player give two answers: type 0x2 lies in kUnitTypes, so enemy owner 3
// is refused with 123, while 0x40 lies outside it and the relation is never asked.
TEST_F(TargetClassificationTest, ARecordCountsAsAUnitByItsTypeBits) {
    OrderTarget record;
    record.Set(CodeFromString("hfoo"), kGroundHero, 0, 3, 0, 0);
    EXPECT_EQ(CheckRecordTargetAllowed(record, 0x2 | tb::kPlayer, nullptr, 0), 123);
    // The alive and vulnerable bits are needed here, since those two rules apply to targets that
    // are no units as well.
    record.bits = 0x40 | tb::kAlive | tb::kVulnerable;  // a tree
    EXPECT_EQ(CheckRecordTargetAllowed(record, 0x40 | tb::kPlayer, nullptr, 0), 0) << "no unit: no relation";
}

}  // namespace
}  // namespace tessera
