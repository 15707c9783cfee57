/*
 * Keeps the attributes of text-bearing frames between reading and writing. A definition class
 * stores only its own level in one Values struct, returned by own(), and inherited attributes stay
 * in the base class's struct. The setFlags member tells a given attribute from a default, and the
 * readers and WriteBody methods share its bits. ReadTextAttribute is the entry point that fills
 * these structs one keyword at a time.
 */
#pragma once
// The definitions of frames that show or take text: the text frame's text, colours, shadow, font
// height, flags and justification; the message frame's line spacing and layout; the edit box's
// text, colours, values, maximum length, concealment and text child; the coloured text's two
// extra colours.

#include <cstdint>
#include <string>

#include "ui/frames/definitions/control_definitions.h"
#include "ui/frames/definitions/definition_values.h"

namespace tessera {

class TextFrameDefinition : public DefinitionClass<TextFrameDefinition, ControlDefinition> {
  public:
    // Bits of textFrame.setFlags. They must stay distinct powers of two, as they are combined in
    // one word; the next free one is 0x200. Text, text flags and value have no bit here.
    static constexpr std::uint32_t kFontHeightGiven = 0x1;
    static constexpr std::uint32_t kColourGiven = 0x2;
    static constexpr std::uint32_t kHighlightGiven = 0x4;
    static constexpr std::uint32_t kOffsetGiven = 0x8;
    static constexpr std::uint32_t kShadowColourGiven = 0x10;
    static constexpr std::uint32_t kJustifyHGiven = 0x20;
    static constexpr std::uint32_t kJustifyVGiven = 0x40;
    static constexpr std::uint32_t kShadowOffsetGiven = 0x80;
    static constexpr std::uint32_t kDisabledGiven = 0x100;

    using DefinitionClass::DefinitionClass;
    // Copies another text frame's values over these, so it belongs before this definition's own
    // attributes are read; called later, it would overwrite them.
    bool InheritFrom(const DefinitionBase& base) override;
    void WriteBody(DefinitionWriter& writer) const override;
    // Gives access to this level's values only. The return type is deduced, so the body has to
    // stay visible to its callers.
    auto& own() { return textFrame; }
    const auto& own() const { return textFrame; }

    // The defaults hold until an attribute is read or inherited. Comparison covers all members,
    // setFlags included, so a font height of 0.015 that was given differs from the same height
    // left at its default.
    struct Values {
        std::uint32_t setFlags = 0;
        float fontHeight = 0.015f;
        DefinitionColour colour;
        DefinitionColour highlight{0.0f, 0.0f, 1.0f, 1.0f};
        DefinitionColour disabled{1.0f, 0.0f, 0.0f, 0.0f};
        DefinitionColour shadowColour{1.0f, 0.0f, 0.0f, 0.0f};
        float shadowOffset[2] = {0.05f, -0.05f};
        float offset[2] = {0.0f, 0.0f};
        // Separates a text given as empty from no text at all.
        bool hasText = false;
        std::string text;
        std::uint32_t textFlags = 0;
        float value = 0.0f;
        // Numbers from kJustifyHChoices and kJustifyVChoices: 0 is left or top, 1 centre or
        // middle, 2 right or bottom.
        std::int32_t justifyH = 0;
        std::int32_t justifyV = 0;
        bool operator==(const Values&) const = default;
    } textFrame;
};

class ColouredTextDefinition : public DefinitionClass<ColouredTextDefinition, TextFrameDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    // Hides the text frame's own(); the inherited text values are reached through textFrame.
    auto& own() { return colouredText; }
    const auto& own() const { return colouredText; }

    struct Values {
        // Slot i goes with bit 1 << i of setFlags, which ReadTextAttribute relies on.
        DefinitionColour colours[2];
        std::uint32_t setFlags = 0;  // 0x1 first, 0x2 second
        bool operator==(const Values&) const = default;
    } colouredText;
};

class MessageFrameDefinition : public DefinitionClass<MessageFrameDefinition, FrameDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return message; }
    const auto& own() const { return message; }

    struct Values {
        std::uint32_t setFlags = 0;  // 0x1 line spacing, 0x2 line layout
        float lineSpacing = 0.0f;
        // A number from kLineLayoutChoices: 0 bottom, 1 top, 2 middle, an order that differs from
        // justifyV.
        std::int32_t lineLayout = 0;
        bool operator==(const Values&) const = default;
    } message;
};

class EditBoxDefinition : public DefinitionClass<EditBoxDefinition, ControlDefinition> {
  public:
    // Bits of editBox.setFlags, numbered independently of the text frame's. The text child and the
    // two concealment flags have none.
    static constexpr std::uint32_t kBorderGiven = 0x1;
    static constexpr std::uint32_t kOffsetGiven = 0x2;
    static constexpr std::uint32_t kTextColourGiven = 0x4;
    static constexpr std::uint32_t kSelectionColourGiven = 0x8;
    static constexpr std::uint32_t kTextGiven = 0x10;
    static constexpr std::uint32_t kBlinkGiven = 0x20;
    static constexpr std::uint32_t kMaxLengthGiven = 0x40;
    static constexpr std::uint32_t kCursorColourGiven = 0x80;

    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return editBox; }
    const auto& own() const { return editBox; }

    struct Values {
        std::uint32_t setFlags = 0;
        bool hasText = false;
        std::string text;
        float border = 0.0f;
        float offset[2] = {0.0f, 0.0f};
        DefinitionColour textColour;
        DefinitionColour selectionColour;
        DefinitionColour cursorColour;
        float blink = 0.0f;
        std::int32_t maxLength = 0;
        std::string textChild;
        bool concealed = false;
        // Reading this attribute also sets concealed, so it is not true alone after a read.
        bool concealedAlways = false;
        bool operator==(const Values&) const = default;
    } editBox;
};

// Returns false when the keyword is not accepted or its value cannot be read. Flagless keywords
// such as concealment may already have changed the definition by then.
bool ReadTextAttribute(int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table);

// The justification and line layout choices: the keyword of each value.
extern const KeywordChoice kJustifyHChoices[3];
// The order of the rows carries no meaning of its own, but the numbers do: they are what the
// definitions store.
extern const KeywordChoice kJustifyVChoices[3];
extern const KeywordChoice kLineLayoutChoices[3];

}  // namespace tessera
