/*
 * Checks the option store from its cache through the settings file to the hooks that carry applied
 * values out. A recording implementation of the hooks goes into the port before each test and
 * writes its calls as text into one shared list, so a test compares whole call sequences, order
 * included. The fixture destroys the store around each test and can imitate a new process, which
 * separates what was merely cached from what reached the file. Both the store and the port are
 * global, so each test has to start and end with them reset.
 */
#include "base/option_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "platform/support/registry.h"
#include "platform/support/test_settings.h"

namespace tessera {
namespace {

// Every hook call, as text, in call order.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Takes doubles so that one function serves bool, integer and float hooks; each 32-bit integer
// converts exactly. A format with a single %g simply ignores b. Since %g keeps six significant
// digits, 200 × 0.01 prints as "2", and an integer of a million or more would print in exponent
// form.
void Record(const char* format, double a, double b = 0) {
    char line[96];
    std::snprintf(line, sizeof line, format, a, b);
    Calls().push_back(line);
}

// What the recording hooks answer to the store's questions: the current texture depth, and whether
// an in-game interface takes the value. SetUp puts both back, since they outlive a test.
bool gTextureDepthHigh = false;
bool gInterfaceAvailable = true;

// Overrides each hook of the interface, so no call can slip through to a default unnoticed. The
// texture depth query only answers and leaves no line in the list.
class RecordingOptionEffects final : public OptionApplyHooks {
  public:
    void SetGamma(float v) const override { Record("gamma %g", v); }
    int SelectDataArchiveSet(int set) const override {
        Record("archive set %g", set);
        return 1;
    }
    void SetWorldDisplayBit(std::uint32_t bit, bool on) const override { Record("world bit %g %g", bit, on); }
    void SetWorldSecondDetailSwitch(bool on) const override { Record("second detail %g", on); }
    void SetWorldDetailValue(int v) const override { Record("world detail %g", v); }
    void SetTerrainDetailFactor(float v) const override { Record("terrain factor %g", v); }
    void SetWorldOptionSetting(int v) const override { Record("world setting %g", v); }
    void SetTextureQuality(int v) const override { Record("texture quality %g", v); }
    bool IsTextureDepthHigh() const override { return gTextureDepthHigh; }
    void SetTextureDepthOption(int v) const override { Record("texture depth %g", v); }
    void SetLightCount(int v) const override { Record("lights %g", v); }
    // The third argument is left out of the text, so these tests do not check it.
    void SetSoundFeature(std::uint32_t feature, int v, int) const override {
        Record("sound feature %g %g", feature, v);
    }
    void SetFirstSoundVolume(float v) const override { Record("volume 1 %g", v); }
    void SetSecondSoundVolume(float v) const override { Record("volume 2 %g", v); }
    // The call is recorded even when the answer is false; a refused value therefore still leaves a
    // line, which a later comparison must clear first.
    bool SetCameraDistance(float v) const override {
        Record("camera distance %g", v);
        return gInterfaceAvailable;
    }
    bool SetCameraWord(int v) const override {
        Record("camera word %g", v);
        return gInterfaceAvailable;
    }
    bool SetSecondCameraValue(float v) const override {
        Record("camera value %g", v);
        return gInterfaceAvailable;
    }
    bool SetInterfaceWord(int v) const override {
        Record("interface word %g", v);
        return gInterfaceAvailable;
    }
};

// The port keeps only a pointer to what is installed, so the object has static storage and
// outlives each test.
const OptionApplyHooks& RecordingHooks() {
    static const RecordingOptionEffects hooks;
    return hooks;
}

// Each test gets its own configuration folder, so the settings file starts absent.
class OptionStoreTest : public ::testing::Test {
  protected:
    // The store is destroyed first because an earlier test may have left one with cached values. A
    // fatal failure on the empty path makes GoogleTest skip the test body, so no test runs without
    // its own settings folder.
    void SetUp() override {
        ASSERT_FALSE(settings_.path().empty());
        DestroyOptionStore();
        Calls().clear();
        gTextureDepthHigh = false;
        gInterfaceAvailable = true;
        OptionApplyPort::Install(RecordingHooks());
    }
    // Runs before the fixture's members are destroyed, so the store is gone while settings_ still
    // exists.
    void TearDown() override {
        DestroyOptionStore();
        OptionApplyPort::TakeBack();
    }
    // A new process as far as the settings go: the next read sees only what reached the file.
    void Restart() {
        // Destroying the store drops every value not saved. References to the old store dangle
        // from here on, which is why tests call GetOptionStore again after a restart.
        DestroyOptionStore();
        settings_.Restart();
    }

    platform::support::TestSettingsFolder settings_;
};

// The first read of option 0 comes with nothing loaded, so 800 can only be its default. The write
// then has to win over that default on the next read, without any Save.
TEST_F(OptionStoreTest, DefaultsAreCachedOnFirstRead) {
    OptionStore& store = *GetOptionStore();
    EXPECT_EQ(GetOptionStore(), &store);
    std::int32_t width = 0;
    ASSERT_EQ(store.GetNumber(0, width), 1);
    EXPECT_EQ(width, 800);
    ASSERT_EQ(store.SetNumber(0, 1280), 1);
    ASSERT_EQ(store.GetNumber(0, width), 1);
    EXPECT_EQ(width, 1280);

    char text[300];
    // Option 43 is the player's name in network games (the local network screens fill it).
    ASSERT_EQ(store.GetString(43, text, sizeof text), 1);
    EXPECT_STREQ(text, "Player");
    // A size of 4 leaves room for three characters and the terminator, hence "Pla".
    ASSERT_EQ(store.GetString(43, text, 4), 1);  // bounded by the caller's size
    EXPECT_STREQ(text, "Pla");
}

// 49 and 50 have a meaning for Load and Save alone; everywhere else they are as invalid as -1 or
// 1000. The starting values 77 and "keep" show that a refused read leaves the caller's variables
// as they were.
TEST_F(OptionStoreTest, IndicesOutsideTheTableAreRefused) {
    OptionStore& store = *GetOptionStore();
    for (const int n : {49, 50, -1, 1000}) {
        std::int32_t value = 77;
        char text[8] = "keep";
        EXPECT_EQ(store.GetNumber(n, value), 0) << n;
        EXPECT_EQ(value, 77);
        EXPECT_EQ(store.GetString(n, text, sizeof text), 0) << n;
        EXPECT_STREQ(text, "keep");
        EXPECT_EQ(store.SetNumber(n, 1), 0) << n;
        EXPECT_EQ(store.SetString(n, "x"), 0) << n;
        EXPECT_EQ(store.Apply(n), 0) << n;
        EXPECT_EQ(store.ReadRegistryValue(n), 0) << n;
    }
    // Option 40 is a valid text option, so the null pointer alone causes this refusal.
    EXPECT_EQ(store.SetString(40, nullptr), 0);
    EXPECT_EQ(store.Load(OptionStore::kNoOption), 0);
    EXPECT_EQ(store.Save(OptionStore::kNoOption), 0);
    EXPECT_EQ(store.Load(-1), 0);
    EXPECT_EQ(store.Save(51), 0);
    // Covers the Apply calls in the loop too: a refused index reaches no hook.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(OptionStoreTest, ValuesSurviveTwoRuns) {
    {
        OptionStore& store = *GetOptionStore();
        // Loading everything answers 1 even when the settings hold none of the values. The check
        // after it shows that loading does not write the defaults back.
        EXPECT_EQ(store.Load(OptionStore::kAllOptions), 1);
        EXPECT_EQ(store.ReadRegistryValue(0), 0);  // first run: nothing stored yet
        store.SetNumber(0, 1024);
        store.SetNumber(44, 1);
        store.SetString(40, "Alice");
        EXPECT_EQ(store.Save(OptionStore::kAllOptions), 1);
    }
    Restart();
    {
        OptionStore& store = *GetOptionStore();
        // Options 3 and 41 were never set: their defaults reached the settings all the same.
        EXPECT_EQ(store.ReadRegistryValue(3), 1);
        EXPECT_EQ(store.ReadRegistryValue(41), 1);
        EXPECT_EQ(store.Load(OptionStore::kAllOptions), 1);
        std::int32_t value = 0;
        store.GetNumber(0, value);
        EXPECT_EQ(value, 1024);
        store.GetNumber(44, value);
        EXPECT_EQ(value, 1);
        // Option 1 was never set in the first run, so 600 is its default, carried through the file
        // by the full save.
        store.GetNumber(1, value);
        EXPECT_EQ(value, 600);
        char text[64];
        store.GetString(40, text, sizeof text);
        EXPECT_STREQ(text, "Alice");
    }
}

// A load that finds no value must leave the cached one alone: it neither clears it nor puts the
// default back. Number and text options are checked separately, with 3 and a path as the values to
// keep.
TEST_F(OptionStoreTest, LoadOfMissingValueKeepsCache) {
    OptionStore& store = *GetOptionStore();
    store.SetNumber(7, 3);
    store.SetString(42, "maps\\duel");
    EXPECT_EQ(store.Load(7), 0);
    EXPECT_EQ(store.Load(42), 0);
    std::int32_t value = 0;
    store.GetNumber(7, value);
    EXPECT_EQ(value, 3);
    char text[64];
    store.GetString(42, text, sizeof text);
    EXPECT_STREQ(text, "maps\\duel");
    // A single save, then a single load in a later run.
    EXPECT_EQ(store.Save(7), 1);
    // Only option 7 was saved, so the load that follows has to find it without a full save ever
    // having run.
    Restart();
    EXPECT_EQ(GetOptionStore()->Load(7), 1);
    GetOptionStore()->GetNumber(7, value);
    EXPECT_EQ(value, 3);
}

// The read buffer of 512 is larger than the 400 characters written, so the cut to 256 comes from
// the store and not from the caller's size. The second half repeats the check on the text that
// went through the file.
TEST_F(OptionStoreTest, LongTextsKeep256Characters) {
    OptionStore& store = *GetOptionStore();
    const std::string longName(400, 'n');
    ASSERT_EQ(store.SetString(40, longName.c_str()), 1);
    char text[512];
    store.GetString(40, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(256, 'n'));
    store.Save(40);
    Restart();
    GetOptionStore()->Load(40);
    GetOptionStore()->GetString(40, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(256, 'n'));
}

TEST_F(OptionStoreTest, ApplyPushesValuesThroughHooks) {
    // One row: the option and raw value passed in, the result expected back, and the hook calls
    // expected in order. An empty list with result 1 means accepted without any effect on a hook.
    struct Case {
        int option;
        std::int32_t value;
        int result;
        std::vector<std::string> calls;
    };
    // Percentages arrive multiplied by 0.01, so option 20 at 50 gives volume 0.5 and option 31 at
    // 200 gives distance 2. Steps are mapped instead: option 12 at 0, 1 and 5 gives 1, 4 and 8
    // lights. Display bits print in decimal, 16384 being 0x4000 and 2048 being 0x800. Options 7
    // and 38 are accepted without a call, while 13 and 44 answer 0.
    const Case cases[] = {
        {5, 30, 1, {"gamma 1"}},
        {6, 1, 1, {"archive set 1"}},
        {6, 3, 0, {}},
        {6, -1, 0, {}},  // unsigned compare: far above 2
        {7, 5, 1, {}},
        {8, 1, 1, {"world bit 16384 1", "second detail 0"}},
        {8, 0, 1, {"world bit 16384 0", "second detail 1"}},
        {9, 2, 1, {"texture quality 2"}},
        {10, 32, 1, {"texture depth 1"}},  // depth not high yet
        {10, 16, 1, {}},                   // already low
        {10, 24, 0, {}},
        {11,
         0,
         1,
         {"terrain factor 0.5", "world bit 2048 0", "world bit 8192 0", "world bit 4096 0",
          "world detail 0"}},
        {11,
         2,
         1,
         {"terrain factor 1", "world bit 2048 1", "world bit 8192 1", "world bit 4096 1", "world detail 2"}},
        {11,
         7,
         1,
         {"terrain factor 1", "world bit 2048 1", "world bit 8192 1", "world bit 4096 1", "world detail 7"}},
        {12, 0, 1, {"lights 1"}},
        {12, 1, 1, {"lights 4"}},
        {12, 5, 1, {"lights 8"}},
        {13, 1, 0, {}},
        {14, 3, 1, {"world bit 256 1"}},
        {15, 4, 1, {"world setting 4"}},
        {17, 1, 1, {"sound feature 1 1"}},
        {18, 0, 1, {"sound feature 2 0"}},
        {19, 1, 1, {"sound feature 512 1"}},
        {20, 50, 1, {"volume 1 0.5"}},
        {21, 1, 1, {"sound feature 8 1"}},
        {22, 100, 1, {"volume 2 1"}},
        {23, 1, 1, {"sound feature 1024 1"}},
        {24, 1, 1, {"sound feature 16 1"}},
        {25, 1, 1, {"sound feature 32 1"}},
        {31, 200, 1, {"camera distance 2"}},
        {32, 3, 1, {"camera word 3"}},
        {33, 25, 1, {"camera value 0.25"}},
        {34, 1, 1, {"interface word 1"}},
        {38, 1, 1, {}},
        {44, 1, 0, {}},
    };
    for (const Case& c : cases) {
        // Clearing per row makes the comparison exact: a missing, extra or reordered call fails
        // the row that caused it, and the message names its option and value.
        Calls().clear();
        EXPECT_EQ(ApplyOptionValue(c.option, c.value), c.result) << c.option << " = " << c.value;
        EXPECT_EQ(Calls(), c.calls) << c.option << " = " << c.value;
    }
}

TEST_F(OptionStoreTest, ApplyEdgeCases) {
    OptionStore& store = *GetOptionStore();
    // Texture depth follows the device's current depth.
    gTextureDepthHigh = true;
    // With the depth already high, 16 asks for a change and 32 does not, the reverse of the rows
    // in the table test.
    EXPECT_EQ(ApplyOptionValue(10, 16), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"texture depth 0"}));
    Calls().clear();
    EXPECT_EQ(ApplyOptionValue(10, 32), 1);
    EXPECT_TRUE(Calls().empty());

    // Camera options fail without an in-game interface to take them.
    gInterfaceAvailable = false;
    for (const int option : {31, 32, 33, 34}) EXPECT_EQ(ApplyOptionValue(option, 1), 0) << option;
    // With the port back at its defaults, the camera hook answers false, so option 31 fails, while
    // the gamma hook returns nothing that could refuse option 5.
    OptionApplyPort::TakeBack();
    EXPECT_EQ(ApplyOptionValue(31, 1), 0);
    EXPECT_EQ(ApplyOptionValue(5, 1), 1);  // no hook: accepted, goes nowhere
    OptionApplyPort::Install(RecordingHooks());

    // Apply reads through the cache; a refused value stays cached; text options do nothing.
    Calls().clear();
    store.SetNumber(12, 1);
    EXPECT_EQ(store.Apply(12), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"lights 4"}));
    // SetNumber takes 9 without checking it against the known sets; the refusal comes only from
    // Apply, and the cache still holds 9 afterwards.
    store.SetNumber(6, 9);
    EXPECT_EQ(store.Apply(6), 0);
    std::int32_t value = 0;
    store.GetNumber(6, value);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(store.Apply(40), 0);
}

TEST_F(OptionStoreTest, SavedGamesCarryTheDataSetOption) {
    OptionStore& store = *GetOptionStore();
    store.SetNumber(6, 1);
    platform::objects::MemoryStream stream;
    store.SaveDataSetOption(stream);
    ASSERT_EQ(stream.Length(), 4u);

    // Moves the option away from the saved value, so that the 1 read back below can only come from
    // the stream.
    store.SetNumber(6, 2);
    Calls().clear();
    EXPECT_EQ(store.LoadDataSetOption(stream), 1);
    std::int32_t value = 0;
    store.GetNumber(6, value);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"archive set 1"}));

    // A stream cut short changes nothing.
    const std::uint8_t cut[2] = {1, 0};
    // Two of the four bytes are present, so the value cannot be read whole.
    platform::objects::MemoryStream shortStream(cut, sizeof cut);
    Calls().clear();
    EXPECT_EQ(store.LoadDataSetOption(shortStream), 0);
    store.GetNumber(6, value);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(Calls().empty());

    // A value that is no set is read past (the rest of the saved game follows it) but taken by
    // neither the option, which the settings would keep, nor the archives.
    for (const std::uint32_t damaged : {3u, 0x80000000u, 0xFFFFFFFFu}) {
        platform::objects::MemoryStream bad;
        bad.WriteUInt32(damaged);
        // A marker behind the bad value: reading it back intact proves that exactly four bytes
        // were consumed.
        bad.WriteUInt32(0xABCD);
        platform::objects::MemoryStream reader(bad.Data(), bad.Length());
        Calls().clear();
        // The result reports that the stream held a value, not that the value was taken.
        EXPECT_EQ(store.LoadDataSetOption(reader), 1) << damaged;
        EXPECT_EQ(reader.ReadUInt32(), 0xABCDu) << damaged;
        store.GetNumber(6, value);
        EXPECT_EQ(value, 1) << damaged;
        EXPECT_TRUE(Calls().empty()) << damaged;
    }
}

}  // namespace
}  // namespace tessera
