// When a computer-controlled unit's item spells use themselves on a hit: the mending and restoring
// items once the missing life reaches what they give back (exactly that amount counts), the stone
// skin only when an enemy's hit finds the carrier at 100 life or less and not already out of harm.

#include "sim/abilities/autouse/item_use_triggers.h"

#include <gtest/gtest.h>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_aroa_damage_roar.h"
#include "sim/abilities/classes/healing/item_heals.h"
#include "sim/abilities/classes/items/ability_aipm_item_invulnerability.h"
#include "sim/abilities/classes/items/ability_aire_item_restore.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

enum class Item { kMending, kRestore, kStoneSkin, kOther };

struct ItemUseTriggerTest : testing::AbilityWorldTest {
    Unit* Body(const std::int32_t owner, const Real life) {
        Unit* const unit = PlacedUnit({200 + 60 * static_cast<Real>(units.size()), 400}, owner);
        EXPECT_TRUE(unit->life.Create(unit, life, 0.0f, 0.0f, 600.0f));
        return unit;
    }
    Ability& ItemOn(Unit& unit, const Item item) {
        switch (item) {
            case Item::kMending: {
                auto& mending = Give<AbilityAIhe>(unit);
                mending.healAmount.SetValue(150);
                return mending;
            }
            case Item::kRestore: {
                auto& restore = Give<AbilityAIre>(unit);
                restore.lifeAmount.SetValue(250);
                return restore;
            }
            case Item::kStoneSkin:
                return Give<AbilityAIpm>(unit);
            case Item::kOther:
                break;
        }
        return Give<AbilityAroa>(unit);
    }
};

TEST_F(ItemUseTriggerTest, EachItemUsesItselfOnlyAtItsMoment) {
    enum class Source { kEnemy, kAlly, kNone };
    const struct {
        const char* what;
        Item item;
        Real life;
        Source source;
        bool hidden;
        bool wanted;
    } cases[] = {
        {"mending: exactly its amount missing", Item::kMending, 450, Source::kEnemy, false, true},
        {"mending: less missing", Item::kMending, 451, Source::kEnemy, false, false},
        {"restore: its amount missing, whoever hit", Item::kRestore, 350, Source::kNone, false, true},
        {"restore: less missing", Item::kRestore, 360, Source::kEnemy, false, false},
        {"stone skin: at 100 under an enemy's hit", Item::kStoneSkin, 100, Source::kEnemy, false, true},
        {"stone skin: at 101", Item::kStoneSkin, 101, Source::kEnemy, false, false},
        {"stone skin: an ally's hit", Item::kStoneSkin, 50, Source::kAlly, false, false},
        {"stone skin: no source", Item::kStoneSkin, 50, Source::kNone, false, false},
        {"stone skin: already out of harm", Item::kStoneSkin, 50, Source::kEnemy, true, false},
        {"no item of the rule", Item::kOther, 10, Source::kEnemy, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const owner = Body(0, c.life);
        if (c.hidden) owner->statusWord |= 0x8;
        Unit* const enemy = Body(1, 600);
        Unit* const ally = Body(0, 600);
        const Unit* const source = c.source == Source::kEnemy  ? enemy
                                   : c.source == Source::kAlly ? ally
                                                               : nullptr;
        EXPECT_EQ(ItemUseWanted(ItemOn(*owner, c.item), *owner, source), c.wanted);
    }
}

}  // namespace
}  // namespace tessera
