/*
 * Turns the attributes of text frames, coloured texts, edit boxes and message frames into stored
 * values and back into definition output. ReadTextAttribute picks a reader by the definition's
 * dynamic type; that reader switches on the keyword, fills the Values struct and marks flagged
 * fields in setFlags. The WriteBody methods test the same bits, emit what was given and finish
 * with the base class's body. Justification and line layout pass through the KeywordChoice tables
 * in both directions, so a row decides both which keyword is accepted and which is written.
 */
#include "ui/frames/definitions/text_definitions.h"

#include <iterator>

#include "ui/frames/definitions/definition_tokens.h"
#include "base/hash_table.h"
#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_writer.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {

// These tables are shared with other sources. A const at namespace scope has internal linkage
// unless it was first declared extern, so the header with those declarations must be included
// before this point. The size 3 is part of the type and has to match the header and the helpers
// that take the rows by reference.
const KeywordChoice kJustifyHChoices[3] = {{kTokJustifyLeft, 0}, {kTokJustifyCentre, 1}, {kTokJustifyRight, 2}};
const KeywordChoice kJustifyVChoices[3] = {{kTokJustifyTop, 0}, {kTokJustifyMiddle, 1}, {kTokJustifyBottom, 2}};
// Bits of the message frame's arrangement: from the top, one line.
const KeywordChoice kLineLayoutChoices[3] = {{kTokJustifyBottom, 0}, {kTokJustifyTop, 1}, {kTokJustifyMiddle, 2}};

namespace {

namespace names = definition_names;

// Keywords used by both the readers and the writers below. Others, such as kTokText and
// kTokJustifyH, are not defined here and come from an included header.
constexpr int kTokEditBorder = 344;
constexpr int kTokSelectionColour = 345;
constexpr int kTokEditText = 346;
constexpr int kTokEditTextColour = 347;
constexpr int kTokEditTextOffset = 348;
constexpr int kTokEditTextChild = 349;
constexpr int kTokCursorBlink = 350;
constexpr int kTokMaxLength = 351;
constexpr int kTokConcealed = 352;
constexpr int kTokConcealedAlways = 353;
constexpr int kTokCursorColour = 354;
constexpr int kTokFontHeight = 365;
constexpr int kTokHighlightColour = 366;
constexpr int kTokDisabledColour = 367;
constexpr int kTokTextFlags = 379;
constexpr int kTokTextValue = 380;
constexpr int kTokFirstColour = 414;
constexpr int kTokSecondColour = 415;
constexpr int kTokLineLayout = 422;
constexpr int kTokLineSpacing = 423;

// Reads one of three keywords and stores its number in out. The flag is set only after the choice
// was accepted, so a refused keyword does not mark the attribute as given.
bool ReadFlaggedChoice(TokenReader& reader, const int attribute, const KeywordChoice (&rows)[3], std::int32_t& out,
                       std::uint32_t& flags, const std::uint32_t flag) {
    if (!ReadKeywordChoice(reader, attribute, rows, std::size(rows), out)) return false;
    flags |= flag;
    return true;
}
// Reads a string and its comma into a local and commits them together, so a failure leaves both
// the old text and hasText untouched. hasText is kept apart from the string because an empty text
// can be given: it then counts as present and is written back.
bool ReadText(TokenReader& reader, bool& hasText, std::string& text) {
    std::string read;
    if (!reader.ExpectString(read) || !reader.ExpectChar(',')) return false;
    text = std::move(read);
    hasText = true;
    return true;
}

// Each bit passed here is tested again in TextFrameDefinition::WriteBody; a new flagged attribute
// needs a case here, a bit of its own and a line there. A keyword without a case gives false.
bool ReadTextFrameAttribute(const int keyword, TokenReader& reader, TextFrameDefinition& definition) {
    using Text = TextFrameDefinition;
    Text::Values& text = definition.textFrame;
    std::uint32_t& flags = text.setFlags;
    switch (keyword) {
        case kTokText: return ReadText(reader, text.hasText, text.text);
        case kTokFontHeight: return ReadFlaggedNumber(reader, text.fontHeight, flags, Text::kFontHeightGiven);
        // The value takes no flag, which is why WriteBody writes it unconditionally.
        case kTokTextValue: return ReadNumberField(reader, text.value);
        case kTokTextColour: return ReadFlaggedColour(reader, text.colour, flags, Text::kColourGiven);
        case kTokHighlightColour: return ReadFlaggedColour(reader, text.highlight, flags, Text::kHighlightGiven);
        case kTokDisabledColour: return ReadFlaggedColour(reader, text.disabled, flags, Text::kDisabledGiven);
        case kTokShadowColour: return ReadFlaggedColour(reader, text.shadowColour, flags, Text::kShadowColourGiven);
        case kTokJustifyOffset: return ReadFlaggedPair(reader, text.offset, flags, Text::kOffsetGiven);
        case kTokShadowOffset: return ReadFlaggedPair(reader, text.shadowOffset, flags, Text::kShadowOffsetGiven);
        // The choice readers take the keyword itself as the attribute and the table that maps its
        // words to numbers; kTokJustifyRight, for example, is stored as justifyH 2.
        case kTokJustifyH:
            return ReadFlaggedChoice(reader, keyword, kJustifyHChoices, text.justifyH, flags, Text::kJustifyHGiven);
        case kTokJustifyV:
            return ReadFlaggedChoice(reader, keyword, kJustifyVChoices, text.justifyV, flags, Text::kJustifyVGiven);
        // Flag names become bits through the same table that WriteBody uses to turn bits back into
        // names.
        case kTokTextFlags: return ReadNameBits(reader, names::kTextFlagNames, text.textFlags);
        default: return false;
    }
}

// Works like the text frame's reader, with the edit box's own bits. The same number means
// different things in the two classes: 0x1 is the font height there and the border here.
bool ReadEditBoxAttribute(const int keyword, TokenReader& reader, EditBoxDefinition& definition) {
    using Edit = EditBoxDefinition;
    Edit::Values& edit = definition.editBox;
    std::uint32_t& flags = edit.setFlags;
    switch (keyword) {
        case kTokEditText:
            // The text is recorded twice, in hasText and in kTextGiven. WriteBody looks at
            // hasText, so both have to be kept in step.
            if (!ReadText(reader, edit.hasText, edit.text)) return false;
            flags |= Edit::kTextGiven;
            return true;
        case kTokEditBorder: return ReadFlaggedNumber(reader, edit.border, flags, Edit::kBorderGiven);
        case kTokCursorBlink: return ReadFlaggedNumber(reader, edit.blink, flags, Edit::kBlinkGiven);
        case kTokEditTextOffset: return ReadFlaggedPair(reader, edit.offset, flags, Edit::kOffsetGiven);
        case kTokEditTextColour: return ReadFlaggedColour(reader, edit.textColour, flags, Edit::kTextColourGiven);
        case kTokSelectionColour: return ReadFlaggedColour(reader, edit.selectionColour, flags, Edit::kSelectionColourGiven);
        case kTokCursorColour: return ReadFlaggedColour(reader, edit.cursorColour, flags, Edit::kCursorColourGiven);
        case kTokMaxLength: {
            // Stored only after the number and the comma are both accepted; on failure the old
            // length and its bit remain.
            const std::int32_t length = reader.ExpectInteger();
            if (!reader.ValueOk() || !reader.ExpectChar(',')) return false;
            edit.maxLength = length;
            flags |= Edit::kMaxLengthGiven;
            return true;
        }
        case kTokEditTextChild: return ReadStringField(reader, edit.textChild, false);
        case kTokConcealed: edit.concealed = true; return reader.ExpectChar(',');
        // Permanent concealment implies concealment, so both fields are set. WriteBody then writes
        // both keywords, and reading them back in either order gives the same state.
        case kTokConcealedAlways:
            edit.concealedAlways = true;
            edit.concealed = true;
            return reader.ExpectChar(',');
        default: return false;
    }
}

// Uses plain bits, 0x1 for the spacing and 0x2 for the layout, which
// MessageFrameDefinition::WriteBody repeats as literals.
bool ReadMessageAttribute(const int keyword, TokenReader& reader, MessageFrameDefinition& definition) {
    MessageFrameDefinition::Values& message = definition.message;
    switch (keyword) {
        case kTokLineSpacing: return ReadFlaggedNumber(reader, message.lineSpacing, message.setFlags, 0x1);
        case kTokLineLayout:
            return ReadFlaggedChoice(reader, keyword, kLineLayoutChoices, message.lineLayout, message.setFlags, 0x2);
        default: return false;
    }
}

// Goes from a stored number back to its keyword, the reverse of ReadFlaggedChoice. The same number
// depends on the table: 1 is kTokJustifyMiddle in kJustifyVChoices but kTokJustifyTop in
// kLineLayoutChoices. When the lookup gives 0, nothing is written.
void WriteChoiceOf(DefinitionWriter& writer, const int attribute, const KeywordChoice (&rows)[3],
                   const std::int32_t value) {
    const int keyword = KeywordOfChoice(rows, std::size(rows), value);
    if (keyword != 0) writer.WriteChoice(attribute, keyword);
}

}  // namespace

bool ReadTextAttribute(const int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table) {
    // Must come before the text frame's test. A coloured text is also a text frame, and that
    // branch returns its reader's answer directly, so the two extra colours would never be looked
    // at.
    if (auto* const coloured = dynamic_cast<ColouredTextDefinition*>(&definition)) {
        if (keyword == kTokFirstColour || keyword == kTokSecondColour) {
            // The index selects both the array slot and the bit: the first colour goes to
            // colours[0] with 0x1, the second to colours[1] with 0x2.
            const int index = keyword == kTokFirstColour ? 0 : 1;
            return ReadFlaggedColour(reader, coloured->colouredText.colours[index], coloured->colouredText.setFlags,
                               1u << index);
        }
    }
    if (auto* const text = dynamic_cast<TextFrameDefinition*>(&definition)) return ReadTextFrameAttribute(keyword, reader, *text);
    if (auto* const edit = dynamic_cast<EditBoxDefinition*>(&definition)) return ReadEditBoxAttribute(keyword, reader, *edit);
    if (auto* const message = dynamic_cast<MessageFrameDefinition*>(&definition)) {
        return ReadMessageAttribute(keyword, reader, *message);
    }
    return ReadControlAttribute(keyword, reader, definition, table);
}

// --- Text frame. ---

bool TextFrameDefinition::InheritFrom(const DefinitionBase& base) {
    if (!FrameDefinition::InheritFrom(base)) return false;
    if (const auto* const other = dynamic_cast<const TextFrameDefinition*>(&base)) textFrame = other->textFrame;
    return true;
}

void TextFrameDefinition::WriteBody(DefinitionWriter& writer) const {
    const Values& t = textFrame;
    if ((t.setFlags & kFontHeightGiven) != 0) writer.WriteFloat(kTokFontHeight, t.fontHeight);
    if ((t.setFlags & kColourGiven) != 0) WriteDefinitionColour(writer, kTokTextColour, t.colour);
    if ((t.setFlags & kHighlightGiven) != 0) WriteDefinitionColour(writer, kTokHighlightColour, t.highlight);
    if ((t.setFlags & kDisabledGiven) != 0) WriteDefinitionColour(writer, kTokDisabledColour, t.disabled);
    if ((t.setFlags & kOffsetGiven) != 0) writer.WriteFloat2(kTokJustifyOffset, t.offset[0], t.offset[1]);
    if ((t.setFlags & kShadowOffsetGiven) != 0) {
        writer.WriteFloat2(kTokShadowOffset, t.shadowOffset[0], t.shadowOffset[1]);
    }
    if ((t.setFlags & kShadowColourGiven) != 0) WriteDefinitionColour(writer, kTokShadowColour, t.shadowColour);
    // Tests hasText and not the string's length, so a text given as empty is kept in the output.
    if (t.hasText) writer.WriteString(kTokText, t.text.c_str());
    // The bits are written as names in one string; when no name results, the attribute is left
    // out.
    const std::string flagNames = NamesOfBits(t.textFlags, definition_names::kTextFlagNames);
    if (!flagNames.empty()) writer.WriteString(kTokTextFlags, flagNames.c_str());
    // Written even at its default of 0, since no bit records whether it was given.
    writer.WriteFloat(kTokTextValue, t.value);
    // A choice given is written whatever its value, so a left or top justification that
    // overrides a base's reads back.
    if ((t.setFlags & kJustifyVGiven) != 0) WriteChoiceOf(writer, kTokJustifyV, kJustifyVChoices, t.justifyV);
    if ((t.setFlags & kJustifyHGiven) != 0) WriteChoiceOf(writer, kTokJustifyH, kJustifyHChoices, t.justifyH);
    ControlDefinition::WriteBody(writer);
}

// --- Coloured text. ---

void ColouredTextDefinition::WriteBody(DefinitionWriter& writer) const {
    // Writes its own two colours first, then everything a text frame writes, down to the control's
    // attributes.
    if ((colouredText.setFlags & 0x1) != 0) WriteDefinitionColour(writer, kTokFirstColour, colouredText.colours[0]);
    if ((colouredText.setFlags & 0x2) != 0) WriteDefinitionColour(writer, kTokSecondColour, colouredText.colours[1]);
    TextFrameDefinition::WriteBody(writer);
}

// --- Message frame. ---

void MessageFrameDefinition::WriteBody(DefinitionWriter& writer) const {
    if ((message.setFlags & 0x1) != 0) writer.WriteFloat(kTokLineSpacing, message.lineSpacing);
    // The bit decides whether the layout is written, not the value, so a given layout of 0 still
    // comes out as kTokJustifyBottom.
    if ((message.setFlags & 0x2) != 0) WriteChoiceOf(writer, kTokLineLayout, kLineLayoutChoices, message.lineLayout);
    // A message frame sits directly on FrameDefinition, so it ends with the frame's body and
    // writes no control attributes.
    FrameDefinition::WriteBody(writer);
}

// --- Edit box. ---

void EditBoxDefinition::WriteBody(DefinitionWriter& writer) const {
    const Values& e = editBox;
    if (e.hasText) writer.WriteString(kTokEditText, e.text.c_str());
    if ((e.setFlags & kBlinkGiven) != 0) writer.WriteFloat(kTokCursorBlink, e.blink);
    if ((e.setFlags & kBorderGiven) != 0) writer.WriteFloat(kTokEditBorder, e.border);
    if ((e.setFlags & kOffsetGiven) != 0) writer.WriteFloat2(kTokEditTextOffset, e.offset[0], e.offset[1]);
    if ((e.setFlags & kTextColourGiven) != 0) WriteDefinitionColour(writer, kTokEditTextColour, e.textColour);
    if ((e.setFlags & kSelectionColourGiven) != 0) WriteDefinitionColour(writer, kTokSelectionColour, e.selectionColour);
    if ((e.setFlags & kCursorColourGiven) != 0) WriteDefinitionColour(writer, kTokCursorColour, e.cursorColour);
    // The child name has no bit; an empty one counts as not given.
    if (!e.textChild.empty()) writer.WriteString(kTokEditTextChild, e.textChild.c_str());
    if ((e.setFlags & kMaxLengthGiven) != 0) writer.WriteInteger(kTokMaxLength, e.maxLength);
    // The concealment flags are plain booleans and are written only when true.
    if (e.concealed) writer.WriteFlag(kTokConcealed);
    if (e.concealedAlways) writer.WriteFlag(kTokConcealedAlways);
    ControlDefinition::WriteBody(writer);
}

}  // namespace tessera
