// The values of layered-object definitions and their kinds: read as their rules say, taken over
// by a derived definition, and written so that they read back.
#include <gtest/gtest.h>

#include <string>

#include "ui/frames/definitions/definition_test_support.h"

namespace tessera {
namespace {

using definition_test::DefinitionTest;
using definition_test::WriteTables;

class ObjectDefinitionSlots : public DefinitionTest {
  protected:
    // Gives null both for an unknown name and for a definition of another class, so the tests
    // assert the pointer before they use it.
    const ObjectDefinition* Object(const char* name) {
        return dynamic_cast<const ObjectDefinition*>(definitions.Find(name));
    }
};

TEST_F(ObjectDefinitionSlots, SizeAnchorsAlphaAndInsetsFollowTheirRules) {
    // One definition for each rule: nothing written, a size with an alpha out of range, and an
    // anchor with insets. "Plain" comes first because "Anchored" names it.
    ASSERT_TRUE(Load(R"(Define "Layered" "Plain" { }
Define "Layered" "Wide" { Width 0.1, Alpha 300, }
Define "Layered" "Anchored" { Anchor North, "Plain", South, 0, 0.01, Insets 1 2 3 4, }
)"));
    EXPECT_EQ(sink.All(), "");
    const ObjectDefinition* const plain = Object("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->allPoints) << "nothing places it: it covers its parent";
    EXPECT_EQ(plain->alpha, 255u);
    const ObjectDefinition* const wide = Object("Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_FALSE(wide->allPoints);
    EXPECT_EQ(wide->width, 0.1f);
    // Keeping only the low byte of 300 would give 44, so this tells clamping from masking.
    EXPECT_EQ(wide->alpha, 255u) << "alpha above 255 is 255";
    const ObjectDefinition* const anchored = Object("Anchored");
    ASSERT_NE(anchored, nullptr);
    EXPECT_FALSE(anchored->allPoints);
    ASSERT_EQ(anchored->anchors.size(), 1u);
    EXPECT_EQ(anchored->anchors[0].relativeTo, "Plain");
    const float insets[4] = {3, 2, 4, 1};  // third, second, fourth, first
    for (int i = 0; i < 4; ++i) EXPECT_EQ(anchored->insets[i], insets[i]) << i;
}

TEST_F(ObjectDefinitionSlots, KindValuesAreKeptInTheirSlots) {
    // The backdrop style stands first because UseBackdrop looks its name up while the definition
    // is being read. The numbers in ValueRange all differ, so each wrong position would show.
    ASSERT_TRUE(Load(R"(BackdropStyle "Frame" { Background "back.tga", }
Define "LayeredValue" "Value" { ValuePair 3 -4, ValueRange 1 2 3 4, }
Define "LayeredFourState" "Four" {
    NormalImage { File "n.tga", }
    FourthImage { File "f.tga", }
    DisabledLabel { Text "off", }
    StateOffset 0.5 0.25,
    FourStates,
    UseBackdrop "Frame",
    TopImage { File "top.tga", }
}
Define "LayeredPicture" "Single" { SingleImage { File "s.tga", } }
)"));
    EXPECT_EQ(sink.All(), "");
    const ObjectDefinition* const value = Object("Value");
    ASSERT_NE(value, nullptr);
    // The pair keeps its written order and its sign, unlike the reordered range below.
    EXPECT_EQ(value->slots.values[0], 3);
    EXPECT_EQ(value->slots.values[1], -4);
    const float range[4] = {3, 1, 4, 2};  // third, first, fourth, second
    for (int i = 0; i < 4; ++i) EXPECT_EQ(value->slots.range[i], range[i]) << i;
    const ObjectDefinition* const four = Object("Four");
    ASSERT_NE(four, nullptr);
    ASSERT_NE(four->slots.stateImages[0], nullptr);
    EXPECT_EQ(four->slots.stateImages[0]->file, "n.tga");
    // Only the first and the fourth image are written. Index 3 filled and index 1 null show that
    // the keyword picks the slot, not the order of arrival.
    ASSERT_NE(four->slots.stateImages[3], nullptr);
    EXPECT_EQ(four->slots.stateImages[3]->file, "f.tga");
    EXPECT_EQ(four->slots.stateImages[1], nullptr);
    ASSERT_NE(four->slots.stateLabels[2], nullptr);
    EXPECT_EQ(four->slots.stateLabels[2]->text, "off");
    EXPECT_EQ(four->slots.stateOffset[0], 0.5f);
    EXPECT_TRUE(four->slots.fourStates);
    ASSERT_NE(four->backdropStyle, nullptr);
    EXPECT_EQ(four->backdropStyle->background, "back.tga");
    // TopImage has no slot of its own: it becomes the single image layer of state 4, the highest
    // one.
    ASSERT_EQ(four->imageLayers[4].size(), 1u);
    EXPECT_EQ(four->imageLayers[4][0]->file, "top.tga");
    const ObjectDefinition* const single = Object("Single");
    ASSERT_NE(single, nullptr);
    ASSERT_NE(single->slots.singleImage, nullptr);
    EXPECT_EQ(single->slots.singleImage->file, "s.tga");
}

TEST_F(ObjectDefinitionSlots, TheTextStyleColourTakesAnOptionalAlpha) {
    struct Case {
        const char* colour;
        std::uint32_t packed;
    };
    // The first two cases show that a missing alpha equals a written 1. The third has alpha 0 and
    // must keep it, so a written 0 is not mistaken for a missing value.
    const Case cases[] = {
        {"1 0 0", 0xFFFF0000u},
        {"1 0 0 1", 0xFFFF0000u},
        {"0 1 0 0", 0x0000FF00u},
    };
    for (const Case& c : cases) {
        // Every pass defines "S" again, so the registry is emptied first.
        ClearDefinitionRegistry();
        ASSERT_TRUE(Load(std::string("Define \"LayeredTextStyle\" \"S\" { StyleColour ") + c.colour +
                         ", StyleJustify Centred, StyleFont \"f.ttf\", 0.02, }"));
        EXPECT_EQ(sink.All(), "") << c.colour;
        const ObjectDefinition* const style = Object("S");
        ASSERT_NE(style, nullptr) << c.colour;
        EXPECT_EQ(style->slots.styleColour, c.packed) << c.colour;
        // The justification and the font follow the colour in the text, so they also show that the
        // reader stopped in the right place after three numbers as well as after four.
        EXPECT_EQ(style->slots.styleJustify, 2);
        EXPECT_EQ(style->slots.styleFont, "f.ttf");
    }
}

TEST_F(ObjectDefinitionSlots, NamesThatDoNotResolveAreReportedAndTheDefinitionGoesOn) {
    // Each definition holds something that cannot be resolved or read, and Load must still
    // succeed. Width after the missing style and Height after the broken label prove that reading
    // went on behind the failure.
    ASSERT_TRUE(Load(R"(Define "Layered" "A" { UseBackdrop "Missing", Width 0.2, }
Define "LayeredTextStyle" "S" { StyleFont "", 0.5, StyleJustify TopAligned, }
Define "LayeredState" "L" { NormalLabel { Text "x", Nonsense, } Height 0.1, }
)"));
    EXPECT_EQ(sink.CountContaining("Missing"), 1u) << sink.All();
    const ObjectDefinition* const a = Object("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->backdropStyle, nullptr);
    EXPECT_EQ(a->width, 0.2f) << "the next attribute was still read";
    const ObjectDefinition* const style = Object("S");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->slots.styleJustify, 0) << "another word stores 0";
    // The empty font name is refused but its size is not, so 0.5 is stored.
    EXPECT_EQ(style->slots.styleFontSize, 0.5f);
    const ObjectDefinition* const state = Object("L");
    ASSERT_NE(state, nullptr);
    // The text "x" alone would have read; the unknown entry beside it is enough to keep the whole
    // label out of its slot.
    EXPECT_EQ(state->slots.stateLabels[0], nullptr) << "a label that did not read is left out";
    EXPECT_EQ(state->height, 0.1f);
}

TEST_F(ObjectDefinitionSlots, ADerivedDefinitionTakesTheLayoutAndPrivateCopiesOfOwnedElements) {
    // Both elements of "Base" are written inline and so are owned by it, which is the case that
    // must be cloned. "Derived" writes nothing itself, so whatever it holds came from its base.
    ASSERT_TRUE(Load(R"(Define "LayeredState" "Base" {
    Width 0.1, Alpha 40, Insets 1 2 3 4, Anchor Centre, "Base", Centre, 0, 0,
    NormalImage { File "n.tga", }
    AddBackdrop { Background "b.tga", }
}
Define "LayeredState" "Derived" From "Base" { }
)"));
    EXPECT_EQ(sink.All(), "");
    const ObjectDefinition* const base = Object("Base");
    const ObjectDefinition* const derived = Object("Derived");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->width, 0.1f);
    EXPECT_EQ(derived->alpha, 40u);
    // Written 1 2 3 4 is stored as 3 2 4 1. Inheriting copies the stored order as it is, so the
    // first entry is still 3 and the numbers are not reordered twice.
    EXPECT_EQ(derived->insets[0], 3.0f);
    EXPECT_EQ(derived->anchors, base->anchors);
    ASSERT_NE(derived->slots.stateImages[0], nullptr);
    EXPECT_EQ(derived->slots.stateImages[0]->file, "n.tga");
    // Pointers are compared here, not values: the file above is equal while the object must be
    // another one.
    EXPECT_NE(derived->slots.stateImages[0], base->slots.stateImages[0]) << "an owned element is copied";
    ASSERT_NE(derived->backdropStyle, nullptr);
    EXPECT_NE(derived->backdropStyle, base->backdropStyle);
    EXPECT_EQ(derived->backdropStyle->background, "b.tga");
}

TEST_F(ObjectDefinitionSlots, WritingKeepsTheLayoutAndLeavesTheKindSlotsOut) {
    // AllPoints stands after the width and the anchor because each of them would clear it.
    // "Target" has neither, so its flag is the default and is not written.
    ASSERT_TRUE(Load(R"(BackdropStyle "Shared" { Background "s.tga", }
Define "Layered" "Target" { UseBackdrop "Shared", }
Define "LayeredState" "S" {
    Width 0.1, Alpha 12, Anchor North, "Target", South, 0, 0, AllPoints, DecorateFileNames,
    NormalImage { File "n.tga", }
    AddBackdrop { Background "b.tga", EdgeFile "e.tga", EdgePieces "LeftEdge|TopEdge", Insets 1 2 3 4, }
}
)"));
    EXPECT_EQ(sink.All(), "");
    const std::string written = WriteTables(strings, definitions);
    // The image was read into its slot, but WriteBody writes no slots, so the keyword must not
    // appear.
    EXPECT_EQ(written.find("NormalImage"), std::string::npos) << written;
    EXPECT_EQ(written.find("AllPoints"), written.rfind("AllPoints")) << "only where something else placed it";
    // A registered style is written by its key, which carries a leading slash here, and not by the
    // name as it was read.
    EXPECT_NE(written.find("UseBackdrop \"/Shared\""), std::string::npos) << written;
    EXPECT_TRUE(definition_test::ReadsBackTheSame(strings, definitions, sink));
}

}  // namespace
}  // namespace tessera
