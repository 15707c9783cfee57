// The demo map's triggers as the editor opens, shows and saves them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/game_text.h"
#include "editor/document/document_names.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/map_document.h"
#include "editor/document/object_variable_names.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/parts/sound_definitions.h"
#include "editor/triggers/script_check.h"
#include "editor/triggers/script_text_sink.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_test_fixture.h"
#include "platform/app/message_box.h"
#include "platform/support/archives.h"
#include "platform/support/files.h"
#include "platform/support/test_temp_dir.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
namespace support = platform::support;

// A part of a map file as the archive holds it; empty when it has none.
std::string MapMember(const std::string& mapFile, const char* const suffix) {
    support::ArchiveHandle handle = 0;
    // An archive that cannot be opened gives the same empty result as a missing part, so callers
    // check for empty before they compare.
    if (!support::OpenArchive(mapFile.c_str(), world_names::kMapArchivePriority, 0, &handle)) return {};
    const std::string name = std::string(world_names::kMapPartBaseName) + suffix;
    char* data = nullptr;
    std::size_t size = 0;
    std::string bytes;
    if (support::LoadArchiveFile(name.c_str(), &data, &size)) {
        // The size is passed along because a part is binary data and may hold zero bytes. The text
        // owns its copy, so the loaded buffer can be released on the next line.
        bytes.assign(data, size);
        support::FreeFileData(data);
    }
    // Reached whether or not the part was found, so an opened archive is closed on both paths.
    support::CloseArchive(handle);
    return bytes;
}

class DemoMapTriggersTest : public testing_support::DemoTriggersTest {
  protected:
    static std::string Demo() { return testing_support::SourcePath("data/maps/demo.tmap"); }

    // GoogleTest builds a new fixture for each test, so each test has its own directory object.
    support::TestTempDir temp_;
};

TEST_F(DemoMapTriggersTest, TheEditorOpensTheDemoMapsTriggersWithTheirVocabulary) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    // Loading must not count as an edit.
    EXPECT_FALSE(document.IsModified());
    TriggerSet* const set = GetTriggerSet(document.Triggers());
    ASSERT_NE(set, nullptr);
    // Every function the map names is one of the vocabulary's.
    EXPECT_TRUE(messages_.empty()) << messages_.front();

    const int slain = set->FindTriggerByName("Wolves Slain");
    // The index is checked before it is used, and an assertion here ends the test instead of
    // reading a trigger at a negative position.
    ASSERT_GE(slain, 0);
    const Trigger& wolves = *set->TriggerAt(slain);
    ASSERT_NE(wolves.GetItemOfKind(kTriggerEvent, 0), nullptr);
    EXPECT_EQ(wolves.GetItemOfKind(kTriggerEvent, 0)->GetName(), "UnitDies");
    EXPECT_EQ(wolves.GetItemOfKind(kTriggerEvent, 0)->GetScriptName(), "TriggerOnUnitDies");
    // Items are counted within their kind, from 0: this is the third action, whatever events and
    // conditions the trigger has.
    EXPECT_EQ(wolves.GetItemOfKind(kTriggerAction, 2)->GetName(), "DisplayText");

    // The quest is made by a call, and the assignment's value took the variable's type.
    const Trigger& welcome = *set->TriggerAt(set->FindTriggerByName("Welcome"));
    const TriggerItem* quest = nullptr;
    // The loop ends when no further action is returned. It does not stop at a match, so the last
    // SetVariable action is the one examined.
    for (int n = 0; const TriggerItem* const action = welcome.GetItemOfKind(kTriggerAction, n); ++n) {
        if (action->GetName() == "SetVariable") quest = action;
    }
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->Parameter(1)->TypeName(), "quest");
    // The value is a nested call, not a plain text, so its function is read from the parameter's
    // own item.
    ASSERT_NE(quest->Parameter(1)->Call(), nullptr);
    EXPECT_EQ(quest->Parameter(1)->Call()->GetName(), "MakeQuest");
    EXPECT_TRUE(quest->AreParametersValid(nullptr));

    const TriggerVariableList& variables = set->Variables();
    const int timer = variables.Find("ReinforcementTimer");
    ASSERT_GE(timer, 0);
    EXPECT_EQ(variables.GetType(timer), "timer");
    // The list holds variables of two origins: those the map's author declared, and those
    // generated for triggers, such as the one looked up next.
    EXPECT_TRUE(variables.IsUserDefined(timer));
    // The generated name is the prefix with the trigger's name, its space turned into an
    // underscore.
    EXPECT_GE(variables.Find("gg_trg_Wolves_Slain"), 0);
}

TEST_F(DemoMapTriggersTest, AMapWithTriggersOfItsOwnIsNoPlainMeleeMap) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    // The same rule is asked of a loaded map and a new one, so the pair shows that the map's
    // content decides the answer.
    EXPECT_FALSE(document.CheckMapRule(0));
    MapDocument fresh;
    EXPECT_TRUE(fresh.CheckMapRule(0));
}

TEST_F(DemoMapTriggersTest, ANewMapStartsWithTheGameTextsDefaultTriggers) {
    MapDocument fresh;
    const TriggerSet& set = *GetTriggerSet(fresh.Triggers());
    // Putting the default triggers in place leaves the set unmodified, so a new map does not look
    // edited.
    EXPECT_FALSE(set.IsModified());
    EXPECT_TRUE(set.IsDefault());
    ASSERT_EQ(set.CategoryCount(), 1);
    ASSERT_EQ(set.CategoryAt(0)->TriggerCount(), 1);
    const Trigger& start = *set.CategoryAt(0)->TriggerAt(0);
    EXPECT_TRUE(start.HasMapInitEvent());
    // A text of the game text with a comma in it stays whole.
    EXPECT_NE(start.Description().find(','), std::string::npos);
    // A new map's script compiles with them.
    EXPECT_TRUE(GetTriggerSet(fresh.Triggers())->CheckTrigger(start));
    // The defaults are a map's own triggers once they change.
    GetTriggerSet(fresh.Triggers())->TriggerAt(0)->SetInitiallyOff(true);
    // set refers to the document's own set, so the change made through GetTriggerSet shows here.
    EXPECT_FALSE(set.IsDefault());
    EXPECT_FALSE(fresh.CheckMapRule(0));
}

TEST_F(DemoMapTriggersTest, ASavedMapCarriesItsTriggerPartsUnchanged) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    const fs::path saved = fs::path(temp_.path()) / "saved" / "demo.tmap";
    // The folder inside the temporary directory is made first, so the save only has to write the
    // file.
    fs::create_directories(saved.parent_path());
    ASSERT_TRUE(document.Save(saved.c_str()));
    for (const char* const suffix :
         {document_names::kTriggerFileSuffix, document_names::kCustomTextFileSuffix}) {
        const std::string original = MapMember(Demo(), suffix);
        // Without this check two missing parts would compare as equal and the test would pass with
        // nothing saved.
        ASSERT_FALSE(original.empty()) << suffix;
        // The comparison is byte for byte, so even a rewrite with the same meaning but another
        // layout fails.
        EXPECT_EQ(MapMember(saved.string(), suffix), original) << suffix;
    }
    // Loading the saved file shows that the map as a whole can be read again, not only the two
    // parts compared above.
    MapDocument again;
    ASSERT_TRUE(again.Load(saved.c_str()));
    EXPECT_EQ(GetTriggerSet(again.Triggers())->TriggerCount(),
              GetTriggerSet(document.Triggers())->TriggerCount());
}

TEST_F(DemoMapTriggersTest, TheScriptTextOfTheDemoMapsTriggersCompiles) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    TriggerSet& set = *GetTriggerSet(document.Triggers());
    // The variables of the placed objects, regions and sounds the triggers name: their layers make
    // them.
    for (const auto& [name, type] :
         {std::pair{"gg_unit_nwlf_0017", "unit"}, std::pair{"gg_unit_nwlf_0018", "unit"},
          std::pair{"gg_rct_Wolf_Den", "region"}, std::pair{"gg_snd_QuestChime", "sound"}})
        set.Variables().Add(name, type, false, false);
    // One sink takes the declarations first and the triggers' script after them, so both are
    // compiled as one text and the variables are known before they are used.
    ScriptTextSink sink;
    set.Variables().WriteDeclarations(sink, &set);
    set.WriteScript(sink);
    // A result of 1 means success. On failure the message gives the first error's line, code and
    // text and then the whole script; the list is tested for empty before its first entry is read.
    EXPECT_EQ(ScriptCheck(sink.Text(), "triggers"), 1)
        << (ScriptErrorList().empty()
                ? std::string()
                : std::to_string(ScriptErrorList()[0].line) + " " +
                      std::to_string(ScriptErrorList()[0].code) + " " + ScriptErrorList()[0].secondText)
        << sink.Text();
    // Blanks pad the name so that the equals signs line up, and the expected text has to contain
    // the same run of them.
    EXPECT_NE(sink.Text().find("    set udg_ReinforcementTimer                    = MakeTimer()\r\n"),
              std::string::npos);
    const Trigger& welcome = *set.TriggerAt(set.FindTriggerByName("Welcome"));
    EXPECT_TRUE(welcome.HasMapInitEvent());
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(DemoMapTriggersTest, EveryGeneratedVariableNameLeadsToItsObject) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    TriggerSet* const triggers = GetTriggerSet(document.Triggers());
    ASSERT_NE(triggers, nullptr);
    // The cases below use trigger 1, so there must be at least two.
    ASSERT_GT(triggers->TriggerCount(), 1);
    // The map's own objects of every kind, made where the map has none.
    if (document.Regions().CountRegions(false) == 0) document.Regions().CreateRegion(true);
    // After this the first sound exists in any case, and the case below can rely on index 0.
    if (document.Sounds().GetCount() == 0) {
        SoundDefinition sound;
        sound.name = "gg_snd_Ford";
        document.Sounds().Add(sound);
    }
    // The returned index serves twice, to get the camera's name and as the index the lookup must
    // give back.
    const std::int32_t camera = document.Cameras().AddCamera(true);
    std::int32_t unit = -1;
    for (std::int32_t i = 0; i < document.Units().Count() && unit < 0; ++i) {
        // The layer is filtered by kind, and the loop's second condition stops the search at the
        // first unit.
        if (GetPlacedCodeKind(document.Units().At(i).key.code) == kPlacedUnit) unit = i;
    }
    std::int32_t destructable = -1;
    for (std::int32_t i = 0; i < document.Doodads().Count() && destructable < 0; ++i) {
        // Not each doodad is a destructable, so the layer is asked about each one in turn.
        if (document.Doodads().IsDestructable(document.Doodads().At(i))) destructable = i;
    }
    // The search leaves -1 when nothing fits, which must not reach the At calls below.
    ASSERT_GE(unit, 0);
    ASSERT_GE(destructable, 0);

    // An index below 0 marks a name that should lead nowhere; the loop then expects the lookup to
    // return false.
    struct Case {
        std::string name;
        std::int32_t kind;
        std::int32_t index;
    };
    const PlacedObject& unitObject = document.Units().At(unit);
    const std::vector<Case> cases = {
        {triggers->TriggerAt(1)->GetVariableName(), kVariableOfTrigger, 1},
        {document.Regions().GetVariableName(0), kVariableOfRegion, 0},
        {document.Cameras().GetVariableName(camera), kVariableOfCamera, camera},
        {document.Sounds().Get(0).name, kVariableOfSound, 0},
        {UnitVariableName(unitObject.key.code, unitObject.id), kVariableOfUnit, unit},
        {PlacedObjectVariableName(document.Doodads(), document.Doodads().At(destructable)), kVariableOfDoodad,
         destructable},
        // A kind's prefix whose object is missing, and a placed object's name that no object has.
        {"gg_rct_No_such_region", kVariableOfNothing, -1},
        {"gg_trg_No_such_trigger", kVariableOfNothing, -1},
        {UnitVariableName(unitObject.key.code, 9999), kVariableOfNothing, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start value -7 is neither an expected kind nor the -1 of a failed lookup, so each
        // output must really have been written, also when nothing is found.
        std::int32_t kind = -7;
        std::int32_t index = -7;
        EXPECT_EQ(document.FindObjectByVariableName(c.name, &kind, &index), c.index >= 0);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(index, c.index);
    }
    // Without the global prefix nothing is looked up and nothing written.
    std::int32_t kind = -7;
    EXPECT_FALSE(
        document.FindObjectByVariableName(document.Regions().GetVariableName(0).substr(3), &kind, nullptr));
    // Cutting the first three characters removes "gg_". Unlike a prefixed name without an object,
    // such a name leaves the caller's value as it was.
    EXPECT_EQ(kind, -7);
    // Both outputs may be null when the caller only wants to know whether the object exists.
    EXPECT_TRUE(document.FindObjectByVariableName(document.Regions().GetVariableName(0), nullptr, nullptr));
}

TEST_F(DemoMapTriggersTest, PlacedObjectsOfTypesTheMapNoLongerHasAreRemoved) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    const std::int32_t units = document.Units().Count();
    const std::int32_t doodads = document.Doodads().Count();
    // A copy of a real object's key keeps its other values valid, so the code is what makes the
    // new object unknown. The shift by 64 keeps it off the original's place.
    PlacementKey unknown = document.Units().At(0).key;
    unknown.code = CodeFromString("Zqqq");
    unknown.x += 64.0f;
    // The layer accepts a code without a type. Checking the result makes sure there is something
    // to remove, as the counts below would match even if nothing had been added.
    ASSERT_NE(document.Units().AddObject(unknown, nullptr, true, nullptr, 0), nullptr);
    unknown = document.Doodads().At(0).key;
    unknown.code = CodeFromString("Zqqr");
    unknown.x += 64.0f;
    ASSERT_NE(document.Doodads().AddObject(unknown, nullptr, true, nullptr, 0), nullptr);
    // One call has to clean both layers.
    document.RemoveUnknownObjects();
    // Getting the earlier count back shows that the added object went and that the number of the
    // map's own units is the same.
    EXPECT_EQ(document.Units().Count(), units);
    EXPECT_EQ(document.Doodads().Count(), doodads);
}

}  // namespace
}  // namespace tessera
