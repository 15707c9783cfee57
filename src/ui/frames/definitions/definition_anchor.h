#pragma once
// An anchor as definitions and layers write it: a point of the object at a point of another,
// named frame, with an offset.

#include <cstdint>
#include <string>

namespace tessera {

class DefinitionWriter;
class TokenReader;

struct DefinitionAnchor {
    std::uint32_t frameWords[2] = {0, 0};  // for frame creation; 0 in definitions
    float x = 0.0f;
    float y = 0.0f;
    int point = 0;
    int relativePoint = 0;
    std::string relativeTo;  // at most 63 characters kept
    bool operator==(const DefinitionAnchor&) const = default;
};

// point "," "name" "," point "," x "," y ","; false when the text is not of that form. A point
// that is not one of the nine is reported and clears `pointsKnown`.
bool ReadDefinitionAnchor(TokenReader& reader, DefinitionAnchor& anchor, bool& pointsKnown);
void WriteDefinitionAnchor(DefinitionWriter& writer, const DefinitionAnchor& anchor);

}  // namespace tessera
