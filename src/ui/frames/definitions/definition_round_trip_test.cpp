// Reading a file, writing it back and reading the text again gives the same tables.
#include <gtest/gtest.h>

#include <string>

#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/definitions/definition_test_support.h"

namespace tessera {
namespace {

using definition_test::DefinitionTest;
using definition_test::SameTables;
using definition_test::WriteTables;

void* MakePanel(void*, std::int32_t, std::int32_t) {
    return nullptr;
}

const char* const kEveryClass = R"(
/* every class built so far, with every attribute they read */
Strings {
    Greeting "Hello",
    Define "a keyword as the key",
}
ImageLayer "Glow" {
    File "ui\glow.tga", Colour 1 0.5 0 0.25, DrawMode "Additive", Width 0.1, Height 0.2,
    TexCoords 0.1, 0.9, 0.2, 0.8, Place NorthWest, 0.01, -0.02,
    Anchor North, "Parent", South, 0, 0.5,
}
TextLayer "Caption" {
    Font "fonts\main.ttf", 0.013, Text "hi", TextColour 1 1 0, ShadowColour 0 0 0 0.5,
    ShadowOffset 0.001 -0.001, JustifyH Centred, JustifyV TopAligned, JustifyOffset 0.1 0.2, Setting 3,
}
Define "Definition" "Plain" { Id 7, LocalNames, }
Define "Frame" "Base" {
    Width 0.25, Height 0.125, Alpha 200, Model "ui\model.mdl", Tooltip "Tip", NextFocus "Next",
    Style "Hidden|Modal", Options "Tooltips Wrap", FrameFont "fonts\main.ttf", 0.0125, "Bold",
    DecorateFileNames, AllPoints, FocusGroup, FocusCycle, TakeFocus,
    Anchor NorthWest, "Root", SouthEast, 0.01, -0.01,
    Camera { Position 1 2 3, CameraAngle 0.5, FarClip 5000, Target 4 5 6, CameraRotation 0.25, }
    Lights {
        Light { Intensity 0.5, LightPosition 1 2 3, Direction 0 0 -1, Ambient 0.1 0.2 0.3, LightSlots 2, }
        Light { Diffuse 1 0 0, Attenuation 0.75, LightPosition 4 5 6, }
    }
    Fog { FogEntry "Night" { FogStart 10, FogEnd 100, FogColour 0.1 0.1 0.2, FogSlots 1, } }
    Define "Control" "Button" { Width 0.1, Define "TextFrame" "Label" { Inherited, } }
    Define "Panel" "Side" { Alpha 300, Id -3, }
}
Define "Frame" "Derived" From WithChildren "Base" { Height 0.5, Anchor Centre, "Base", Centre, 0, 0, }
Define "Layered" "Look" {
    State "Art" {
        AddImage { File "a.tga", }
        UseImage "Glow",
        AddText "Own" From "Caption" { Text "own", }
        UseText "Caption",
    }
    State 0 { AddImage "Named" { File "b.tga", DrawMode "Solid", } }
}
Define "LayeredTextStyle" "Style32" { }
Define "LayeredState" "Sized" { Width 0.1, Alpha 128, Anchor North, "Look", South, 0, 0.01, AllPoints, }
Define "layeredfourstate" "AnyCase" { State 3 { } }
)";

class DefinitionRoundTrip : public DefinitionTest {
  protected:
    void SetUp() override {
        DefinitionTest::SetUp();
        RegisterBuiltInTypeNames();
        const TypeAliasRecord panel{"Panel", "Frame", MakePanel, 0, 0};
        ASSERT_TRUE(RegisterFrameTypeAliases(&panel, 1, &sink));
    }
};

TEST_F(DefinitionRoundTrip, EveryClassReadsBackTheSame) {
    ASSERT_TRUE(Load(kEveryClass));
    EXPECT_EQ(sink.All(), "");
    ASSERT_EQ(definitions.Count(), 7u);
    EXPECT_TRUE(definition_test::ReadsBackTheSame(strings, definitions, sink));
}

// A size or an anchor clears the all-points flag as it is read, a size of 0 too: the flag reads
// back as it was whatever cleared it.
TEST_F(DefinitionRoundTrip, TheAllPointsFlagReadsBackAsItWas) {
    for (const char* body : {"Width 0,", "Height 0,", "Width 0, Height 0,", "Width 0, AllPoints,",
                             "Width 0.5,", "Anchor North, \"L\", South, 0, 0,", ""}) {
        ClearDefinitionRegistry();
        sink.reports.clear();
        strings.Clear();
        definitions.Clear();
        ASSERT_TRUE(Load(std::string("Define \"Layered\" \"L\" { ") + body + " }")) << body;
        EXPECT_EQ(sink.All(), "") << body;
        EXPECT_TRUE(definition_test::ReadsBackTheSame(strings, definitions, sink)) << body;
    }
}

// An ancestor is still half read while its descendant is: cloning its children would copy the
// descendant into itself, deeper than the path limit looked at (the first case, whose copy would
// not read back). The descendant is refused, and what was read reads back the same; the values
// alone, or the children of a finished definition, are still inherited.
TEST_F(DefinitionRoundTrip, ADefinitionCannotInheritTheChildrenOfOneItLiesWithin) {
    // Nine levels of names under the first child, and an inheriting child of a name as long.
    const std::string inner(60, 'i');
    std::string chain;
    for (int level = 0; level < 9; ++level)
        chain += "Define \"Frame\" \"" + std::string(60, 'a' + level) + "\" { ";
    chain += std::string(9, '}');
    struct Case {
        std::string text;
        std::string refused;  // the definition refused, or "" for none
    };
    const Case cases[] = {
        {"Define \"Frame\" \"O\" { " + chain + " Define \"Frame\" \"" + inner +
             "\" From WithChildren \"O\" { } }",
         inner},
        {R"(Define "Frame" "O" { Define "Frame" "Mid" { Define "Frame" "Deep" From WithChildren "O" { } } })",
         "Deep"},
        {R"(Define "Frame" "O" { Width 0.5, Define "Frame" "In" From "O" { } })", ""},
        {R"(Define "Frame" "O" { Define "Frame" "a" { } } Define "Frame" "Next" From WithChildren "O" { })",
         ""},
    };
    for (const Case& c : cases) {
        ClearDefinitionRegistry();
        sink.reports.clear();
        strings.Clear();
        definitions.Clear();
        Load(c.text);
        if (c.refused.empty()) {
            EXPECT_EQ(sink.All(), "") << c.text;
        } else {
            EXPECT_EQ(sink.CountContaining("\"" + c.refused +
                                           "\" cannot inherit the children of \"O\": it lies within them"),
                      1u)
                << c.text << "\n"
                << sink.All();
        }
        sink.reports.clear();
        EXPECT_TRUE(definition_test::ReadsBackTheSame(strings, definitions, sink)) << c.text;
    }
}

// The values behind the round trip, read as the language says.
TEST_F(DefinitionRoundTrip, ValuesAsRead) {
    ASSERT_TRUE(Load(kEveryClass));
    const FrameDefinition* const base = Frame("Base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->alpha, 200u);
    ASSERT_TRUE(base->camera.has_value());
    EXPECT_EQ(base->camera->mode, 2);
    EXPECT_EQ(base->camera->target[2], 6.0f);
    ASSERT_EQ(base->lights.size(), 2u);
    EXPECT_EQ(base->lights[0].setFlags, 0x1u | 0x8u | 0x10u);  // the direction came after the position
    EXPECT_EQ(base->lights[0].ambient[0], 0.3f);              // kept last component first
    EXPECT_EQ(base->lights[1].setFlags, 0x2u | 0x4u | 0x20u);
    const auto* const side = dynamic_cast<const FrameDefinition*>(base->Children()[1].get());
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->alpha, 255u);
    EXPECT_EQ(side->frameCreator, &MakePanel);
    EXPECT_EQ(side->TypeIndex(), 1);

    const auto* const look = dynamic_cast<const ObjectDefinition*>(definitions.Find("Look"));
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->currentState, 0);
    ASSERT_EQ(look->imageLayers[2].size(), 2u);
    EXPECT_TRUE(look->imageLayers[2][0]->owned);
    EXPECT_FALSE(look->imageLayers[2][1]->owned);
    EXPECT_EQ(look->imageLayers[2][1]->colour, 0x40FF8000u);
    const float texCoords[4] = {0.2f, 0.1f, 0.8f, 0.9f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(look->imageLayers[2][1]->texCoords[i], texCoords[i]);
    ASSERT_EQ(look->textLayers[2].size(), 2u);
    EXPECT_EQ(look->textLayers[2][0]->text, "own");
    EXPECT_EQ(look->textLayers[2][0]->font, "fonts\\main.ttf");
    EXPECT_EQ(look->textLayers[2][1]->justifyH, 2);
    EXPECT_EQ(look->imageLayers[0][0]->drawMode, 0);
    EXPECT_EQ(definitions.Find("AnyCase")->TypeIndex(), 30);

    char text[8];
    EXPECT_EQ(GetDefinitionString("Greeting", text, sizeof text), 0);  // not in the registry
    ASSERT_NE(strings.Find("Define"), nullptr);
    EXPECT_EQ(strings.Find("Define")->value, "a keyword as the key");
}

// A value as long as a token may be, deep in the tree, is written on one line and reads back.
TEST_F(DefinitionRoundTrip, LongValuesAreNeverCut) {
    const std::string longName(509, 'm');
    std::string text = "Define \"Frame\" \"Outer\" {\n";
    for (int i = 0; i < 60; ++i) text += "Define \"Frame\" \"n\" {\n";
    text += "Model \"" + longName + "\", FrameFont \"" + longName + "\", 1, \"Bold\",\n";
    for (int i = 0; i < 61; ++i) text += "}\n";
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(sink.All(), "");
    const std::string written = WriteTables(strings, definitions);
    DefinitionStringTable strings2;
    DefinitionTable definitions2;
    ASSERT_TRUE(LoadDefinitionText(written.c_str(), "written.frames", &strings2, &definitions2, &sink));
    EXPECT_TRUE(SameTables(strings, definitions, strings2, definitions2));

    DefinitionWriter writer;
    const std::string piece(3000, 'p');
    writer.Indent();
    writer.AppendLine("%s\n", piece.c_str());
    EXPECT_EQ(writer.Text(), "\t" + piece + "\n");
    EXPECT_EQ(writer.AppendLine("%s", ""), writer.Text().size());
}

// A definition's attributes and the string entries stand at their header's level; only children
// go a level deeper.
TEST_F(DefinitionRoundTrip, OnlyChildrenAreWrittenOneLevelDeeper) {
    ASSERT_TRUE(Load(R"(
Strings { Key "value", }
Define "Frame" "Top" {
    Width 0.5,
    Define "Frame" "First" { Height 0.25, Define "Frame" "Inner" { Width 1, } }
    Define "Frame" "Second" { }
}
)"));
    const std::string written = WriteTables(strings, definitions);
    const auto line = [&written](const std::string& start) {
        const std::size_t at = written.find(start);
        if (at == std::string::npos) return std::string("(missing) ") + start;
        const std::size_t begin = written.rfind('\n', at) + 1;
        return written.substr(begin, written.find('\n', at) - begin);
    };
    EXPECT_EQ(line("Key "), "Key \"value\",");
    EXPECT_EQ(line("\"Top\""), "Define \"Frame\" \"Top\" {");
    EXPECT_EQ(line("Width 0.5"), "Width 0.5,");
    EXPECT_EQ(line("\"First\""), "\tDefine \"Frame\" \"First\" {");
    EXPECT_EQ(line("Height 0.25"), "\tHeight 0.25,");
    EXPECT_EQ(line("\"Inner\""), "\t\tDefine \"Frame\" \"Inner\" {");
    EXPECT_EQ(line("Width 1,"), "\t\tWidth 1,");
    EXPECT_EQ(line("\"Second\""), "\tDefine \"Frame\" \"Second\" {");
}

TEST(DefinitionNumbers, WrittenNumbersReadBackToTheSameFloat) {
    for (const float value : {0.1f, 1.0f / 3.0f, -2.5e-7f, 16777217.0f, 3.4028235e38f, -0.0f}) {
        const std::string text = DefinitionWriter::FormatNumber(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
    EXPECT_EQ(DefinitionWriter::FormatNumber(1.0f / 0.0f), "1e39");
}

}  // namespace
}  // namespace tessera
