/*
 * Checks how a definition is read from a table row, how it picks a file and a pitch, how its flags
 * are translated and how its effect set is applied. Row reading goes through the shared sound
 * tables, while tests of a single method build an entry by hand and keep its paths in the
 * fixture's own store. The number of random draws is checked by comparing the state of the stream
 * before and after a pick.
 */
#include "sound/sound_definition.h"

#include <gtest/gtest.h>

#include <string>

#include "base/random_stream.h"
#include "sound/sound_effects.h"
#include "sound/sound_name_blocks.h"
#include "sound/sound_test_support.h"

namespace tessera {
namespace {

class SoundDefinitionTest : public testing::SoundDataTest {
  protected:
    // Returns a copy of the first definition, or a default entry when the row was refused. The
    // copied paths still point into the shared tables' name store.
    NamedSoundEntry ReadRow(std::vector<std::string> row) {
        WriteTable("defs", {std::move(row)});
        Mount();
        SoundTables& t = GetSoundTables();
        ReadSoundDefinitionFile("defs", t.globalDefinitions, t.globalNames, false);
        const NamedSoundEntry* const entry = t.globalDefinitions.First() ? &t.globalDefinitions.First()->value : nullptr;
        return entry != nullptr ? *entry : NamedSoundEntry{};
    }
    static std::string Pick(NamedSoundEntry& entry, const int mode, const int index, RandomStream& random) {
        // One more than the longest path, for the terminating zero.
        char out[kSoundPathLength + 1];
        entry.PickFile(out, sizeof out, mode, index, random);
        return out;
    }
    SoundNameBlocks store_;
};

TEST_F(SoundDefinitionTest, ARowReadsByColumnWithItsDefaults) {
    // The row stops after the cut-off column, and BOGUS matches no keyword, so it adds no bit.
    const NamedSoundEntry entry = ReadRow({"Hit", "a.wav;b.wav", "sound\\fx", "90", "", "0.25", "7", "3",
                                           "POSITIONAL,VARY_PITCH,BOGUS", "", "", "50"});
    ASSERT_EQ(entry.files.size(), 2u);
    EXPECT_STREQ(entry.files[0], "sound\\fx\\a.wav");
    EXPECT_STREQ(entry.files[1], "sound\\fx\\b.wav");
    EXPECT_EQ(entry.volume, 90);
    // An empty pitch is 1, not 0.
    EXPECT_EQ(entry.pitch, 1.0f);
    EXPECT_EQ(entry.pitchVariance, 0.25f);
    EXPECT_EQ(entry.priority, 7);
    EXPECT_EQ(entry.channel, 3);
    EXPECT_EQ(entry.flags, kSoundPositional | kSoundVaryPitch);
    EXPECT_EQ(entry.cutoffDistanceSquared, 2500.0f);
    EXPECT_EQ(entry.effectSet, nullptr);
}

TEST_F(SoundDefinitionTest, ADirectoryEndingInABackslashGetsNoSecondOne) {
    NamedSoundEntry entry;
    ASSERT_TRUE(entry.AddFile("sound\\", "a.wav", store_));
    ASSERT_TRUE(entry.AddFile("", "b.wav", store_));
    EXPECT_STREQ(entry.files[0], "sound\\a.wav");
    EXPECT_STREQ(entry.files[1], "b.wav");
    // 5 characters, the separator and 254 more make 260, one above kSoundPathLength.
    EXPECT_FALSE(entry.AddFile("sound", std::string(254, 'x').c_str(), store_));
    EXPECT_EQ(entry.files.size(), 2u);
}

TEST_F(SoundDefinitionTest, PickModesByOrderAndIndex) {
    NamedSoundEntry entry;
    RandomStream random(RandomStreamKind::View);
    for (const char* f : {"a", "b", "c"}) entry.AddFile("", f, store_);
    EXPECT_EQ(Pick(entry, kPickNextInOrder, 0, random), "a");
    EXPECT_EQ(Pick(entry, kPickNextInOrder, 0, random), "b");
    EXPECT_EQ(Pick(entry, kPickNextInOrder, 0, random), "c");
    EXPECT_EQ(Pick(entry, kPickNextInOrder, 0, random), "a");
    EXPECT_EQ(Pick(entry, kPickByIndex, 2, random), "c");
    EXPECT_EQ(Pick(entry, kPickByIndex, 3, random), "");
    // The pick below gives "a" with or without the reset, as (2 + 1) % 3 is 0 too, so this check
    // is the one that shows it.
    EXPECT_EQ(entry.lastChosenFile, -1);
    EXPECT_EQ(Pick(entry, kPickNextInOrder, 0, random), "a");

    NamedSoundEntry single;
    single.AddFile("", "only", store_);
    const std::uint32_t before = random.Value();
    EXPECT_EQ(Pick(single, 0, 0, random), "only");
    EXPECT_EQ(random.Value(), before);  // one file: no draw
}

// The seed of a stream whose first draws of an index below 2 are `zeros` zeros and then a one.
std::uint32_t SeedWithLeadingZeros(const int zeros) {
    for (std::uint32_t seed = 1;; ++seed) {
        RandomStream r(RandomStreamKind::View);
        r.Seed(seed);
        // Counting ends at 12, past the 11 draws PickFile can make, so for 12 the draw after the
        // zeros is not looked at.
        int n = 0;
        while (n < 12 && r.UniformIndex(2) == 0) ++n;
        if (n == zeros) return seed;
    }
}

TEST_F(SoundDefinitionTest, ARandomPickDrawsAgainOnTheLastFileAtMostElevenTimes) {
    NamedSoundEntry entry;
    entry.AddFile("", "a", store_);
    entry.AddFile("", "b", store_);
    struct Case {
        int leadingRepeats;
        const char* picked;
        int draws;
    };
    // File 0 was the last one, so each leading zero is a repeat. After 10 repeats the eleventh
    // draw still finds "b"; after 11 the draws are used up and "a" stays.
    const Case cases[] = {{1, "b", 2}, {10, "b", 11}, {11, "a", 11}, {12, "a", 11}};
    for (const Case& c : cases) {
        RandomStream random(RandomStreamKind::View);
        random.Seed(SeedWithLeadingZeros(c.leadingRepeats));
        // Starts from the same state and is stepped until it meets the used stream, which gives
        // the number of draws.
        RandomStream counter = random;
        entry.lastChosenFile = 0;
        EXPECT_EQ(Pick(entry, 0, 0, random), c.picked) << c.leadingRepeats;
        int draws = 0;
        while (counter.Value() != random.Value()) {
            counter.Next();
            ++draws;
        }
        EXPECT_EQ(draws, c.draws) << c.leadingRepeats;
    }
}

TEST_F(SoundDefinitionTest, PitchVariesOnlyWithItsFlagAndStaysInItsSpread) {
    NamedSoundEntry entry;
    entry.pitch = 1.5f;
    entry.pitchVariance = 0.25f;
    RandomStream random(RandomStreamKind::View);
    EXPECT_EQ(entry.GetPitch(random), 1.5f);
    entry.flags = kSoundVaryPitch;
    bool lower = false;
    bool higher = false;
    for (int i = 0; i < 200; ++i) {
        const float p = entry.GetPitch(random);
        ASSERT_GE(p, 1.25f);
        ASSERT_LE(p, 1.75f);
        lower = lower || p < 1.5f;
        higher = higher || p > 1.5f;
    }
    // Both sides of 1.5 must turn up, so a sign that never changed would fail.
    EXPECT_TRUE(lower && higher);
}

TEST(SoundLibraryFlagsTest, TranslatesDefinitionBits) {
    // 0x7F moves up one bit to 0xFE and joins the standing 0x2000; 0x1000 and 0x4000 have no
    // counterpart and leave just that bit.
    const std::uint32_t cases[][2] = {
        {0, 0x2000},           {0x1, 0x2002},           {0x80, 0x2400},           {0x100, 0x2800},
        {0x200, 0},            {0x201, 0x2},            {0x80000, 0x22000},       {0x1000 | 0x4000, 0x2000},
        {0x8000, 0xA000},      {0x7F, 0x20FE},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(SoundLibraryFlags(in), out) << std::hex << in;
}

TEST(SoundEffectSetTest, DistanceScalesTheEffectAmount) {
    SoundEffectSet set;
    set.level = 0.5f;
    set.distanceAmount = 0.5f;
    set.params.resize(kEffectParamCount);
    NamedSoundEntry definition;
    definition.flags = kSoundEffectByDistance;
    definition.minDistance = 100.0f;
    // Held by pointer, so the fixed amount set further down reaches the definition too.
    definition.effectSet = &set;
    const float listener[3] = {0, 0, 0};
    struct Case {
        float distance;
        float amount;
    };
    // Within the minimum distance the amount is 0 but its flag is still set. Beyond it the rise
    // slows: 150 to 200 adds 0.25, and so does 200 to 300.
    for (const Case c : {Case{150, 0.25f}, Case{200, 0.5f}, Case{300, 0.75f}, Case{50, 0.0f}}) {
        // New for each distance, since applying an effect set appends to the parameters already
        // there.
        SoundPlayParams params;
        params.flags = SoundPlayParams::kPosition;
        params.position[0] = c.distance;
        ApplySoundEffectSet(params, definition, true, listener);
        EXPECT_NEAR(params.effectAmount, c.amount, 1e-6f) << c.distance;
        EXPECT_NE(params.flags & SoundPlayParams::kEffectAmount, 0u) << c.distance;
        EXPECT_EQ(params.flags & SoundPlayParams::kSecondValue, 0u);
    }
    // No position (or a provider that does not scale): no amount at all, not the fixed one either.
    set.fixedEffectAmount = 0.9f;
    SoundPlayParams unplaced;
    ApplySoundEffectSet(unplaced, definition, true, listener);
    EXPECT_EQ(unplaced.flags & SoundPlayParams::kEffectAmount, 0u);
    EXPECT_NE(unplaced.flags & SoundPlayParams::kLevel, 0u);
    // Applied twice, the parameters are appended twice.
    ApplySoundEffectSet(unplaced, definition, true, listener);
    EXPECT_EQ(unplaced.effectParams.size(), 2u * kEffectParamCount);
}

}  // namespace
}  // namespace tessera
