/*
 * Loads small INI files written to a temporary directory and checks how the registry answers from
 * them. The fixture gives each test a fresh registry filled from kIniFile, so tests can change the
 * current section or empty it freely. The last test works on the process-wide registry instead and
 * destroys it before and after use. Names passed to SetCurrentSection are static, since the
 * registry keeps the pointer and not a copy.
 */
#include "base/ini_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

using platform::support::TestTempDir;

// Human is listed twice in different case, Empty is listed without a section, and NotListed has a
// section but no listing; the tests below rely on each of these.
constexpr char kIniFile[] =
    "[Index]\n"
    "Sections=Human,Orc,Category1,Empty,human\n"
    "[Default]\n"
    "Color=white\n"
    "OnlyDefault=fallback\n"
    "List=d1,d2\n"
    "Count=3\n"
    "[Human]\n"
    "Color=blue\n"
    "List=a,b\n"
    "Count=12\n"
    "[Orc]\n"
    "Color=red\n"
    "[Category1]\n"
    "Ping=first category\n"
    "[NotListed]\n"
    "Color=never\n";

class IniRegistryTest : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running on an empty registry.
    void SetUp() override { ASSERT_TRUE(registry.Load(dir.Write("interface.ini", kIniFile).c_str())); }

    TestTempDir dir;
    IniRegistry registry;
};

TEST_F(IniRegistryTest, LookupFallsBackToTheDefaultSection) {
    static const char kHuman[] = "Human";
    ASSERT_TRUE(registry.SetCurrentSection(kHuman));
    EXPECT_STREQ(registry.Lookup("Color"), "blue");
    EXPECT_STREQ(registry.Lookup("OnlyDefault"), "fallback");
    EXPECT_STREQ(registry.Lookup("Color", "Orc"), "red");
    EXPECT_STREQ(registry.Lookup("OnlyDefault", "Orc"), "fallback");
    EXPECT_STREQ(registry.Lookup("Color", "NoSuchSection"), "white");
    EXPECT_STREQ(registry.Lookup("Color", "NotListed"), "white");  // not in the list: not loaded
    EXPECT_EQ(registry.Lookup("Missing"), nullptr);
    EXPECT_EQ(registry.Lookup(nullptr), nullptr);
    // Letter case is ignored for sections and keys.
    EXPECT_STREQ(registry.Lookup("COLOR", "oRC"), "red");
}

TEST_F(IniRegistryTest, KeepsOnlyTheFirstValueOfAList) {
    EXPECT_STREQ(registry.Lookup("List", "Human"), "a");
    // Orc has no List of its own, so the first item of the default's d1,d2 answers.
    EXPECT_STREQ(registry.Lookup("List", "Orc"), "d1");
}

TEST_F(IniRegistryTest, CurrentSectionIsTheCallersText) {
    EXPECT_EQ(registry.GetCurrentSection(), nullptr);
    EXPECT_STREQ(registry.Lookup("Color"), "white");  // no current section: the default answers
    static const char kOrc[] = "ORC";
    ASSERT_TRUE(registry.SetCurrentSection(kOrc));
    ASSERT_NE(registry.GetCurrentSection(), nullptr);
    // The name comes from the file's list, not from the ORC that was passed in.
    EXPECT_STREQ(registry.GetCurrentSection()->Name(), "Orc");
    static const char kUnknown[] = "Undead";
    EXPECT_FALSE(registry.SetCurrentSection(kUnknown));
    // The refused name left ORC current.
    EXPECT_STREQ(registry.Lookup("Color"), "red");
    EXPECT_FALSE(registry.SetCurrentSection(nullptr));
    registry.RemoveAll();
    EXPECT_EQ(registry.GetCurrentSection(), nullptr);  // the name is current but no longer loaded
    // Null even for a key the default had, since RemoveAll took the default section too.
    EXPECT_EQ(registry.Lookup("Color"), nullptr);
}

TEST_F(IniRegistryTest, CategoriesOneToFiveHaveTheirSections) {
    EXPECT_STREQ(registry.LookupInCategory("Ping", 1), "first category");
    EXPECT_STREQ(registry.LookupInCategory("Color", 1), "white");
    EXPECT_STREQ(registry.LookupInCategory("Color", 2), "white");  // listed in no file section
    static const char kHuman[] = "Human";
    ASSERT_TRUE(registry.SetCurrentSection(kHuman));
    for (const int category : {0, 6, -1}) {
        // Human is current and has Color=blue, yet white comes back: categories outside 1 to 5
        // pass over the current section.
        EXPECT_STREQ(registry.LookupInCategory("Color", category), "white") << category;
        EXPECT_EQ(registry.LookupInCategory("Ping", category), nullptr) << category;
    }
}

TEST_F(IniRegistryTest, ListedSectionsInOrderWithTheDefaultLast) {
    // Human, Orc, Category1, Empty, human, Default: a name listed twice gives two sections.
    EXPECT_EQ(registry.SectionCount(), 6u);
    // The later of the two shadows the earlier.
    EXPECT_STREQ(registry.FindSection("HUMAN")->Name(), "human");
    // Both copies were filled from the one [Human] section, as the store ignores case too.
    EXPECT_STREQ(registry.FindSection("Human")->Find("Color"), "blue");
    // A listed name without a section in the file gives an empty section.
    ASSERT_NE(registry.FindSection("Empty"), nullptr);
    EXPECT_EQ(registry.FindSection("Empty")->KeyCount(), 0u);
    EXPECT_EQ(registry.FindSection("NotListed"), nullptr);
}

TEST_F(IniRegistryTest, LookupIntReadsTheCurrentOrDefaultSection) {
    EXPECT_EQ(registry.LookupInt("Count"), 3);
    static const char kHuman[] = "Human";
    ASSERT_TRUE(registry.SetCurrentSection(kHuman));
    EXPECT_EQ(registry.LookupInt("Count"), 12);
    // Color is blue here, and text that is no number reads as 0, just like a key that is absent.
    EXPECT_EQ(registry.LookupInt("Color"), 0);
    EXPECT_EQ(registry.LookupInt("Missing"), 0);
}

TEST_F(IniRegistryTest, FailedLoadLeavesTheRegistryAsItWas) {
    EXPECT_FALSE(registry.Load((dir / "missing.ini").c_str()));
    EXPECT_FALSE(registry.Load(dir.Write("nolist.ini", "[Index]\nOther=Human\n[Human]\nColor=x\n").c_str()));
    // An empty value adds no key to the store, so the list counts 0 items.
    EXPECT_FALSE(
        registry.Load(dir.Write("emptylist.ini", "[Index]\nSections=\n[Default]\nColor=x\n").c_str()));
    EXPECT_STREQ(registry.Lookup("Color", "Human"), "blue");
    EXPECT_EQ(registry.SectionCount(), 6u);
    // A file that lists a section replaces everything.
    ASSERT_TRUE(registry.Load(dir.Write("next.ini", "[Index]\nSections=Elf\n[Elf]\nColor=green\n").c_str()));
    EXPECT_EQ(registry.SectionCount(), 2u);  // Elf and an empty default
    EXPECT_STREQ(registry.Lookup("Color", "Elf"), "green");
    // Human is gone, and the new default has no Color to fall back on.
    EXPECT_EQ(registry.Lookup("Color", "Human"), nullptr);
}

TEST(IniRegistryGlobalTest, CreatedEmptyAndMadeAgainAfterDestroy) {
    TestTempDir dir;
    DestroyIniRegistry();
    EXPECT_EQ(GetIniRegistry().SectionCount(), 0u);
    ASSERT_TRUE(GetIniRegistry().Load(dir.Write("a.ini", "[Index]\nSections=A\n[A]\nk=v\n").c_str()));
    EXPECT_STREQ(GetIniRegistry().Lookup("k", "A"), "v");
    DestroyIniRegistry();
    DestroyIniRegistry();  // a second teardown does nothing
    // This call makes a new, empty registry, so one more destroy must follow.
    EXPECT_EQ(GetIniRegistry().Lookup("k", "A"), nullptr);
    DestroyIniRegistry();
}

}  // namespace
}  // namespace tessera
