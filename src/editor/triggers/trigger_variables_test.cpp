/*
 * Checks how the trigger variable list adds, finds, clears and names its records, and how a name's
 * prefix decides its kind and whether it is saved. Tests that need a list build their own, so
 * indexes start at 0, and the fixture's messages_ collects what a refused Add reports.
 */
#include "editor/triggers/trigger_variables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/triggers/trigger_test_fixture.h"

namespace tessera {
namespace {

using TriggerVariablesTest = testing_support::TriggerTest;

TEST_F(TriggerVariablesTest, AddingAgainFindsTheRecordOrRefusesAClash) {
    TriggerVariableList list;
    const int hero = list.Add("Hero", "unit", true, true);
    EXPECT_EQ(hero, 0);
    EXPECT_TRUE(list.IsModified());
    EXPECT_EQ(list.Add("Hero", "unit", true, true), hero);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(messages_.empty());

    // A clash returns -1 and leaves the record as it was. The message names the type asked for
    // first, then the recorded one.
    EXPECT_EQ(list.Add("Hero", "integer", true, true), -1);
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0], "Hero is a integer and not a unit.");
    // A different third argument is a clash too, even with the same type.
    EXPECT_EQ(list.Add("Hero", "unit", false, true), -1);
    EXPECT_EQ(messages_.size(), 2U);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(TriggerVariablesTest, ClearKeepingKeepsOnlyRegionCameraAndSoundVariables) {
    TriggerVariableList list;
    list.Add("Hero", "unit", true, false);
    list.Add("gg_trg_Start", "trigger", false, false);
    list.Add("gg_rct_Arena", "region", false, false);
    list.Add("gg_unit_hfoo_0001", "unit", false, false);
    list.Add("gg_cam_Intro", "camera", false, false);
    list.Add("gg_snd_Horn", "sound", false, false);
    // Hero, the trigger and the unit go; the other three keep their order and are numbered from 0
    // again.
    list.Clear(true);
    std::vector<std::string> kept;
    for (int i = 0; i < list.GetCount(); ++i) kept.push_back(list.GetName(i));
    EXPECT_EQ(kept, (std::vector<std::string>{"gg_rct_Arena", "gg_cam_Intro", "gg_snd_Horn"}));
    list.Clear(false);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(TriggerVariablesTest, GeneratedNamesAreKindedAndNeverSaved) {
    struct Case {
        const char* name;
        int kind;
        bool saved;
    };
    // Without gg_ a name counts as the user's own, as trg_Start shows. The gg_unit_ name has kind
    // -1 like Hero and yet is not saved, so the kind alone does not tell whether a name is saved.
    for (const Case& c :
         {Case{"gg_trg_Start", 0, false}, Case{"gg_rct_Arena", 1, false}, Case{"gg_cam_X", 2, false},
          Case{"gg_snd_Horn", 3, false}, Case{"gg_unit_hfoo_0001", -1, false}, Case{"Hero", -1, true},
          Case{"trg_Start", -1, true}}) {
        EXPECT_EQ(TriggerVariableList::GetGeneratedKind(c.name), c.kind) << c.name;
        EXPECT_EQ(TriggerVariableList::IsSaved(c.name), c.saved) << c.name;
    }
}

TEST_F(TriggerVariablesTest, UserVariablesAreDeclaredWithThePrefix) {
    TriggerVariableList list;
    const int user = list.Add("Hero", "unit", true, false);
    const int generated = list.Add("gg_rct_Arena", "region", false, false);
    EXPECT_EQ(list.GetDeclaredName(user), "udg_Hero");
    EXPECT_EQ(list.GetDeclaredName(generated), "gg_rct_Arena");
    list.Add("Count", "integer", true, false);
    list.Add("Other", "unit", true, false);
    // Positions count from 0 among variables of the type: Hero is 0 and Other is 1, with Count
    // skipped.
    EXPECT_EQ(list.FindOfType("unit", 1), list.Find("Other"));
    EXPECT_EQ(list.FindOfType("unit", 2), -1);
}

}  // namespace
}  // namespace tessera
