#pragma once
// For the trigger model's tests: a small trigger vocabulary in the game text, the tables made
// from it, and every message box the model shows collected instead of shown; or the demo data's
// own vocabulary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_text.h"
#include "base/object_data_tables.h"
#include "editor/document/document_test_fixture.h"
#include "editor/triggers/script_check.h"
#include "editor/triggers/trigger_set.h"
#include "objectdata/data_table_singletons.h"
#include "platform/app/message_box.h"

namespace tessera::testing_support {

inline constexpr const char* kTriggerVocabulary = R"([TriggerCategories]
Units=Units,Units and what they do,0
General=General,The whole map,1

[TriggerTypes]
integer=0,1,Whole number,integer
real=0,1,Number,real
boolean=0,0,Condition,boolean
maptext=0,1,Text,text
unit=1,0,Unit,unit
player=1,0,Player,player
trigger=1,0,Trigger,trigger
comparison=0,0,Comparison,
typename=0,0,Type,
value=0,0,Value,
variable=0,0,Variable,

[TriggerPresets]
PlayerRed=player,PlayerOf(0),Red player
OperatorEqual=comparison,==,equal to
OperatorLess=comparison,<,less than

[TriggerEvents]
MapStarts=nothing
UnitDies=unit
_UnitDies_Category=Units
_UnitDies_Extra=TriggerOnUnitDies

[TriggerEventTexts]
MapStarts=Map starts,When the map starts
UnitDies=Unit dies,When ,~Unit, dies

[TriggerConditions]
CompareIntegers=integer,comparison,integer
_CompareIntegers_Defaults=RandomInteger,OperatorEqual,3
CompareValues=typename,value,comparison,value

[TriggerConditionTexts]
CompareIntegers=Compare numbers,~Value, is ,~Comparison, ,~Value
CompareValues=Compare values,~Type,: ,~Value, is ,~Comparison, ,~Value

[TriggerActions]
SetVariable=variable,value
_SetVariable_Category=General
DisplayText=player,maptext,real
_DisplayText_Defaults=PlayerRed,,10
Wait=real
_Wait_Defaults=RandomInteger
RunTrigger=trigger
KillUnit=unit

[TriggerActionTexts]
SetVariable=Set variable,Set ,~Variable, to ,~Value
DisplayText=Show text,Show ,~Player, the text ,~Text, for ,~Time, seconds
Wait=Wait,Wait ,~Time, seconds
RunTrigger=Run trigger,Run ,~Trigger
KillUnit=Kill unit,Kill ,~Unit

[TriggerCalls]
RandomInteger=1,integer,integer,integer
_RandomInteger_Defaults=1,6
EventUnit=0,unit,nothing
GameTime=0,real,nothing

[TriggerCallTexts]
RandomInteger=Random number,Random number from ,~Low, to ,~High
EventUnit=Event unit,The unit of the event
GameTime=Game time,Elapsed game time

[Strings]
TRIGGER_DEFAULT_NAME=Untitled Trigger
UNIQUE_NAME_WORD=Copy
TRIGGER_UNKNOWN_FUNCTION=There is no function %s.
TRIGGER_VARIABLE_TYPE_CLASH=%s is a %s and not a %s.
TRIGGER_VARIABLE_KIND_CLASH=%s is taken.
TRIGGER_ITEM_INVALID=Not every value is set.
TRIGGER_ITEM_INVALID_VARIABLE=There is no variable %s.
TRIGGER_ITEM_USES_DISABLED=%s is disabled.
TRIGGER_ITEMS_DISABLED=These triggers used %s:
TRIGGER_UNSORTED_CATEGORY=Unsorted
TRIGGER_NAME_INVALID=%s is no name for a trigger.
TRIGGER_NAME_IN_USE=%s is taken.
TRIGGER_CONFIRM_VARIABLE_REMOVAL=Triggers use %s. Remove it?
TRIGGER_CONFIRM_DISABLE=Triggers use %s. Disable it?
TRIGGER_ENABLE_ITEMS_INVALID=%s has items without values.
TRIGGER_ENABLE_VARIABLE_MISSING=%s uses %s, which is gone.
)";

class TriggerTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        Strings(kTriggerVocabulary);
        ReleaseObjectDataTables();
        InstallObjectDataTables();
        platform::app::SetMessageBoxResponder(&TriggerTest::Record, this);
    }
    void TearDown() override {
        platform::app::SetMessageBoxResponder(nullptr, nullptr);
        ReleaseObjectDataTables();
        ObjectDataTablePort::TakeBack();
        DocumentTest::TearDown();
    }

    // A named trigger of the set, in the category.
    Trigger& Add(TriggerSet& set, const char* name, TriggerCategory* category) {
        Trigger& trigger = *set.AddTrigger(nullptr);
        trigger.SetName(name);
        if (category != nullptr) set.MoveTriggerToCategory(&trigger, category, true);
        return trigger;
    }
    // An item of the trigger, its function's defaults applied.
    TriggerItem& AddItem(Trigger& trigger, const TriggerItemKind kind, const char* function) {
        TriggerItem item(kind, &trigger.Set());
        item.SetName(function);
        item.ApplyDefaults();
        return *trigger.InsertItemCopy(item, true, nullptr);
    }

    std::vector<std::string> messages_;
    // The button every message box answers with: 0 the first (yes), 1 the second (no).
    int answer_ = 0;

  private:
    static int Record(void* const context, int, const char* const text, const char*) {
        auto* const test = static_cast<TriggerTest*>(context);
        test->messages_.emplace_back(text);
        return test->answer_;
    }
};

// The demo data's trigger vocabulary and texts over the demo data, the document's triggers
// installed, the script check reset afterwards, and every message box collected.
class DemoTriggersTest : public DemoDocumentTest {
  protected:
    void SetUp() override {
        // The trigger vocabulary and the editor's texts are among the files the editor asks for.
        SetLoadAllStringFiles(1);
        DemoDocumentTest::SetUp();
        DocumentTriggersPort::Install(TriggerSetMaker());
        platform::app::SetMessageBoxResponder(&DemoTriggersTest::Record, this);
    }
    void TearDown() override {
        ResetScriptCheck();
        platform::app::SetMessageBoxResponder(nullptr, nullptr);
        DocumentTriggersPort::TakeBack();
        DemoDocumentTest::TearDown();
        SetLoadAllStringFiles(0);
    }

    std::vector<std::string> messages_;

  private:
    static int Record(void* const context, int, const char* const text, const char*) {
        static_cast<DemoTriggersTest*>(context)->messages_.emplace_back(text);
        return 0;
    }
};

}  // namespace tessera::testing_support
