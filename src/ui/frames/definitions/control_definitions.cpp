/*
 * Turns one attribute keyword at a time into a field of a model frame, control, text button, check
 * box or value control, and writes such definitions back as text. Reading tries the more derived
 * classes first and hands a keyword they don't know down to the control part and then the model
 * part. Writing follows the same chain: a class puts out its own attributes, then calls its
 * parent's WriteBody. Both directions share the keyword numbers below, so what one writes the
 * other can match.
 */
#include "ui/frames/definitions/control_definitions.h"

#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/definitions/definition_values.h"
#include "ui/frames/definitions/definition_writer.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

namespace names = definition_names;

constexpr int kTokModelFile = 304;
constexpr int kTokSequence = 305;
constexpr int kTokModelScale = 306;
constexpr int kTokTextChild = 307;
constexpr int kTokTextOffset = 308;
constexpr int kTokControlValue = 320;
constexpr int kTokChecked = 321;
constexpr int kTokCheckMark = 322;
constexpr int kTokDisabledCheckMark = 323;
constexpr int kTokControlFile = 325;
constexpr int kTokBehaviour = 326;
// The four backdrops and two highlights need consecutive numbers, because reader and writer turn
// keyword into array index and back by plain arithmetic.
constexpr int kTokFirstBackdrop = 327;  // to 330
constexpr int kTokFirstHighlight = 331;  // and 332
constexpr int kTokHotKey = 333;

// An empty string counts as not given, so a base can't blank a field. A non-empty one replaces
// whatever the field holds, so inheriting after a definition's own attributes were read would
// overwrite them.
void TakeIfGiven(std::string& field, const std::string& base) {
    if (!base.empty()) field = base;
}

// Only the names of the behaviours that apply to the class count, so what is read is what the
// class writes back.
std::uint32_t BehaviourBits(const std::string& text, const std::uint32_t classFlags) {
    // Each row is looked up through a table of one entry, since the class filter differs from row
    // to row. A row with selectorType 3 counts when classFlags has bit 3 (value 8) set.
    std::uint32_t bits = 0;
    for (const names::BehaviourName& row : names::kBehaviourNames) {
        if ((classFlags & (1u << row.selectorType)) == 0) continue;
        const names::NamedBit one[1] = {{row.name, row.bit}};
        bits |= BitsOfNames(text, one);
    }
    return bits;
}

// The reverse of BehaviourBits, with the same class filter. The result is empty when no set bit
// belongs to a row of this class, and callers must expect that.
std::string BehaviourNames(const std::uint32_t bits, const std::uint32_t classFlags) {
    std::string text;
    for (const names::BehaviourName& row : names::kBehaviourNames) {
        if ((bits & row.bit) == 0 || (classFlags & (1u << row.selectorType)) == 0) continue;
        if (!text.empty()) text += names::kNameListJoiner;
        text += row.name;
    }
    return text;
}

// Keeps the first byte of the string, with a to z raised to capitals: "quit" gives 'q' (113),
// stored as 81. An empty string gives 0, which the writer takes as no hot key. On failure the key
// stays as it was.
bool ReadHotKey(TokenReader& reader, std::uint32_t& key) {
    std::string text;
    if (!reader.ExpectString(text) || !reader.ExpectChar(',')) return false;
    // Without the cast, a byte above 127 could be sign-extended into a huge code where char is
    // signed.
    std::uint32_t code = text.empty() ? 0u : static_cast<unsigned char>(text[0]);
    if (code >= 'a' && code <= 'z') code -= 32;
    key = code;
    return true;
}

// The last step for control and model keywords: one that is unknown here gives false, the same
// result as a malformed value.
bool ReadModelAttribute(const int keyword, TokenReader& reader, ModelFrameDefinition& definition) {
    ModelFrameDefinition::Values& model = definition.model;
    switch (keyword) {
        case kTokModelFile: return ReadStringField(reader, model.modelFile, false);
        case kTokSequence: {
            // The integer comes back as the return value, so ValueOk has to be asked before the
            // number is stored.
            const std::int32_t sequence = reader.ExpectInteger();
            if (!reader.ValueOk() || !reader.ExpectChar(',')) return false;
            model.sequence = sequence;
            return true;
        }
        case kTokModelScale: {
            // Three numbers must be present but the first one alone is kept: 2, 3 and 4 give a
            // scale of 2, written back as 2, 2, 2.
            float scale[3];
            if (!reader.ExpectNumbers(scale, 3) || !reader.ExpectChar(',')) return false;
            model.scale = scale[0];
            model.scaleGiven = true;
            return true;
        }
        default: return false;
    }
}

bool ReadControlPart(const int keyword, TokenReader& reader, ControlDefinition& definition) {
    ControlDefinition::Values& control = definition.control;
    if (keyword >= kTokFirstBackdrop && keyword < kTokFirstBackdrop + 4) {
        // Keyword 329 gives index 2, the disabled backdrop; below, 332 gives index 1, the
        // highlight under the mouse.
        return ReadStringField(reader, control.stateBackdrops[keyword - kTokFirstBackdrop], true);
    }
    if (keyword >= kTokFirstHighlight && keyword < kTokFirstHighlight + 2) {
        return ReadStringField(reader, control.highlights[keyword - kTokFirstHighlight], true);
    }
    switch (keyword) {
        case kTokControlFile: return ReadStringField(reader, control.controlFile, true);
        case kTokHotKey: return ReadHotKey(reader, control.hotKey);
        case kTokBehaviour: {
            std::string text;
            if (!reader.ExpectString(text) || !reader.ExpectChar(',')) return false;
            // Replaces the earlier bits instead of adding to them, so a second behaviour attribute
            // overrides the first.
            control.behaviour = BehaviourBits(text, definition.ClassFlags());
            return true;
        }
        default: return ReadModelAttribute(keyword, reader, definition);
    }
}

}  // namespace

// Expects the keyword to be consumed already and the reader to stand at its value. A break in the
// class switches is no failure; it lets the keyword fall through to the checks for the base
// classes.
bool ReadControlAttribute(const int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable*) {
    if (auto* const checkBox = dynamic_cast<CheckBoxDefinition*>(&definition)) {
        switch (keyword) {
            case kTokChecked: checkBox->checkBox.checked = true; return reader.ExpectChar(',');
            case kTokCheckMark: return ReadStringField(reader, checkBox->checkBox.checkMarks[0], false);
            case kTokDisabledCheckMark: return ReadStringField(reader, checkBox->checkBox.checkMarks[1], false);
            default: break;
        }
    }
    if (auto* const textButton = dynamic_cast<TextButtonDefinition*>(&definition)) {
        switch (keyword) {
            case kTokTextChild: return ReadStringField(reader, textButton->textButton.textChild, true);
            case kTokTextOffset: return ReadDefinitionPair(reader, textButton->textButton.textOffset);
            default: break;
        }
    }
    if (auto* const valueControl = dynamic_cast<ValueControlDefinition*>(&definition)) {
        if (keyword == kTokControlValue) {
            if (!ReadNumberField(reader, valueControl->valueControl.value)) return false;
            // Marked after the number was read, so a failed read doesn't make the value count as
            // given.
            valueControl->valueControl.valueGiven = true;
            return true;
        }
    }
    // Must come before the model check: a control is a model frame too, and there its own keywords
    // would be refused.
    if (auto* const control = dynamic_cast<ControlDefinition*>(&definition)) return ReadControlPart(keyword, reader, *control);
    if (auto* const model = dynamic_cast<ModelFrameDefinition*>(&definition)) return ReadModelAttribute(keyword, reader, *model);
    return false;
}

// --- Model frame. ---

void ModelFrameDefinition::InheritValuesFrom(const ModelFrameDefinition& other) {
    // The file is kept when the base names none, but scale, its mark and sequence are taken as
    // they are: a base without a scale brings back 1.0 and an unset mark.
    TakeIfGiven(model.modelFile, other.model.modelFile);
    model.scale = other.model.scale;
    model.scaleGiven = other.model.scaleGiven;
    model.sequence = other.model.sequence;
}

void ModelFrameDefinition::WriteBody(DefinitionWriter& writer) const {
    if (!model.modelFile.empty()) writer.WriteString(kTokModelFile, model.modelFile.c_str());
    // Written even at the default of -1, unlike the file and the scale.
    writer.WriteInteger(kTokSequence, model.sequence);
    if (model.scaleGiven) {
        // Repeated three times because the reader demands three numbers.
        const float scale[3] = {model.scale, model.scale, model.scale};
        writer.WriteFloat3(kTokModelScale, scale);
    }
    FrameDefinition::WriteBody(writer);
}

// --- Control. ---

// The hot key stays with the definition that was written with it.
void ControlDefinition::CopyValuesFrom(const ControlDefinition& other) {
    // The assignment replaces the whole struct, so the key is saved before it and put back after.
    const std::uint32_t hotKey = control.hotKey;
    control = other.control;
    control.hotKey = hotKey;
}

// Behaviour is replaced even by a base that has none, while strings follow TakeIfGiven. The hot
// key is left untouched.
void ControlDefinition::InheritValuesFrom(const ControlDefinition& other) {
    control.behaviour = other.control.behaviour;
    TakeIfGiven(control.controlFile, other.control.controlFile);
    for (int i = 0; i < 4; ++i) TakeIfGiven(control.stateBackdrops[i], other.control.stateBackdrops[i]);
    for (int i = 0; i < 2; ++i) TakeIfGiven(control.highlights[i], other.control.highlights[i]);
}

void ControlDefinition::WriteControlPart(DefinitionWriter& writer) const {
    if (control.behaviour != 0) {
        const std::string text = BehaviourNames(control.behaviour, ClassFlags());
        // Bits may be set and still yield no name for this class; the attribute is then left out
        // rather than written empty.
        if (!text.empty()) writer.WriteString(kTokBehaviour, text.c_str());
    }
    if (!control.controlFile.empty()) writer.WriteString(kTokControlFile, control.controlFile.c_str());
    for (int i = 0; i < 4; ++i) {
        if (!control.stateBackdrops[i].empty()) writer.WriteString(kTokFirstBackdrop + i, control.stateBackdrops[i].c_str());
    }
    for (int i = 0; i < 2; ++i) {
        if (!control.highlights[i].empty()) writer.WriteString(kTokFirstHighlight + i, control.highlights[i].c_str());
    }
    if (control.hotKey != 0) {
        // Makes a one-character string of the code, so 65 is written as "A" and reads back as 65.
        const char key[2] = {static_cast<char>(control.hotKey), '\0'};
        writer.WriteString(kTokHotKey, key);
    }
}

void ControlDefinition::WriteBody(DefinitionWriter& writer) const {
    WriteControlPart(writer);
    ModelFrameDefinition::WriteBody(writer);
}

// --- Text button. ---

void TextButtonDefinition::WriteBody(DefinitionWriter& writer) const {
    if (!textButton.textChild.empty()) writer.WriteString(kTokTextChild, textButton.textChild.c_str());
    // An offset of 0, 0 is the default and is omitted; if either part differs, both are written.
    if (textButton.textOffset[0] != 0.0f || textButton.textOffset[1] != 0.0f) {
        writer.WriteFloat2(kTokTextOffset, textButton.textOffset[0], textButton.textOffset[1]);
    }
    ControlDefinition::WriteBody(writer);
}

// --- Check box. ---

void CheckBoxDefinition::InheritValuesFrom(const CheckBoxDefinition& other) {
    // Taken unconditionally, so an unchecked base clears the state, whereas empty check marks
    // leave the present ones.
    checkBox.checked = other.checkBox.checked;
    for (int i = 0; i < 2; ++i) TakeIfGiven(checkBox.checkMarks[i], other.checkBox.checkMarks[i]);
}

void CheckBoxDefinition::WriteBody(DefinitionWriter& writer) const {
    // The keyword alone means checked; unchecked is expressed by its absence.
    if (checkBox.checked) writer.WriteFlag(kTokChecked);
    if (!checkBox.checkMarks[0].empty()) writer.WriteString(kTokCheckMark, checkBox.checkMarks[0].c_str());
    if (!checkBox.checkMarks[1].empty()) writer.WriteString(kTokDisabledCheckMark, checkBox.checkMarks[1].c_str());
    ControlDefinition::WriteBody(writer);
}

// --- Value control. ---

void ValueControlDefinition::WriteBody(DefinitionWriter& writer) const {
    // Tests the mark and not the number, so a value given explicitly as 0.01, equal to the
    // default, is still written.
    if (valueControl.valueGiven) writer.WriteFloat(kTokControlValue, valueControl.value);
    ControlDefinition::WriteBody(writer);
}

}  // namespace tessera
