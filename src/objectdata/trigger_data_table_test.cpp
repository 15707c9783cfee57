/*
 * Builds the trigger data table from a small text vocabulary and checks what its lookups return.
 * The fixture installs a message box responder before each test, so reports raised while the table
 * is made land in messages_ instead of on screen. A test adds any extra text first, then calls
 * Table(), which adds the shared vocabulary and fetches the table. Expected values can be traced
 * back to lines of that vocabulary.
 */
#include "objectdata/trigger_data_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_test_support.h"
#include "platform/app/message_box.h"

namespace tessera {
namespace {

// The kind argument of the table's lookups. The tests pair 0, 2 and 3 with the sections
// TriggerEvents, TriggerActions and TriggerCalls.
constexpr int kEvent = 0;
constexpr int kAction = 2;
constexpr int kCall = 3;

// The vocabulary of a small trigger language.
constexpr const char* kVocabulary = R"([TriggerCategories]
Timer=Timers,The passing of time,0
Unit=Units,Units and their orders,1

[TriggerTypes]
integer=0,1,Whole number,int
unit=1,0,Unit
color=1,1,Colour

[TriggerTypeNames]
integer=Whole numbers

[TriggerPresets]
ColorRed=color,rgb(255;0;0),Red
TeamBlue=team,blue,Blue

[TriggerEvents]
TimerExpires=real
_TimerExpires_Category=Timer
_TimerExpires_Defaults=_
MapStarts=nothing
_Hidden=integer

[TriggerEventTexts]
TimerExpires=Timer expires,After ,~Time, seconds
TimerExpiresHint=Runs once the time is up.
MapStarts=Map starts,When the map starts
_Hidden=Hidden

[TriggerActions]
SetLife=unit,real,integer
_SetLife_Category=Unit
_SetLife_Extra=SetUnitLife
_SetLife_Defaults=_,100,_
_SetLife_Limits=_,_,0,_,_,10
Wait=real

[TriggerActionTexts]
SetLife=Set life,Set ,~Unit, life to ,~Amount, in steps of ,~Step
Wait=Wait,Wait ,~

[TriggerCalls]
Random=1,integer,integer,integer
Zero=0,integer
)";

class TriggerTableTest : public testing::ObjectDataTest {
  protected:
    // The responder needs the base fixture's setup to have run, and must be in place before
    // Table(), or the reports made there would not reach messages_.
    void SetUp() override {
        ObjectDataTest::SetUp();
        platform::app::SetMessageBoxResponder(&TriggerTableTest::Record, this);
    }
    // The responder holds a pointer to this fixture, so it is removed before the base teardown and
    // before the object goes away.
    void TearDown() override {
        platform::app::SetMessageBoxResponder(nullptr, nullptr);
        ObjectDataTest::TearDown();
    }
    const TriggerDataTable& Table() {
        AddText(kVocabulary);
        const TriggerDataTable* const table = GetTriggerDataTable();
        EXPECT_NE(table, nullptr);
        return *table;
    }
    // A miss fails the test and prints the name, but does not stop it; the caller then goes on
    // with whatever index holds, which starts as -1.
    int Index(const TriggerDataTable& table, const int kind, const char* name) {
        int index = -1;
        EXPECT_TRUE(table.FindEntry(kind, name, index)) << name;
        return index;
    }
    std::vector<std::string> messages_;

  private:
    // Static because the responder is a plain function pointer; the fixture comes back through the
    // context given in SetUp. The answer to the box is 0.
    static int Record(void* context, int, const char* text, const char*) {
        static_cast<TriggerTableTest*>(context)->messages_.emplace_back(text);
        return 0;
    }
};

TEST_F(TriggerTableTest, CategoriesTypesAndPresetsComeFromTheirSections) {
    const TriggerDataTable& table = Table();
    ASSERT_EQ(table.GetCategoryCount(), 2);
    const int timer = table.FindCategory("Timer");
    EXPECT_STREQ(table.GetCategoryDisplayName(timer), "Timers");
    EXPECT_STREQ(table.GetCategoryText(timer), "The passing of time");
    char prefix[64];
    // "Timer=Timers,The passing of time,0" ends in 0, so the display name and " - " form the
    // prefix. Unit ends in 1 and gets an empty one.
    table.GetCategoryPrefix(timer, prefix, sizeof prefix);
    EXPECT_STREQ(prefix, "Timers - ");
    table.GetCategoryPrefix(table.FindCategory("Unit"), prefix, sizeof prefix);
    EXPECT_STREQ(prefix, "");  // value 2 is not 0
    table.GetCategoryPrefix(-1, prefix, sizeof prefix);
    EXPECT_STREQ(prefix, "");
    // "Tim" is the start of "Timer", so this proves that whole names are compared.
    EXPECT_EQ(table.FindCategory("Tim"), -1);

    int integer = -1;
    ASSERT_TRUE(table.FindType("integer", integer));
    EXPECT_STREQ(table.GetTypeText(integer), "Whole number");
    // The second text comes from the line in TriggerTypeNames, not from the type's own values. The
    // type unit has no such line and gives null below.
    EXPECT_STREQ(table.GetTypeSecondText(integer), "Whole numbers");
    EXPECT_EQ(table.GetTypeFirstNumber(integer), 0);
    EXPECT_EQ(table.GetTypeSecondNumber(integer), 1);
    EXPECT_TRUE(table.HasTypeThirdText(integer));
    int unit = -1;
    ASSERT_TRUE(table.FindType("unit", unit));
    EXPECT_EQ(table.GetTypeSecondText(unit), nullptr);
    EXPECT_FALSE(table.HasTypeThirdText(unit));

    int color = -1;
    ASSERT_TRUE(table.FindType("color", color));
    // Presets are filed under the type in their first value and numbered within it, so ColorRed is
    // entry 0 of color.
    ASSERT_EQ(table.GetPresetCount(color), 1);
    EXPECT_STREQ(table.GetPresetFirstText(color, 0), "rgb(255;0;0)");
    int red = -1;
    EXPECT_TRUE(table.FindPreset(color, "ColorRed", red));
    EXPECT_EQ(red, 0);
    // The preset of an unknown type is reported, naming the type, and dropped.
    ASSERT_FALSE(messages_.empty());
    // Taking front() also fixes the order: the unknown type must be the first thing reported.
    EXPECT_NE(messages_.front().find("team"), std::string::npos);
    EXPECT_FALSE(table.FindPreset(color, "TeamBlue", red));
}

TEST_F(TriggerTableTest, FunctionsReadArgumentsDefaultsLimitsAndPhrases) {
    const TriggerDataTable& table = Table();
    // "_" keys are no functions.
    EXPECT_EQ(table.GetFunctionCount(kEvent), 2);
    int hidden = -1;
    EXPECT_FALSE(table.FindEntry(kEvent, "_Hidden", hidden));

    const int timer = Index(table, kEvent, "TimerExpires");
    // The entry word is the index of the category named by _TimerExpires_Category. MapStarts has
    // no such line and gives -1.
    EXPECT_EQ(table.GetEntryWord(kEvent, timer), table.FindCategory("Timer"));
    ASSERT_EQ(table.GetArgumentCount(kEvent, timer), 1);
    EXPECT_STREQ(table.GetArgumentType(kEvent, timer, 0), "real");
    // The marker "_" in a defaults list means no default and reads as an empty text, not as "_".
    EXPECT_STREQ(table.GetArgumentDefault(kEvent, timer, 0), "");
    EXPECT_STREQ(table.GetFunctionDisplayName(kEvent, timer), "Timer expires");
    EXPECT_STREQ(table.GetFunctionDescription(kEvent, timer), "Runs once the time is up.");
    // The first of the four text values is the display name; the other three are the phrase:
    // "After ", "~Time" and " seconds". The "~" marks an argument and is stripped from its text.
    ASSERT_EQ(table.GetPhrasePartCount(kEvent, timer), 3);
    EXPECT_FALSE(table.IsPhraseArgument(kEvent, timer, 0));
    EXPECT_TRUE(table.IsPhraseArgument(kEvent, timer, 1));
    EXPECT_STREQ(table.GetPhrasePartText(kEvent, timer, 1), "Time");
    EXPECT_EQ(table.GetFunctionResultType(kEvent, timer), nullptr);

    const int starts = Index(table, kEvent, "MapStarts");
    EXPECT_EQ(table.GetArgumentCount(kEvent, starts), 0);  // the no-argument text
    EXPECT_EQ(table.GetEntryWord(kEvent, starts), -1);

    const int life = Index(table, kAction, "SetLife");
    EXPECT_STREQ(table.GetFunctionExtraText(kAction, life), "SetUnitLife");
    ASSERT_EQ(table.GetArgumentCount(kAction, life), 3);
    EXPECT_STREQ(table.GetArgumentDefault(kAction, life, 0), "");
    EXPECT_STREQ(table.GetArgumentDefault(kAction, life, 1), "100");
    struct Limit {
        int argument;
        bool hasMinimum;
        float minimum;
        bool hasMaximum;
        float maximum;
    };
    // Limits are pairs of minimum and maximum, one pair per argument. "_,_,0,_,_,10" gives the
    // first argument none, the second a minimum of 0 and the third a maximum of 10.
    for (const Limit& limit :
         {Limit{0, false, 0, false, 0}, Limit{1, true, 0, false, 0}, Limit{2, false, 0, true, 10}}) {
        // Starting at -1 shows that the expected minimum of 0 was really written.
        float value = -1.0f;
        EXPECT_EQ(table.GetArgumentMinimum(kAction, life, limit.argument, value), limit.hasMinimum);
        if (limit.hasMinimum) {
            EXPECT_EQ(value, limit.minimum);
        }
        EXPECT_EQ(table.GetArgumentMaximum(kAction, life, limit.argument, value), limit.hasMaximum);
        if (limit.hasMaximum) {
            EXPECT_EQ(value, limit.maximum);
        }
    }

    // A phrase value "~" alone is an argument part with an empty text.
    const int wait = Index(table, kAction, "Wait");
    ASSERT_EQ(table.GetPhrasePartCount(kAction, wait), 2);
    EXPECT_TRUE(table.IsPhraseArgument(kAction, wait, 1));
    EXPECT_STREQ(table.GetPhrasePartText(kAction, wait, 1), "");

    // A call's first two values are its kind value and result type.
    const int random = Index(table, kCall, "Random");
    EXPECT_EQ(table.GetFunctionKindValue(kCall, random), 1);
    EXPECT_STREQ(table.GetFunctionResultType(kCall, random), "integer");
    EXPECT_EQ(table.GetArgumentCount(kCall, random), 2);
    EXPECT_EQ(table.GetArgumentCount(kCall, Index(table, kCall, "Zero")), 0);
}

TEST_F(TriggerTableTest, APhraseThatMissesArgumentsIsReportedAndKept) {
    // Added before Table(), because the reports that use this label have already been collected
    // when Table() returns.
    AddText("[Strings]\nTRIGGER_ARGUMENT_MISMATCH=Phrase and arguments differ\n");
    const TriggerDataTable& table = Table();
    // The call "Random" shows no phrase for its two arguments; every other function matches.
    std::vector<std::string> mismatches;
    for (const std::string& message : messages_) {
        // Keeps messages that start with the label, which leaves out the report about the unknown
        // preset type.
        if (message.find("Phrase and arguments differ") == 0) mismatches.push_back(message);
    }
    ASSERT_EQ(mismatches.size(), 1u);
    EXPECT_NE(mismatches[0].find("TriggerCalls: Random"), std::string::npos);
    // Two arguments against no argument parts in the phrase. Zero has neither, so it is not
    // reported.
    EXPECT_NE(mismatches[0].find("2 / 0"), std::string::npos);
    // The missing label key stands for itself.
    EXPECT_NE(mismatches[0].find("TRIGGER_ARGUMENT_COUNTS"), std::string::npos);
    int random = -1;
    EXPECT_TRUE(table.FindEntry(kCall, "Random", random));
    EXPECT_FALSE(table.Validate());
}

TEST_F(TriggerTableTest, LongKeysAreCutToTheirField) {
    const std::string longName(80, 'x');
    AddText("[TriggerActions]\n" + longName + "=nothing\n");
    const TriggerDataTable& table = Table();
    int found = -1;
    EXPECT_TRUE(
        table.FindEntry(kAction, longName.substr(0, TriggerFunctionDef::kNameSize - 1).c_str(), found));
    // The name field keeps one place for the terminating zero, so kNameSize - 1 characters of the
    // 80 remain. The full name no longer matches, as the search text is not cut.
    EXPECT_EQ(std::string(table.GetFunctionName(kAction, found)).size(), TriggerFunctionDef::kNameSize - 1);
    EXPECT_FALSE(table.FindEntry(kAction, longName.c_str(), found));
}

}  // namespace
}  // namespace tessera
