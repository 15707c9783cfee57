/*
 * Checks the rules by which a gateway list is replaced, selected from, stored and read back. Most
 * tests write a list as key/value text with ListText and feed it through LoadFromMemory, so the
 * parser and LoadFromStore run together; the stored form is tested on raw blobs and through the
 * settings. Refused input is followed by a look at the list, since a failed load must leave the
 * earlier content in place.
 */
#include "ui/frontend/online/gateway_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/support/registry.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::frontend {
namespace {

// A key/value form of a list: its version and the entries {address, zone, name}.
std::string ListText(std::uint32_t version, const std::vector<GatewayEntry>& entries) {
    std::string text = "[Gateways]\nVersion=" + std::to_string(version) + "\n[GatewayList]\n";
    // The keys start at 1, where LoadFromStore begins to count; from 0, the first entry would be
    // missed.
    for (std::size_t n = 0; n < entries.size(); ++n) text += std::to_string(n + 1) + "=" + entries[n].address + "\n";
    for (const GatewayEntry& e : entries)
        text += "[" + e.address + "]\nZone=" + std::to_string(e.timeZoneHours) + "\nName=" + e.name + "\n";
    return text;
}

bool Load(GatewayList& list, const std::string& text) {
    return list.LoadFromMemory(text.data(), text.size());
}

// The values follow the member order of GatewayEntry: offset in hours, address, name.
const std::vector<GatewayEntry> kThree = {{-5, "west.example", "West"}, {1, "north.example", "North"},
                                          {9, "east.example", "East"}};

TEST(GatewayList, TheVersionMustPass1000AndGrow) {
    GatewayList list;
    // 1000 is the floor itself, and a version must be above it.
    EXPECT_FALSE(Load(list, ListText(1000, kThree)));
    EXPECT_FALSE(list.IsValid());
    ASSERT_TRUE(Load(list, ListText(1001, kThree)));
    EXPECT_TRUE(list.IsValid());
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(*list.GetEntry(2), kThree[2]);
    // The offered list has one entry instead of three, so the count below would show it if it were
    // taken.
    EXPECT_FALSE(Load(list, ListText(1001, {kThree[0]}))) << "the same version is not taken";
    EXPECT_EQ(list.GetCount(), 3u);
}

TEST(GatewayList, TheSelectionFollowsItsNameIntoANewerList) {
    GatewayList list;
    ASSERT_TRUE(Load(list, ListText(1001, kThree)));
    list.SetSelected(1);
    // North moves from index 1 to index 3 and East takes index 1, so a selection kept by number
    // would point at the wrong server.
    const std::vector<GatewayEntry> moved = {kThree[0], kThree[2], {3, "south.example", "South"}, kThree[1]};
    ASSERT_TRUE(Load(list, ListText(1002, moved)));
    EXPECT_EQ(list.GetSelected(), 3);
    ASSERT_TRUE(Load(list, ListText(1003, {kThree[0]})));
    EXPECT_EQ(list.GetSelected(), -1) << "the name is gone";
    EXPECT_TRUE(list.SelectByName("West"));
    // The failed search must leave the selection of West, index 0, as the next line checks.
    EXPECT_FALSE(list.SelectByName("Nowhere"));
    EXPECT_EQ(list.GetSelected(), 0);
}

TEST(GatewayList, AnIncompleteListLeavesTheCurrentOne) {
    GatewayList list;
    ASSERT_TRUE(Load(list, ListText(1001, kThree)));
    // The version 1005 is newer than the current 1001 in all three texts, so only the missing part
    // can be the reason for the refusal.
    const std::string noName = "[Gateways]\nVersion=1005\n[GatewayList]\n1=a.example\n[a.example]\nZone=2\n";
    const std::string noZone = "[Gateways]\nVersion=1005\n[GatewayList]\n1=a.example\n[a.example]\nName=A\n";
    const std::string none = "[Gateways]\nVersion=1005\n[GatewayList]\n";
    for (const std::string& text : {noName, noZone, none}) {
        EXPECT_FALSE(Load(list, text)) << text;
        EXPECT_EQ(list.Version(), 1001u);
        EXPECT_EQ(list.GetCount(), 3u);
    }
}

TEST(GatewayList, TheStoredFormReadsBackAndOnlyWhole) {
    GatewayList list;
    ASSERT_TRUE(Load(list, ListText(1001, kThree)));
    list.SetSelected(2);
    const std::vector<std::uint8_t> blob = list.WriteStoredForm();
    GatewayList read;
    ASSERT_TRUE(read.ReadStoredForm(blob));
    // Comparing the written bytes covers version, selection and every entry at once.
    EXPECT_EQ(read.WriteStoredForm(), blob);
    EXPECT_EQ(read.GetSelected(), 2);

    // Each blob breaks one rule: a byte after the end mark, no end mark, and a version that is not
    // above 1000.
    std::vector<std::uint8_t> longer = blob;
    longer.push_back(0);
    std::vector<std::uint8_t> shorter(blob.begin(), blob.end() - 1);
    std::vector<std::uint8_t> old = blob;
    old[3] = '0';  // version 1000
    for (const auto& bad : {longer, shorter, old}) {
        GatewayList refused;
        EXPECT_FALSE(refused.ReadStoredForm(bad));
        EXPECT_EQ(refused.GetCount(), 0u);
    }
    // A selection past the end is clamped to the last entry.
    using namespace std::string_literals;
    // The suffix keeps the zeros inside the string, and the split pieces keep each "\0" apart from
    // the digit after it, which would otherwise join the escape. The selected index 7 meets a
    // single entry and becomes 0.
    const std::string text = "1001\0"s "7\0"s "a.example\0"s "2\0"s "A\0"s "\0"s;
    GatewayList clamped;
    ASSERT_TRUE(clamped.ReadStoredForm(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    EXPECT_EQ(clamped.GetSelected(), 0);
}

TEST(GatewayList, TheClosestTimeZoneWinsAndTheEarliestOnATie) {
    GatewayList list;
    ASSERT_TRUE(Load(list, ListText(1001, {{-5, "a", "A"}, {1, "b", "B"}, {3, "c", "C"}})));
    EXPECT_EQ(list.ClosestToTimeZone(60), 1);
    EXPECT_EQ(list.ClosestToTimeZone(120), 1) << "B and C are one hour off: B comes first";
    // -600 minutes lies beyond every offset; the nearest is -5 hours, or -300 minutes, at index 0.
    EXPECT_EQ(list.ClosestToTimeZone(-600), 0);
    EXPECT_EQ(GatewayList().ClosestToTimeZone(0), -1);
}

TEST(GatewayList, TheSettingsKeepAValidListOnly) {
    platform::support::TestTempDir dir;
    const char* const previous = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv can invalidate the pointer; the optional tells an unset variable from
    // an empty one, so the end of the test can unset it again.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    platform::support::ResetRegistry();

    GatewayList empty;
    // A new list has version 0, so it is refused before anything is written.
    EXPECT_FALSE(empty.SaveToSettings(kGatewaySettingsSection, kGatewaySettingsValue));
    GatewayList list;
    ASSERT_TRUE(Load(list, ListText(1001, kThree)));
    list.SetSelected(1);
    ASSERT_TRUE(list.SaveToSettings(kGatewaySettingsSection, kGatewaySettingsValue));
    GatewayList read;
    ASSERT_TRUE(read.LoadFromSettings(kGatewaySettingsSection, kGatewaySettingsValue));
    EXPECT_EQ(read.WriteStoredForm(), list.WriteStoredForm());
    // Six characters pass the check for an even length, so it is the "x" that makes the load fail.
    ASSERT_TRUE(platform::support::RegistrySetText(kGatewaySettingsSection, kGatewaySettingsValue, "31303x"));
    EXPECT_FALSE(read.LoadFromSettings(kGatewaySettingsSection, kGatewaySettingsValue));

    if (saved) {
        ::setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    platform::support::ResetRegistry();
}

}  // namespace
}  // namespace tessera::frontend
