// The text form of the triggers, and a new map's default triggers that the game text holds in it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/game_text.h"
#include "base/key_value_file.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_test_fixture.h"

namespace tessera {
namespace {

namespace names = trigger_names;

constexpr const char* kCategories = "Categories";
constexpr const char* kTriggers = "Triggers";

class TriggerTextFormTest : public testing_support::TriggerTest {
  protected:
    // Two categories; user variables with and without an initial value and an array; a trigger
    // with an event, a condition whose value is a call and an action on an array element; a
    // second, disabled trigger with a description. (The text form keeps no item enabled flags.)
    void Fill(TriggerSet& set) {
        TriggerCategory* const second = set.AddCategory();
        second->SetName("Second", false);
        TriggerCategory* const first = set.AddCategory();
        first->SetName("First", false);
        const int heroes = set.Variables().Add("Heroes", "unit", true, true);
        set.Variables().SetArray(heroes, true);
        set.Variables().SetInitialValue(set.Variables().Add("Count", "integer", true, true), "3");
        set.Variables().Add("Seen", "boolean", true, true);

        // Items go in at the front, and the text form lists them kind by kind: made last to
        // first, in that order.
        Trigger& start = Add(set, "Start, then more", first);
        TriggerItem& kill = AddItem(start, kTriggerAction, "KillUnit");
        kill.Parameter(0)->SetText("Heroes", true);
        kill.Parameter(0)->Index()->SetText("Count", true);
        kill.SetEnabled(true);
        AddItem(start, kTriggerCondition, "CompareIntegers");
        AddItem(start, kTriggerEvent, "MapStarts");

        Trigger& later = Add(set, "Later", second);
        later.SetDescription("Comes second");
        later.SetEnabledFlag(false);
    }

    static std::string Text(const TriggerSet& set) {
        const platform::objects::RefPtr<KeyValueStore> store = CreateKeyValueStore();
        set.WriteText(*store, kCategories, kTriggers);
        std::string text;
        EXPECT_TRUE(store->SaveText(text));
        return text;
    }

    static std::unique_ptr<TriggerSet> FromText(const std::string& text) {
        const platform::objects::RefPtr<KeyValueStore> store = CreateKeyValueStore();
        store->Parse(text.data(), text.size());
        auto set = std::make_unique<TriggerSet>();
        EXPECT_TRUE(set->ReadText(*store, kCategories, kTriggers));
        return set;
    }

    // The game text's defaults: a category and a trigger whose action shows a text.
    void GiveDefaults() {
        static constexpr char kDefaults[] = R"(
[TriggerDefaultCategories]
CategoryCount=1
Category1=Opening
[TriggerDefaultTriggers]
TriggerCount=1
Trigger1Name=Welcome
Trigger1EventCount=1
Trigger1Event1=MapStarts
Trigger1ActionCount=1
Trigger1Action1=DisplayText,PlayerRed,Hello,10
Trigger1Category=1
)";
        StringTable::Get()->Parse(kDefaults, std::strlen(kDefaults));
    }
};

TEST_F(TriggerTextFormTest, TheTextFormGivesTheSameTriggersBack) {
    TriggerSet set;
    Fill(set);
    const std::string text = Text(set);
    const std::unique_ptr<TriggerSet> read = FromText(text);
    EXPECT_EQ(Text(*read), text);
    EXPECT_TRUE(TriggerSet::CompareTriggers(*read, set));
    EXPECT_FALSE(read->IsModified());

    ASSERT_EQ(read->CategoryCount(), 2);
    EXPECT_EQ(read->CategoryAt(0)->Name(), "First");
    const Trigger& start = *read->CategoryAt(0)->TriggerAt(0);
    EXPECT_EQ(start.Name(), "Start, then more");
    ASSERT_EQ(start.ItemCount(), 3);
    // Items come back kind by kind; the call's values stood inline.
    const TriggerItem& compare = *start.GetItemOfKind(kTriggerCondition, 0);
    ASSERT_NE(compare.Parameter(0)->Call(), nullptr);
    EXPECT_EQ(compare.Parameter(0)->Call()->GetName(), "RandomInteger");
    EXPECT_EQ(compare.Parameter(0)->Call()->Parameter(1)->Value(), "6");
    const TriggerItem& kill = *start.GetItemOfKind(kTriggerAction, 0);
    ASSERT_NE(kill.Parameter(0)->Index(), nullptr);
    EXPECT_EQ(kill.Parameter(0)->Index()->Value(), "Count");
    const Trigger& later = *read->CategoryAt(1)->TriggerAt(0);
    EXPECT_FALSE(later.IsEnabled());
    EXPECT_EQ(later.Description(), "Comes second");

    const TriggerVariableList& variables = read->Variables();
    EXPECT_TRUE(variables.IsArray(variables.Find("Heroes")));
    EXPECT_EQ(variables.GetInitialValue(variables.Find("Count")), "3");
    EXPECT_FALSE(variables.GetRecord(variables.Find("Seen")).hasInitialValue);
    EXPECT_TRUE(variables.IsUserDefined(variables.Find("Seen")));
    EXPECT_GE(variables.Find("gg_trg_Later"), 0);
}

TEST_F(TriggerTextFormTest, MissingKeysKeepTheirDefaults) {
    static constexpr char kMessage[] = "[Strings]\nTRIGGER_TEXT_ITEM_MISSING=No item %s.\n";
    StringTable::Get()->Parse(kMessage, std::strlen(kMessage));
    const std::unique_ptr<TriggerSet> set = FromText(R"([Categories]
CategoryCount=1
[Triggers]
TriggerCount=2
Trigger1ActionCount=1
Trigger1Category=5
Trigger2Name=Named
Trigger2Category=1
)");
    ASSERT_EQ(set->TriggerCount(), 2);
    // Without a name key the numbered name stays; without the enabled key the trigger is on.
    const Trigger& unnamed = *set->TriggerAt(0);
    EXPECT_EQ(unnamed.Name(), "Untitled Trigger 001");
    EXPECT_TRUE(unnamed.IsEnabled());
    // The missing item is said and kept without a function.
    ASSERT_EQ(unnamed.ItemCount(), 1);
    EXPECT_TRUE(unnamed.GetItem(0)->GetName().empty());
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_NE(messages_[0].find("Trigger1Action1"), std::string::npos);
    // A category position the text does not have still leaves the trigger in a category.
    EXPECT_EQ(unnamed.Category(), set->CategoryAt(0));
    EXPECT_EQ(set->TriggerAt(1)->Category(), set->CategoryAt(0));
}

TEST_F(TriggerTextFormTest, ATriggerFileInTheTextFormIsReadAndOtherBytesAreRefused) {
    TriggerSet set;
    Fill(set);
    const platform::objects::RefPtr<KeyValueStore> store = CreateKeyValueStore();
    set.WriteText(*store, names::kTextFormCategorySection, names::kTextFormTriggerSection);
    std::string text;
    ASSERT_TRUE(store->SaveText(text));
    const std::unique_ptr<TriggerSet> read = TriggerSet::FromFiles(nullptr, text, nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(TriggerSet::CompareTriggers(*read, set));

    // Texts longer than the file's fields are cut to them: what reads is written and read back alike.
    const std::string longName(150, 'v');
    const std::unique_ptr<TriggerSet> cut =
        TriggerSet::FromFiles(nullptr,
                              std::string("[") + names::kTextFormTriggerSection +
                                  "]\nVariableCount=1\nVariable1=integer," + longName + "\n",
                              nullptr);
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->Variables().GetCount(), 1);
    EXPECT_EQ(cut->Variables().GetName(0), longName.substr(0, names::kVariableNameSize - 1));
    const std::string binary = cut->FormatTriggerFile();
    EXPECT_EQ(TriggerSet::FromFiles(nullptr, binary, nullptr)->FormatTriggerFile(), binary);

    for (const char* const bytes : {"abc", "not a trigger file at all", "[Other]\nTriggerCount=1\n"})
        EXPECT_EQ(TriggerSet::FromFiles(nullptr, bytes, nullptr), nullptr) << bytes;
    // A count no text holds is damage, not a wait; so are more items than a text holds in all.
    const std::string section = std::string("[") + names::kTextFormTriggerSection + "]\n";
    EXPECT_EQ(TriggerSet::FromFiles(nullptr, section + "TriggerCount=2000000000\n", nullptr), nullptr);
    std::string many = section + "TriggerCount=17\n";
    for (int n = 1; n <= 17; ++n) many += "Trigger" + std::to_string(n) + "ActionCount=4096\n";
    EXPECT_EQ(TriggerSet::FromFiles(nullptr, many, nullptr), nullptr);
}

TEST_F(TriggerTextFormTest, ANewSetIsTheDefaultsUnmodified) {
    GiveDefaults();
    TriggerSet set;
    set.ResetToDefaults();
    EXPECT_FALSE(set.IsModified());
    EXPECT_TRUE(set.IsDefault());
    ASSERT_EQ(set.TriggerCount(), 1);
    Trigger& welcome = *set.TriggerAt(0);
    EXPECT_EQ(welcome.Name(), "Welcome");
    EXPECT_EQ(welcome.Category(), set.CategoryAt(0));
    EXPECT_EQ(welcome.GetItemOfKind(kTriggerAction, 0)->Parameter(1)->Value(), "Hello");

    // Category names and variables do not count; the triggers do, and going back counts again.
    set.CategoryAt(0)->SetName("Renamed", true);
    set.Variables().Add("Hero", "unit", true, true);
    EXPECT_TRUE(set.IsDefault());
    welcome.SetEnabledFlag(false);
    EXPECT_FALSE(set.IsDefault());
    welcome.SetEnabledFlag(true);
    EXPECT_TRUE(set.IsDefault());
    welcome.SetName("Hello there");
    EXPECT_FALSE(set.IsDefault());
}

TEST_F(TriggerTextFormTest, AResetKeepingKeepsTheObjectsVariablesOnly) {
    GiveDefaults();
    TriggerSet set;
    Trigger& own = Add(set, "Own", set.AddCategory());
    own.SetDescription("Mine");
    set.Variables().Add("Hero", "unit", true, true);
    set.DeclareGlobal("gg_rct_Ford", "rect", false);
    set.ClearModified();

    set.Reset(true);
    EXPECT_TRUE(set.IsModified());
    EXPECT_TRUE(set.IsDefault());
    EXPECT_EQ(set.FindTriggerByName("Own"), -1);
    EXPECT_GE(set.Variables().Find("gg_rct_Ford"), 0);
    EXPECT_LT(set.Variables().Find("Hero"), 0);
    EXPECT_GE(set.Variables().Find("gg_trg_Welcome"), 0);
}

}  // namespace
}  // namespace tessera
