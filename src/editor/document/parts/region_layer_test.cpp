#include "editor/document/parts/region_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/document/document_test_fixture.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/parts_test_fixture.h"
#include "editor/document/parts/region_change.h"
#include "editor/document/undo_list.h"
#include "platform/objects/memory_stream.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing_support::FileBytes;
using testing_support::ReadingStream;
using testing_support::StreamBytes;

// A terrain whose minimum corner lies at (-512, -256).
constexpr float kOriginX = -512.0f;
constexpr float kOriginY = -256.0f;

class RegionLayerTest : public testing_support::DocumentTest {
  protected:
    // Gives the layer's file bytes, which the tests also use as a snapshot for comparing whole
    // layers. Writing clears the modified flag.
    std::string Written(RegionLayer& layer) {
        MemoryStream stream;
        layer.WriteStream(stream);
        return StreamBytes(stream);
    }

    // Declared before the layer, which keeps a pointer to it, so it is built first and destroyed
    // last.
    testing_support::RecordedVariables variables_;
    RegionLayer layer_{kOriginX, kOriginY, &variables_, nullptr};
};

TEST_F(RegionLayerTest, SaveLoadSaveGivesTheSameBytesAndLeavesFloatingRegionsOut) {
    Region& a = layer_.CreateRegion(true);
    a.SetRect({8, 4, 16, 12});
    a.SetWeather(CodeFromString("RAhr"), false);
    a.SetSoundName("gg_snd_Rain");
    a.SetColour(0x80112233u);
    Region& b = layer_.CreateRegion(true);
    b.SetRect({0, 0, 1, 1});
    layer_.RenameRegion(1, "Ford crossing");
    // The floating copy must show up in the full count but neither in the file nor among the
    // variables.
    layer_.PasteRegion(a);
    ASSERT_EQ(layer_.CountRegions(true), 3);
    EXPECT_EQ(layer_.CountRegions(false), 2);

    const std::string first = Written(layer_);
    EXPECT_FALSE(layer_.IsModified());
    // The count follows the four bytes of the version, hence the offset of 4.
    MemoryStream count(first.data() + 4, 4);
    EXPECT_EQ(count.ReadInt32(), 2);

    testing_support::RecordedVariables loadedVariables;
    RegionLayer loaded(kOriginX, kOriginY, &loadedVariables, nullptr);
    auto stream = ReadingStream(first);
    ASSERT_TRUE(loaded.ReadStream(stream));
    ASSERT_EQ(loaded.CountRegions(true), 2);
    const Region& back = *loaded.GetRegion(0);
    EXPECT_TRUE(back.Equals(a));
    // Checked apart from Equals, which does not compare ids.
    EXPECT_EQ(back.Id(), a.Id());
    EXPECT_EQ(loaded.GetRegion(1)->Name(), "Ford crossing");
    // Each read region has its variable again; the floating one never had one.
    EXPECT_EQ(loadedVariables.types, variables_.types);
    EXPECT_EQ(loadedVariables.types.count("gg_rct_Ford_crossing"), 1u);
    // Comparing bytes also covers what the checks above leave out, such as the second region's
    // remaining fields.
    EXPECT_EQ(Written(loaded), first);
}

// Each case holds one region covering the same ground, built with just the fields its version
// stores, so a field read too early or too late shifts what follows and fails the test.
TEST_F(RegionLayerTest, EveryOlderVersionReadsItsOwnFields) {
    struct Case {
        std::uint32_t version;
        std::string bytes;
        RegionGridRect rect;
        std::int32_t id;
        TypeCode weather;
        std::string sound;
    };
    // The integers are x0 = 4, y0 = 8, x1 = 12, y1 = 16, which the cases expect back as {8, 4, 16,
    // 12}. The id is left for version 1 to append.
    const auto gridRegion = [](std::uint32_t version) {
        FileBytes file;
        file.U32(version).I32(1).I32(4).I32(8).I32(12).I32(16).Text("Old");
        return file;
    };
    const auto worldRegion = [](std::uint32_t version) {
        // The world corners of grid (4, 8) and (12, 16).
        FileBytes file;
        // Left is -512 + 4 * 32 = -384, bottom -256 + 8 * 32 = 0 and right -512 + 12 * 32 = -128;
        // the top on the next line is -256 + 16 * 32 = 256.
        file.U32(version).I32(1).F32(kOriginX + 4 * 32).F32(kOriginY + 8 * 32).F32(kOriginX + 12 * 32);
        file.F32(kOriginY + 16 * 32).Text("Old").I32(7);
        return file;
    };
    const std::vector<Case> cases = {
        // Version 0 stores x0, y0, x1, y1 and no id: the region keeps the lowest free one.
        {0, gridRegion(0).Bytes(), {8, 4, 16, 12}, 0, 0, ""},
        {1, gridRegion(1).I32(7).Bytes(), {8, 4, 16, 12}, 7, 0, ""},
        {2, worldRegion(2).Bytes(), {8, 4, 16, 12}, 7, 0, ""},
        {3,
         worldRegion(3).U32(CodeFromString("SNls")).Bytes(),
         {8, 4, 16, 12},
         7,
         CodeFromString("SNls"),
         ""},
        {4, worldRegion(4).U32(0).Text("gg_snd_Wind").Bytes(), {8, 4, 16, 12}, 7, 0, "gg_snd_Wind"},
        // A later version is read as the current one.
        {9, worldRegion(9).U32(0).Text("").U32(0xff00ff00u).Bytes(), {8, 4, 16, 12}, 7, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // A new layer per case keeps ids apart, as several cases use id 7. It also shows that
        // reading works without triggers.
        RegionLayer layer(kOriginX, kOriginY, nullptr, nullptr);
        auto stream = ReadingStream(c.bytes);
        ASSERT_TRUE(layer.ReadStream(stream));
        ASSERT_EQ(layer.CountRegions(true), 1);
        const Region& region = *layer.GetRegion(0);
        EXPECT_EQ(region.GetRect(), c.rect);
        EXPECT_EQ(region.Name(), "Old");
        EXPECT_EQ(region.Id(), c.id);
        EXPECT_EQ(region.Weather(), c.weather);
        EXPECT_EQ(region.SoundName(), c.sound);
        // Older versions store no colour, so there is no file value to compare with.
        if (c.version >= 5) {
            EXPECT_EQ(region.Colour(), 0xff00ff00u);
        }
    }
}

TEST_F(RegionLayerTest, IdsAreReusedAndDrawOrdersCloseTheirGaps) {
    Region& a = layer_.CreateRegion(true);
    Region& b = layer_.CreateRegion(true);
    Region& c = layer_.CreateRegion(true);
    EXPECT_EQ(a.Id(), 0);
    EXPECT_EQ(b.Id(), 1);
    EXPECT_EQ(c.Id(), 2);
    // Each new region goes to the front and pushes the earlier ones back by one.
    EXPECT_EQ(c.DrawOrder(), 0);
    EXPECT_EQ(b.DrawOrder(), 1);
    EXPECT_EQ(a.DrawOrder(), 2);
    // Bringing a from order 2 to 0 moves c from 0 to 1 and b from 1 to 2; the list order does not
    // change.
    layer_.BringToFront(0);
    EXPECT_EQ(a.DrawOrder(), 0);
    EXPECT_EQ(c.DrawOrder(), 1);
    EXPECT_EQ(b.DrawOrder(), 2);

    // Taken before the deletion, because b and its name are gone afterwards.
    const std::string variable = layer_.GetVariableName(1);
    // This region never joins the layer; it only carries an id, to show that deletion matches by
    // id and not by object.
    Region idOne(kOriginX, kOriginY);
    idOne.SetId(1);
    ASSERT_TRUE(layer_.ConfirmDelete(b));
    EXPECT_EQ(layer_.DeleteRegion(b, nullptr), 1);
    EXPECT_EQ(variables_.types.count(variable), 0u);
    // The list is now a, c. Its orders must again run from 0 without a hole.
    EXPECT_EQ(layer_.GetRegion(0)->DrawOrder(), 0);
    EXPECT_EQ(layer_.GetRegion(1)->DrawOrder(), 1);
    // Ids 0 and 2 are in use, so the lowest free one is 1.
    EXPECT_EQ(layer_.CreateRegion(true).Id(), 1);
    EXPECT_EQ(layer_.DeleteRegion(idOne, nullptr), 1);  // the new region has b's id
    Region stranger(kOriginX, kOriginY);
    stranger.SetId(40);
    EXPECT_EQ(layer_.DeleteRegion(stranger, nullptr), -1);
}

TEST_F(RegionLayerTest, NamesWhoseVariablesAgreeAreOneName) {
    layer_.CreateRegion(true);
    layer_.RenameRegion(0, "Gold mine");
    layer_.CreateRegion(true);
    // Spaces become underscores in the variable name, so "Gold mine" and "Gold_mine" share
    // gg_rct_Gold_mine and count as one name.
    EXPECT_EQ(layer_.FindByName("Gold_mine"), 0);
    Strings("[Strings]\nEDITOR_REGION_NAME_TAKEN=the name is taken\n");
    {
        // Catches the message instead of showing it, so its text can be compared with the string
        // defined above.
        testing_support::MessageAnswers answers(true);
        EXPECT_FALSE(layer_.CheckNameAvailable(1, "Gold_mine"));
        EXPECT_EQ(answers.Last(), "the name is taken");
    }
    // Region 0 may take a spelling that clashes only with its own present name.
    EXPECT_TRUE(layer_.CheckNameAvailable(0, "Gold_mine"));
    EXPECT_TRUE(layer_.CheckNameAvailable(1, "Gold vein"));
    // A rename takes the variable along.
    EXPECT_EQ(variables_.types.count("gg_rct_Gold_mine"), 1u);
    layer_.RenameRegion(0, "Silver");
    EXPECT_EQ(variables_.types.count("gg_rct_Gold_mine"), 0u);
    EXPECT_EQ(variables_.types.count("gg_rct_Silver"), 1u);
}

TEST_F(RegionLayerTest, ARegionWhoseVariableTriggersUseGoesOnlyWithConsent) {
    Region& region = layer_.CreateRegion(true);
    // Marks the variable as used by a trigger. The recorder refuses its removal until allowRemoval
    // is set.
    variables_.used[layer_.GetVariableName(0)] = true;
    EXPECT_FALSE(layer_.ConfirmDelete(region));
    variables_.allowRemoval = true;
    EXPECT_TRUE(layer_.ConfirmDelete(region));
}

TEST_F(RegionLayerTest, ADamagedFileIsRefusedAndTheLayerStaysAsItWas) {
    // A complete version 5 file with one region, from which the cut case drops the last two bytes
    // and so ends halfway through the colour.
    const std::string one = FileBytes()
                                .U32(5)
                                .I32(1)
                                .F32(0)
                                .F32(0)
                                .F32(32)
                                .F32(32)
                                .Text("A")
                                .I32(3)
                                .U32(0)
                                .Text("")
                                .U32(0)
                                .Bytes();
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"no count", FileBytes().U32(5).Bytes()},
        {"negative count", FileBytes().U32(5).I32(-1).Bytes()},
        {"count beyond the file", FileBytes().U32(5).I32(1000).Bytes()},
        {"cut inside the last region", one.substr(0, one.size() - 2)},
        {"name without its end", FileBytes().U32(0).I32(1).I32(0).I32(0).I32(1).I32(1).Bytes() + "Name"},
        {"two regions of one id", FileBytes()
                                      .U32(1)
                                      .I32(2)
                                      .I32(0)
                                      .I32(0)
                                      .I32(1)
                                      .I32(1)
                                      .Text("A")
                                      .I32(3)
                                      .I32(0)
                                      .I32(0)
                                      .I32(1)
                                      .I32(1)
                                      .Text("B")
                                      .I32(3)
                                      .Bytes()},
        // The layer already has a region of id 0.
        {"an id the layer has",
         FileBytes().U32(1).I32(1).I32(0).I32(0).I32(1).I32(1).Text("A").I32(0).Bytes()},
    };
    // This region takes id 0, which the last case collides with. It also gives the layer content
    // that a partial read would visibly disturb.
    layer_.CreateRegion(true);
    const std::string before = Written(layer_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stream = ReadingStream(c.bytes);
        EXPECT_FALSE(layer_.ReadStream(stream));
        // Equal bytes after every refusal mean the cases can share one layer without affecting
        // each other.
        EXPECT_EQ(Written(layer_), before);
        // A refused file must leave no variable behind for regions it had already parsed.
        EXPECT_EQ(variables_.types.size(), 1u);
    }
}

TEST_F(RegionLayerTest, UndoingACreationAndRedoingItGivesTheSameRegionUnderTheLowestFreeId) {
    layer_.CreateRegion(true);
    Region& made = layer_.CreateRegion(true);
    made.SetRect({3, 5, 9, 7});
    made.SetWeather(CodeFromString("RAhr"), false);
    made.SetSoundName("gg_snd_Rain");
    made.SetColour(0xff102030u);
    layer_.RenameRegion(1, "Made");
    // The undo below destroys the region behind made, so the comparison after the redo needs a
    // copy of its own.
    const std::unique_ptr<Region> copy = made.Clone(true);
    // No before state and a given after state make this record a creation.
    RegionChange change(layer_, nullptr, &made);
    EXPECT_EQ(change.Kind(), kRegionCreatedUndoKind);

    change.Undo();
    EXPECT_EQ(layer_.CountRegions(true), 1);
    EXPECT_EQ(variables_.types.count("gg_rct_Made"), 0u);
    // The first region's id goes too: the redone region takes the lowest free one.
    Region idZero(kOriginX, kOriginY);
    // Empties the layer, so the lowest free id drops from the 1 that the region had to 0.
    ASSERT_EQ(layer_.DeleteRegion(idZero, nullptr), 1);
    change.Redo();
    ASSERT_EQ(layer_.CountRegions(true), 1);
    const Region& back = *layer_.GetRegion(0);
    EXPECT_TRUE(back.Equals(*copy));
    EXPECT_EQ(back.Id(), 0);
    // Undone again, it finds the region under its new id.
    change.Undo();
    EXPECT_EQ(layer_.CountRegions(true), 0);
}

TEST_F(RegionLayerTest, AChangeThatChangesNothingIsDroppedAndAnotherIsUndoneInOneStep) {
    Region& region = layer_.CreateRegion(true);
    UndoList undo;
    // Before and after are the same state, so the list does not keep the step.
    undo.Push(std::make_unique<RegionChange>(layer_, &region, &region));
    EXPECT_EQ(undo.Count(), 0u);

    // The after state stays open here and is filled in by SetAfter once the edits are done.
    auto change = std::make_unique<RegionChange>(layer_, &region, nullptr);
    region.SetRect({10, 10, 20, 30});
    region.SetColour(0x01020304u);
    layer_.RenameRegion(0, "Moved");
    change->SetAfter(region);
    EXPECT_EQ(change->Kind(), kRegionChangedUndoKind);
    undo.Push(std::move(change));
    undo.Undo();
    // The rectangle a new region starts with is the single unit {0, 0, 1, 1}. The reference stays
    // valid because undo alters the region in place.
    EXPECT_EQ(region.GetRect(), (RegionGridRect{0, 0, 1, 1}));
    EXPECT_NE(region.Colour(), 0x01020304u);
    EXPECT_EQ(variables_.types.count("gg_rct_Moved"), 0u);
    // Undoing the rename has to bring back the variable of the old name, not just drop the new
    // one.
    EXPECT_EQ(variables_.types.count(layer_.GetVariableName(0)), 1u);
    undo.Redo();
    EXPECT_EQ(region.Name(), "Moved");
    EXPECT_EQ(region.GetRect(), (RegionGridRect{10, 10, 20, 30}));
}

TEST_F(RegionLayerTest, UndoingADeletionThatTriggersUseAsksAndARefusalKeepsTheRegion) {
    Region& region = layer_.CreateRegion(true);
    UndoList list;
    list.Push(std::make_unique<RegionChange>(layer_, nullptr, &region));
    // Set after the push, so the question comes up when the creation is undone, which means
    // deleting the region.
    variables_.used[layer_.GetVariableName(0)] = true;
    // The refused undo keeps the region and the list's place, so no redo can add it twice.
    EXPECT_FALSE(list.Undo());
    EXPECT_EQ(layer_.CountRegions(true), 1);
    EXPECT_TRUE(list.CanUndo());
    // A step that moved to the redo side despite the refusal would create a second region when
    // redone.
    EXPECT_FALSE(list.CanRedo());
    variables_.allowRemoval = true;
    EXPECT_TRUE(list.Undo());
    EXPECT_EQ(layer_.CountRegions(true), 0);
    EXPECT_TRUE(list.Redo());
    EXPECT_EQ(layer_.CountRegions(true), 1);
}

// The cases cover four shapes: one unit, one unit wide, one unit high, and larger in both
// directions. A result of -1 means the piece has no texture, as for kind 0 in the {0, 0, 1, 10}
// strip.
TEST_F(RegionLayerTest, ARegionsSizeChoosesItsPieceTextures) {
    struct Case {
        RegionGridRect rect;
        std::int32_t kind;
        bool highlighted;
        bool selected;
        std::int32_t texture;
    };
    const std::vector<Case> cases = {
        {{0, 0, 1, 1}, 0, false, false, 12},  {{0, 0, 1, 1}, 7, true, true, 13},
        {{0, 0, 10, 1}, 2, false, false, 8},  {{0, 0, 10, 1}, 3, true, false, 9},
        {{0, 0, 1, 10}, 6, false, false, 10}, {{0, 0, 1, 10}, 8, true, false, 11},
        {{0, 0, 1, 10}, 0, false, false, -1}, {{0, 0, 4, 4}, 0, true, true, 0},
        {{0, 0, 4, 4}, 1, false, false, 2},   {{0, 0, 4, 4}, 2, true, false, 5},
        {{0, 0, 4, 4}, 4, false, false, 1},   {{0, 0, 4, 4}, 3, true, false, 4},
        {{0, 0, 4, 4}, 5, false, true, 3},    {{0, 0, 4, 4}, 5, true, false, 6},
        {{0, 0, 4, 4}, 8, true, true, 7},
    };
    Region region(kOriginX, kOriginY);
    for (const Case& c : cases) {
        region.SetRect(c.rect);
        // The rectangles start at 0, so y1 and x1 are the height and width, and a failure prints
        // its shape as height x width.
        EXPECT_EQ(region.ChoosePieceTexture(c.kind, c.highlighted, c.selected), c.texture)
            << c.rect.y1 << "x" << c.rect.x1 << " kind " << c.kind;
    }
}

TEST_F(RegionLayerTest, CornersAndCentresMoveTheRectangleOnTheGrid) {
    Region region(kOriginX, kOriginY);
    // Two points in one unit give that unit.
    region.SetRectFromWorldCorners(kOriginX + 70, kOriginY + 40, kOriginX + 90, kOriginY + 50);
    EXPECT_EQ(region.GetRect(), (RegionGridRect{1, 2, 2, 3}));
    region.SetRect({0, 0, 2, 3});
    // The region is 2 units high and 3 wide. The target is grid point x 10, y 5, so the left edge
    // would be 10 - 1.5 = 8.5 and becomes 8, while the bottom is 5 - 1 = 4.
    region.MoveCentreTo(kOriginX + 320, kOriginY + 160);
    EXPECT_EQ(region.GetRect(), (RegionGridRect{4, 8, 6, 11}));
    float x = 0;
    float y = 0;
    region.GetWorldCentre(x, y);
    // The centre read back is not the one asked for: columns 8 to 11 have their middle at 9.5 * 32
    // = 304, not 320.
    EXPECT_FLOAT_EQ(x, kOriginX + 304);
    EXPECT_FLOAT_EQ(y, kOriginY + 160);
    const WorldRect bounds{kOriginY, kOriginX, kOriginY + 1024, kOriginX + 1024};
    // Half the region is 48 wide and 32 high, so this centre puts it exactly against the left and
    // bottom bounds, which still counts as inside; 47 on the next line is one too few.
    EXPECT_TRUE(region.CanMoveCentreTo(kOriginX + 48, kOriginY + 32, bounds));
    EXPECT_FALSE(region.CanMoveCentreTo(kOriginX + 47, kOriginY + 32, bounds));
    // The right edge would reach 1000 + 48 = 1048, past the bound of 1024.
    EXPECT_FALSE(region.CanMoveCentreTo(kOriginX + 1000, kOriginY + 500, bounds));
}

// Over the demo map, whose units a region may lead to.
class DemoRegionLayerTest : public testing_support::DemoDocumentTest {};

// The unit's stored target id is what ties it to the region, so the test checks it after a
// refusal, after consent and after the deletion itself.
TEST_F(DemoRegionLayerTest, DeletingARegionThatAUnitLeadsToAsksWithTheUnitAndClearsItsTarget) {
    MapDocument document;
    ASSERT_TRUE(document.Load(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    RegionLayer& regions = document.Regions();
    Region& gate = regions.CreateRegion(true);
    UnitLayer& units = document.Units();
    ASSERT_GT(units.Count(), 0);
    PlacedObject& unit = units.At(0);
    unit.settings.waygateTarget = gate.Id();
    char code[kTypeCodeTextSize];
    CodeToString(unit.key.code, code);
    // The question has to name the unit by its type code and id, so the user can tell which one
    // leads to the region.
    const std::string label = std::string(code) + " " + std::to_string(unit.id);

    testing_support::MessageAnswers answers(false);
    EXPECT_FALSE(regions.ConfirmDelete(gate));
    // One question only: the region's variable is not used by a trigger, so the unit alone asks.
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_NE(answers.Last().find(label), std::string::npos) << answers.Last();
    EXPECT_EQ(unit.settings.waygateTarget, gate.Id());
    answers.SetYes(true);
    ASSERT_TRUE(regions.ConfirmDelete(gate));
    EXPECT_EQ(regions.DeleteRegion(gate, nullptr), 1);
    // The deletion clears the reference to -1, as a later region given the same free id would
    // otherwise become the unit's target.
    EXPECT_EQ(units.At(0).settings.waygateTarget, -1);
}

}  // namespace
}  // namespace tessera
