/*
 * Checks the sound list through its public calls: adding, removing, renaming, resetting and
 * streaming sounds. The fixture ties one list to a recording set of variables, a region layer and
 * an import list, so a test can see what a change to the list does to the other two sides. File
 * tests compare written bytes, which makes any lost or altered field show up. The last fixture
 * runs the same class over the demo data's sound table, where lookups by file name supply
 * settings.
 */
#include "editor/document/parts/sound_definitions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/document/document_test_fixture.h"
#include "editor/document/parts/imported_files.h"
#include "editor/document/parts/parts_test_fixture.h"
#include "editor/document/parts/region_layer.h"
#include "objectdata/data_table_singletons.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing_support::FileBytes;
using testing_support::ReadingStream;
using testing_support::StreamBytes;

// Only name, file and flags are filled in, the rest keeps its defaults: Sound("Rain") is named
// gg_snd_Rain and plays Sound\Ambient\Rain.wav, with both parameters at 10 and no preset.
SoundDefinition Sound(const std::string& name, const std::uint32_t flags = 0) {
    SoundDefinition sound;
    sound.name = "gg_snd_" + name;
    sound.file = "Sound\\Ambient\\" + name + ".wav";
    sound.flags = flags;
    return sound;
}

class SoundDefinitionsTest : public testing_support::DocumentTest {
  protected:
    // Writing also leaves the list marked as unchanged, as the round trip test expects, so look at
    // IsChanged before calling this.
    std::string Written() {
        MemoryStream stream;
        sounds_.WriteStream(stream);
        return StreamBytes(stream);
    }

    // Must stay the first member: the region layer and the sound list below take its address, and
    // members are destroyed in reverse order, so it outlives both.
    testing_support::RecordedVariables variables_;
    RegionLayer regions_{0.0f, 0.0f, &variables_, nullptr};
    ImportedFiles imports_;
    SoundDefinitions sounds_{&variables_, &regions_, &imports_};
};

TEST_F(SoundDefinitionsTest, AnEmptyListWritesNoFileAndSucceeds) {
    platform::support::TestTempDir folder;
    const std::string base = (std::filesystem::path(folder.path()) / "map").string();
    // Set by hand so that the test can tell whether Save clears the mark even when it has nothing
    // to write.
    sounds_.SetChanged(true);
    EXPECT_TRUE(sounds_.Save(base));
    EXPECT_FALSE(sounds_.IsChanged());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(SoundDefinitionsTest, SaveLoadSaveGivesTheSameBytesAndEachSoundItsVariable) {
    SoundDefinition rain = Sound("Rain", kSoundOptionA | kSoundPositional);
    // These values differ from the defaults of 127 and 10000. Without a table on either list they
    // must come back from the file as plain numbers.
    rain.settings.volume = 90;
    rain.settings.maxDistance = 2500.0f;
    rain.preset = "Outdoors";
    ASSERT_EQ(sounds_.Add(rain), 0);
    ASSERT_EQ(sounds_.Add(Sound("Theme", kSoundMusic | kSoundImported)), 1);
    // The variable's type follows from the kSoundMusic flag, not from the name or the file.
    EXPECT_EQ(variables_.types.at("gg_snd_Theme"), "music");
    EXPECT_EQ(sounds_.GetDisplayName(0), "Rain");
    const std::string first = Written();
    EXPECT_FALSE(sounds_.IsChanged());

    testing_support::RecordedVariables loadedVariables;
    // Reads into a list with its own recorder, so the variables compared below can only come from
    // the read and not from the two adds above.
    SoundDefinitions loaded(&loadedVariables, nullptr, nullptr);
    auto stream = ReadingStream(first);
    ASSERT_TRUE(loaded.ReadStream(stream));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_TRUE(IsEqual(loaded.Get(0), rain));
    EXPECT_EQ(loadedVariables.types, variables_.types);
    MemoryStream again;
    loaded.WriteStream(again);
    EXPECT_EQ(StreamBytes(again), first);
}

TEST_F(SoundDefinitionsTest, AVersionZeroFileGivesSoundsWithoutATableEntryTheDefaults) {
    // A version 0 record ends after paramB. This one has flags 1 and both parameters 10, and the
    // next bytes would already belong to another sound.
    const std::string bytes =
        FileBytes().U32(0).I32(1).Text("gg_snd_Old").Text("old.wav").Text("").U32(1).I32(10).I32(10).Bytes();
    auto stream = ReadingStream(bytes);
    ASSERT_TRUE(sounds_.ReadStream(stream));
    ASSERT_EQ(sounds_.GetCount(), 1);
    const SoundSettings& s = sounds_.Get(0).settings;
    EXPECT_EQ(s.volume, 127);
    EXPECT_EQ(s.priority, 8);
    EXPECT_FLOAT_EQ(s.maxDistance, 10000.0f);
    EXPECT_FLOAT_EQ(s.cutoffDistance, 3000.0f);
    EXPECT_EQ(s.coneOutsideVolume, 127);
    EXPECT_EQ(sounds_.Get(0).flags, 1u);
}

TEST_F(SoundDefinitionsTest, AddsThatTriggersAlreadyUseAreRefusedButALoadKeepsThem) {
    // Marks the name as used by a trigger although no sound carries it yet, which is what makes
    // Add answer -1.
    variables_.used["gg_snd_Rain"] = true;
    EXPECT_EQ(sounds_.Add(Sound("Rain")), -1);
    EXPECT_EQ(sounds_.GetCount(), 0);
    // The file has to come from a list without triggers, because sounds_ itself refuses to add
    // this name.
    SoundDefinitions other(nullptr, nullptr, nullptr);
    other.Add(Sound("Rain"));
    MemoryStream file;
    other.WriteStream(file);
    const std::string bytes = StreamBytes(file);
    auto stream = ReadingStream(bytes);
    ASSERT_TRUE(sounds_.ReadStream(stream));
    EXPECT_EQ(sounds_.GetCount(), 1);
}

TEST_F(SoundDefinitionsTest, RemovingARegionsAmbientSoundAsksOnceAndEmptiesItOnlyOnYes) {
    sounds_.Add(Sound("Wind"));
    for (int i = 0; i < 3; ++i) regions_.CreateRegion(true).SetSoundName("gg_snd_Wind");
    regions_.RenameRegion(1, "North ford");
    testing_support::MessageAnswers answers(false);
    EXPECT_FALSE(sounds_.Remove(0));
    // Three regions use the sound, yet the user gets one question for all of them.
    EXPECT_EQ(answers.Count(), 1);
    EXPECT_NE(answers.Last().find("North ford"), std::string::npos);
    // A refusal must leave the regions alone; the last one stands for those that come after the
    // named one.
    EXPECT_EQ(regions_.GetRegion(2)->SoundName(), "gg_snd_Wind");
    // The variable went with the first try; the second removes the sound itself.
    sounds_.Add(Sound("Wind"));
    answers.SetYes(true);
    // Index 1 is the sound added just now. The refused one still sits at index 0, which is why one
    // sound remains.
    EXPECT_TRUE(sounds_.Remove(1));
    EXPECT_EQ(answers.Count(), 2);
    EXPECT_EQ(sounds_.GetCount(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(regions_.GetRegion(i)->SoundName(), "");
}

TEST_F(SoundDefinitionsTest, UpdatesRenameTheVariableUnlessAnotherHasTheName) {
    sounds_.Add(Sound("Wind"));
    sounds_.SetChanged(false);
    // Passes a reference to the list's own element, so Update must cope with an argument that is
    // the very item it replaces.
    EXPECT_TRUE(sounds_.Update(0, sounds_.Get(0)));
    EXPECT_FALSE(sounds_.IsChanged());
    // Entered straight into the recorder, the name belongs to a variable that no sound in the list
    // owns.
    variables_.types["gg_snd_Taken"] = "sound";
    Strings("[Strings]\nEDITOR_SOUND_NAME_TAKEN=the name is taken\n");
    testing_support::MessageAnswers answers(true);
    EXPECT_FALSE(sounds_.Update(0, Sound("Taken")));
    EXPECT_EQ(answers.Last(), "the name is taken\ngg_snd_Taken");
    EXPECT_EQ(sounds_.Get(0).name, "gg_snd_Wind");
    // The rename moves the variable: the old name disappears and the new one exists, rather than
    // both staying behind.
    EXPECT_TRUE(sounds_.Update(0, Sound("Gale")));
    EXPECT_EQ(variables_.types.count("gg_snd_Wind"), 0u);
    EXPECT_EQ(variables_.types.count("gg_snd_Gale"), 1u);
}

TEST_F(SoundDefinitionsTest, ADamagedFileIsRefusedAndTheListStaysAsItWas) {
    sounds_.Add(Sound("Kept"));
    // The bytes serve as a snapshot of the whole list, so a partly applied read would show in any
    // field.
    const std::string before = Written();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Complete up to paramB but without settings. Version 1 expects fourteen of four bytes each,
    // 56 in all; the case that adds 20 bytes stops after the fifth.
    const std::string one =
        FileBytes().U32(1).I32(1).Text("gg_snd_A").Text("a.wav").Text("").U32(0).I32(10).I32(10).Bytes();
    const std::vector<Case> cases = {
        {"no count", FileBytes().U32(1).Bytes()},
        {"negative count", FileBytes().U32(1).I32(-2).Bytes()},
        {"settings cut off", one + std::string(20, '\0')},
        {"name without its end", FileBytes().U32(1).I32(1).Bytes() + "gg_snd_A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stream = ReadingStream(c.bytes);
        EXPECT_FALSE(sounds_.ReadStream(stream));
        // The same list goes through all cases, so it is compared after each one to show which
        // input did harm.
        EXPECT_EQ(Written(), before);
    }
}

TEST_F(SoundDefinitionsTest, ResettingTheParametersChangesOnlyWhatDiffered) {
    SoundDefinition odd = Sound("Odd");
    odd.paramB = 3;
    sounds_.Add(Sound("Even"));
    sounds_.Add(odd);
    // Adding may have marked the list as changed; clearing the mark ties the check below to
    // ResetParams alone.
    sounds_.SetChanged(false);
    EXPECT_TRUE(sounds_.ResetParams());
    EXPECT_TRUE(sounds_.IsChanged());
    EXPECT_EQ(sounds_.Get(1).paramB, 10);
    sounds_.SetChanged(false);
    // Both sounds now hold 10 and 10, so a second run finds nothing to do and must not mark the
    // map as changed.
    EXPECT_FALSE(sounds_.ResetParams());
    EXPECT_FALSE(sounds_.IsChanged());
}

// Over the demo data's sound table.
class DemoSoundDefinitionsTest : public testing_support::DemoDocumentTest {};

TEST_F(DemoSoundDefinitionsTest, TheTableCompletesFileNamesAndPitchesAndFillsUnsetSettings) {
    const SoundDataTable* const table = GetSoundDataTable();
    ASSERT_NE(table, nullptr);
    const int entry = table->FindByPath("sound\\ambient\\wind_loop.wav");
    ASSERT_GE(entry, 0);
    SoundDefinitions sounds(nullptr, nullptr, nullptr);
    sounds.SetTable(table);
    SoundDefinition wind = Sound("Wind");
    // The table knows this path with the extension wav, not flac, so completing the name swaps the
    // extension.
    wind.file = "sound\\ambient\\wind_loop.flac";
    wind.settings.pitch = 3.5f;
    sounds.Add(wind);
    sounds.Add(Sound("Unknown"));
    EXPECT_TRUE(sounds.CompleteFileNames());
    EXPECT_EQ(sounds.Get(0).file, "sound\\ambient\\wind_loop.wav");
    // No entry exists for this file, so its name stays as it was.
    EXPECT_EQ(sounds.Get(1).file, Sound("Unknown").file);
    // Has to follow the completed file name: the table's pitch is found by file, and the flac name
    // has no entry.
    EXPECT_TRUE(sounds.ResetPitchFromTable());
    EXPECT_EQ(sounds.Get(0).settings.pitch, table->GetEntry(entry).settings.pitch);
    EXPECT_FALSE(sounds.ResetPitchFromTable());

    // A setting of -1 that the table does not have is stored as -1 and reads back as the table's.
    const std::string bytes = FileBytes()
                                  .U32(1)
                                  .I32(1)
                                  .Text("gg_snd_Wind")
                                  .Text("sound\\ambient\\wind_loop.wav")
                                  .Text("")
                                  .U32(0)
                                  .I32(10)
                                  .I32(10)
                                  .I32(-1)
                                  .F32(4294967296.0f)
                                  .F32(4294967296.0f)
                                  .I32(-1)
                                  .I32(-1)
                                  .F32(4294967296.0f)
                                  .F32(4294967296.0f)
                                  .F32(4294967296.0f)
                                  .F32(4294967296.0f)
                                  .F32(4294967296.0f)
                                  .I32(-1)
                                  .F32(4294967296.0f)
                                  .F32(4294967296.0f)
                                  .F32(4294967296.0f)
                                  .Bytes();
    SoundDefinitions read(nullptr, nullptr, nullptr);
    read.SetTable(table);
    auto stream = ReadingStream(bytes);
    ASSERT_TRUE(read.ReadStream(stream));
    EXPECT_EQ(read.Get(0).settings.volume, table->GetEntry(entry).settings.volume);
    EXPECT_EQ(read.Get(0).settings.maxDistance, table->GetEntry(entry).settings.maxDistance);
    MemoryStream written;
    read.WriteStream(written);
    // The settings taken from the table equal its values, so writing turns them back into the
    // unset marks and the bytes match.
    EXPECT_EQ(StreamBytes(written), bytes);
}

}  // namespace
}  // namespace tessera
