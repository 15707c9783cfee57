/*
 * Reads the attributes of a frame definition, passes them on by inheritance or copy, compares them
 * and writes them back. ReadFrameAttribute receives a keyword already taken from the reader and
 * either stores a value or hands over to a block reader; the first failure ends the attribute.
 * Bits in setFlags record which values were given, and WriteBody and its helpers test the same
 * bits, so reader and writer have to change together. A new field also needs a place in
 * SameFrameValues and, if it is to be passed on, in TakeInheritable.
 */
#include "ui/frames/definitions/frame_definition.h"

#include <cstring>

#include "platform/support/text.h"
#include "ui/frames/definitions/definition_layers.h"
#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_tokens.h"
#include "ui/frames/definitions/definition_values.h"
#include "ui/frames/definitions/definition_writer.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

namespace names = definition_names;

// The most characters of a fog name that are kept; ReadFog cuts a longer name instead of refusing
// it.
constexpr std::size_t kFogNameLimit = 31;

// Three numbers separated by white space, then ",".
bool ReadVector(TokenReader& reader, float* const out) {
    return reader.ExpectNumbers(out, 3) && reader.ExpectChar(',');
}
// The text gives the three numbers in the opposite order to the stored array: 1 0.5 0 is stored as
// {0, 0.5, 1}. WriteReversedVector turns them back, so the two have to agree. Reading into a local
// array first leaves out untouched when the text is bad.
bool ReadReversedVector(TokenReader& reader, float* const out) {
    float text[3];
    if (!ReadVector(reader, text)) return false;
    out[0] = text[2];
    out[1] = text[1];
    out[2] = text[0];
    return true;
}

// kFailed and kUnknown both end a block, but only kUnknown makes ReadAttributeBlock report the
// word itself. Result never answers kUnknown, so an entry function has to return that on its own,
// from its default case.
enum class EntryResult { kRead, kFailed, kUnknown };
EntryResult Result(const bool ok) {
    return ok ? EntryResult::kRead : EntryResult::kFailed;
}

// "{", attributes each read by `entry` (kUnknown for a keyword the block does not take), "}".
template <typename Entry>
bool ReadAttributeBlock(TokenReader& reader, const char* const what, Entry&& entry) {
    if (!reader.ExpectChar('{')) return false;
    for (;;) {
        const int token = reader.Next();
        if (token == kTokCloseBlock) return true;
        // The text ended before the block was closed; without this test the end token would go to
        // the entry function as if it were a keyword.
        if (token == kTokEnd) return false;
        const EntryResult result = entry(token);
        if (result == EntryResult::kUnknown) reader.Report("%s is not a %s attribute", reader.Text().c_str(), what);
        if (result != EntryResult::kRead) return false;
    }
}

bool ReadInteger(TokenReader& reader, std::int32_t& out) {
    // ExpectInteger answers the number itself, so ValueOk has to tell a real number from a failed
    // read. The field is assigned either way, and a caller may use it only when the answer is
    // true.
    out = reader.ExpectInteger();
    return reader.ValueOk() && reader.ExpectChar(',');
}

bool ReadCamera(TokenReader& reader, FrameDefinition& frame) {
    // Filled on the side and put into the frame only when the whole block has been read, so a
    // broken block leaves no half-read camera there.
    DefinitionCamera camera;
    const bool read = ReadAttributeBlock(reader, "camera", [&](const int token) {
        switch (token) {
            case kTokCameraDistance:
                // The last of target, rotation and distance decides the mode: 1 for the target, 2
                // for the other two. A target followed by a distance therefore ends in mode 2,
                // with the target's value still kept. Position, angle and far clip leave the mode
                // alone and set a bit instead.
                camera.mode = 2;
                return Result(reader.ExpectNumberComma(camera.distance));
            case kTokFarClip:
                camera.setFlags |= DefinitionCamera::kFarClipGiven;
                return Result(reader.ExpectNumberComma(camera.farClip));
            case kTokCameraAngle:
                camera.setFlags |= DefinitionCamera::kAngleGiven;
                return Result(reader.ExpectNumberComma(camera.angle));
            case kTokCameraTarget:
                camera.mode = 1;
                return Result(ReadVector(reader, camera.target));
            case kTokCameraRotation:
                camera.mode = 2;
                return Result(reader.ExpectNumberComma(camera.rotation));
            case kTokCameraPosition:
                camera.setFlags |= DefinitionCamera::kPositionGiven;
                return Result(ReadVector(reader, camera.position));
            default: return EntryResult::kUnknown;
        }
    });
    if (!read) return false;
    // Tested after the block is read, so a second camera is parsed to its end before it is
    // refused, and the first one stays.
    if (frame.camera) {
        reader.Report("%s given twice", DefinitionScanner::TokenText(kTokCamera));
        return false;
    }
    frame.camera = camera;
    return true;
}

// Bit 0x4 says the position won and bit 0x8 the direction; setting one clears the other, so the
// later line decides. The remaining bits mark single values: 0x1 intensity, 0x2 attenuation, 0x10
// ambient, 0x20 diffuse. WriteLight depends on these same meanings.
bool ReadLightElement(TokenReader& reader, DefinitionLight& light) {
    return ReadAttributeBlock(reader, "light", [&](const int token) {
        switch (token) {
            case kTokLightDirection:
                light.setFlags = (light.setFlags | 0x8) & ~0x4u;
                return Result(ReadVector(reader, light.direction));
            case kTokLightPosition:
                light.setFlags = (light.setFlags | 0x4) & ~0x8u;
                return Result(ReadVector(reader, light.position));
            case kTokLightAmbient:
                light.setFlags |= 0x10;
                return Result(ReadReversedVector(reader, light.ambient));
            case kTokLightDiffuse:
                // Diffuse and attenuation also choose the direction side. After a position the
                // flags are 0x4; a diffuse line makes them 0x28, and the position's numbers stay
                // in the light although its bit is gone.
                light.setFlags = (light.setFlags | 0x20 | 0x8) & ~0x4u;
                return Result(ReadReversedVector(reader, light.diffuse));
            case kTokLightIntensity:
                light.setFlags |= 0x1;
                return Result(reader.ExpectNumberComma(light.intensity));
            case kTokLightAttenuation:
                light.setFlags = (light.setFlags | 0x2 | 0x8) & ~0x4u;
                return Result(reader.ExpectNumberComma(light.attenuation));
            case kTokLightSlots: return Result(ReadInteger(reader, light.slots));
            default: return EntryResult::kUnknown;
        }
    });
}

bool ReadLights(TokenReader& reader, FrameDefinition& frame) {
    if (!reader.ExpectChar('{')) return false;
    for (;;) {
        const int token = reader.Next();
        if (token == kTokCloseBlock) return true;
        if (token == kTokEnd) return false;
        // Each light starts from fresh defaults, so no flag or value carries over from the one
        // before.
        DefinitionLight light;
        if (!ReadLightElement(reader, light)) return false;
        frame.lights.push_back(light);
    }
}

// Bit 0x1 marks the end, 0x2 the start and 0x4 the colour, as WriteFogEntry expects. The colour is
// stored in the order of the text, unlike the light colours. The slots have no bit.
bool ReadFogEntry(TokenReader& reader, DefinitionFog& fog) {
    return ReadAttributeBlock(reader, "fog", [&](const int token) {
        switch (token) {
            case kTokFogColour:
                fog.setFlags |= 0x4;
                return Result(ReadVector(reader, fog.colour));
            case kTokFogStart:
                fog.setFlags |= 0x2;
                return Result(reader.ExpectNumberComma(fog.start));
            case kTokFogEnd:
                fog.setFlags |= 0x1;
                return Result(reader.ExpectNumberComma(fog.end));
            case kTokFogSlots: return Result(ReadInteger(reader, fog.slots));
            default: return EntryResult::kUnknown;
        }
    });
}

bool ReadFog(TokenReader& reader, FrameDefinition& frame) {
    if (!reader.ExpectChar('{')) return false;
    for (;;) {
        const int token = reader.Next();
        if (token == kTokCloseBlock) return true;
        // Only the entry keyword may stand here, so this also ends the loop when the text runs out
        // before the closing brace.
        if (!reader.Expect(kTokFogEntry, token)) return false;
        DefinitionFog fog;
        if (!reader.ExpectString(fog.name)) return false;
        // The cut comes before the comparison below, so two names that differ only after their
        // 31st character count as the same fog. Case is ignored as well: "Mist" and "MIST" clash.
        if (fog.name.size() > kFogNameLimit) fog.name.resize(kFogNameLimit);
        if (!ReadFogEntry(reader, fog)) return false;
        for (const DefinitionFog& other : frame.fog) {
            if (platform::support::StrCompareNoCase(other.name.c_str(), fog.name.c_str()) == 0) {
                reader.Report("\"%s\" has fog \"%s\" twice", frame.Name().c_str(), fog.name.c_str());
                return false;
            }
        }
        frame.fog.push_back(std::move(fog));
    }
}

bool ReadAnchor(TokenReader& reader, FrameDefinition& frame) {
    DefinitionAnchor anchor;
    bool pointsKnown = false;
    // An anchor that reads well is still refused when its points are not known; neither kind of
    // failure adds anything to the frame.
    if (!ReadDefinitionAnchor(reader, anchor, pointsKnown) || !pointsKnown) return false;
    frame.anchors.push_back(std::move(anchor));
    return true;
}

// A string attribute that leaves the field as it is when empty.
bool ReadNonEmpty(TokenReader& reader, std::string& field) {
    std::string text;
    if (!reader.ExpectString(text) || !reader.ExpectChar(',')) return false;
    if (!text.empty()) field = std::move(text);
    return true;
}

// The parts stand in a fixed order: file, size, flags. All three are read and the file name is
// checked before the frame changes, so a failure leaves the earlier font whole instead of mixing
// old and new parts.
bool ReadFont(TokenReader& reader, FrameDefinition& frame) {
    std::string file;
    std::string flags;
    if (!reader.ExpectString(file) || !reader.ExpectChar(',')) return false;
    float size = 0.0f;
    if (!reader.ExpectNumberComma(size)) return false;
    if (!reader.ExpectString(flags) || !reader.ExpectChar(',')) return false;
    if (file.empty()) return false;
    frame.fontName = std::move(file);
    frame.fontSize = size;
    frame.fontFlags = BitsOfNames(flags, {names::kFontFlag});
    frame.setFlags |= FrameDefinition::kFontGiven;
    return true;
}

void WriteVector(DefinitionWriter& writer, const int keyword, const float* const values) {
    writer.WriteFloat3(keyword, values);
}
void WriteReversedVector(DefinitionWriter& writer, const int keyword, const float* const values) {
    const float text[3] = {values[2], values[1], values[0]};
    writer.WriteFloat3(keyword, text);
}
// Stands in for a missing flag: a camera target, or a light position or direction that lost its
// bit, shows only by its numbers that it was given. Minus zero counts as zero.
bool IsZero(const float* const values) {
    return values[0] == 0.0f && values[1] == 0.0f && values[2] == 0.0f;
}

void WriteCamera(DefinitionWriter& writer, const DefinitionCamera& camera) {
    writer.OpenBlock(kTokCamera);
    if ((camera.setFlags & DefinitionCamera::kPositionGiven) != 0) WriteVector(writer, kTokCameraPosition, camera.position);
    if ((camera.setFlags & DefinitionCamera::kAngleGiven) != 0) writer.WriteFloat(kTokCameraAngle, camera.angle);
    if ((camera.setFlags & DefinitionCamera::kFarClipGiven) != 0) writer.WriteFloat(kTokFarClip, camera.farClip);
    // Every value that was given is written, the one that decided the mode last, so the camera
    // reads back whole.
    const bool targetSet = !IsZero(camera.target);
    // Rotation and distance are written as a pair as soon as either differs from zero, so a
    // rotation of 0 with a distance of 5 writes both.
    const bool pairSet = camera.rotation != 0.0f || camera.distance != 0.0f;
    if (camera.mode == 1) {
        if (pairSet) {
            writer.WriteFloat(kTokCameraRotation, camera.rotation);
            writer.WriteFloat(kTokCameraDistance, camera.distance);
        }
        // Written even when it is all zero, because this line is what brings back mode 1. Standing
        // after the pair, it also overrides the mode 2 that the pair sets on reading.
        WriteVector(writer, kTokCameraTarget, camera.target);
    } else if (camera.mode == 2) {
        if (targetSet) WriteVector(writer, kTokCameraTarget, camera.target);
        writer.WriteFloat(kTokCameraRotation, camera.rotation);
        writer.WriteFloat(kTokCameraDistance, camera.distance);
    }
    writer.CloseBlock();
}

// The position and the direction exclude each other in the flags: the one that won is written
// last and the other's value (when it has one) before it, so both read back.
void WriteLight(DefinitionWriter& writer, const DefinitionLight& light) {
    writer.OpenBlock(kTokLight);
    if ((light.setFlags & 0x1) != 0) writer.WriteFloat(kTokLightIntensity, light.intensity);
    if ((light.setFlags & 0x10) != 0) WriteReversedVector(writer, kTokLightAmbient, light.ambient);
    const auto writePosition = [&] {
        // A position that won is written even at zero, since its line is what sets 0x4; one that
        // lost is written only if it has a value.
        if ((light.setFlags & 0x4) != 0 || !IsZero(light.position)) WriteVector(writer, kTokLightPosition, light.position);
    };
    const auto writeDirectionGroup = [&] {
        if ((light.setFlags & 0x2) != 0) writer.WriteFloat(kTokLightAttenuation, light.attenuation);
        if ((light.setFlags & 0x20) != 0) WriteReversedVector(writer, kTokLightDiffuse, light.diffuse);
        // With attenuation or diffuse present, their lines already bring back 0x8, so a zero
        // direction can be left out. With 0x8 and neither of those, leaving it out would lose the
        // bit.
        const bool onlyDirection = (light.setFlags & 0x8) != 0 && (light.setFlags & 0x22) == 0;
        if (onlyDirection || !IsZero(light.direction)) WriteVector(writer, kTokLightDirection, light.direction);
    };
    // Flags 0x24 show why the order matters: on reading, the diffuse line gives 0x28, and the
    // position line after it turns that into 0x24 again. The other way round the light would end
    // on the direction side.
    if ((light.setFlags & 0x4) != 0) {
        writeDirectionGroup();
        writePosition();
    } else {
        writePosition();
        writeDirectionGroup();
    }
    // The slots have no flag, so the number is written whatever it is; WriteFogEntry instead
    // leaves out a zero.
    writer.WriteInteger(kTokLightSlots, light.slots);
    writer.CloseBlock();
}

void WriteFogEntry(DefinitionWriter& writer, const DefinitionFog& fog) {
    // The header carries a name, which OpenBlock cannot write, so the line and its indentation are
    // done by hand; CloseBlock takes the level back.
    writer.AppendLine("%s \"%s\" {\n", DefinitionScanner::TokenText(kTokFogEntry), fog.name.c_str());
    writer.Indent();
    if ((fog.setFlags & 0x1) != 0) writer.WriteFloat(kTokFogEnd, fog.end);
    if ((fog.setFlags & 0x2) != 0) writer.WriteFloat(kTokFogStart, fog.start);
    if ((fog.setFlags & 0x4) != 0) WriteVector(writer, kTokFogColour, fog.colour);
    if (fog.slots != 0) writer.WriteInteger(kTokFogSlots, fog.slots);
    writer.CloseBlock();
}

}  // namespace

// Answers false for a definition that is not a frame and for a keyword not listed here, just as
// for a value that fails to read, so the answer alone does not tell these apart.
bool ReadFrameAttribute(const int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable*) {
    auto* const frame = dynamic_cast<FrameDefinition*>(&definition);
    if (frame == nullptr) return false;
    switch (keyword) {
        case kTokWidth:
        case kTokHeight: {
            // The value counts only with its comma: the flag says what is written back.
            float value = 0.0f;
            if (!reader.ExpectNumberComma(value)) return false;
            (keyword == kTokWidth ? frame->width : frame->height) = value;
            frame->setFlags |= keyword == kTokWidth ? FrameDefinition::kWidthGiven : FrameDefinition::kHeightGiven;
            return true;
        }
        case kTokAlpha: {
            const std::int32_t alpha = reader.ExpectInteger();
            if (!reader.ValueOk() || !reader.ExpectChar(',')) return false;
            // 300 is held at 255. Only the low byte of other numbers is kept, so the stored alpha
            // stays within 0 to 255.
            frame->alpha = alpha > 255 ? 255u : static_cast<std::uint32_t>(alpha) & 0xFFu;
            frame->setFlags |= FrameDefinition::kAlphaGiven;
            return true;
        }
        case kTokModel: return ReadNonEmpty(reader, frame->modelName);
        case kTokTooltip: return ReadNonEmpty(reader, frame->tooltipName);
        case kTokNextFocus: return ReadNonEmpty(reader, frame->nextFocusName);
        case kTokStyle:
        case kTokOptions: {
            std::string text;
            if (!reader.ExpectString(text) || !reader.ExpectChar(',')) return false;
            // The bits are added to those already there, so repeated attributes join up and a
            // later one cannot clear a style or an option, not even an inherited one.
            if (keyword == kTokStyle) {
                frame->styleBits |= BitsOfNames(text, names::kStyleNames);
            } else {
                frame->optionBits |= BitsOfNames(text, names::kOptionNames);
            }
            return true;
        }
        case kTokFrameFont: return ReadFont(reader, *frame);
        // For this and the marks below, the bare keyword is the whole value: it can switch a mark
        // on, and no attribute here switches it off.
        case kTokDecorateFileNames: frame->decorateFileNames = true; return reader.ExpectChar(',');
        case kTokAllPoints: frame->allPoints = true; return reader.ExpectChar(',');
        case kTokFocusGroup: frame->focusGroup = true; return reader.ExpectChar(',');
        case kTokFocusCycle: frame->focusCycle = true; return reader.ExpectChar(',');
        case kTokTakeFocus: frame->takeFocus = true; return reader.ExpectChar(',');
        case kTokAnchor: return ReadAnchor(reader, *frame);
        case kTokCamera: return ReadCamera(reader, *frame);
        case kTokLights: return ReadLights(reader, *frame);
        case kTokFog: return ReadFog(reader, *frame);
        default: return false;
    }
}

// Replaces the fields instead of merging them, so values read before this call are lost, while
// lights and anchors read after it are added behind the inherited ones. The focus marks, the next
// focus name, the fog and the frame creator are left out on purpose of the list: they keep their
// own values.
void FrameDefinition::TakeInheritable(const FrameDefinition& base) {
    // The flags have to travel with the values they describe. A width taken from the base thus
    // counts as given, and WriteBody writes it out with the definition.
    setFlags = base.setFlags;
    decorateFileNames = base.decorateFileNames;
    styleBits = base.styleBits;
    modelName = base.modelName;
    tooltipName = base.tooltipName;
    fontName = base.fontName;
    fontSize = base.fontSize;
    fontFlags = base.fontFlags;
    allPoints = base.allPoints;
    width = base.width;
    height = base.height;
    optionBits = base.optionBits;
    camera = base.camera;
    alpha = base.alpha;
    lights = base.lights;
    anchors = base.anchors;
}

bool FrameDefinition::InheritFrom(const DefinitionBase& base) {
    if (!DefinitionBase::InheritFrom(base)) return false;
    // A base that is not a frame is no failure: only the fields of DefinitionBase are taken from
    // it and the answer is still true.
    if (const auto* const frame = dynamic_cast<const FrameDefinition*>(&base)) TakeInheritable(*frame);
    return true;
}

// The focus marks stay with the definition that was written with them.
bool FrameDefinition::CopyFrom(const DefinitionBase& source) {
    const auto* const frame = dynamic_cast<const FrameDefinition*>(&source);
    // A source of another kind has no frame fields to give, so the base class copies what both
    // share.
    if (frame == nullptr) return DefinitionBase::CopyFrom(source);
    CopyBaseFields(source);
    TakeInheritable(*frame);
    // Fog and the frame creator go along in a copy although they are not inherited.
    fog = frame->fog;
    frameCreator = frame->frameCreator;
    // The old children go first, so that the clones replace them instead of joining them.
    ClearChildren();
    return CloneChildrenOf(source);
}

bool FrameDefinition::SameFrameValues(const FrameDefinition& o) const {
    // Plain comparison of floats: 0 and minus zero count as equal, and a NaN makes a definition
    // differ even from itself. SameClassValues is asked last, and only when all the values before
    // it agree.
    return setFlags == o.setFlags && decorateFileNames == o.decorateFileNames && styleBits == o.styleBits &&
           modelName == o.modelName && tooltipName == o.tooltipName && fontName == o.fontName &&
           allPoints == o.allPoints && width == o.width && height == o.height && fontSize == o.fontSize &&
           optionBits == o.optionBits && fontFlags == o.fontFlags && camera == o.camera && alpha == o.alpha &&
           focusCycle == o.focusCycle && takeFocus == o.takeFocus && nextFocusName == o.nextFocusName &&
           focusGroup == o.focusGroup && lights == o.lights && anchors == o.anchors && fog == o.fog &&
           frameCreator == o.frameCreator && SameClassValues(o);
}

// Adds no key of its own and only passes the list down to child frames. Children that are not
// frames are skipped with all below them.
void FrameDefinition::CollectStringKeys(std::vector<std::string>& keys) const {
    for (const auto& child : Children()) {
        // The cast is unchecked, so IsFrame may be true only for a FrameDefinition or a class
        // derived from it. ApplyStringTable makes the same walk and relies on the same rule.
        if (child->IsFrame()) static_cast<const FrameDefinition&>(*child).CollectStringKeys(keys);
    }
}

void FrameDefinition::ApplyStringTable(const StringKeyTable& table) {
    for (const auto& child : Children()) {
        if (child->IsFrame()) static_cast<FrameDefinition&>(*child).ApplyStringTable(table);
    }
}

// Values with a bit in setFlags are written when the bit is set, so a width given as 0 is not
// lost; strings, marks and lists are written when they are not empty or false. The lines of the
// base class come last.
void FrameDefinition::WriteBody(DefinitionWriter& writer) const {
    if (styleBits != 0) writer.WriteString(kTokStyle, NamesOfBits(styleBits, names::kStyleNames).c_str());
    if (!modelName.empty()) writer.WriteString(kTokModel, modelName.c_str());
    if (!tooltipName.empty()) writer.WriteString(kTokTooltip, tooltipName.c_str());
    if (allPoints) writer.WriteFlag(kTokAllPoints);
    if ((setFlags & kWidthGiven) != 0) writer.WriteFloat(kTokWidth, width);
    if ((setFlags & kHeightGiven) != 0) writer.WriteFloat(kTokHeight, height);
    if ((setFlags & kAlphaGiven) != 0) writer.WriteInteger(kTokAlpha, static_cast<std::int32_t>(alpha));
    if (decorateFileNames) writer.WriteFlag(kTokDecorateFileNames);
    if (!nextFocusName.empty()) writer.WriteString(kTokNextFocus, nextFocusName.c_str());
    if (focusCycle) writer.WriteFlag(kTokFocusCycle);
    if (takeFocus) writer.WriteFlag(kTokTakeFocus);
    if (focusGroup) writer.WriteFlag(kTokFocusGroup);
    if ((setFlags & kFontGiven) != 0) {
        // NamesOfBits turns the bits back into the names that ReadFont hands to BitsOfNames, so
        // both need the same name list.
        const std::string flagNames = NamesOfBits(fontFlags, {names::kFontFlag});
        writer.AppendLine("%s \"%s\", %s, \"%s\",\n", DefinitionScanner::TokenText(kTokFrameFont), fontName.c_str(),
                          DefinitionWriter::FormatNumber(fontSize).c_str(), flagNames.c_str());
    }
    if (optionBits != 0) writer.WriteString(kTokOptions, NamesOfBits(optionBits, names::kOptionNames).c_str());
    if (camera) WriteCamera(writer, *camera);
    // An empty list writes no block at all. Otherwise the lights go out in stored order, which is
    // the order ReadLights adds them in.
    if (!lights.empty()) {
        writer.OpenBlock(kTokLights);
        for (const DefinitionLight& light : lights) WriteLight(writer, light);
        writer.CloseBlock();
    }
    if (!fog.empty()) {
        writer.OpenBlock(kTokFog);
        for (const DefinitionFog& entry : fog) WriteFogEntry(writer, entry);
        writer.CloseBlock();
    }
    for (const DefinitionAnchor& anchor : anchors) WriteDefinitionAnchor(writer, anchor);
    WriteBaseAttributes(writer);
}

}  // namespace tessera
