// The stomp's area hit on units of a small world: a unit that keeps spells off takes an empty hit
// and no stun, the others the damage and the stun, and a stomp of no time stuns nobody.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/buffs/buff_bpse_compel_toward_source.h"
#include "sim/abilities/classes/debuffs/ability_aufn_area_hit_spells.h"
#include "sim/abilities/classes/passives/ability_amim_spell_immunity.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit_services.h"

namespace tessera {
namespace {

// Records each hit instead of dealing it, so DamageUnit takes no life in these tests. The
// DamageInfo is copied because the caller's is a local that is gone by the time the test looks.
// Other services, such as offering an order to a unit's abilities, stay those of the base class.
struct RecordingHits final : UnitServices {
    Real DamageUnit(Unit& unit, DamageInfo& damage) override {
        hits.push_back({&unit, damage});
        return damage.amount;
    }
    struct Hit {
        Unit* unit;
        DamageInfo info;
    };
    std::vector<Hit> hits;
};

struct AreaHitTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        UnitServicesPort::Install(recording);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the port no longer refers to the recorder when
        // the fixture that owns it is destroyed.
        UnitServicesPort::TakeBack();
        AbilityWorldTest::TearDown();
    }
    Unit* Walker(const Vector2 at, const std::int32_t owner) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString("kfot");
        EXPECT_TRUE(unit->life.Create(unit, 100.0f, 0.0f, 0.0f, 100.0f));
        return unit;
    }
    // A stomp of 30 damage over 200 that stuns for the time.
    AbilityAOws& Stomper(Unit& unit, const Real stun) {
        auto* const stomp = Make<AbilityAOws>(AbilityAOws::kTypeCode);
        // Each of the three levels gets the same numbers, so the result does not hang on the
        // stomp's level. The hero duration is not set here, so the stun time holds for non-heroes.
        for (std::int32_t i = 0; i < 3; ++i) {
            stomp->dataA[i].SetValue(30);
            stomp->duration[i].SetValue(stun);
            stomp->area[i].SetValue(200);
        }
        // With no flags of its own the stomp searches with just the bits AreaHit adds, 0x18000.
        stomp->targetFlags = 0;
        stomp->AttachAbilityToOwner(unit);
        AddAbility(unit, *stomp);
        return *stomp;
    }
    RecordingHits recording;
};

TEST_F(AreaHitTest, AUnitThatKeepsSpellsOffTakesAnEmptyHitAndNoStun) {
    // The last case deals the same 30 as the first; only the stun is missing, because
    // ApplyAreaBuff returns on a time of zero.
    const struct {
        const char* what;
        Real stun;
        bool shielded;
        Real amount;
        std::uint32_t flags;
        bool stunned;
    } cases[] = {
        {"a plain foe", 3, false, 30, AbilityAUfn::kHitFlags, true},
        {"a foe that keeps spells off", 3, true, 0, AbilityAUfn::kImmuneHitFlags, false},
        {"a stomp of no time", 0, false, 30, AbilityAUfn::kHitFlags, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recording.hits.clear();
        Unit* const caster = Walker({1000, 1000}, 0);
        AbilityAOws& stomp = Stomper(*caster, c.stun);
        Unit* const foe = Walker({1100, 1000}, 1);
        if (c.shielded) {
            auto* const immunity = Make<AbilityAmim>(AbilityAmim::kTypeCode);
            immunity->AttachAbilityToOwner(*foe);
            AddAbility(*foe, *immunity);
        }
        stomp.SpellEffect();
        // The foe stands 100 away, inside the radius of 200, and the caster at the centre must not
        // be hit. It is an ASSERT because the lines below read the first hit.
        ASSERT_EQ(recording.hits.size(), 1u);
        EXPECT_EQ(recording.hits[0].unit, foe);
        EXPECT_EQ(recording.hits[0].info.amount, c.amount);
        EXPECT_EQ(recording.hits[0].info.flags, c.flags);
        EXPECT_EQ(FindAbility(*foe, BuffBPSE::kTypeCode) != nullptr, c.stunned);
        // The cases share one world, so both units are moved more than 1000 away from the next
        // stomp. Left in place, they could be found again and break the count of one hit.
        caster->position.SetPosition({100, 100});
        foe->position.SetPosition({100, 300});
    }
}

}  // namespace
}  // namespace tessera
