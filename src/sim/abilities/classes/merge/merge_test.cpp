// The merge abilities on units of a small world: which partners they take, the pair that meets
// becoming one unit at the pair's share of life, and what a cancel leaves to a partner.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "base/real.h"
#include "object/handle_table.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/cargo/carrier_world_fixture.h"
#include "sim/abilities/classes/merge/ability_acou_merge.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

struct MergeTest : testing::CarrierWorldTest, UnitServices {
    static constexpr Real kMergedMaximum = 400;

    void SetUp() override {
        testing::CarrierWorldTest::SetUp();
        UnitServicesPort::Install(*this);
    }
    void TearDown() override {
        // The merged pair is gone: only the units still live are cleared.
        std::erase_if(units, [this](const Unit* unit) { return ResolveHandle(handles.at(unit)) != unit; });
        UnitServicesPort::TakeBack();
        testing::CarrierWorldTest::TearDown();
    }
    // The merged type is made as the game would make it; with canMake false it cannot be.
    Agent* CreateUnit(const std::int32_t player, const TypeCode unitType, const Real x, const Real y, Real,
                      std::uint32_t, std::int32_t, std::int32_t) override {
        if (!canMake) return nullptr;
        Unit* const unit = Walker({x, y}, player, "ehpr", kMergedMaximum, kMergedMaximum);
        unit->typeRecord = unitType;
        made.push_back(unit);
        return unit;
    }
    Unit* Walker(const Vector2 at, const std::int32_t player, const char* type, const Real life,
                 const Real maximum, const bool walks = true) {
        Unit* const unit = PlacedUnit(at, player);
        handles[unit] = unit->Handle();
        unit->typeRecord = CodeFromString(type);
        EXPECT_TRUE(unit->life.Create(unit, life, 0.0f, 0.0f, maximum));
        if (walks) {
            auto* const move = Make<AbilityAmov>(AbilityAmov::kTypeCode);
            move->SetUpMoveAbility(*unit, 300);
            AddAbility(*unit, *move);
            unit->moveAbility.Set(GetAgentLink(move), unit->moveAbility.extra);
        }
        return unit;
    }
    template <typename Merge = AbilityAcou>
    Merge& Merging(Unit& unit) {
        Merge& merge = Give<Merge>(unit);
        merge.mergeRange.SetValue(60);
        return merge;
    }
    static void Order(Unit& unit, const std::uint32_t orderId, const Unit& target) {
        OrderTargetArgs args;
        args.target = &target;
        QueueUnitOrder(unit, CreateTargetOrder(orderId, unit.OwnerPlayerIndex(), args), true, true);
    }

    std::map<const Unit*, ObjectHandle> handles;
    bool canMake = true;
    std::vector<Unit*> made;
};

// Half a life plus a whole one gives three quarters of the merged unit's; the first of the two
// to arrive waits for the second, which makes the one new unit, and both leave play.
TEST_F(MergeTest, TwoUnitsOrderedTogetherBecomeOneAtTheirShareOfLife) {
    Unit* const a = Walker({1000, 1000}, 0, "hkni", 50, 100);
    Unit* const b = Walker({1300, 1000}, 0, "hkni", 100, 100);
    Merging(*a);
    Merging(*b);
    const ObjectHandle ha = a->Handle();
    const ObjectHandle hb = b->Handle();
    Order(*a, AbilityAcou::kSmartOrder, *b);
    Seconds(5);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(made[0]->GetLife(), 0.75f * kMergedMaximum);
    EXPECT_EQ(made[0]->OwnerPlayerIndex(), 0);
    EXPECT_EQ(ResolveHandle(ha), nullptr);
    EXPECT_EQ(ResolveHandle(hb), nullptr);
}

// When the merged unit cannot be made the pair is kept: neither unit leaves play for nothing.
TEST_F(MergeTest, APairWhoseMergedUnitCannotBeMadeStaysAsItWas) {
    canMake = false;
    Unit* const a = Walker({1000, 1000}, 0, "hkni", 50, 100);
    Unit* const b = Walker({1300, 1000}, 0, "hkni", 100, 100);
    AbilityAcou& mergeA = Merging(*a);
    AbilityAcou& mergeB = Merging(*b);
    const ObjectHandle ha = a->Handle();
    const ObjectHandle hb = b->Handle();
    Order(*a, AbilityAcou::kMergeOrder, *b);
    Seconds(5);
    EXPECT_EQ(ResolveHandle(ha), a);
    EXPECT_EQ(ResolveHandle(hb), b);
    EXPECT_FLOAT_EQ(a->GetLife(), 50);
    EXPECT_FALSE(mergeA.IsWaiting());
    EXPECT_FALSE(mergeB.IsWaiting());
    EXPECT_EQ(mergeA.Partner(), nullptr);
}

// Which partners a merge takes, in the order they are tried.
TEST_F(MergeTest, APartnerIsTakenOnlyOfTheRightTypeAndPlayerAndFreeToMove) {
    struct Case {
        const char* what;
        const char* type;
        std::int32_t player;
        bool walks;
        bool held;
        bool merges;
        std::int32_t status;
    };
    const Case cases[] = {
        {"a free unit of its own type", "hkni", 0, true, false, true, 0},
        {"one of another type", "hfoo", 0, true, false, true, 170},
        {"one of another player", "hkni", 1, true, false, true, 170},
        {"one under a timed hold", "hkni", 0, true, true, true, 170},
        {"one that cannot move", "hkni", 0, false, false, true, 170},
        {"one without a merge", "hkni", 0, true, false, false, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const owner = Walker({1000, 1000}, 0, "hkni", 100, 100);
        AbilityAcou& merge = Merging(*owner);
        Unit* const other = Walker({1100, 1000}, c.player, c.type, 100, 100, c.walks);
        if (c.merges) Merging(*other);
        if (c.held) Give<BuffBTLF>(*other);
        EXPECT_EQ(merge.CheckPartner(other), c.status);
        EXPECT_EQ(merge.CheckTargetOrderForm(AbilityAcou::kMergeOrder, other), c.status);
    }
}

// An ordered merge wants its fixed partner type and that partner's merge to want the owner's
// type back; the default order on a target turns any refusal into the plain one.
TEST_F(MergeTest, AnOrderedMergeRefusesAPartnerWhoseMergeWantsAnotherType) {
    Unit* const owner = Walker({1000, 1000}, 0, "hkni", 100, 100);
    AbilityAcoa& merge = Merging<AbilityAcoa>(*owner);
    Unit* const partner = Walker({1100, 1000}, 0, "ehip", 100, 100);
    Merging<AbilityAcoh>(*partner);
    EXPECT_EQ(merge.CheckPartner(partner), 55);
    EXPECT_EQ(merge.CheckTargetOrderForm(AbilityAcou::kSmartOrder, partner), 170);
    EXPECT_EQ(merge.CheckOrderForm(0xD00AF), 0);
    EXPECT_EQ(merge.CheckOrderForm(AbilityAcou::kMergeOrder), 170);

    Unit* const archer = Walker({1000, 1100}, 0, "earc", 100, 100);
    AbilityAcoh& back = Merging<AbilityAcoh>(*archer);
    Unit* const hippo = Walker({1100, 1100}, 0, "ehip", 100, 100);
    Merging<AbilityAcoa>(*hippo);
    EXPECT_EQ(back.CheckPartner(hippo), 170);  // "Acoh" wants an "earc" partner
    EXPECT_EQ(merge.CheckPartner(hippo), 55);  // an "ehip"'s "Acoa" wants "ehip" back
}

// A cancel clears and stops a partner only while that partner still points back at the owner.
TEST_F(MergeTest, ACancelLeavesAPartnerThatMergesWithAnother) {
    Unit* const a = Walker({1000, 1000}, 0, "hkni", 100, 100);
    Unit* const b = Walker({1600, 1000}, 0, "hkni", 100, 100);
    Unit* const c = Walker({1600, 1200}, 0, "hkni", 100, 100);
    Unit* const footman = Walker({800, 800}, 0, "hfoo", 100, 100);
    AbilityAcou& mergeA = Merging(*a);
    AbilityAcou& mergeB = Merging(*b);
    Merging(*c);
    Order(*a, AbilityAcou::kMergeOrder, *b);
    // b turns to c instead; then a is given other work.
    Order(*b, AbilityAcou::kMergeOrder, *c);
    ASSERT_EQ(mergeB.Partner(), c);
    Order(*a, AbilityAcou::kSmartOrder, *footman);
    EXPECT_EQ(mergeA.Partner(), nullptr);
    EXPECT_EQ(mergeB.Partner(), c);
}

}  // namespace
}  // namespace tessera
