/*
 * Reads and writes the attributes of sliders, scroll bars, value pairs, scrolling edit boxes and
 * text areas. ReadRangeAttribute takes a keyword already read, finds the definition's type by
 * dynamic_cast and stores the value in that type's Values struct; a keyword that a control type
 * does not claim goes on to ReadControlAttribute. The WriteBody methods go the other way: they
 * emit their own level's attributes and then call the base class's WriteBody. Both directions meet
 * in setFlags: the bit passed when a field is read must be the bit tested before it is written.
 */
#include "ui/frames/definitions/range_definitions.h"

#include "ui/frames/definitions/definition_values.h"
#include "ui/frames/definitions/definition_writer.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

constexpr int kTokScrollBarChild = 316;
constexpr int kTokEditBoxChild = 317;
constexpr int kTokScrollStep = 318;
constexpr int kTokScrollDelay = 319;
constexpr int kTokTrackFile = 432;
constexpr int kTokDecreaseButton = 433;
constexpr int kTokThumbFile = 434;
constexpr int kTokIncreaseButton = 435;
constexpr int kTokFirstPair = 437;
constexpr int kTokSecondPair = 438;
// The slider's keywords must stay one unbroken run from 451 to 459, because ReadRangeAttribute
// recognises them by testing against kTokSliderFile and kTokThumbButton as the two ends. A keyword
// of another type placed inside the run would be sent to ReadSliderAttribute and refused there.
constexpr int kTokSliderFile = 451;
constexpr int kTokMinimum = 452;
constexpr int kTokMaximum = 453;
constexpr int kTokStep = 454;
constexpr int kTokValue = 455;
constexpr int kTokHorizontal = 456;
constexpr int kTokVertical = 457;
constexpr int kTokMarked = 458;
constexpr int kTokThumbButton = 459;
constexpr int kTokTextAreaScrollBar = 460;
constexpr int kTokLineGap = 461;
constexpr int kTokTextInset = 462;
constexpr int kTokTextMargin = 463;
constexpr int kTokMaxLines = 464;


// Handles the slider's own keywords and returns false for any other, so the caller has to filter
// first if a keyword should still reach the control's attributes.
bool ReadSliderAttribute(const int keyword, TokenReader& reader, SliderDefinition::Values& slider) {
    switch (keyword) {
        case kTokSliderFile: return ReadStringField(reader, slider.sliderFile, false);
        case kTokThumbButton: return ReadStringField(reader, slider.thumbButton, false);
        // The bits passed here are the ones SliderDefinition::WriteBody tests: 0x1 minimum, 0x2
        // maximum, 0x4 step, 0x8 value.
        case kTokMinimum: return ReadFlaggedNumber(reader, slider.minimum, slider.setFlags, 0x1);
        case kTokMaximum: return ReadFlaggedNumber(reader, slider.maximum, slider.setFlags, 0x2);
        case kTokStep: return ReadFlaggedNumber(reader, slider.step, slider.setFlags, 0x4);
        case kTokValue: return ReadFlaggedNumber(reader, slider.value, slider.setFlags, 0x8);
        // The orientation and marked keywords carry no value, so just the closing comma is left to
        // read. The field is set before the comma is checked and keeps its new value even when
        // false is returned.
        case kTokHorizontal: slider.orientation = 0; return reader.ExpectChar(',');
        case kTokVertical: slider.orientation = 1; return reader.ExpectChar(',');
        case kTokMarked: slider.marked = true; return reader.ExpectChar(',');
        default: return false;
    }
}


// The string attributes here have no bit in setFlags; being non-empty is what counts as given. A
// name read as an empty string is therefore not written back.
void WriteIfGiven(DefinitionWriter& writer, const int keyword, const std::string& text) {
    if (!text.empty()) writer.WriteString(keyword, text.c_str());
}

}  // namespace

bool ReadRangeAttribute(const int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table) {
    // The bits run against the names: the first pair uses 0x2 and the second 0x1, as in WriteBody.
    // A value pair is built on FrameDefinition and not on ControlDefinition, so an unknown keyword
    // ends here with false and does not go on to ReadControlAttribute.
    if (auto* const pair = dynamic_cast<ValuePairFrameDefinition*>(&definition)) {
        auto& values = pair->valuePair;
        if (keyword == kTokFirstPair) return ReadFlaggedPair(reader, values.first, values.setFlags, 0x2);
        if (keyword == kTokSecondPair) return ReadFlaggedPair(reader, values.second, values.setFlags, 0x1);
        return false;
    }
    // An unmatched keyword drops out of the switch on purpose. A scroll bar is also a slider, so
    // keyword 452 misses these four cases, passes the slider cast below and is read as the
    // minimum.
    if (auto* const bar = dynamic_cast<ScrollBarDefinition*>(&definition)) {
        auto& values = bar->scrollBar;
        switch (keyword) {
            case kTokTrackFile: return ReadStringField(reader, values.trackFile, false);
            case kTokThumbFile: return ReadStringField(reader, values.thumbFile, false);
            case kTokDecreaseButton: return ReadStringField(reader, values.decreaseButton, false);
            case kTokIncreaseButton: return ReadStringField(reader, values.increaseButton, false);
            default: break;
        }
    }
    if (auto* const slider = dynamic_cast<SliderDefinition*>(&definition)) {
        // Keywords outside 451 to 459 skip this return and fall through to ReadControlAttribute at
        // the end.
        if (keyword >= kTokSliderFile && keyword <= kTokThumbButton) return ReadSliderAttribute(keyword, reader, slider->slider);
    }
    if (auto* const edit = dynamic_cast<ScrollEditDefinition*>(&definition)) {
        auto& values = edit->scrollEdit;
        switch (keyword) {
            case kTokScrollBarChild: return ReadStringField(reader, values.scrollBarChild, false);
            case kTokEditBoxChild: return ReadStringField(reader, values.editBoxChild, false);
            case kTokScrollStep: return ReadFlaggedNumber(reader, values.scrollStep, values.setFlags, 0x1);
            case kTokScrollDelay: return ReadFlaggedNumber(reader, values.scrollDelay, values.setFlags, 0x2);
            default: break;
        }
    }
    if (auto* const area = dynamic_cast<TextAreaDefinition*>(&definition)) {
        auto& values = area->textArea;
        switch (keyword) {
            case kTokTextAreaScrollBar: return ReadStringField(reader, values.scrollBarChild, false);
            case kTokLineGap: return ReadFlaggedNumber(reader, values.lineGap, values.setFlags, 0x2);
            case kTokTextInset: return ReadFlaggedNumber(reader, values.textInset, values.setFlags, 0x4);
            case kTokTextMargin: return ReadFlaggedNumber(reader, values.textMargin, values.setFlags, 0x1);
            case kTokMaxLines: {
                // The number goes into a local first and is stored only once both it and its comma
                // have been accepted. A failed read leaves maxLines and bit 0x8 as they were.
                const std::int32_t lines = reader.ExpectInteger();
                if (!reader.ValueOk() || !reader.ExpectChar(',')) return false;
                values.maxLines = lines;
                values.setFlags |= 0x8;
                return true;
            }
            default: break;
        }
    }
    // Reached by control types whose own keywords did not match, and by definitions of none of the
    // types above. The table is used only here, passed on unchanged.
    return ReadControlAttribute(keyword, reader, definition, table);
}

// --- Slider. ---

void SliderDefinition::WriteBody(DefinitionWriter& writer) const {
    // Values without their bit are left out, even though the struct holds defaults for them. With
    // setFlags 0x2, only the maximum of these four is written.
    if ((slider.setFlags & 0x1) != 0) writer.WriteFloat(kTokMinimum, slider.minimum);
    if ((slider.setFlags & 0x2) != 0) writer.WriteFloat(kTokMaximum, slider.maximum);
    if ((slider.setFlags & 0x4) != 0) writer.WriteFloat(kTokStep, slider.step);
    if ((slider.setFlags & 0x8) != 0) writer.WriteFloat(kTokValue, slider.value);
    if (slider.marked) writer.WriteFlag(kTokMarked);
    WriteIfGiven(writer, kTokSliderFile, slider.sliderFile);
    WriteIfGiven(writer, kTokThumbButton, slider.thumbButton);
    // Orientation has no given bit, so one of the two keywords is written in every case; a value
    // other than 1 comes out as horizontal.
    writer.WriteFlag(slider.orientation == 1 ? kTokVertical : kTokHorizontal);
    ControlDefinition::WriteBody(writer);
}

// --- Scroll bar. ---

void ScrollBarDefinition::WriteBody(DefinitionWriter& writer) const {
    WriteIfGiven(writer, kTokTrackFile, scrollBar.trackFile);
    WriteIfGiven(writer, kTokDecreaseButton, scrollBar.decreaseButton);
    WriteIfGiven(writer, kTokThumbFile, scrollBar.thumbFile);
    WriteIfGiven(writer, kTokIncreaseButton, scrollBar.increaseButton);
    // Continues with the slider's attributes, which in turn end with the control's, so the output
    // runs from the most derived level to the base.
    SliderDefinition::WriteBody(writer);
}

// --- Value pair. ---

void ValuePairFrameDefinition::WriteBody(DefinitionWriter& writer) const {
    // Bit 0x1 belongs to the second pair and 0x2 to the first, matching ReadRangeAttribute.
    // Swapping them on one side only would drop or misreport a pair.
    if ((valuePair.setFlags & 0x1) != 0) writer.WriteFloat2(kTokSecondPair, valuePair.second[0], valuePair.second[1]);
    if ((valuePair.setFlags & 0x2) != 0) writer.WriteFloat2(kTokFirstPair, valuePair.first[0], valuePair.first[1]);
    FrameDefinition::WriteBody(writer);
}

// --- Scrolling edit box. ---

void ScrollEditDefinition::WriteBody(DefinitionWriter& writer) const {
    // The child names go by being non-empty, while the two numbers below go by their bits, so a
    // step given as 0 is still written.
    WriteIfGiven(writer, kTokScrollBarChild, scrollEdit.scrollBarChild);
    WriteIfGiven(writer, kTokEditBoxChild, scrollEdit.editBoxChild);
    if ((scrollEdit.setFlags & 0x1) != 0) writer.WriteFloat(kTokScrollStep, scrollEdit.scrollStep);
    if ((scrollEdit.setFlags & 0x2) != 0) writer.WriteFloat(kTokScrollDelay, scrollEdit.scrollDelay);
    ControlDefinition::WriteBody(writer);
}

// --- Text area. ---

void TextAreaDefinition::WriteBody(DefinitionWriter& writer) const {
    WriteIfGiven(writer, kTokTextAreaScrollBar, textArea.scrollBarChild);
    // The bits do not follow the order of writing: gap 0x2, inset 0x4, margin 0x1, line count 0x8.
    // With setFlags 0x9, only the margin and the line count are written.
    if ((textArea.setFlags & 0x2) != 0) writer.WriteFloat(kTokLineGap, textArea.lineGap);
    if ((textArea.setFlags & 0x4) != 0) writer.WriteFloat(kTokTextInset, textArea.textInset);
    if ((textArea.setFlags & 0x1) != 0) writer.WriteFloat(kTokTextMargin, textArea.textMargin);
    if ((textArea.setFlags & 0x8) != 0) writer.WriteInteger(kTokMaxLines, textArea.maxLines);
    ControlDefinition::WriteBody(writer);
}

}  // namespace tessera
