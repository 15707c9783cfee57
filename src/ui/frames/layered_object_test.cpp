#include "ui/frames/layered_object.h"

#include <gtest/gtest.h>

#include "ui/frames/definition_frames_test_support.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

class LayeredObjects : public testing::DefinitionFramesFixture<testing::FrameFixture> {
  protected:
    RefPtr<LayeredObject> Build(const char* name) { return FindDefinitionForObject(name, root_.Get(), 0); }
    static std::vector<int> AnchoredPoints(const FrameLayout& layout) {
        std::vector<int> points;
        for (int point = 0; point < kFramePointCount; ++point) {
            if (layout.Anchor(point) != nullptr) points.push_back(point);
        }
        return points;
    }
};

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
    const auto texture = [&](const std::size_t i) { return dynamic_cast<LayerTexture*>(items[i]); };
    ASSERT_NE(texture(0), nullptr);
    EXPECT_TRUE(texture(0)->wraps);
    EXPECT_FALSE(texture(1)->wraps);
    EXPECT_TRUE(texture(2)->wraps);
    EXPECT_EQ(texture(0)->mode(), kFileFrameImage);
    EXPECT_EQ(texture(3)->mode(), kFileFrameSolid) << "no file: the colour fills it";
    EXPECT_EQ(texture(3)->colour(), 0xFFFF0000u);
    auto* const text = dynamic_cast<LayerText*>(items[4]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(false), "Ready") << "texts resolve through the named strings";
}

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
    EXPECT_EQ(AnchoredPoints(*object->ItemsAt(0).at(0)), (std::vector<int>{1, 7}));
    EXPECT_EQ(AnchoredPoints(*object->ItemsAt(1).at(0)), (std::vector<int>{3, 5}));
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
    EXPECT_EQ(inner->parent(), root_.Get());
    auto* const nested = dynamic_cast<LayeredObject*>(GetFrameByName("Nested", 0));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->parent(), object.Get());
}

void* RefusingCreator(void* parent, std::int32_t identifier, std::int32_t order);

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
    const CreatorRecord creators[] = {{"Refused", &RefusingCreator, 7}, {"Taken", &RefusingCreator, 1}};
    ASSERT_TRUE(RegisterObjectCreators(creators, 2));
    EXPECT_EQ(Build("Missing"), nullptr);
    EXPECT_EQ(Build("AFrame"), nullptr) << "a frame definition is no layered object";
    EXPECT_EQ(Build("Style"), nullptr) << "type 32 has no default creator";
    EXPECT_EQ(Build("Refused"), nullptr);
    EXPECT_EQ(GetFrameByName("Refused", 0), nullptr) << "a refused object is gone";
    const RefPtr<LayeredObject> taken = Build("Taken");
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(dynamic_cast<RefusingObject*>(taken.Get()), nullptr) << "the registered creator made it";
}

}  // namespace
}  // namespace tessera
