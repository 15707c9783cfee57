#pragma once
// Image layers, text layers and backdrop styles: the small drawable objects that definitions use.
// Written at the top of a file with a name they are registered under "/" and the name and shared
// by reference; written inside a definition they belong to it alone.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/frames/definitions/definition_anchor.h"

namespace tessera {

class TokenReader;

// What image and text layers share: name, size and anchors.
struct LayerCommon {
    std::string name;
    bool owned = true;
    float width = 0.0f;
    float height = 0.0f;
    float anchorOffset[2] = {0, 0};
    int anchorPoint = 4;  // the single anchor; 9 for none
    std::vector<DefinitionAnchor> anchors;
    bool operator==(const LayerCommon&) const = default;
};

struct ImageLayer : LayerCommon {
    std::string file;
    std::uint32_t colour = 0xFF00FF00u;
    int drawMode = 2;
    // Kept third, first, fourth, second value as written.
    float texCoords[4] = {0, 0, 1, 1};
    bool SameValues(const ImageLayer& other) const;
};

struct TextLayer : LayerCommon {
    std::string font;
    float fontHeight = 0.0f;
    std::uint32_t unusedWord = 0;
    std::int32_t setting = 0;
    std::string text;
    std::uint32_t textColour = 0xFFFFFFFFu;
    std::uint32_t shadowColour = 0xFF000000u;
    float shadowOffset[2] = {0, 0};
    int justifyH = 0;  // 1 left, 2 centre, 4 right
    int justifyV = 0;  // 8 top, 16 middle, 32 bottom
    float justifyOffset[2] = {0, 0};
    bool SameValues(const TextLayer& other) const;
};

struct BackdropStyle {
    std::string name;
    bool owned = true;
    std::uint32_t edgePieces = 0;
    bool tile = false;
    float cornerSize = 0.025f;
    float tileSize = 0.0f;
    float insets[4] = {0, 0, 0, 0};
    std::string background;
    std::string edgeFile;
    bool operator==(const BackdropStyle&) const = default;
    // Every value but the name and the owned mark.
    bool SameValues(const BackdropStyle& other) const;
};

using ImageLayerRef = std::shared_ptr<ImageLayer>;
using TextLayerRef = std::shared_ptr<TextLayer>;
using BackdropStyleRef = std::shared_ptr<BackdropStyle>;

// Read one object from the token after its statement keyword. Null when a top-level name is
// registered twice or the reading failed; `registeredOut` says whether it went into its table.
ImageLayerRef ParseImageLayer(TokenReader& reader);
TextLayerRef ParseTextLayer(TokenReader& reader);
BackdropStyleRef ParseBackdropStyle(TokenReader& reader);

// The registered object of a name: a name starting with "/" as it stands, any other along the
// current name path from the innermost level outwards.
ImageLayerRef FindImageLayer(const std::string& name);
TextLayerRef FindTextLayer(const std::string& name);
BackdropStyleRef FindBackdropStyle(const std::string& name);
// The key a registered object has (null when it is not registered).
const char* RegisteredImageLayerKey(const ImageLayer* layer);
const char* RegisteredTextLayerKey(const TextLayer* layer);
const char* RegisteredBackdropStyleKey(const BackdropStyle* style);

// References: "CopyAs" "name", (optional) then a registered name or a layer described in place.
ImageLayerRef ParseImageLayerReference(TokenReader& reader);
TextLayerRef ParseTextLayerReference(TokenReader& reader);

// The FramePoint of a point keyword after Place: 9 for any other token.
int SinglePointFromKeyword(int token);
// The FramePoint of one of the nine point keywords, -1 for any other token.
int FramePointFromKeyword(int token);
int PointKeyword(int point);
// The OR of the bits of the known piece names in the text.
std::uint32_t ParsePieceNames(const char* text);
// A channel number to its byte (1.0 gives 255).
std::uint32_t ColourChannelByte(float value);

void ClearLayerTables();

class DefinitionWriter;
void WriteImageLayerEntries(DefinitionWriter& writer, const ImageLayer& layer);
void WriteTextLayerEntries(DefinitionWriter& writer, const TextLayer& layer);
void WriteBackdropStyleEntries(DefinitionWriter& writer, const BackdropStyle& style);

}  // namespace tessera
