#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_test_fixture.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/test_temp_dir.h"
#include "world/map/map_info.h"
#include "world/map/map_strings.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using platform::objects::MemoryStream;

class TriggerFileTest : public testing_support::TriggerTest {
  protected:
    // Two categories listed in the other order than they were made, their triggers made out of
    // the file's order; variables of every kind; items with calls, presets, an array index and a
    // disabled one; a custom text that runs at map start.
    void Fill(TriggerSet& set) {
        TriggerCategory* const late = set.AddCategory();
        late->SetName("Late", false);
        TriggerCategory* const early = set.AddCategory();
        early->SetName("Early", false);
        set.MoveCategory(late, early, false);

        const int heroes = set.Variables().Add("Heroes", "unit", true, true);
        set.Variables().SetArray(heroes, true);
        set.Variables().SetInitialValue(set.Variables().Add("Count", "integer", true, true), "3");
        set.Variables().Add("Seen", "boolean", true, true);
        set.Variables().Add("gg_rct_Arena", "region", false, false);

        Trigger& ending = Add(set, "Ending", early);
        ending.SetCustomTextFlag(true);
        ending.SetRunOnMapInit(true);
        const char* const text = "function InitTrig_Ending takes nothing returns nothing\nendfunction\n";
        ending.SetCustomText(text, std::strlen(text));

        Trigger& start = Add(set, "Start", late);
        start.SetInitiallyOff(true);
        start.SetDescription("Opens the map");
        AddItem(start, kTriggerEvent, "MapStarts");
        TriggerItem& compare = AddItem(start, kTriggerCondition, "CompareIntegers");
        compare.Parameter(2)->SetText("Count", true);
        TriggerItem& kill = AddItem(start, kTriggerAction, "KillUnit");
        kill.Parameter(0)->SetText("Heroes", true);
        kill.Parameter(0)->Index()->SetText("Count", true);
        kill.SetEnabled(true);
        TriggerItem& show = AddItem(start, kTriggerAction, "DisplayText");
        show.Parameter(1)->SetText("Hello \"there\"", false);
        show.SetEnabled(false);
        ASSERT_TRUE(kill.IsEnabled());
    }

    static std::string CustomTexts(const TriggerSet& set) { return set.FormatCustomTextFile(); }

    // A file of one category and one trigger of the format's version: the trigger is initially off
    // and runs at map start where the version stores that, and its one item (disabled where the
    // version stores that) shows the text "1Hello".
    static std::string OldFile(const std::uint32_t version, const std::uint32_t blockVersion) {
        MemoryStream stream;
        stream.WriteBytes(trigger_names::kTriggerFileSignature, 4);
        stream.WriteUInt32(version);
        stream.WriteInt32(1);
        stream.WriteInt32(7);
        stream.WriteText("Old");
        stream.WriteUInt32(blockVersion);
        stream.WriteInt32(2);
        for (const char* const value : {"", "5"}) {
            stream.WriteText(value[0] == '\0' ? "Empty" : "Five");
            stream.WriteText("integer");
            stream.WriteInt32(1);
            stream.WriteInt32(0);
            if (blockVersion >= 1) stream.WriteInt32(1);
            stream.WriteText(value);
        }
        stream.WriteInt32(1);
        stream.WriteText("Greeting");
        stream.WriteText("");
        stream.WriteInt32(1);
        stream.WriteInt32(0);
        if (version >= 2) stream.WriteInt32(1);
        if (version >= 4) stream.WriteInt32(1);
        stream.WriteInt32(7);
        stream.WriteInt32(1);
        stream.WriteInt32(kTriggerAction);
        stream.WriteText("DisplayText");
        if (version >= 3) stream.WriteInt32(0);
        for (const auto& [kind, value] :
             {std::pair{0, "PlayerRed"}, std::pair{3, "1Hello"}, std::pair{3, "10"}}) {
            stream.WriteInt32(kind);
            stream.WriteText(value);
            stream.WriteInt32(0);
            stream.WriteInt32(0);
        }
        return {reinterpret_cast<const char*>(stream.Data()), stream.Length()};
    }
};

TEST_F(TriggerFileTest, SaveLoadSaveGivesTheSameBytesInCategoryOrder) {
    MapStrings strings;
    TriggerSet set(&strings);
    Fill(set);
    set.BindStrings();
    const std::string triggers = set.FormatTriggerFile();
    const std::string texts = CustomTexts(set);

    std::unique_ptr<TriggerSet> loaded = TriggerSet::FromFiles(&strings, triggers, &texts);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->IsModified());
    EXPECT_EQ(loaded->FormatTriggerFile(), triggers);
    EXPECT_EQ(CustomTexts(*loaded), texts);

    // The list now follows the file: the late category's trigger first.
    ASSERT_EQ(loaded->TriggerCount(), 2);
    EXPECT_EQ(loaded->TriggerAt(0)->Name(), "Start");
    EXPECT_EQ(loaded->CategoryAt(0)->Name(), "Late");
    const Trigger& start = *loaded->TriggerAt(0);
    EXPECT_TRUE(start.IsInitiallyOff());
    EXPECT_EQ(start.Description(), "Opens the map");
    EXPECT_EQ(start.CountItems(-1, false), 4);
    EXPECT_EQ(start.CountItems(kTriggerAction, true), 1);
    EXPECT_TRUE(start.Equals(*set.TriggerAt(set.FindTriggerByName("Start"))));
    const Trigger& ending = *loaded->TriggerAt(1);
    EXPECT_TRUE(ending.IsRunOnMapInit());
    EXPECT_STREQ(ending.GetCustomText(), set.TriggerAt(0)->GetCustomText());

    // Generated variables are never written; the triggers make theirs again.
    const TriggerVariableList& variables = loaded->Variables();
    EXPECT_LT(variables.Find("gg_rct_Arena"), 0);
    EXPECT_GE(variables.Find("gg_trg_Start"), 0);
    ASSERT_GE(variables.Find("Heroes"), 0);
    EXPECT_TRUE(variables.IsArray(variables.Find("Heroes")));
    EXPECT_EQ(variables.GetInitialValue(variables.Find("Count")), "3");
    EXPECT_FALSE(variables.GetRecord(variables.Find("Seen")).hasInitialValue);
}

TEST_F(TriggerFileTest, OlderVersionsReadWhatTheyStore) {
    struct Case {
        std::uint32_t version;
        bool initiallyOff;
        bool runOnMapInit;
        bool itemEnabled;
        const char* text;
    };
    for (const Case& c : {Case{0, false, false, true, "Hello"}, Case{1, false, false, true, "1Hello"},
                          Case{2, true, false, true, "1Hello"}, Case{3, true, false, false, "1Hello"},
                          Case{4, true, true, false, "1Hello"}}) {
        std::unique_ptr<TriggerSet> set = TriggerSet::FromFiles(nullptr, OldFile(c.version, 1), nullptr);
        ASSERT_NE(set, nullptr) << c.version;
        ASSERT_EQ(set->TriggerCount(), 1);
        const Trigger& trigger = *set->TriggerAt(0);
        EXPECT_EQ(trigger.IsInitiallyOff(), c.initiallyOff) << c.version;
        EXPECT_EQ(trigger.RunOnMapInitFlag(), c.runOnMapInit) << c.version;
        EXPECT_EQ(trigger.Category(), set->FindCategory(7));
        ASSERT_EQ(trigger.ItemCount(), 1);
        EXPECT_EQ(trigger.GetItem(0)->IsEnabled(), c.itemEnabled) << c.version;
        EXPECT_EQ(trigger.GetItem(0)->Parameter(1)->Value(), c.text) << c.version;
        EXPECT_EQ(trigger.GetItem(0)->Parameter(0)->ValueKind(), kValuePreset);
        // What the reader took is written again as the current version.
        std::unique_ptr<TriggerSet> again = TriggerSet::FromFiles(nullptr, set->FormatTriggerFile(), nullptr);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->FormatTriggerFile(), set->FormatTriggerFile());
    }
}

TEST_F(TriggerFileTest, TheFirstVariablesBlockKnowsInitialValuesByTheirText) {
    std::unique_ptr<TriggerSet> set = TriggerSet::FromFiles(nullptr, OldFile(4, 0), nullptr);
    ASSERT_NE(set, nullptr);
    const TriggerVariableList& variables = set->Variables();
    EXPECT_FALSE(variables.GetRecord(variables.Find("Empty")).hasInitialValue);
    EXPECT_TRUE(variables.GetRecord(variables.Find("Five")).hasInitialValue);
    EXPECT_EQ(variables.GetInitialValue(variables.Find("Five")), "5");
}

TEST_F(TriggerFileTest, CustomTextsNeedTheirFileWithTheSameCount) {
    TriggerSet set;
    Fill(set);
    const std::string triggers = set.FormatTriggerFile();
    std::string texts = CustomTexts(set);
    EXPECT_EQ(TriggerSet::FromFiles(nullptr, triggers, nullptr), nullptr);
    // The count sits after the version word.
    texts[4] = static_cast<char>(texts[4] + 1);
    EXPECT_EQ(TriggerSet::FromFiles(nullptr, triggers, &texts), nullptr);

    // Without a custom text the file is not needed.
    TriggerSet plain;
    Add(plain, "Only", plain.AddCategory());
    EXPECT_NE(TriggerSet::FromFiles(nullptr, plain.FormatTriggerFile(), nullptr), nullptr);
}

TEST_F(TriggerFileTest, DamagedFilesAreRefusedWhole) {
    TriggerSet set;
    Fill(set);
    const std::string triggers = set.FormatTriggerFile();
    const std::string texts = CustomTexts(set);
    // Every cut of either file is refused, never read in part.
    for (std::size_t length = 0; length < triggers.size(); ++length) {
        const std::string cut = triggers.substr(0, length);
        EXPECT_EQ(TriggerSet::FromFiles(nullptr, cut, &texts), nullptr) << length;
    }
    for (std::size_t length = 0; length < texts.size(); ++length) {
        const std::string cut = texts.substr(0, length);
        EXPECT_EQ(TriggerSet::FromFiles(nullptr, triggers, &cut), nullptr) << length;
    }
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint32_t word;
    };
    // Offsets into OldFile (4, 1): signature 0, version 4, category count 8.
    for (const Case& c : {Case{"a later version", 4, 5}, Case{"a huge category count", 8, 0x7fffffff},
                          Case{"a negative category count", 8, 0x80000000}}) {
        std::string bytes = OldFile(4, 1);
        for (int i = 0; i < 4; ++i)
            bytes[c.offset + static_cast<std::size_t>(i)] = static_cast<char>(c.word >> (8 * i));
        EXPECT_EQ(TriggerSet::FromFiles(nullptr, bytes, nullptr), nullptr) << c.what;
    }
    std::string badKind = OldFile(4, 1);
    const std::size_t kind = badKind.find("DisplayText") - 4;
    badKind[kind] = 9;
    EXPECT_EQ(TriggerSet::FromFiles(nullptr, badKind, nullptr), nullptr);
    std::string badSignature = OldFile(4, 1);
    badSignature[0] = 'X';
    EXPECT_EQ(TriggerSet::FromFiles(nullptr, badSignature, nullptr), nullptr);
}

TEST_F(TriggerFileTest, CallsNestedTooDeepAreRefused) {
    // A call of RandomInteger whose first value is again such a call, far deeper than any editor
    // makes, must fail the read rather than the stack.
    MemoryStream stream;
    stream.WriteBytes(trigger_names::kTriggerFileSignature, 4);
    stream.WriteUInt32(4);
    stream.WriteInt32(0);
    stream.WriteUInt32(1);
    stream.WriteInt32(0);
    stream.WriteInt32(1);
    for (const char* const text : {"Deep", ""}) stream.WriteText(text);
    for (const std::int32_t word : {1, 0, 0, 0, -1, 1, 2}) stream.WriteInt32(word);
    stream.WriteText("Wait");
    stream.WriteInt32(1);
    constexpr int kDepth = 10000;
    for (int i = 0; i < kDepth; ++i) {
        stream.WriteInt32(kValueCall);
        stream.WriteText("RandomInteger");
        stream.WriteInt32(1);
        stream.WriteInt32(kTriggerCall);
        stream.WriteText("RandomInteger");
        stream.WriteInt32(1);
    }
    const std::string bytes(reinterpret_cast<const char*>(stream.Data()), stream.Length());
    EXPECT_EQ(TriggerSet::FromFiles(nullptr, bytes, nullptr), nullptr);
}

TEST_F(TriggerFileTest, ATriggerOfAnUnknownCategoryJoinsTheFirst) {
    std::string bytes = OldFile(4, 1);
    // The trigger's category id, the word before its item count, names no category.
    const std::size_t at = bytes.find("Greeting") + 9 + 1 + 4 * 4;
    bytes[at] = 3;
    std::unique_ptr<TriggerSet> set = TriggerSet::FromFiles(nullptr, bytes, nullptr);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->TriggerAt(0)->Category(), set->CategoryAt(0));
}

class DocumentTriggersTest : public TriggerFileTest {
  protected:
    void SetUp() override {
        TriggerFileTest::SetUp();
        DocumentTriggersPort::Install(TriggerSetMaker());
    }
    void TearDown() override {
        DocumentTriggersPort::TakeBack();
        TriggerFileTest::TearDown();
    }
    platform::support::TestTempDir folder_;
};

TEST_F(DocumentTriggersTest, AMapKeepsItsTriggersThroughSaveAndLoad) {
    MapCreationRecord record;
    record.width = 32;
    record.height = 32;
    MapDocument document(record);
    TriggerSet* const set = GetTriggerSet(document.Triggers());
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(document.IsModified());
    Fill(*set);
    set->BindStrings();
    EXPECT_TRUE(document.IsModified());
    const std::string base = (fs::path(folder_.path()) / "map").string();
    document.MarkStringsInUse();
    ASSERT_TRUE(document.SaveParts(base.c_str()));
    EXPECT_FALSE(document.IsModified());

    MapDocument loaded;
    ASSERT_TRUE(loaded.Load(base.c_str()));
    TriggerSet* const read = GetTriggerSet(loaded.Triggers());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FormatTriggerFile(), set->FormatTriggerFile());
    EXPECT_EQ(read->FormatCustomTextFile(), set->FormatCustomTextFile());
    // The shown text lives in the loaded map's strings.
    const std::int32_t id =
        MapStrings::ParseReference(read->TriggerAt(0)->GetItem(0)->Parameter(1)->Value().c_str());
    ASSERT_GE(id, 0);
    EXPECT_STREQ(loaded.Strings().GetText(id), "Hello \"there\"");
}

// The trigger part cannot be written (a folder with a file in it stands in its place): the save
// fails, puts the save count and build number back, keeps the document modified and leaves the
// previous map file as it was; once the way is clear the same document saves.
TEST_F(DocumentTriggersTest, AFailedTriggerSaveKeepsTheCountersTheChangesAndThePreviousMapFile) {
    MapCreationRecord record;
    record.width = 32;
    record.height = 32;
    MapDocument document(record);
    Fill(*GetTriggerSet(document.Triggers()));
    ASSERT_TRUE(document.IsModified());
    document.Info().editorBuild = 17;
    const std::uint32_t count = document.Info().saveCount;
    const fs::path mapFile = fs::path(folder_.path()) / "fords.tmap";
    testing_support::WriteWhole(mapFile, "the previous map");
    const fs::path blocked = fs::path(folder_.path()) / (std::string(world_names::kMapPartBaseName) +
                                                         document_names::kTriggerFileSuffix);
    fs::create_directories(blocked / "in the way");

    EXPECT_FALSE(document.Save(mapFile.c_str()));
    EXPECT_EQ(document.Info().saveCount, count);
    EXPECT_EQ(document.Info().editorBuild, 17u);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(testing_support::ReadWhole(mapFile), "the previous map");

    fs::remove_all(blocked);
    ASSERT_TRUE(document.Save(mapFile.c_str()));
    EXPECT_EQ(document.Info().saveCount, count + 1);
    EXPECT_EQ(document.Info().editorBuild, 4482u);
    EXPECT_FALSE(document.IsModified());
    MapDocument loaded;
    ASSERT_TRUE(loaded.Load(mapFile.c_str()));
    EXPECT_EQ(GetTriggerSet(loaded.Triggers())->TriggerCount(),
              GetTriggerSet(document.Triggers())->TriggerCount());
}

TEST_F(DocumentTriggersTest, ACustomTextCountThatDiffersLeavesTheDocumentAsItWas) {
    MapCreationRecord small;
    small.width = 32;
    small.height = 32;
    MapDocument document(small);
    Fill(*GetTriggerSet(document.Triggers()));
    const std::string base = (fs::path(folder_.path()) / "map").string();
    ASSERT_TRUE(document.SaveParts(base.c_str()));
    const fs::path texts = base + document_names::kCustomTextFileSuffix;
    std::string bytes = testing_support::ReadWhole(texts);
    bytes[4] = static_cast<char>(bytes[4] + 1);
    testing_support::WriteWhole(texts, bytes);

    MapCreationRecord record;
    record.width = 64;
    record.height = 64;
    MapDocument open(record);
    Add(*GetTriggerSet(open.Triggers()), "Kept", GetTriggerSet(open.Triggers())->AddCategory());
    open.ClearModified();
    TriggerSet* const before = GetTriggerSet(open.Triggers());
    EXPECT_FALSE(open.Load(base.c_str()));
    ASSERT_EQ(GetTriggerSet(open.Triggers()), before);
    ASSERT_EQ(before->TriggerCount(), 1);
    EXPECT_EQ(before->TriggerAt(0)->Name(), "Kept");
    EXPECT_FALSE(open.IsModified());
}

}  // namespace
}  // namespace tessera
