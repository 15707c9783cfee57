// The attributes of the frame definition classes: read as written, written back so that they read
// back the same, and the rules of their values.
#include <gtest/gtest.h>

#include <string>

#include "ui/frames/definitions/definition_test_support.h"
#include "ui/frames/definitions/frame_definition_classes.h"

namespace tessera {
namespace {

using definition_test::DefinitionTest;
using definition_test::WriteTables;

// One text shared by the round trip and the value test, so a changed value here has to be changed
// in both places. Order matters inside it. `CheckBoxItem "One"` stands after the child it names,
// because naming a child ahead of its definition is an error. In the backdrop the corner and piece
// files stand before `EdgeFile`, since one of them written later would drop that name. "Nonsense"
// among the text flags is there on purpose: an unknown flag must pass without a report.
const char* const kEveryFrameClass = R"(
Define "ModelFrame" "Model" { ModelListFile "ui\m.mdl", Sequence 2, ModelScale 0.5 0.25 0.125, }
Define "Control" "Control" {
    ControlFile "ui\c.mdl", Behaviour "Highlight|ClickOnPress|Drag", HotKey "q",
    NormalBackdrop "N", PushedBackdrop "P", DisabledBackdrop "D", DisabledPushedBackdrop "DP",
    MouseHighlight "MH", FocusHighlight "FH",
}
Define "Button" "Button" { Behaviour "StayUp|SingleCheck", }
Define "TextButton" "TextButton" { TextChild "Caption", TextOffset 0.01 -0.02, }
Define "CheckBox" "CheckBox" { Checked, CheckMark "Mark", DisabledCheckMark "Grey", }
Define "ValueControl" "ValueControl" { ControlValue 0.5, }
Define "TextFrame" "Text" {
    Text "Greeting", FontHeight 0.02, TextValue 2.5, TextColour 1 0.5 0.25, HighlightColour 0 1 0 0.5,
    DisabledColour 0.5 0.5 0.5, ShadowColour 0 0 0 0.75, JustifyOffset 0.1 0.2, ShadowOffset 0.002 -0.002,
    JustifyH LeftAligned, JustifyV BottomAligned, TextFlags "OneLine|Password|Nonsense",
}
Define "ColouredText" "Coloured" { FirstColour 1 0 0, SecondColour 0 0 1 0.5, }
Define "MessageFrame" "Messages" { LineSpacing 0.004, LineLayout TopAligned, }
Define "EditBox" "Edit" {
    EditText "", EditBorder 0.01, CursorBlink 0.5, EditTextOffset 0.1 0.2, EditTextColour 1 1 1,
    SelectionColour 0 0 1 0.5, CursorColour 1 0 0, MaxLength 127, EditTextChild "EditText", ConcealedAlways,
}
Define "Slider" "Slider" {
    SliderFile "s.tga", ThumbButton "Thumb", Minimum -1, Maximum 1, Step 0.5, Value 0, Vertical, Marked,
}
Define "ValuePair" "Pair" { FirstPair 1 2, SecondPair 3 4, }
Define "ScrollBar" "Scroll" { TrackFile "t.tga", DecreaseButton "Up", ThumbFile "th.tga", IncreaseButton "Down", }
Define "CheckBoxList" "Checks" {
    Define "CheckBox" "One" { }
    CheckBoxItem "One",
    Behaviour "SingleCheck",
}
Define "ListBox" "List" {
    ListOptions "MultiSelect", ItemHeight 0.02, ItemGap 0.001, ListScrollBar "Bar",
    Define "ColouredText" "First" { }
    ListItem "Header", "First",
}
Define "ValueBar" "Bar" { Range 0 100, BarMode "CentredText", BarModel "bar.mdl", }
Define "Picture" "Picture" {
    FileColour 1 0 0 0.5, Mode "SolidColour", FileName "p.tga", BlendMode "Additive", Outset 0.01, Depth 0.5,
    OutlineThickness 3,
}
Define "ModelList" "Models" { ModelListFile "list.mdl", Define "Frame" "Inside" { } }
Define "Backdrop" "Back" {
    Background "b.tga", TileBackground, CornerFile "c.tga", EdgeFile1 "l.tga", EdgeFile2 "r.tga",
    EdgeFile4 "t.tga", EdgeFile8 "d.tga", EdgePieces "LeftEdge|TopLeftCorner", EdgeFile "e.tga",
    CornerSize 0.02, TileSize 0.1, Insets 1 2 3 4, SplitEdges, JoinedEdgeFile, MirrorEdges,
}
Define "ButtonBox" "Box" { BackdropChild "Back", FirstButton "Ok", SecondButton "Cancel", }
Define "Menu" "Menu" { MenuBorder 0.01, MenuInset 0.002, MenuItem "Open", 1, MenuItem "Close", 2, }
Define "PopupMenu" "Popup" { PopupTextButton "Text", PopupButton "Arrow", PopupMenu "Items", ButtonOffset 0.01, }
Define "ScrollEdit" "ScrollEdit" { ScrollBarChild "Bar", EditBoxChild "Edit", ScrollStep 0.1, ScrollDelay 0.2, }
Define "TextArea" "Area" { TextAreaScrollBar "Bar", LineGap 0.1, TextInset 0.2, TextMargin 0.3, MaxLines 40, }
Define "LayeredHost" "Host" { Width 0.1, }
)";

// Adds nothing to its base, from which the tests take `Load`, `sink`, `strings` and `definitions`;
// it only gives the suite its own name.
class DefinitionClasses : public DefinitionTest {};

// The sink has to be empty before the comparison means much. A statement that fails ends the
// reading of its file, so a shortened set of definitions could still be written and read back
// without a difference.
TEST_F(DefinitionClasses, EveryClassWritesWhatReadsBackTheSame) {
    ASSERT_TRUE(Load(kEveryFrameClass));
    EXPECT_EQ(sink.All(), "");
    EXPECT_TRUE(definition_test::ReadsBackTheSame(strings, definitions, sink));
}

// Checks values whose stored form differs from the written one, or which depend on the order of
// attributes. `Find` gives the base class, so a `dynamic_cast` also proves that the type name made
// the right class; the `ASSERT_NE` after it stops the test before a null pointer is used.
TEST_F(DefinitionClasses, ValuesFollowTheirRules) {
    ASSERT_TRUE(Load(kEveryFrameClass));
    const auto* const model = dynamic_cast<const ModelFrameDefinition*>(definitions.Find("Model"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->model.scale, 0.5f);  // the first of the three
    const auto* const control = dynamic_cast<const ControlDefinition*>(definitions.Find("Control"));
    ASSERT_NE(control, nullptr);
    // Written as a small "q" and stored as the code of the capital letter.
    EXPECT_EQ(control->control.hotKey, static_cast<std::uint32_t>('Q'));
    // Three names joined with `|` give three bits, 0x0B together.
    EXPECT_EQ(control->control.behaviour, 0x01u | 0x02u | 0x08u);
    const auto* const text = dynamic_cast<const TextFrameDefinition*>(definitions.Find("Text"));
    ASSERT_NE(text, nullptr);
    // The file gives red, green and blue as 1 0.5 0.25, while the stored colour begins with alpha.
    // The written numbers therefore move one place to the right.
    EXPECT_EQ(text->textFrame.colour, (DefinitionColour{1.0f, 1.0f, 0.5f, 0.25f}));  // alpha 1 without a fourth
    // "OneLine" and "Password" give the two bits; "Nonsense" adds none and does not spoil the
    // others.
    EXPECT_EQ(text->textFrame.textFlags, 0x1u | 0x100u);
    // The alignment is written as a word and kept as a number, 2 for `BottomAligned`.
    EXPECT_EQ(text->textFrame.justifyV, 2);
    const auto* const edit = dynamic_cast<const EditBoxDefinition*>(definitions.Find("Edit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->editBox.concealed);  // set by ConcealedAlways too
    EXPECT_TRUE(edit->editBox.hasText);
    const auto* const back = dynamic_cast<const BackdropDefinition*>(definitions.Find("Back"));
    ASSERT_NE(back, nullptr);
    // The four piece files alone would have left 0x1 | 0x2 | 0x4 | 0x8 = 0xF. `EdgePieces` comes
    // after them and replaces that value with the bits of its two names, 0x01 | 0x10, instead of
    // adding to it.
    EXPECT_EQ(back->backdrop.edgeBits, 0x11u);  // the names came after the piece files
    // `EdgeFile` is written after the corner and piece files, so nothing drops it. It does not
    // clear the piece names either, as the next check shows.
    EXPECT_EQ(back->backdrop.edgeFile, "e.tga");
    EXPECT_EQ(back->backdrop.edgeFiles[0], "l.tga");
    const auto* const list = dynamic_cast<const ListBoxDefinition*>(definitions.Find("List"));
    ASSERT_NE(list, nullptr);
    // One `ListItem` with two strings makes one item, not two.
    ASSERT_EQ(list->listBox.items.size(), 1u);
    EXPECT_EQ(list->listBox.items[0].kind, 1);
    const auto* const menu = dynamic_cast<const MenuDefinition*>(definitions.Find("Menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->menu.setFlags, 0x7u);  // the border stands for the height and the colour too
}

// One backdrop body with the edge bits and the combined edge file it must leave behind.
struct PieceCase {
    const char* body;
    std::uint32_t edgeBits;
    const char* edgeFile;
};

// Three rules meet here. A piece file sets the bit equal to the number in its attribute name, a
// piece or corner file drops a combined file named before it, and `EdgePieces` replaces the bits
// gathered so far.
TEST_F(DefinitionClasses, PieceFilesSetTheirEdgeBitsAndDropTheCombinedFile) {
    // The third and fourth cases hold the same two attributes in both orders: the combined file is
    // lost when the piece file follows it and stays when it comes last. A corner file drops the
    // combined file but sets no bit. In the last case `EdgeFile8` sets 0x8, then "TopEdge"
    // replaces it, leaving 0x4 and not 0xC.
    const PieceCase cases[] = {
        {"EdgeFile2 \"r.tga\",", 0x2, ""},
        {"EdgeFile4 \"t.tga\",", 0x4, ""},
        {"EdgeFile \"e.tga\", EdgeFile1 \"l.tga\",", 0x1, ""},
        {"EdgeFile1 \"l.tga\", EdgeFile \"e.tga\",", 0x1, "e.tga"},
        {"EdgeFile \"e.tga\", CornerFile \"c.tga\",", 0x0, ""},
        {"EdgeFile8 \"d.tga\", EdgePieces \"TopEdge\",", 0x4, ""},
    };
    for (const PieceCase& test : cases) {
        // The cases reuse the name "B", so the registry is emptied before the next one is defined.
        ClearDefinitionRegistry();
        ASSERT_TRUE(Load(std::string("Define \"Backdrop\" \"B\" { ") + test.body + " }"));
        const auto* const back = dynamic_cast<const BackdropDefinition*>(definitions.Find("B"));
        ASSERT_NE(back, nullptr) << test.body;
        // The body is added to the message because the cases share these lines, and a bare failure
        // would not tell which one it was.
        EXPECT_EQ(back->backdrop.edgeBits, test.edgeBits) << test.body;
        EXPECT_EQ(back->backdrop.edgeFile, test.edgeFile) << test.body;
    }
}

// The text pass: a backdrop's files in field order, then those of the frame-definition children
// below it; a key of the table is replaced by its value, other names stay.
TEST_F(DefinitionClasses, TheTextPassCollectsAndReplacesTheFileNamesOfATree) {
    // The attributes are written out of field order, `Background` after `EdgeFile` and `EdgeFile8`
    // before `EdgeFile1`, so the expected list proves that the fields set the order and not the
    // text. "Deep" lies two levels down, below a plain frame with no file of its own, which shows
    // that the walk goes on through such a frame. "NotAFrame" is a child that is no frame
    // definition and adds nothing.
    ASSERT_TRUE(Load(R"(
Define "Backdrop" "Panel" {
    EdgeFile "edge.tga", Background "back.tga", CornerFile "corner.tga", EdgeFile8 "bottom.tga",
    EdgeFile1 "left.tga",
    Define "Picture" "Icon" { FileName "icon.tga", }
    Define "Layered" "NotAFrame" { }
    Define "Frame" "Holder" { Define "Picture" "Deep" { FileName "BACK.TGA", } }
}
)")) << sink.All();
    // Not const, unlike in the other tests: applying the table changes the names in the tree.
    auto* const panel = dynamic_cast<BackdropDefinition*>(definitions.Find("Panel"));
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> keys;
    panel->CollectStringKeys(keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"back.tga", "corner.tga", "left.tga", "bottom.tga", "icon.tga",
                                              "BACK.TGA"}))
        << "the corner file dropped the combined edge file";

    // The first entry has to reach two places, the panel's own "back.tga" and the "BACK.TGA" of
    // the deepest picture. "corner.tga", "left.tga" and "bottom.tga" have no entry and stay as
    // they are. The icon's name is emptied and is then no longer collected, so six names become
    // five.
    StringKeyTable table;
    table.Insert("back.tga", "ui\\night_back.tga");
    table.Insert("icon.tga", "");
    panel->ApplyStringTable(table);
    // The vector is used again and must hold the second pass alone for the comparison.
    keys.clear();
    panel->CollectStringKeys(keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"ui\\night_back.tga", "corner.tga", "left.tga", "bottom.tga",
                                              "ui\\night_back.tga"}))
        << "keys are found without regard to case; an empty value empties the name";
}

// Most of these definitions give few or no attributes, so the lines looked for come from the
// writer and not from the text that was read. A change that leaves out values at their defaults
// would fail here.
TEST_F(DefinitionClasses, WritingKeepsTheLinesOtherClassesRelyOn) {
    ASSERT_TRUE(Load("Define \"Slider\" \"S\" { }\nDefine \"TextFrame\" \"T\" { }\nDefine \"ModelFrame\" \"M\" { }\n"
                     "Define \"EditBox\" \"E\" { ConcealedAlways, }\nDefine \"Backdrop\" \"B\" { Background \"b\", }\n"));
    const std::string written = WriteTables(strings, definitions);
    EXPECT_NE(written.find("Horizontal,"), std::string::npos);  // always one orientation
    EXPECT_NE(written.find("TextValue 0,"), std::string::npos);
    EXPECT_NE(written.find("Sequence -1,"), std::string::npos);
    // The comma is part of the search: without it "ConcealedAlways," would match too, and the test
    // could not tell that both lines are written.
    EXPECT_NE(written.find("Concealed,"), std::string::npos);
    EXPECT_NE(written.find("ConcealedAlways,"), std::string::npos);
    // The backdrop gives only a background, and insets it never set must not appear.
    EXPECT_EQ(written.find("Insets"), std::string::npos);
}

TEST_F(DefinitionClasses, BadChoicesAreReportedAndLeaveTheValue) {
    // A wrong word for the mode is reported, yet the load still succeeds and the definition can be
    // found.
    EXPECT_TRUE(Load("Define \"ValueBar\" \"V\" { BarMode \"Sideways\", }\n"));
    EXPECT_EQ(sink.CountContaining("Sideways"), 1u) << sink.All();
    const auto* const bar = dynamic_cast<const ValueBarDefinition*>(definitions.Find("V"));
    ASSERT_NE(bar, nullptr);
    // The refused word must not mark the mode as set, or it would count as a value given by the
    // file.
    EXPECT_EQ(bar->valueBar.setFlags, 0u);
    // Each failed attribute ends its file.
    for (const char* text : {"Define \"MessageFrame\" \"M\" { LineLayout Centred, }",
                             "Define \"CheckBoxList\" \"C\" { CheckBoxItem \"Later\", Define \"CheckBox\" \"Later\" { } }",
                             "Define \"Picture\" \"P\" { Mode \"Upside\", }"}) {
        // The count below is exact, so reports and definitions of the round before have to go
        // first.
        ClearDefinitionRegistry();
        sink.reports.clear();
        Load(text);
        // One report and no more: reading stops at the failed attribute, so the rest of the text
        // cannot cause further messages. The second text fails because its item names a check box
        // defined only after it.
        EXPECT_EQ(sink.reports.size(), 1u) << text << "\n" << sink.All();
    }
}

// A base's backdrop names reach a derived control, its hot key does not; a text takes over none
// of a control base's values but a copy of it does.
TEST_F(DefinitionClasses, InheritingAndCopyingTakeWhatEachClassSays) {
    // Three pairs in one text: a button and a text frame that inherit, and a holder taken over
    // together with its children. The first two show what inheriting leaves out, the third what
    // copying keeps.
    ASSERT_TRUE(Load("Define \"Button\" \"Base\" { NormalBackdrop \"N\", HotKey \"x\", }\n"
                     "Define \"Button\" \"Derived\" From \"Base\" { }\n"
                     "Define \"TextFrame\" \"TextBase\" { ControlFile \"c.mdl\", Text \"t\", }\n"
                     "Define \"TextFrame\" \"TextDerived\" From \"TextBase\" { }\n"
                     "Define \"Frame\" \"Holder\" { Define \"ButtonBox\" \"Box\" { BackdropChild \"Back\", } "
                     "Define \"TextFrame\" \"Inner\" { ControlFile \"c.mdl\", } }\n"
                     "Define \"Frame\" \"Copy\" From WithChildren \"Holder\" { }\n"));
    EXPECT_EQ(sink.All(), "");
    const auto* const derived = dynamic_cast<const ControlDefinition*>(definitions.Find("Derived"));
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->control.stateBackdrops[0], "N");
    // 0 means no hot key; the base's "x" stays with the base.
    EXPECT_EQ(derived->control.hotKey, 0u);
    const auto* const text = dynamic_cast<const TextFrameDefinition*>(definitions.Find("TextDerived"));
    ASSERT_NE(text, nullptr);
    // The control file stays behind although the text itself, checked next, is taken over.
    EXPECT_TRUE(text->control.controlFile.empty());
    EXPECT_EQ(text->textFrame.text, "t");
    const DefinitionBase* const copy = definitions.Find("Copy");
    ASSERT_NE(copy, nullptr);
    // The size is asserted first because the children are then reached by index, in the order the
    // holder defines them.
    ASSERT_EQ(copy->Children().size(), 2u);
    const auto* const box = dynamic_cast<const BackdropWithButtonsDefinition*>(copy->Children()[0].get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->buttonBox.backdropChild, "Back");  // the class copies its names
    const auto* const inner = dynamic_cast<const TextFrameDefinition*>(copy->Children()[1].get());
    ASSERT_NE(inner, nullptr);
    // The same attribute that inheriting left out above is kept here, since this frame was copied
    // as a child.
    EXPECT_EQ(inner->control.controlFile, "c.mdl");
}

// The text style has no class bit of its own: only a text style may be its base.
TEST_F(DefinitionClasses, ATextStyleTakesOnlyATextStyleAsItsBase) {
    // The allowed case comes first and must stay silent, so that the report counted further down
    // can only come from the base of the other type.
    EXPECT_TRUE(Load("Define \"LayeredTextStyle\" \"A\" { }\nDefine \"LayeredTextStyle\" \"B\" From \"A\" { }\n"));
    EXPECT_EQ(sink.All(), "");
    ClearDefinitionRegistry();
    EXPECT_TRUE(Load("Define \"Layered\" \"Plain\" { }\nDefine \"LayeredTextStyle\" \"C\" From \"Plain\" { }\n"));
    // The refusal is a report, not a failed load.
    EXPECT_EQ(sink.CountContaining("cannot inherit from \"Plain\""), 1u) << sink.All();
}

}  // namespace
}  // namespace tessera
