/*
 * Choices made on the palette pages are compared here and turned into the tool the world view
 * works with. ToolOfChoice handles regions, doodads and units itself and hands the other kinds to
 * TerrainToolOfChoice, which answers a non-terrain kind with a tool that has a brush but no type.
 * Both build a fresh record on each call and keep no state.
 */
#include "editor/app/palettes/palette_choice.h"

#include <cmath>

#include "editor/document/tool_record.h"

namespace tessera {

namespace {

constexpr float kRealTolerance = 1e-4f;

}  // namespace

bool ChoiceRecord::Matches(const ChoiceRecord& other) const {
    if (kind != other.kind) return false;
    // Unset fields are wildcards on this side alone, so the order of the operands matters: a
    // pattern of 7 and unset matches 7 and 2, while 7 and 2 as the pattern fails against 7 and
    // unset.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] != kChoiceValueUnset && values[i] != other.values[i]) return false;
    }
    for (std::size_t i = 0; i < reals.size(); ++i) {
        // The negated comparison makes a NaN on either side a mismatch.
        if (reals[i] != kChoiceRealUnset && !(std::fabs(reals[i] - other.reals[i]) < kRealTolerance))
            return false;
    }
    return true;
}

std::int32_t PalettePageOfEditMode(const std::int32_t mode) {
    constexpr std::int32_t kPages[] = {0, 2, 1, 3, 4};
    return mode >= 0 && mode < 5 ? kPages[mode] : -1;
}

ToolRecord TerrainToolOfChoice(const ChoiceRecord& choice) {
    ToolRecord tool;
    tool.brushSize = choice.brushSize;
    tool.brushShape = choice.brushShape;
    if (choice.kind != kChoiceTerrain) return tool;
    const std::int32_t tile = choice.values[0];
    const std::int32_t cliffOperation = choice.values[1];
    const std::int32_t cliffCode = choice.values[2];
    const std::int32_t heightOperation = choice.values[3];
    // A cliff operation without a cliff code does not count as a choice.
    if (tile == kChoiceValueUnset && cliffCode == kChoiceValueUnset && heightOperation == kChoiceValueUnset)
        return tool;
    tool.type = kToolCombinedTerrain;
    tool.code = tile;
    // The operation is passed on only together with a cliff code; the other three words are copied
    // as they are, the unset word included.
    tool.secondValue = cliffCode != kChoiceValueUnset ? cliffOperation : kToolValueNone;
    tool.thirdValue = cliffCode;
    tool.heightOperation = heightOperation;
    return tool;
}

ToolRecord ToolOfChoice(const ChoiceRecord& choice) {
    if (choice.kind == kChoiceRegion) {
        ToolRecord tool;
        if (choice.values[0] == kRegionDrawingChoice) tool.type = kToolRegionDrawing;
        return tool;
    }
    if (choice.kind == kChoiceDoodad) {
        ToolRecord tool;
        tool.brushSize = choice.brushSize;
        tool.brushShape = choice.brushShape;
        // Code 0 counts as nothing chosen, just like the unset word.
        if (choice.values[0] == kChoiceValueUnset || choice.values[0] == 0) return tool;
        tool.type = kToolDoodadBrush;
        tool.code = choice.values[0];
        // The variation (-1 random), the facing (-1 random), the placement mode and the variant.
        const auto carry = [](const std::int32_t value) {
            return value != kChoiceValueUnset ? value : kToolValueNone;
        };
        tool.tileVariation = carry(choice.values[1]);
        tool.secondValue = carry(choice.values[2]);
        tool.thirdValue = carry(choice.values[3]);
        tool.fourthValue = carry(choice.values[4]);
        return tool;
    }
    if (choice.kind != kChoiceUnit) return TerrainToolOfChoice(choice);
    ToolRecord tool;
    tool.brushSize = choice.brushSize;
    tool.brushShape = choice.brushShape;
    if (choice.values[0] == kChoiceValueUnset || choice.values[0] == 0) return tool;
    tool.type = kToolUnitPlacement;
    tool.code = choice.values[0];
    // An owner left unset becomes player 0.
    tool.secondValue = choice.values[1] != kChoiceValueUnset ? choice.values[1] : 0;
    return tool;
}

}  // namespace tessera
