/*
 * Runs the probe against a simulated machine and graphics adapter and compares the option numbers
 * it leaves in the option store. The adapter ids travel from the global gAdapter through the
 * installed hooks, while the processor, memory and platform kind come from an override pointing
 * into the fixture. Two pieces of state outlive a single probe, the option store and the
 * remembered adapter row, so the helpers and tests clear them separately, depending on whether a
 * case is about remembering.
 */
#include "base/capability_probe.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <string>

#include "base/graphics_hooks.h"
#include "base/option_store.h"
#include "platform/app/system_info.h"
#include "platform/support/registry.h"
#include "platform/support/test_settings.h"

namespace tessera {
namespace {

namespace app = platform::app;

// Being 64 bits wide, it keeps products such as 8192 * kMegabyte (8,589,934,592) from wrapping at
// 32 bits.
constexpr std::uint64_t kMegabyte = 1u << 20;

struct Adapter {
    // False makes the id read fail as a whole, whatever ids are set below.
    bool readable = true;
    std::uint16_t vendor = 0;
    std::uint16_t device = 0;
};
// Read at the time of each hook call, so a test can change the adapter after the hooks are
// installed.
Adapter gAdapter;

int ReadAdapterIds(int kind, std::uint16_t* vendor, std::uint16_t* device) {
    // A refused read returns 0 and leaves both outputs untouched; only kind 1 is answered.
    if (!gAdapter.readable || kind != 1) return 0;
    *vendor = gAdapter.vendor;
    *device = gAdapter.device;
    return 1;
}

// A machine of today: both vector instruction sets, 3 GHz, 8 GB.
app::SystemInfo FastMachine() {
    app::SystemInfo info;
    info.processorFeatures = app::kProcessorFeatureSse | app::kProcessorFeatureSse2;
    info.processorClock = 3'000'000'000;
    info.physicalMemoryBytes = 8192 * kMegabyte;
    return info;
}

// The options the probe may write, 0 to 16.
using Options = std::array<std::int32_t, 17>;

class CapabilityProbeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Stops the test before the option store is touched if there is no settings folder to work
        // in.
        ASSERT_FALSE(settings_.path().empty());
        DestroyOptionStore();
        // The remembered row belongs to the process and not to the fixture, so a match from an
        // earlier test would otherwise decide the rows here.
        ResetCapabilityProbe();
        gAdapter = Adapter{};
        struct AdapterIds final : GraphicsServiceHooks {
            int GetGraphicsAdapterIds(int kind, std::uint16_t* vendor, std::uint16_t* device) const override {
                return ReadAdapterIds(kind, vendor, device);
            }
        };
        // Static because the hooks are called long after SetUp has returned; the class holds no
        // state and forwards to gAdapter.
        static const AdapterIds hooks;
        GraphicsServicePort::Install(hooks);
        UseMachine(FastMachine());
    }
    void TearDown() override {
        // The override points into this fixture, so it has to be cleared before machine_ goes
        // away.
        app::SetSystemInfoOverride(nullptr);
        GraphicsServicePort::TakeBack();
        ResetCapabilityProbe();
        DestroyOptionStore();
    }

    void UseMachine(const app::SystemInfo& info) {
        // Copied into the member first because the override takes an address, and callers pass
        // temporaries or loop locals.
        machine_ = info;
        app::SetSystemInfoOverride(&machine_);
    }

    static Options ReadOptions() {
        Options values{};
        // The array starts at zero, so a number that GetNumber does not write compares as 0.
        for (int n = 0; n < static_cast<int>(values.size()); ++n) GetOptionStore()->GetNumber(n, values[n]);
        return values;
    }

    // Probe on a fresh option store (the remembered row survives, as it does within a run).
    static Options Probe(const std::uint16_t vendor, const std::uint16_t device) {
        // The probe writes only while option 0 is not held; dropping the store discards what the
        // previous probe cached, so this one can write again.
        DestroyOptionStore();
        gAdapter.vendor = vendor;
        gAdapter.device = device;
        CapabilityProbe();
        return ReadOptions();
    }

    static Options Defaults() {
        DestroyOptionStore();
        return ReadOptions();
    }

    platform::support::TestSettingsFolder settings_;
    app::SystemInfo machine_;
};

// The adapter rows' own values: display mode (options 0..2) and screen layers (option 13).
struct RowValues {
    std::int32_t width;
    std::int32_t height;
    std::int32_t bits;
    std::int32_t screenLayers;
};
constexpr RowValues kDefaultRow = {800, 600, 16, 0};
constexpr RowValues kRow0200 = {1280, 1024, 32, 1};
constexpr RowValues kRow0110 = {800, 600, 32, 0};

TEST_F(CapabilityProbeTest, AdapterRowsByIdsAndFamilies) {
    struct Case {
        const char* name;
        std::uint16_t vendor;
        std::uint16_t device;
        RowValues row;
    };
    // With vendor 0x10DE, 0x0113 becomes 0x0110 once its low four bits are cleared and finds that
    // row, whereas 0x0007 becomes 0x0000 and ends at the default row. Device 0x0200 under an
    // unknown vendor shows that both ids must match.
    const Case cases[] = {
        {"exact row", 0x10DE, 0x0200, kRow0200},
        {"from 0x200 up: the 0x200 row", 0x10DE, 0x0203, kRow0200},
        {"far above 0x200", 0x10DE, 0x0FFF, kRow0200},
        {"below 0x200: low four bits cleared", 0x10DE, 0x0113, kRow0110},
        {"family without a row", 0x10DE, 0x0007, kDefaultRow},
        {"unknown vendor", 0x4321, 0x0200, kDefaultRow},
        {"other vendor, family rule not used", 0x7001, 0x0013, kDefaultRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "family without a row" case would be served the 0x0110 row matched just
        // before it.
        ResetCapabilityProbe();
        const Options options = Probe(c.vendor, c.device);
        EXPECT_EQ(options[0], c.row.width);
        EXPECT_EQ(options[1], c.row.height);
        EXPECT_EQ(options[2], c.row.bits);
        EXPECT_EQ(options[13], c.row.screenLayers);
    }
}

TEST_F(CapabilityProbeTest, RememberedRowServesLaterUnknownAdapters) {
    Probe(0x10DE, 0x0110);
    // The unknown adapter alone would give 16 bits; 32 can only come from the remembered row. The
    // width could not tell them apart, as both rows have 800.
    EXPECT_EQ(Probe(0x4321, 0x0001)[2], kRow0110.bits) << "the earlier match is remembered";
    // Here the width decides: the family search would lead to the 0x0200 row and 1280, the
    // remembered row gives 800.
    EXPECT_EQ(Probe(0x10DE, 0x0203)[0], kRow0110.width) << "a remembered row wins over the family search";
    ResetCapabilityProbe();
    EXPECT_EQ(Probe(0x4321, 0x0001)[2], kDefaultRow.bits);
    // A family match is remembered too.
    Probe(0x10DE, 0x0113);
    EXPECT_EQ(Probe(0x4321, 0x0001)[2], kRow0110.bits);
}

TEST_F(CapabilityProbeTest, ProcessorMemoryAndAdapterGiveTheLevels) {
    constexpr std::uint32_t kSse = app::kProcessorFeatureSse;
    constexpr std::uint32_t kSse2 = app::kProcessorFeatureSse2;
    constexpr std::uint32_t kMmx = app::kProcessorFeatureMmx;
    struct Case {
        const char* name;
        std::uint32_t features;
        std::int64_t clock;
        std::uint64_t megabytes;
        std::uint16_t device;
        // Options 6, 7, 8, 9, 10, 11, 12.
        std::array<std::int32_t, 7> expected;
    };
    const Case cases[] = {
        {"fast machine, best row", kSse, 2'400'000'000, 4096, 0x0200, {1, 2, 2, 0, 32, 2, 2}},
        // No feature bit 0x4 or 0x8: processor level 0 whatever the clock; the row's light level.
        {"no vector features", 0, 3'000'000'000, 4096, 0x0110, {0, 1, 1, 0, 16, 0, 1}},
        {"only the older feature bit", kMmx, 3'000'000'000, 1024, 0x0200, {0, 1, 2, 0, 32, 0, 2}},
        // Below the memory limit: lowest textures, the compressed flag, 16-bit textures.
        {"little memory", kSse2, 1'500'000'000, 256, 0x0200, {0, 0, 0, 1, 16, 1, 2}},
        {"row caps the textures", kSse, 2'400'000'000, 768, 0x0110, {1, 1, 1, 0, 16, 2, 2}},
        {"slow processor", kSse | kSse2, 800'000'000, 600, 0x0200, {0, 0, 2, 0, 32, 0, 2}},
    };
    // The remembered row is not reset between cases. Devices 0x0200 and 0x0110 both have rows of
    // their own, and an exact match replaces the remembered row, as the light level in option 12
    // shows by changing from 2 to 1 between the first two cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::SystemInfo info = FastMachine();
        info.processorFeatures = c.features;
        info.processorClock = c.clock;
        info.physicalMemoryBytes = c.megabytes * kMegabyte;
        UseMachine(info);
        const Options options = Probe(0x10DE, c.device);
        const std::array<std::int32_t, 7> actual = {options[6],  options[7],  options[8], options[9],
                                                    options[10], options[11], options[12]};
        EXPECT_EQ(actual, c.expected);
    }
}

TEST_F(CapabilityProbeTest, AlternativeSoundOnlyForPlatformKindSeven) {
    const std::int32_t defaultSound = Defaults()[16];
    // The platform kind is still the default here, so the option must keep the store's own value.
    EXPECT_EQ(Probe(0x10DE, 0x0200)[16], defaultSound);
    app::SystemInfo info = FastMachine();
    info.platformKind = 7;
    UseMachine(info);
    EXPECT_EQ(Probe(0x10DE, 0x0200)[16], 1);
}

TEST_F(CapabilityProbeTest, WritesNothingWithoutAdapterIds) {
    app::SystemInfo info = FastMachine();
    // Kind 7 would set option 16 to 1 regardless of the adapter row, so a probe that wrote even
    // part of its options would show up in the comparison.
    info.platformKind = 7;
    UseMachine(info);
    const Options defaults = Defaults();

    gAdapter.readable = false;
    EXPECT_EQ(Probe(0x10DE, 0x0200), defaults);
    // The first check had hooks that refused the read; this one has no test hooks installed at
    // all.
    GraphicsServicePort::TakeBack();
    EXPECT_EQ(Probe(0x10DE, 0x0200), defaults);
}

TEST_F(CapabilityProbeTest, SecondRunChangesNothing) {
    // An earlier run (or the user) stored option 0.
    GetOptionStore()->SetNumber(0, 1024);
    // Saving, destroying the store and loading again makes the value come from the settings and
    // not from the cache.
    ASSERT_EQ(GetOptionStore()->Save(0), 1);
    DestroyOptionStore();
    settings_.Restart();
    ASSERT_EQ(GetOptionStore()->Load(OptionStore::kAllOptions), 1);
    const Options before = ReadOptions();
    // 1024 is the width of none of the rows above, so a probe that wrote its row's width would be
    // noticed.
    ASSERT_EQ(before[0], 1024);

    const app::SystemInfo machines[] = {FastMachine(), app::SystemInfo{}};
    for (const app::SystemInfo& machine : machines) {
        UseMachine(machine);
        for (const std::uint16_t device : {0x0200, 0x0110, 0x0001}) {
            gAdapter.vendor = 0x10DE;
            gAdapter.device = device;
            // Called directly, since the Probe helper would destroy the store and lose the loaded
            // option 0.
            CapabilityProbe();
            EXPECT_EQ(ReadOptions(), before) << "device " << device;
        }
    }
}

}  // namespace
}  // namespace tessera
