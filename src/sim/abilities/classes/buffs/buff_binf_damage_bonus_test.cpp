
/*
 * Checks how the bonuses of BuffBinf are dumped, saved and loaded. The objects are made by code
 * through the registry fixture, and a plain Buff serves as the yardstick: the length it saves
 * marks where the subclass's own state begins. The last test builds streams by hand to cover bonus
 * counts above and below the weapon count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/buffs/buff_binf_damage_bonus.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

using BonusBuffTest = testing::ClassRegistryTest;

// Both codes are made as BuffBinf, so the field test holds "Broa" to the same layout as "Binf".
constexpr const char* kBonusCodes[] = {"Binf", "Broa"};

TEST_F(BonusBuffTest, FieldBlockIsTheBuffsAndTheDumpAddsTheBonuses) {
    for (const char* code : kBonusCodes) {
        SCOPED_TRACE(code);
        auto* const bonus = Make<BuffBinf>(CodeFromString(code));
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->CountFields(0), 44);
        EXPECT_EQ(bonus->weaponBonus.count, 2);

        auto* const plain = Make<Buff>(CodeFromString("buff"));
        ASSERT_NE(plain, nullptr);
        MemoryStream own;
        bonus->SaveFields(own);
        MemoryStream base;
        plain->SaveFields(base);
        // Equal lengths show that BuffBinf adds nothing to the block, since it defines OwnState
        // but no OwnFields.
        EXPECT_EQ(own.Length(), base.Length()) << "the bonuses do not travel in the field block";

        bonus->damageFraction.SetValue(0.25f);
        bonus->weaponBonus[1] = -3;
        const std::vector<std::string> labels = testing::DumpLabels(*bonus);
        // Five more than the 44 counted fields: damageFraction, armorAmount, two weaponBonus
        // entries and armorBonus, which DumpFields prints itself.
        ASSERT_EQ(labels.size(), 49u);
        // The first two of these seven labels come from the base dump, which shows that the
        // bonuses follow it directly.
        EXPECT_EQ(std::vector<std::string>(labels.end() - 7, labels.end()),
                  (std::vector<std::string>{"effectContext", "remaining", "damageFraction", "armorAmount",
                                            "weaponBonus[0]", "weaponBonus[1]", "armorBonus"}));
        const std::string dump = testing::DumpText(*bonus);
        EXPECT_NE(dump.find("damageFraction:      0.250\n"), std::string::npos) << dump;
        EXPECT_NE(dump.find("weaponBonus[1]: -3\n"), std::string::npos) << dump;
    }
}

TEST_F(BonusBuffTest, StateCarriesTheBonusesThenTheTimer) {
    auto* const bonus = Make<BuffBinf>(CodeFromString("Broa"));
    ASSERT_NE(bonus, nullptr);
    auto* const plain = Make<Buff>(CodeFromString("buff"));
    ASSERT_NE(plain, nullptr);
    bonus->damageFraction.SetValue(0.2f);
    bonus->armorAmount.SetValue(5.0f);
    bonus->weaponBonus[0] = 3;
    bonus->weaponBonus[1] = 1;
    bonus->armorBonus.SetValue(5.0f);

    MemoryStream base;
    plain->SaveState(base);
    MemoryStream state;
    bonus->SaveState(state);
    // Skips the part a plain Buff writes, leaving the words of OwnState.
    const std::vector<std::uint32_t> own = testing::WordsFrom(state, base.Length());
    ASSERT_GE(own.size(), 6u);
    // The order is the two Reals, the count 2, the bonuses 3 and 1, then the armor Real. Changing
    // the order in OwnState breaks this check. The timer's record comes after these six words.
    EXPECT_EQ(std::vector<std::uint32_t>(own.begin(), own.begin() + 6),
              (std::vector<std::uint32_t>{testing::RealBits(0.2f), testing::RealBits(5.0f), 2, 3, 1,
                                          testing::RealBits(5.0f)}));

    // Started only now, so the round trip covers a scheduled timer, while the words above were
    // saved with it idle.
    bonus->reapplyTimer.Start(BuffBinf::kReapplyDelay, BuffBinf::kReapplyEvent, bonus, false, false);
    auto* const copy = Make<BuffBinf>(CodeFromString("Broa"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*bonus, *copy);
    EXPECT_EQ(copy->weaponBonus[0], 3);
    EXPECT_EQ(copy->armorBonus.Value(), 5.0f);
    EXPECT_TRUE(copy->reapplyTimer.IsScheduled());
}

TEST_F(BonusBuffTest, MoreBonusesThanWeaponsFailTheLoad) {
    auto* const bonus = Make<BuffBinf>(CodeFromString("Binf"));
    ASSERT_NE(bonus, nullptr);
    auto* const plain = Make<Buff>(CodeFromString("buff"));
    ASSERT_NE(plain, nullptr);
    MemoryStream base;
    plain->SaveState(base);

    // The buff's state, both Reals, then a count of 3 with three words and the armor bonus.
    MemoryStream state;
    bonus->SaveState(state);
    MemoryStream patched;
    // The 8 bytes past the base state are damageFraction and armorAmount, 4 bytes each, so the
    // patch begins exactly at the count.
    patched.WriteBytes(state.Data(), base.Length() + 8);
    // One more than kWeapons, the smallest count that has to be refused.
    patched.WriteUInt32(3);
    for (std::uint32_t word : {11u, 12u, 13u}) patched.WriteUInt32(word);
    patched.WriteFloat(9.0f);

    auto* const target = Make<BuffBinf>(CodeFromString("Binf"));
    ASSERT_NE(target, nullptr);
    // These values differ from the 11, 12, 13 and 9.0 in the stream, so even a partial write would
    // show below.
    target->weaponBonus[0] = 7;
    target->weaponBonus[1] = 8;
    target->armorBonus.SetValue(4.0f);
    MemoryStream reader(patched.Data(), patched.Length());
    target->LoadState(reader);
    // The load must report the failure on the stream and leave count, bonuses and armor untouched.
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(target->weaponBonus.count, 2);
    EXPECT_EQ(target->weaponBonus[0], 7);
    EXPECT_EQ(target->weaponBonus[1], 8);
    EXPECT_EQ(target->armorBonus.Value(), 4.0f);

    // One bonus loads, and the array keeps that count.
    MemoryStream single;
    single.WriteBytes(state.Data(), base.Length() + 8);
    single.WriteUInt32(1);
    single.WriteUInt32(21);
    single.WriteFloat(2.0f);
    // In the saved state 8 bytes hold the two Reals and 16 hold the count, two bonuses and the
    // armor Real; what remains is the timer's record.
    const std::uint32_t timerBytes = state.Length() - base.Length() - 8 - 16;
    // Taken from the end of the full state, because with a single bonus the record starts 4 bytes
    // earlier in this stream.
    single.WriteBytes(state.Data() + state.Length() - timerBytes, timerBytes);
    MemoryStream again(single.Data(), single.Length());
    target->LoadState(again);
    EXPECT_FALSE(again.Failed());
    // Reaching the end shows that the load read one bonus word, not two, and that the timer's
    // record was found in its shifted place.
    EXPECT_TRUE(again.AtEnd());
    // The count comes from the stream and is not reset to kWeapons.
    EXPECT_EQ(target->weaponBonus.count, 1);
    EXPECT_EQ(target->weaponBonus[0], 21);
    EXPECT_EQ(target->armorBonus.Value(), 2.0f);
}

}  // namespace
}  // namespace tessera
