// Reading definitions: names, paths, inheritance, the attribute rules and the reports.
#include <gtest/gtest.h>

#include <string>

#include "platform/support/hash.h"
#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/definitions/definition_layers.h"
#include "ui/frames/definitions/definition_parser.h"
#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_test_support.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

using definition_test::DefinitionTest;

using DefinitionParser = DefinitionTest;

TEST_F(DefinitionParser, LongNameIsReportedOnceAndRead) {
    const std::string name(70, 'L');
    ASSERT_TRUE(Load("Define \"Frame\" \"" + name + "\" { Width 0.5, }\n"));
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_NE(sink.reports[0].find("test.frames(1)"), std::string::npos) << sink.reports[0];
    EXPECT_NE(sink.reports[0].find(name), std::string::npos);
    ASSERT_NE(Frame(name.c_str()), nullptr);
    EXPECT_EQ(Frame(name.c_str())->width, 0.5f);
}

// The path holds 638 characters: a child that would make it longer is refused and its parent's
// block stops there.
TEST_F(DefinitionParser, PathOverTheLimitIsRefused) {
    const std::string outer(300, 'o');
    const std::string fits(638 - 2 - 300, 'f');  // "/" outer "/" fits: 638 characters
    const std::string text = "Define \"Frame\" \"" + outer + "\" {\n"
                             "Define \"Frame\" \"" + fits + "\" { }\n"
                             "Define \"Frame\" \"" + fits + "x\" { }\n"
                             "Width 1,\n}\n";
    ASSERT_TRUE(Load(text));
    const FrameDefinition* const frame = Frame(outer.c_str());
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Children().size(), 1u);
    EXPECT_EQ(frame->Children()[0]->Name(), fits);
    EXPECT_EQ(frame->setFlags & FrameDefinition::kWidthGiven, 0u);
    EXPECT_EQ(sink.CountContaining("longer than 638"), 1u) << sink.All();
    EXPECT_EQ(sink.CountContaining("test.frames(3): the path"), 1u) << sink.All();
    EXPECT_TRUE(CurrentDefinitionLoad().path.IsEmpty());
}

// A name may hold "/": leaving a child takes its whole name off the path, so its siblings are
// held to the limit by their own names alone (and what was read writes back the same). Cutting at
// the last "/" left 51 characters of each child on the path, and the thirteenth was refused.
TEST_F(DefinitionParser, ANameWithSlashesLeavesThePathAsItWas) {
    const std::string slashed = std::string(50, 's') + "/" + std::string(9, 't');
    std::string text = "Define \"Frame\" \"A\" {\n";
    for (int i = 10; i < 30; ++i) text += "Define \"Frame\" \"" + slashed + std::to_string(i) + "\" { }\n";
    text += "}\n";
    ASSERT_TRUE(Load(text));
    const FrameDefinition* const frame = Frame("A");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Children().size(), 20u);
    EXPECT_EQ(sink.All(), "");
    EXPECT_TRUE(CurrentDefinitionLoad().path.IsEmpty());
    EXPECT_TRUE(definition_test::ReadsBackTheSame(strings, definitions, sink));
}

TEST_F(DefinitionParser, InheritingChildrenCopiesThemMarkedInherited) {
    ASSERT_TRUE(Load(R"(
Define "Frame" "Base" { Width 2, Anchor North, "A", South, 1, 2,
    Define "Frame" "Kid" { Height 3, Define "Frame" "Grandkid" { } } }
Define "Frame" "ValuesOnly" From "Base" { }
Define "Frame" "WithKids" From WithChildren "Base" { Anchor South, "B", North, 0, 0, Define "Frame" "Own" { } }
)"));
    EXPECT_EQ(sink.All(), "");
    const FrameDefinition* const valuesOnly = Frame("ValuesOnly");
    ASSERT_NE(valuesOnly, nullptr);
    EXPECT_EQ(valuesOnly->width, 2.0f);
    EXPECT_TRUE(valuesOnly->Children().empty());

    const FrameDefinition* const withKids = Frame("WithKids");
    ASSERT_NE(withKids, nullptr);
    ASSERT_EQ(withKids->Children().size(), 2u);
    const auto* const kid = dynamic_cast<const FrameDefinition*>(withKids->Children()[0].get());
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->Name(), "Kid");
    EXPECT_TRUE(kid->inherited);
    EXPECT_EQ(kid->height, 3.0f);
    ASSERT_EQ(kid->Children().size(), 1u);
    EXPECT_TRUE(kid->Children()[0]->inherited);
    EXPECT_FALSE(withKids->Children()[1]->inherited);
    // The base's anchors first, then the definition's own; the base keeps its one.
    ASSERT_EQ(withKids->anchors.size(), 2u);
    EXPECT_EQ(withKids->anchors[0].relativeTo, "A");
    EXPECT_EQ(withKids->anchors[1].relativeTo, "B");
    EXPECT_EQ(Frame("Base")->anchors.size(), 1u);
    EXPECT_EQ(Frame("Base")->Children().size(), 1u);
    EXPECT_FALSE(Frame("Base")->Children()[0]->inherited);
}

// A base must be of the definition's type or of one derived from it.
TEST_F(DefinitionParser, BaseMustBeOfAFittingType) {
    struct Case {
        const char* type;
        const char* baseType;
        bool fits;
    };
    const Case cases[] = {
        {"Frame", "Control", true},       // type 1 from type 2
        {"Control", "Frame", false},      // type 2 from type 1
        {"Frame", "ScrollBar", true},     // 1 from 13 (13, 11, 2, 4, 1)
        {"ModelFrame", "Button", true},   // 4 from 3 (3 derives from 2, 2 from 4)
        {"TextFrame", "Button", false},
        {"Layered", "LayeredFourState", true},
        {"LayeredState", "Layered", false},
        {"Frame", "Layered", false},
        {"LayeredTextStyle", "Layered", false},  // type 32 has no bit of its own
        {"LayeredTextStyle", "LayeredTextStyle", true},
        {"Definition", "Frame", true},
    };
    for (const Case& c : cases) {
        ClearDefinitionRegistry();
        sink.reports.clear();
        const std::string text = std::string("Define \"") + c.baseType + "\" \"B\" { }\nDefine \"" + c.type +
                                 "\" \"D\" From \"B\" { Id 5, }\nDefine \"Frame\" \"After\" { }\n";
        ASSERT_TRUE(Load(text));
        ASSERT_NE(definitions.Find("D"), nullptr) << c.type << " from " << c.baseType;
        // A refused base leaves the definition without its block and ends the file.
        EXPECT_EQ(definitions.Find("D")->identifier, c.fits ? 5 : 0) << c.type << " from " << c.baseType;
        EXPECT_EQ(definitions.Find("After") != nullptr, c.fits) << c.type << " from " << c.baseType;
        EXPECT_EQ(sink.reports.size(), c.fits ? 0u : 1u) << sink.All();
    }
}

TEST_F(DefinitionParser, BaseIsFoundAmongTheParentsChildren) {
    ASSERT_TRUE(Load(R"(
Define "Frame" "Outer" {
    Define "Frame" "Twin" { Width 1, }
    Define "Frame" "Twin" { Width 2, }
    Define "Frame" "Copy" From "Twin" { }
}
Define "Frame" "Missing" From "Nowhere" { Width 3, }
)"));
    const FrameDefinition* const outer = Frame("Outer");
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->Children().size(), 3u);
    EXPECT_EQ(dynamic_cast<const FrameDefinition&>(*outer->Children()[2]).width, 1.0f);  // the first twin
    ASSERT_NE(Frame("Missing"), nullptr);
    EXPECT_EQ(Frame("Missing")->width, 0.0f);
    EXPECT_EQ(sink.CountContaining("Nowhere"), 1u);
}

TEST_F(DefinitionParser, AttributeRulesEndTheBlock) {
    struct Case {
        const char* body;
        float width;  // the Width after the offending attribute is read only when the block goes on
        std::size_t reports;
    };
    const Case cases[] = {
        {"Anchor North, \"a\", South, 0, 0, Anchor North, \"b\", South, 0, 0, Width 1,", 1.0f, 0},
        {"Height 1, Height 2, Width 1,", 0.0f, 1},             // not repeatable
        {"DrawMode \"Blend\", Width 1,", 0.0f, 1},              // not a frame attribute
        {"Alpha 0.5, Width 1,", 0.0f, 1},                       // an integer is needed
        {"Anchor Up, \"a\", South, 0, 0, Width 1,", 0.0f, 1},   // not a point
        {"Camera { Target 1 2 3, } Camera { } Width 1,", 0.0f, 1},
        {"Fog { FogEntry \"a\" { } FogEntry \"A\" { } } Width 1,", 0.0f, 1},
        {"FrameFont \"\", 1, \"\", Width 1,", 0.0f, 0},         // an empty font fails quietly
        {"Width 1", 0.0f, 1},                                   // the end of the file, before the comma
    };
    for (const Case& c : cases) {
        ClearDefinitionRegistry();
        sink.reports.clear();
        ASSERT_TRUE(Load(std::string("Define \"Frame\" \"F\" { ") + c.body + " }"));
        ASSERT_NE(Frame("F"), nullptr) << c.body;
        EXPECT_EQ(Frame("F")->width, c.width) << c.body;
        EXPECT_EQ(sink.reports.size(), c.reports) << c.body << "\n" << sink.All();
    }
}

TEST_F(DefinitionParser, ValuesOfFrameAttributes) {
    ASSERT_TRUE(Load(R"(
Define "Frame" "A" { Alpha 300, Model "m.mdl", Style "Modal nonsense", }
Define "Frame" "B" From "A" { Alpha -1, Model "", Camera { } }
Define "Frame" "C" { Camera { FarClip 1, } }
Define "Frame" "E" { Lights { Light { Direction 1 0 0, LightPosition 0 1 0, } Light { LightPosition 0 0 1, Diffuse 1 2 3, } } }
Define "Frame" "D" From "C" { Camera { } }
)"));
    EXPECT_EQ(Frame("A")->alpha, 255u);
    EXPECT_EQ(Frame("A")->styleBits, 0x10u);
    EXPECT_EQ(Frame("B")->alpha, 255u);
    EXPECT_EQ(Frame("B")->modelName, "m.mdl");  // an empty name keeps the inherited one
    EXPECT_TRUE(Frame("B")->camera.has_value());
    EXPECT_EQ(Frame("C")->camera->farClip, 1.0f);
    EXPECT_EQ(sink.CountContaining("Camera given twice"), 1u) << sink.All();  // D's own camera
    ASSERT_EQ(Frame("E")->lights.size(), 2u);
    EXPECT_EQ(Frame("E")->lights[0].setFlags, 0x4u);
    EXPECT_EQ(Frame("E")->lights[1].setFlags, 0x28u);
    EXPECT_EQ(Frame("E")->lights[1].diffuse[0], 3.0f);
}

TEST_F(DefinitionParser, TopLevelNameGivenTwiceIsRefused) {
    ASSERT_TRUE(Load("Define \"Frame\" \"Menu\" { Width 1, }\nDefine \"Frame\" \"menu\" { Width 2, }\n"
                     "Define \"Frame\" \"After\" { }"));
    EXPECT_EQ(definitions.Count(), 1u);
    EXPECT_EQ(Frame("Menu")->width, 1.0f);
    EXPECT_EQ(sink.CountContaining("test.frames(2)"), 1u);
}

TEST_F(DefinitionParser, TypeNamesAndAliases) {
    RegisterBuiltInTypeNames();
    const TypeAliasRecord first{"Fancy", "Frame", nullptr, 0, 0};
    const TypeAliasRecord again{"fancy", "Control", nullptr, 0, 9};
    const TypeAliasRecord broken{"Broken", "NoSuchType", nullptr, 0, 0};
    const TypeAliasRecord object{"Shiny", "Layered", nullptr, 42, 0};
    EXPECT_TRUE(RegisterFrameTypeAliases(&first, 1, &sink));
    EXPECT_TRUE(RegisterFrameTypeAliases(&again, 1, &sink));
    EXPECT_EQ(sink.reports.size(), 1u);
    EXPECT_TRUE(RegisterFrameTypeAliases(&broken, 1, &sink));
    EXPECT_TRUE(RegisterObjectTypeAliases(&object, 1, &sink));
    EXPECT_FALSE(RegisterFrameTypeAliases(nullptr, 1, &sink));
    sink.reports.clear();
    ASSERT_TRUE(Load(R"(
Define "cOnTrOl" "Case" { }
Define "FANCY" "Aliased" { }
Define "Shiny" "Object" { }
Define "Broken" "Fails" { }
)"));
    EXPECT_EQ(definitions.Find("Case")->TypeIndex(), 2);
    EXPECT_EQ(definitions.Find("Aliased")->TypeIndex(), 2);  // the later record won
    EXPECT_EQ(dynamic_cast<ObjectDefinition&>(*definitions.Find("Object")).objectValue, 42u);
    EXPECT_EQ(definitions.Find("Fails"), nullptr);
    EXPECT_EQ(sink.CountContaining("NoSuchType"), 1u) << sink.All();
    ClearDefinitionRegistry();
    sink.reports.clear();
    ASSERT_TRUE(Load("Define \"Gadget\" \"G\" { }"));
    EXPECT_EQ(sink.CountContaining("unknown definition type \"Gadget\""), 1u) << sink.All();
    // A type that is no string is reported as such, and as the empty type it leaves.
    sink.reports.clear();
    Load("Define 5 \"Numbered\" { }");
    EXPECT_EQ(definitions.Find("Numbered"), nullptr);
    ASSERT_EQ(sink.reports.size(), 2u) << sink.All();
    EXPECT_EQ(sink.CountContaining("unknown definition type \"\""), 1u) << sink.All();
}

TEST_F(DefinitionParser, AdmittedAttributesFollowTheClassChain) {
    EXPECT_EQ(AdmittedAttributeCount(0), 4);
    // A text button admits the frame's rows and those of the model, the control and its own.
    EXPECT_EQ(AdmittedAttributeCount(1), 22);
    EXPECT_EQ(AdmittedAttributeCount(8), 22 + 3 + 9 + 2);
    // A layered object: the base rows, the state block and ten of its own; its kinds add theirs,
    // and only the text style admits the text style's rows.
    EXPECT_EQ(AdmittedAttributeCount(27), 15);
    EXPECT_EQ(AdmittedAttributeCount(30), 15 + 7 + 2);
    EXPECT_EQ(AdmittedAttributeCount(31), 15 + 1);
    EXPECT_EQ(AdmittedAttributeCount(32), 15 + 6);
    EXPECT_EQ(DefinitionClassFlags(2), 0x17u);
    EXPECT_EQ(DefinitionClassFlags(8), 0x11Fu);
    EXPECT_EQ(DefinitionClassFlags(30), 0x68000001u);
    EXPECT_EQ(DefinitionClassFlags(32), 0x08000001u);
}

// Nested inheritance of children doubles a tree per line: the cap stops it.
TEST_F(DefinitionParser, InheritedChildrenAreCappedPerLoad) {
    std::string text = "Define \"Frame\" \"L0\" { Define \"Frame\" \"a\" { } Define \"Frame\" \"b\" { } }\n";
    for (int i = 1; i < 40; ++i) {
        const std::string previous = "L" + std::to_string(i - 1);
        text += "Define \"Frame\" \"L" + std::to_string(i) + "\" { Define \"Frame\" \"x\" From WithChildren \"" +
                previous + "\" { } Define \"Frame\" \"y\" From WithChildren \"" + previous + "\" { } }\n";
    }
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(sink.CountContaining("more than"), 1u) << sink.All().substr(0, 2000);
    EXPECT_LT(definitions.Count(), 40u);
    // The cap is low enough that a file of a few KB is read (and written back) in a moment: every
    // definition it makes costs about as much as one of the file's own lines.
    const auto count = [](const auto& self, const DefinitionBase& at) -> std::size_t {
        std::size_t n = 1;
        for (const auto& child : at.Children()) n += self(self, *child);
        return n;
    };
    std::size_t made = 0;
    for (int i = 0; i < 40; ++i) {
        if (const FrameDefinition* top = Frame(("L" + std::to_string(i)).c_str())) made += count(count, *top);
    }
    EXPECT_GT(made, 2048u);
    EXPECT_LE(made, 4096u);
}

// Copied children nest one level deeper a line without being read under a path: inheriting them
// stops where a written file would exceed the path limit, so what was loaded reads back the same.
TEST_F(DefinitionParser, InheritedChildrenStayWithinThePathLimit) {
    const std::string kid(60, 'k');
    std::string text = "Define \"Frame\" \"X0\" { Define \"Frame\" \"" + kid + "\" { } }\n";
    for (int i = 1; i < 12; ++i) {
        text += "Define \"Frame\" \"X" + std::to_string(i) + "\" { Define \"Frame\" \"" + kid +
                "\" From WithChildren \"X" + std::to_string(i - 1) + "\" { } }\n";
    }
    ASSERT_TRUE(Load(text));
    // "/X9/k…" is 64 characters and X8's deepest child adds 9 × 61: 613 fit; X10's 65 + 610 do not,
    // and X10 keeps only its own child, so X11 inherits again.
    EXPECT_EQ(sink.CountContaining("the path would pass 638"), 1u) << sink.All();
    EXPECT_EQ(sink.CountContaining("test.frames(11)"), 1u) << sink.All();
    const FrameDefinition* deepest = Frame("X9");
    ASSERT_NE(deepest, nullptr);
    int depth = 0;
    for (const DefinitionBase* at = deepest; !at->Children().empty(); at = at->Children()[0].get()) ++depth;
    EXPECT_EQ(depth, 10);
    sink.reports.clear();
    EXPECT_TRUE(definition_test::ReadsBackTheSame(strings, definitions, sink));
    EXPECT_EQ(sink.All(), "");
}

TEST(DefinitionLayers, LookupAlongThePath) {
    ClearDefinitionRegistry();
    definition_test::RecordingSink sink;
    DefinitionStringTable strings;
    DefinitionTable definitions;
    const auto load = [&](const char* text) {
        ClearDefinitionRegistry();
        ASSERT_TRUE(LoadDefinitionText(text, "layers.frames", &strings, &definitions, &sink));
    };
    const auto fileFound = [](const char* name) {
        CurrentDefinitionLoad().path.Push("A");
        CurrentDefinitionLoad().path.Push("B");
        const ImageLayerRef layer = FindImageLayer(name);
        ResetDefinitionLoad();
        return layer ? layer->file : std::string("none");
    };
    load("ImageLayer \"A/B/Tex\" { File \"1\", } ImageLayer \"A/Tex\" { File \"2\", } ImageLayer \"Tex\" { File \"3\", }");
    EXPECT_EQ(fileFound("Tex"), "1");
    EXPECT_EQ(fileFound("/Tex"), "3");
    load("ImageLayer \"A/Tex\" { File \"2\", } ImageLayer \"Tex\" { File \"3\", }");
    EXPECT_EQ(fileFound("Tex"), "2");
    load("ImageLayer \"Tex\" { File \"3\", }");
    EXPECT_EQ(fileFound("Tex"), "3");
    EXPECT_EQ(fileFound("/A/Tex"), "none");
    EXPECT_EQ(sink.All(), "");
    ClearDefinitionRegistry();
}

TEST_F(DefinitionParser, LayersStylesAndStateBlocks) {
    ASSERT_TRUE(Load(R"(
ImageLayer "Glow" { File "g.tga", Anchor North, "a", South, 0, 0, Anchor North, "b", Sideways, 0, 0, }
BackdropStyle "Box" { EdgeFile "e.tga", Background "", CornerSize 0.5, }
BackdropStyle "Box2" From "Box" { EdgePieces "LeftEdge TopEdge", EdgeFile "f.tga", TileBackground, Insets 1 2 3 4, }
TextLayer "Words" { Font "f.ttf", 0.01, JustifyH Sideways, TextColour 1 0 0, }
Define "Layered" "O" {
    State 4 { AddImage "Glow" { File "own.tga", Place South, 0.5, 0.5, } UseText "Words", }
}
ImageLayer "Glow" { }
Define "Frame" "NotRead" { }
)"));
    const BackdropStyleRef box = FindBackdropStyle("/Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->edgePieces, 0xFFu);
    EXPECT_EQ(box->cornerSize, 0.5f);
    const BackdropStyleRef box2 = FindBackdropStyle("Box2");
    ASSERT_TRUE(box2);
    EXPECT_EQ(box2->edgePieces, 0x5u);  // pieces given before the edge file keep their value
    EXPECT_EQ(box2->edgeFile, "f.tga");
    EXPECT_EQ(box2->insets[3], 4.0f);
    EXPECT_TRUE(box2->tile);
    const ImageLayerRef glow = FindImageLayer("Glow");
    ASSERT_TRUE(glow);
    EXPECT_FALSE(glow->owned);
    EXPECT_EQ(glow->anchors.size(), 1u);  // the anchor to an unknown point is dropped
    const TextLayerRef words = FindTextLayer("Words");
    ASSERT_TRUE(words);
    EXPECT_EQ(words->textColour, 0xFFFF0000u);
    EXPECT_EQ(words->justifyH, 0);
    const auto* const object = dynamic_cast<const ObjectDefinition*>(definitions.Find("O"));
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->imageLayers[4].size(), 1u);
    EXPECT_TRUE(object->imageLayers[4][0]->owned);  // written in a definition: its own
    EXPECT_EQ(object->imageLayers[4][0]->anchorPoint, 7);
    EXPECT_EQ(glow->file, "g.tga");
    ASSERT_EQ(object->textLayers[4].size(), 1u);
    EXPECT_EQ(object->textLayers[4][0], words);
    EXPECT_EQ(Frame("NotRead"), nullptr);  // the second Glow failed its statement
    for (const char* expected : {"Sideways", "background file", "\"/Glow\" registered twice"}) {
        EXPECT_GE(sink.CountContaining(expected), 1u) << expected << "\n" << sink.All();
    }
}

// A state block with a problem ends the definition's block.
TEST_F(DefinitionParser, BadStateBlocksEndTheBlock) {
    struct Case {
        const char* block;
        std::int32_t id;
        const char* report;
    };
    const Case cases[] = {
        {"State 5 { }", 0, "a state is 0 to 4"},
        {"State \"Shine\" { }", 0, "a state is 0 to 4"},
        {"State 1 { UseImage \"Missing\", }", 0, "layer \"Missing\" not registered"},
        {"State 1 { Inherited }", 0, "Inherited is not a state block entry"},
        {"State \"Cover\" { AddImage { } }", 5, nullptr},
    };
    for (const Case& c : cases) {
        ClearDefinitionRegistry();
        sink.reports.clear();
        ASSERT_TRUE(Load(std::string("Define \"Layered\" \"O\" { ") + c.block + " Id 5, }"));
        EXPECT_EQ(definitions.Find("O")->identifier, c.id) << c.block;
        EXPECT_EQ(sink.reports.size(), c.report != nullptr ? 1u : 0u) << c.block << "\n" << sink.All();
        if (c.report != nullptr) {
            EXPECT_EQ(sink.CountContaining(c.report), 1u) << sink.All();
        }
    }
    EXPECT_EQ(dynamic_cast<ObjectDefinition&>(*definitions.Find("O")).currentState, 3);
}

// The global record of a name keeps the type it was declared with last; a definition keeps its
// own, so clones and the writer never change a definition's class.
// A long layer name is told of and read: the state block goes on, and so does the file (a block
// that ended there left its closing brace to end the file, losing every later definition).
TEST_F(DefinitionParser, ALongLayerNameInAStateEndsNothing) {
    const std::string name(63, 'n');
    ASSERT_TRUE(Load("Define \"Layered\" \"O\" { State 1 { AddImage \"" + name +
                     "\" { } } Id 5, }\nDefine \"Frame\" \"After\" { }\n"));
    ASSERT_NE(definitions.Find("O"), nullptr);
    EXPECT_EQ(definitions.Find("O")->identifier, 5);
    EXPECT_NE(Frame("After"), nullptr);
    EXPECT_EQ(sink.reports.size(), 1u) << sink.All();
    EXPECT_EQ(sink.CountContaining("name of 63 characters"), 1u) << sink.All();
}

TEST_F(DefinitionParser, OneNameWithTwoTypesKeepsEachType) {
    ASSERT_TRUE(Load(R"(
Define "Frame" "A" { Define "Control" "Item" { Width 1, } }
Define "Frame" "B" { Define "TextFrame" "Item" { } }
Define "Frame" "C" From WithChildren "A" { }
)"));
    EXPECT_EQ(sink.All(), "");
    ASSERT_EQ(Frame("C")->Children().size(), 1u);
    EXPECT_EQ(Frame("C")->Children()[0]->TypeIndex(), 2);
    EXPECT_EQ(dynamic_cast<const FrameDefinition&>(*Frame("C")->Children()[0]).width, 1.0f);
    EXPECT_EQ(RecordedDefinitionType("item"), platform::support::HashString("TextFrame"));  // the last one
    const std::string written = definition_test::WriteTables(strings, definitions);
    EXPECT_NE(written.find("Define \"Control\" \"Item\""), std::string::npos) << written;
    EXPECT_NE(written.find("Define \"TextFrame\" \"Item\""), std::string::npos) << written;
}

// References to layers: a registered name (shared, or copied under a new name), or a layer
// described in place.
TEST_F(DefinitionParser, LayerReferences) {
    ASSERT_TRUE(Load("ImageLayer \"Glow\" { File \"g.tga\", } TextLayer \"Say\" { Text \"hi\", }"));
    const std::string text =
        "\"Glow\", CopyAs \"Mine\", \"Glow\", \"Additive\", \"x.tga\", \"plain.tga\", "
        "\"Say\", \"Say\" \"own\", CopyAs \"Copy\", \"Say\", \"Nobody\",";
    class Scanner final : public DefinitionScanner {
      public:
        explicit Scanner(const char* text) : DefinitionScanner(text, 512) {}
    } scanner(text.c_str());
    TokenReader reader(scanner, sink);
    const ImageLayerRef shared = ParseImageLayerReference(reader);
    const ImageLayerRef copy = ParseImageLayerReference(reader);
    const ImageLayerRef inPlace = ParseImageLayerReference(reader);
    const ImageLayerRef plain = ParseImageLayerReference(reader);
    ASSERT_TRUE(shared && copy && inPlace && plain);
    EXPECT_EQ(shared, FindImageLayer("/Glow"));
    EXPECT_TRUE(copy->owned);
    EXPECT_EQ(copy->name, "Mine");
    EXPECT_EQ(copy->file, "g.tga");
    EXPECT_EQ(inPlace->drawMode, 1);
    EXPECT_EQ(inPlace->file, "x.tga");
    EXPECT_EQ(plain->file, "plain.tga");
    const TextLayerRef sharedText = ParseTextLayerReference(reader);
    const TextLayerRef ownText = ParseTextLayerReference(reader);
    const TextLayerRef copiedText = ParseTextLayerReference(reader);
    ASSERT_TRUE(sharedText && ownText && copiedText);
    EXPECT_EQ(sharedText, FindTextLayer("Say"));
    EXPECT_EQ(ownText->text, "own");
    EXPECT_EQ(sharedText->text, "hi");
    EXPECT_EQ(copiedText->name, "Copy");
    EXPECT_FALSE(ParseTextLayerReference(reader));
    EXPECT_EQ(sink.CountContaining("text layer \"Nobody\" not registered"), 1u) << sink.All();
}

TEST(DefinitionColours, ChannelsAndPacking) {
    EXPECT_EQ(ColourChannelByte(1.0f), 255u);
    EXPECT_EQ(ColourChannelByte(2.0f), 255u);
    EXPECT_EQ(ColourChannelByte(-1.0f), 0u);
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(ColourChannelByte(static_cast<float>(byte) / 255.0f), byte);
    }
    EXPECT_EQ(SinglePointFromKeyword(447), 0);
    EXPECT_EQ(SinglePointFromKeyword(450), 9);
    EXPECT_EQ(ParsePieceNames(nullptr), 0u);
    EXPECT_EQ(ParsePieceNames("leftedge|BottomRightCorner nothing"), 0x81u);
}

}  // namespace
}  // namespace tessera
