#pragma once
// What the apply steps of the frame definition classes share while one definition is applied to
// its frame: the build's parent, context and link list, the children the class took for parts of
// its frame, and the value conversions every class uses.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/frame_from_definition.h"

namespace tessera {

class DefinitionBase;

struct FrameBuild {
    Frame* parent = nullptr;
    std::int32_t context = 0;
    FrameLinkList* links = nullptr;
    // One mark per child of the definition being applied: taken for a part of its frame, so the
    // children pass leaves it alone.
    std::vector<bool> claimed;
};

// The part every frame definition class applies first.
void ApplyFrameDefinition(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build);

// A class's apply step; every one runs its base class's step first.
using FrameClassApply = void (*)(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build);
// The step of a frame type (1 to 26); the frame definition's own for any other.
FrameClassApply FrameClassApplyOf(int typeIndex);

// Takes the child of that name whose type passes `fits` (the last such child wins); null when the
// name is empty or no child fits.
const FrameDefinition* ClaimChild(const FrameDefinition& definition, FrameBuild& build, const std::string& name,
                                  bool (*fits)(const DefinitionBase& child));
// Applies a claimed child onto a part of the frame, registered under the child's name.
void ApplyChildToPart(const FrameDefinition* child, LayoutFrame* part, LayoutFrame& frame, FrameBuild& build);

// Four channels 0 to 1 as one word, alpha in the top byte: each times 255, truncated.
std::uint32_t PackedColour(float alpha, float red, float green, float blue);
// The file name the registry's hook chooses for a definition's file (the name itself without one).
std::string HookedFileName(const DefinitionBase& definition, const std::string& fileName);
// The value of the named string of that name when there is one, else the text.
std::string ResolvedText(const std::string& text);

}  // namespace tessera
