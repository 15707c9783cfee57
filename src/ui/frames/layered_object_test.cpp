/*
 * Builds layered objects from definition text and checks what comes out: their items, anchors,
 * children, kinds and creators. Each test loads its definitions first, then builds an object by
 * name under the fixture's root, either directly or through a host frame. Tests that need a
 * registered creator register it between those two steps. Child objects and frames are looked up
 * by name afterwards, which also shows that they were registered.
 */
#include "ui/frames/layered_object.h"

#include <gtest/gtest.h>

#include "ui/frames/definition_frames_test_support.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_test_support.h"
#include "ui/frames/layered_object_kinds.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

class LayeredObjects : public testing::DefinitionFramesFixture<testing::FrameFixture> {
  protected:
    RefPtr<LayeredObject> Build(const char* name) { return FindDefinitionForObject(name, root_.Get(), 0); }
    // Lists the anchored points in rising order, so a test can compare against a literal list. The
    // numbers used below include 0 and 8 for opposite corners, 1 for North and 7 for South.
    static std::vector<int> AnchoredPoints(const FrameLayout& layout) {
        std::vector<int> points;
        for (int point = 0; point < kFramePointCount; ++point) {
            if (layout.Anchor(point) != nullptr) points.push_back(point);
        }
        return points;
    }
};

// The first image is written 0, 1, 0, 2, so its fourth number passes 1; the third has 2 as its
// third number. The second image reaches exactly 1, which is still inside the image and asks for
// no wrapping.
TEST_F(LayeredObjects, TextureCoordinatesPastTheImageAskForWrapping) {
    Load(R"(Strings { Label "Ready", }
Define "Layered" "Look" {
    State 2 {
        AddImage { File "a.tga", TexCoords 0, 1, 0, 2, }
        AddImage { File "b.tga", TexCoords 0, 1, 0, 1, }
        AddImage { File "c.tga", TexCoords 0, 1, 2, 1, }
        AddImage { Colour 1 0 0, }
        AddText { Text "Label", }
    }
})");
    const RefPtr<LayeredObject> object = Build("Look");
    ASSERT_NE(object, nullptr);
    const std::vector<LayoutFrame*> items = object->ItemsAt(2);
    ASSERT_EQ(items.size(), 5u) << "textures first, then texts";
    // The cast gives null for a text item, so the null checks also prove the kind of the item at
    // that position.
    const auto texture = [&](const std::size_t i) { return dynamic_cast<LayerTexture*>(items[i]); };
    ASSERT_NE(texture(0), nullptr);
    EXPECT_TRUE(texture(0)->wraps);
    EXPECT_FALSE(texture(1)->wraps);
    EXPECT_TRUE(texture(2)->wraps);
    EXPECT_EQ(texture(0)->mode(), kFileFrameImage);
    EXPECT_EQ(texture(3)->mode(), kFileFrameSolid) << "no file: the colour fills it";
    // Colour 1 0 0 has no alpha written and comes out opaque: FF for alpha, FF for red, then zero
    // green and blue.
    EXPECT_EQ(texture(3)->colour(), 0xFFFF0000u);
    auto* const text = dynamic_cast<LayerText*>(items[4]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(false), "Ready") << "texts resolve through the named strings";
}

// The anchors depend on which sides are given. An image with a missing side is held at two
// opposite points so that the object's own size supplies it, and one with both sides needs a
// single point.
TEST_F(LayeredObjects, ATextureWithOneSideGivenStretchesAlongTheOther) {
    Load(R"(Define "Layered" "Sides" {
    State 0 { AddImage { Colour 1 1 1, Width 0.1, } }
    State 1 { AddImage { Colour 1 1 1, Height 0.1, } }
    State 3 { AddImage { Colour 1 1 1, Width 0.1, Height 0.2, Place South, 0.01, 0, } }
    State 4 { AddImage { Colour 1 1 1, } }
})");
    const RefPtr<LayeredObject> object = Build("Sides");
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->items().size(), 4u);
    // Only the width is given: the top and bottom middles are anchored, and the height follows the
    // object.
    EXPECT_EQ(AnchoredPoints(*object->ItemsAt(0).at(0)), (std::vector<int>{1, 7}));
    // Only the height is given: the left and right middles are anchored, and the width follows the
    // object.
    EXPECT_EQ(AnchoredPoints(*object->ItemsAt(1).at(0)), (std::vector<int>{3, 5}));
    // Both sides are given, so the one point named by Place is enough and nothing stretches.
    EXPECT_EQ(AnchoredPoints(*object->ItemsAt(3).at(0)), (std::vector<int>{7}));
    EXPECT_EQ(AnchoredPoints(*object->ItemsAt(4).at(0)), (std::vector<int>{0, 8}))
        << "neither side: it covers the object";
    // Items follow their level: the object's children run from level 0 up.
    EXPECT_EQ(object->items().front().level, 0);
    EXPECT_EQ(object->items().back().level, 4);
}

TEST_F(LayeredObjects, AFrameChildJoinsTheOwningFrameAndAnObjectChildTheObject) {
    Load(R"(Define "Layered" "Outer" {
    Define "Frame" "Inner" { Width 0.1, }
    Define "Layered" "Nested" { }
})");
    const RefPtr<LayeredObject> object = Build("Outer");
    ASSERT_NE(object, nullptr);
    auto* const inner = dynamic_cast<LayoutFrame*>(GetFrameByName("Inner", 0));
    ASSERT_NE(inner, nullptr);
    // No owning frame was set on the object, so owningFrame() falls back to its parent, which is
    // the root here.
    EXPECT_EQ(inner->parent(), root_.Get());
    auto* const nested = dynamic_cast<LayeredObject*>(GetFrameByName("Nested", 0));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->parent(), object.Get());
}

// The same nested definition gives a different result by the kind of frame around it: the host
// makes the layered child, the plain frame passes over it. An ordinary frame child of the host is
// made as usual.
TEST_F(LayeredObjects, ALayeredHostMakesItsObjectChildrenUnderItAndAPlainFrameDoesNot) {
    Load(R"(Define "LayeredHost" "Host" {
    Width 0.2,
    Define "Layered" "HostLook" { State 1 { AddImage { Colour 1 0 0, } } }
    Define "Frame" "HostFrame" { Width 0.1, }
}
Define "Frame" "Plain" { Define "Layered" "PlainLook" { } }
)");
    const LayoutFramePtr host = CreateFrameFromDefinition("Host", root_.Get(), 0, 0);
    ASSERT_NE(host, nullptr);
    auto* const look = dynamic_cast<LayeredObject*>(GetFrameByName("HostLook", 0));
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->parent(), host.Get());
    EXPECT_EQ(look->ItemsAt(1).size(), 1u) << "with its items";
    auto* const frame = dynamic_cast<LayoutFrame*>(GetFrameByName("HostFrame", 0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->parent(), host.Get());

    ASSERT_NE(CreateFrameFromDefinition("Plain", root_.Get(), 0, 0), nullptr);
    EXPECT_EQ(GetFrameByName("PlainLook", 0), nullptr) << "only a host makes layered objects";
}

TEST_F(LayeredObjects, TheDefinitionPlacesSizesAndFadesTheObject) {
    Load(R"(BackdropStyle "Edge" { Background "b.tga", EdgeFile "e.tga", Insets 1 2 3 4, }
Define "Frame" "Target" { Width 0.2, Height 0.1, }
Define "Layered" "Placed" {
    Anchor North, "Target", South, 0, 0.01,
    Width 0.1, Height 0.05, Alpha 128, Insets 1 2 3 4,
    UseBackdrop "Edge",
}
Define "Layered" "Opaque" { Alpha 255, }
Define "Layered" "Missing" { Anchor North, "Nowhere", South, 0, 0, }
)");
    // The target has to exist before the object is built, because the anchor finds it by name at
    // that moment.
    const auto target = CreateFrameFromDefinition("Target", root_.Get(), 0, 0);
    ASSERT_NE(target, nullptr);
    const RefPtr<LayeredObject> placed = Build("Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(AnchoredPoints(*placed), (std::vector<int>{1})) << "its anchor, not all points";
    EXPECT_EQ(placed->GetWidth(), 0.1f);
    EXPECT_EQ(placed->GetHeight(), 0.05f);
    EXPECT_EQ(placed->alpha(), 128);
    const float insets[4] = {2, 1, 3, 4};  // second, first, third, fourth as written
    for (int i = 0; i < 4; ++i) EXPECT_EQ(placed->insets()[i], insets[i]) << i;
    ASSERT_TRUE(placed->font().has_value());
    EXPECT_EQ(placed->font()->background, "b.tga");
    EXPECT_EQ(placed->font()->edgeFile, "e.tga");
    EXPECT_EQ(placed->font()->insets[0], 3.0f) << "the style's insets come third, fourth, first, second";

    // A root alpha of 77 tells an untouched alpha apart from a written 255; with an opaque root
    // both would read the same.
    root_->SetAlpha(77, true);
    const RefPtr<LayeredObject> opaque = Build("Opaque");
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(opaque->alpha(), root_->alpha()) << "alpha 255 leaves the object's alpha as it is";
    EXPECT_FALSE(opaque->font().has_value());
    EXPECT_EQ(AnchoredPoints(*opaque), (std::vector<int>{0, 8})) << "it covers its parent";

    const RefPtr<LayeredObject> missing = Build("Missing");
    ASSERT_NE(missing, nullptr) << "a missing anchor target is skipped";
    // A definition that names an anchor does not fall back to covering the parent when the target
    // is missing, so no point is anchored at all.
    EXPECT_TRUE(AnchoredPoints(*missing).empty());
}

// One definition of each kind runs through ApplyLayeredObjectKind. The casts check that the
// creator made the expected class, and the values check that the slots reached it.
TEST_F(LayeredObjects, EachKindGetsItsOwnSlots) {
    Load(R"(Define "LayeredValue" "Value" { ValuePair 3 4, ValueRange 1 2 3 4, }
Define "LayeredFourState" "Four" {
    NormalImage { File "n.tga", }
    DisabledImage { File "d.tga", }
    FourthImage { File "f.tga", }
    PushedLabel { Text "down", }
    FourStates,
}
Define "LayeredPicture" "Single" { SingleImage { File "s.tga", } }
Define "LayeredTextStyle" "Style" { StyleNumbers 1 2 3 4, StyleSetting 6, StyleShadowOffset 0.01 0, StyleColour 0 0 1, }
)");
    const RefPtr<LayeredObject> value = Build("Value");
    auto* const values = dynamic_cast<LayeredValueObject*>(value.Get());
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->values, (std::array<std::int32_t, 2>{3, 4}));
    EXPECT_EQ(values->range, (std::array<float, 4>{1, 2, 3, 4})) << "the numbers in the order written";

    const RefPtr<LayeredObject> four = Build("Four");
    auto* const states = dynamic_cast<LayeredFourStateObject*>(four.Get());
    ASSERT_NE(states, nullptr);
    ASSERT_NE(states->stateTexture(0), nullptr);
    // No pushed image is written, so state 1 stays empty and the later images keep their own
    // indexes, 2 and 3.
    EXPECT_EQ(states->stateTexture(1), nullptr);
    ASSERT_NE(states->stateTexture(2), nullptr);
    ASSERT_NE(states->stateTexture(3), nullptr);
    EXPECT_TRUE(states->stateTexture(3)->mode() == kFileFrameImage);
    ASSERT_NE(states->label(1), nullptr);
    // The pushed label lands at index 1, the same index as the pushed state. These definitions
    // have no string called down, so the text stays as written.
    EXPECT_EQ(states->label(1)->GetText(false), "down");
    EXPECT_TRUE(states->fourStates);

    const RefPtr<LayeredObject> single = Build("Single");
    auto* const picture = dynamic_cast<LayeredSingleTextureObject*>(single.Get());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->texture(), nullptr);
    EXPECT_EQ(picture->textureValue, 2);

    // A text style comes only from a creator registered for its name.
    const CreatorRecord creator{"Style",
                                [](void* parent, std::int32_t id, std::int32_t order) -> void* {
                                    auto* const made =
                                        new LayeredTextStyleObject(static_cast<Frame*>(parent), id, order);
                                    made->AddRef();
                                    // The cast to Frame before the pointer becomes void matches
                                    // the default creators, whose results are read back the same
                                    // way.
                                    return static_cast<Frame*>(made);
                                },
                                0};
    // Registration must come before the build: type 32 gets null from DefaultLayeredObjectCreator,
    // so without this record no object would be made.
    ASSERT_TRUE(RegisterObjectCreators(&creator, 1));
    const RefPtr<LayeredObject> styleObject = Build("Style");
    auto* const style = dynamic_cast<LayeredTextStyleObject*>(styleObject.Get());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->numbers, (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_EQ(style->setting, 6);
    // The offset 0.01 0 has one component that is not zero, which is enough for the colour to be
    // copied.
    EXPECT_EQ(style->shadowColour, 0xFF0000FFu) << "an offset brings the colour with it";
    // The definition writes no justification, and the object itself starts at 0, so this 1 is the
    // default of the definition's slot.
    EXPECT_EQ(style->justify, 1);
}

void* RefusingCreator(void* parent, std::int32_t identifier, std::int32_t order);

// Refuses its definition only when the creator was registered with 7, so a single class and
// creator can play both the refused and the accepted object.
class RefusingObject : public LayeredObject {
  public:
    using LayeredObject::LayeredObject;
    bool LoadFromDefinition(std::int32_t, const std::uint32_t value) override { return value != 7; }
};

void* RefusingCreator(void* const parent, const std::int32_t identifier, const std::int32_t order) {
    auto* const object = new RefusingObject(static_cast<Frame*>(parent), identifier, order);
    object->AddRef();
    return static_cast<Frame*>(object);
}

TEST_F(LayeredObjects, UnknownFramesStylesWithoutCreatorsAndRefusalsMakeNothing) {
    Load(R"(Define "Frame" "AFrame" { }
Define "LayeredTextStyle" "Style" { }
Define "Layered" "Refused" { }
Define "Layered" "Taken" { }
)");
    // The last field of each record arrives as the second argument of LoadFromDefinition: 7 makes
    // Refused fail, 1 lets Taken through. Both definitions are of a type that has a default
    // creator, so finding a RefusingObject shows that the registered one goes first.
    const CreatorRecord creators[] = {{"Refused", &RefusingCreator, 7}, {"Taken", &RefusingCreator, 1}};
    ASSERT_TRUE(RegisterObjectCreators(creators, 2));
    EXPECT_EQ(Build("Missing"), nullptr);
    EXPECT_EQ(Build("AFrame"), nullptr) << "a frame definition is no layered object";
    EXPECT_EQ(Build("Style"), nullptr) << "type 32 has no default creator";
    EXPECT_EQ(Build("Refused"), nullptr);
    // A refused frame is closed by DiscardAfterFailedLoad, and closing gives up the name, so the
    // lookup finds nothing.
    EXPECT_EQ(GetFrameByName("Refused", 0), nullptr) << "a refused object is gone";
    const RefPtr<LayeredObject> taken = Build("Taken");
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(dynamic_cast<RefusingObject*>(taken.Get()), nullptr) << "the registered creator made it";
}

}  // namespace
}  // namespace tessera
