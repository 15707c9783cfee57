/*
 * Reads image layers, text layers and backdrop styles from a token stream, keeps the named
 * top-level ones in one global table per type, and writes their entries back as text. ParseObject
 * handles the part common to the three statements and passes each entry keyword to the ReadEntry
 * overload of the type. An object read while the load's path is empty is registered under "/" and
 * its name; a named one read deeper is marked owned and stays out of the table. References search
 * the path outwards and copy a registered object before changing it. The tables outlive a load and
 * keep their objects until ClearLayerTables runs.
 */
#include "ui/frames/definitions/definition_layers.h"

#include "ui/frames/definitions/definition_values.h"

#include <cmath>
#include <cstring>

#include "base/hash_table.h"
#include "platform/support/text.h"
#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_tokens.h"
#include "ui/frames/definitions/definition_writer.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

namespace names = definition_names;

// Names of this length or longer get a notice but are used all the same: 62 characters pass in
// silence, 63 are noted.
constexpr std::size_t kLongNameLength = 63;

// Each type gets its own table, built on first use, so equal names of an image layer and a text
// layer do not clash. Keys are full paths that begin with "/".
template <typename T>
TextHashTable<std::shared_ptr<T>>& TableOf() {
    static TextHashTable<std::shared_ptr<T>> table("DefinitionLayerTable");
    return table;
}

// The registered object of a key, or null.
template <typename T>
std::shared_ptr<T> FindKey(const std::string& key) {
    const auto* const node = TableOf<T>().Find(key.c_str());
    return node != nullptr ? node->value : nullptr;
}

// A name starting with "/" as it stands; any other after the current path, then after each
// shorter path, down to "/" and the name.
template <typename T>
std::shared_ptr<T> FindAlongPath(const std::string& name) {
    if (!name.empty() && name[0] == '/') return FindKey<T>(name);
    std::string path = CurrentDefinitionLoad().path.Text();
    for (;;) {
        // With the path "/A/B" and the name "X" the keys tried are "/A/B/X", "/A/X" and "/X". The
        // empty path gets its turn before the search gives up.
        if (std::shared_ptr<T> found = FindKey<T>(path + "/" + name)) return found;
        if (path.empty()) return nullptr;
        // Relies on a path that is not empty holding a "/": without one, rfind would answer npos
        // and erase would throw.
        path.erase(path.rfind('/'));
    }
}

// Finds the key by comparing addresses over the whole table, so a copy with equal values has no
// key. Owned objects are turned away first, as ParseObject does not register them. The text
// belongs to the table's node and should not be kept past ClearLayerTables.
template <typename T>
const char* KeyOf(const T* const object) {
    if (object == nullptr || object->owned) return nullptr;
    for (const auto* node : TableOf<T>()) {
        if (node->value.get() == object) return node->Key();
    }
    return nullptr;
}

// A colour: three numbers, then "," (alpha 1) or a fourth number and ",".
bool ReadColour(TokenReader& reader, std::uint32_t& packed) {
    DefinitionColour colour;
    if (!ReadDefinitionColour(reader, colour)) return false;
    // Alpha takes the top byte, then red, green and blue: red 1 with alpha 1 and the others 0
    // packs to 0xFFFF0000.
    packed = ColourChannelByte(colour.alpha) << 24 | ColourChannelByte(colour.red) << 16 |
             ColourChannelByte(colour.green) << 8 | ColourChannelByte(colour.blue);
    return true;
}

// The numbers go straight into the caller's field, so a missing comma fails the entry after the
// pair has been changed.
bool ReadPair(TokenReader& reader, float* const out) {
    return reader.ExpectNumbers(out, 2) && reader.ExpectChar(',');
}

// A string that must not be empty; an empty or missing one is reported and leaves the field.
bool ReadFileString(TokenReader& reader, std::string& field, const char* what) {
    std::string text;
    const int token = reader.Next();
    if (token != kTokString || (text = reader.StringValue()).empty()) {
        reader.Report("%s missing or empty", what);
        // After an empty string its comma is still taken, so that the next read starts at the next
        // entry. The result stays false either way.
        if (token == kTokString) reader.ExpectChar(',');
        return false;
    }
    field = std::move(text);
    return reader.ExpectChar(',');
}

// The entries that image and text layers share; false when the keyword is not one of them.
bool ReadCommonEntry(const int keyword, TokenReader& reader, LayerCommon& layer, bool& handled) {
    // It is this flag, not the result, that tells the caller whether the keyword was taken: a
    // keyword unknown here clears it and answers true, and the caller then tries its own entries.
    handled = true;
    switch (keyword) {
        case kTokWidth: return reader.ExpectNumberComma(layer.width);
        case kTokHeight: return reader.ExpectNumberComma(layer.height);
        case kTokSingleAnchor:
            // An unknown point keyword does not fail the entry; it is stored as 9 and the two
            // offsets are read as usual.
            layer.anchorPoint = SinglePointFromKeyword(reader.Next());
            return reader.ExpectChar(',') && reader.ExpectNumberComma(layer.anchorOffset[0]) &&
                   reader.ExpectNumberComma(layer.anchorOffset[1]);
        case kTokAnchor: {
            DefinitionAnchor anchor;
            bool pointsKnown = false;
            if (!ReadDefinitionAnchor(reader, anchor, pointsKnown)) return false;
            // An anchor whose points are not known has been read to its end but is dropped, so the
            // entries after it are still read.
            if (pointsKnown) layer.anchors.push_back(std::move(anchor));
            return true;
        }
        default: handled = false; return true;
    }
}

// The shared entries are tried first, and their result counts only when handled is set. A keyword
// that neither switch knows is reported and does not count as a failure.
bool ReadEntry(const int keyword, TokenReader& reader, ImageLayer& layer) {
    bool handled = false;
    const bool ok = ReadCommonEntry(keyword, reader, layer, handled);
    if (handled) return ok;
    switch (keyword) {
        case kTokFile: return ReadFileString(reader, layer.file, "image file");
        case kTokColour: return ReadColour(reader, layer.colour);
        case kTokDrawMode: {
            std::string word;
            // Word and comma are both read before the comparison, so an unknown word leaves the
            // reader at the next entry and the draw mode as it was. The words and values are
            // parallel arrays, matched by index.
            if (!reader.ExpectString(word) || !reader.ExpectChar(',')) return false;
            for (int i = 0; i < 4; ++i) {
                if (platform::support::StrCompareNoCase(word.c_str(), names::kDrawModeWords[i]) == 0) {
                    layer.drawMode = names::kDrawModeValues[i];
                    return true;
                }
            }
            reader.Report("unknown draw mode \"%s\"", word.c_str());
            return true;
        }
        case kTokTexCoords: {
            // All four numbers are read before any is stored, so a broken entry leaves the old
            // coordinates whole. The stored order differs from the file's: 0, 1, 0.25, 0.75
            // becomes {0.25, 0, 0.75, 1}. WriteImageLayerEntries turns this round and must change
            // together with it.
            float values[4];
            for (float& value : values) {
                if (!reader.ExpectNumberComma(value)) return false;
            }
            layer.texCoords[0] = values[2];
            layer.texCoords[1] = values[0];
            layer.texCoords[2] = values[3];
            layer.texCoords[3] = values[1];
            return true;
        }
        default:
            reader.Report("%s is not an image layer entry", reader.Text().c_str());
            return true;
    }
}

// Needs the three keywords to be consecutive token numbers starting at first, in the order of
// values: first + 1 stores values[1]. Any other token is reported and stores 0, and the comma is
// still expected.
bool ReadJustify(TokenReader& reader, int& field, const int first, const int (&values)[3]) {
    const int token = reader.Next();
    if (token >= first && token < first + 3) {
        field = values[token - first];
    } else {
        reader.Report("%s is not a justification", reader.Text().c_str());
        field = 0;
    }
    return reader.ExpectChar(',');
}

bool ReadEntry(const int keyword, TokenReader& reader, TextLayer& layer) {
    bool handled = false;
    const bool ok = ReadCommonEntry(keyword, reader, layer, handled);
    if (handled) return ok;
    switch (keyword) {
        case kTokFont: {
            // The height is read even when the font name was empty, to get past it, but is stored
            // only with a good name. A font taken from a base thus keeps its own height.
            const bool named = ReadFileString(reader, layer.font, "font");
            float height = 0.0f;
            if (!reader.ExpectNumberComma(height)) return false;
            if (named) layer.fontHeight = height;
            return true;
        }
        case kTokTextColour: return ReadColour(reader, layer.textColour);
        case kTokShadowColour: return ReadColour(reader, layer.shadowColour);
        case kTokShadowOffset: return ReadPair(reader, layer.shadowOffset);
        case kTokJustifyOffset: return ReadPair(reader, layer.justifyOffset);
        case kTokJustifyH: return ReadJustify(reader, layer.justifyH, kTokJustifyLeft, {1, 2, 4});
        case kTokJustifyV: return ReadJustify(reader, layer.justifyV, kTokJustifyTop, {8, 16, 32});
        case kTokSetting:
            layer.setting = reader.ExpectInteger();
            return reader.ValueOk() && reader.ExpectChar(',');
        case kTokText: {
            std::string text;
            // An empty string is accepted here, unlike in ReadFileString, so an entry can clear
            // the text that came from a base.
            if (!reader.ExpectString(text)) return false;
            layer.text = std::move(text);
            return reader.ExpectChar(',');
        }
        default:
            reader.Report("%s is not a text layer entry", reader.Text().c_str());
            return true;
    }
}

bool ReadEntry(const int keyword, TokenReader& reader, BackdropStyle& style) {
    switch (keyword) {
        case kTokBackground: return ReadFileString(reader, style.background, "background file");
        case kTokEdgeFile:
            if (!ReadFileString(reader, style.edgeFile, "edge file")) return false;
            // An edge file with no pieces chosen so far turns on all eight low bits. Pieces named
            // earlier are kept, and an EdgePieces entry that follows replaces the bits, even with
            // none.
            if (style.edgePieces == 0) style.edgePieces = 0xFF;
            return true;
        case kTokTileBackground: style.tile = true; return reader.ExpectChar(',');
        case kTokInsets:
            return reader.ExpectNumbers(style.insets, 4) && reader.ExpectChar(',');
        case kTokEdgePieces: {
            std::string text;
            if (!reader.ExpectString(text) || !reader.ExpectChar(',')) return false;
            style.edgePieces = ParsePieceNames(text.c_str());
            return true;
        }
        case kTokCornerSize: return reader.ExpectNumberComma(style.cornerSize);
        case kTokTileSize: return reader.ExpectNumberComma(style.tileSize);
        default:
            reader.Report("%s is not a backdrop style entry", reader.Text().c_str());
            return true;
    }
}

// Copies every value of the base but the name and the owned mark.
template <typename T>
void TakeValues(T& object, const T& base) {
    // The assignment below overwrites the whole object, so these two are saved first and put back.
    // Without that a registered base would pass on its name and its unowned mark.
    const std::string name = object.name;
    const bool owned = object.owned;
    object = base;
    object.name = name;
    object.owned = owned;
}

// The frame every layer and style statement shares: an optional name, an optional base, then
// the entries in a block.
template <typename T>
std::shared_ptr<T> ParseObject(TokenReader& reader) {
    DefinitionLoadState& load = CurrentDefinitionLoad();
    auto object = std::make_shared<T>();
    std::string key;
    int token = reader.Next();
    if (token == kTokString) {
        object->name = reader.StringValue();
        if (object->name.size() >= kLongNameLength) {
            reader.Notice("name of %zu characters: \"%s\"", object->name.size(), object->name.c_str());
        }
        // A path that is not empty means the statement stands inside a definition: the object
        // belongs to it, key stays empty and nothing is registered.
        if (!load.path.IsEmpty()) {
            object->owned = true;
        } else {
            key = load.path.Text() + "/" + object->name;
            // The cut comes before the duplicate check, so names that differ only beyond the limit
            // count as the same key.
            if (key.size() > NamePath::kMaxLength) key.resize(NamePath::kMaxLength);
            if (TableOf<T>().Find(key.c_str()) != nullptr) {
                reader.Report("\"%s\" registered twice", key.c_str());
                // The earlier object stays registered. The block has not been read at this point,
                // so the caller gets null with the reader just behind the name.
                return nullptr;
            }
            object->owned = false;
        }
        token = reader.Next();
    }
    if (token == kTokBase) {
        std::string baseName;
        if (reader.ExpectString(baseName)) {
            // The object is not in the table yet, so a layer inside a definition can be based on
            // the registered one that has its own name. A base that is not found is reported and
            // the object keeps its defaults.
            if (std::shared_ptr<T> base = FindAlongPath<T>(baseName)) {
                // Must happen before the block is read, so that the object's own entries override
                // the base. Lists such as the anchors start with the base's and are added to.
                TakeValues(*object, *base);
            } else {
                reader.Report("base \"%s\" not found", baseName.c_str());
            }
        }
        token = reader.Next();
    }
    reader.Expect(kTokOpenBlock, token);
    for (;;) {
        token = reader.Next();
        if (token == kTokCloseBlock || token == kTokEnd) break;
        // A failed entry alone does not end the block; reading goes on with the next token until
        // the reader is exhausted. The end of the text closes the block as well, so the loop
        // cannot wait for a brace that never comes.
        if (!ReadEntry(token, reader, *object) && reader.Exhausted()) break;
    }
    // Registered only when complete, so no lookup can meet a half-read object. The key is empty
    // for owned and unnamed objects, which are returned without an entry in the table.
    if (!key.empty() && TableOf<T>().Insert(key.c_str(), object) == nullptr) return nullptr;
    return object;
}

}  // namespace

// The cast selects the comparison of the shared part. The coordinates are compared byte by byte,
// so 0.0 and -0.0 count as different here.
bool ImageLayer::SameValues(const ImageLayer& o) const {
    return static_cast<const LayerCommon&>(*this) == o && file == o.file && colour == o.colour &&
           drawMode == o.drawMode && std::memcmp(texCoords, o.texCoords, sizeof texCoords) == 0;
}

bool TextLayer::SameValues(const TextLayer& o) const {
    return static_cast<const LayerCommon&>(*this) == o && font == o.font && fontHeight == o.fontHeight &&
           setting == o.setting && text == o.text && textColour == o.textColour && shadowColour == o.shadowColour &&
           shadowOffset[0] == o.shadowOffset[0] && shadowOffset[1] == o.shadowOffset[1] && justifyH == o.justifyH &&
           justifyV == o.justifyV && justifyOffset[0] == o.justifyOffset[0] && justifyOffset[1] == o.justifyOffset[1];
}

ImageLayerRef ParseImageLayer(TokenReader& reader) {
    return ParseObject<ImageLayer>(reader);
}
TextLayerRef ParseTextLayer(TokenReader& reader) {
    return ParseObject<TextLayer>(reader);
}
BackdropStyleRef ParseBackdropStyle(TokenReader& reader) {
    return ParseObject<BackdropStyle>(reader);
}

// Hands out the registered object itself, not a copy, so a caller that wants to change it has to
// copy it first, as the reference parsers do. Null when no path level has the name.
ImageLayerRef FindImageLayer(const std::string& name) {
    return FindAlongPath<ImageLayer>(name);
}
TextLayerRef FindTextLayer(const std::string& name) {
    return FindAlongPath<TextLayer>(name);
}
BackdropStyleRef FindBackdropStyle(const std::string& name) {
    return FindAlongPath<BackdropStyle>(name);
}
const char* RegisteredImageLayerKey(const ImageLayer* const layer) {
    return KeyOf(layer);
}
const char* RegisteredTextLayerKey(const TextLayer* const layer) {
    return KeyOf(layer);
}

// The optional CopyAs clause of a reference.
static bool ReadCopyName(TokenReader& reader, std::string& newName, bool& renamed, int& token) {
    // On success token is the reference itself, with or without the clause: for CopyAs "B", "A"
    // newName becomes "B" and the reader stands on "A".
    token = reader.Next();
    renamed = token == kTokCopyAs;
    if (!renamed) return true;
    if (!reader.ExpectString(newName) || !reader.ExpectChar(',')) return false;
    token = reader.Next();
    return true;
}

ImageLayerRef ParseImageLayerReference(TokenReader& reader) {
    std::string newName;
    bool renamed = false;
    int token = 0;
    if (!ReadCopyName(reader, newName, renamed, token)) return nullptr;
    if (token != kTokString) {
        reader.Report("an image layer reference must be a string");
        return nullptr;
    }
    const std::string text = reader.StringValue();
    ImageLayerRef layer = FindImageLayer(text);
    // A registered layer comes first, even if its name is also a draw mode word. Without CopyAs
    // the shared object is returned; with it, an owned copy under the new name, so later changes
    // do not reach the registered one.
    if (layer && renamed) {
        layer = std::make_shared<ImageLayer>(*layer);
        layer->name = newName;
        layer->owned = true;
    } else if (!layer) {
        layer = std::make_shared<ImageLayer>();
        layer->name = newName;
        // With no layer of that name the text is taken as the image file. If it is a draw mode
        // word instead, a comma and the file name must follow and replace it.
        std::string file = text;
        for (int i = 0; i < 4; ++i) {
            if (platform::support::StrCompareNoCase(text.c_str(), names::kDrawModeWords[i]) != 0) continue;
            layer->drawMode = names::kDrawModeValues[i];
            if (!reader.ExpectChar(',') || !reader.ExpectString(file)) return nullptr;
            break;
        }
        if (!file.empty()) layer->file = file;
    }
    if (!reader.ExpectChar(',')) return nullptr;
    return layer;
}

TextLayerRef ParseTextLayerReference(TokenReader& reader) {
    std::string newName;
    bool renamed = false;
    int token = 0;
    if (!ReadCopyName(reader, newName, renamed, token)) return nullptr;
    if (token != kTokString) {
        reader.Report("a text layer reference must be a string");
        return nullptr;
    }
    const std::string name = reader.StringValue();
    TextLayerRef layer = FindTextLayer(name);
    // Unlike an image reference, this one has no file to fall back on, so an unknown name fails.
    if (!layer) {
        reader.Report("text layer \"%s\" not registered", name.c_str());
        return nullptr;
    }
    if (renamed) {
        layer = std::make_shared<TextLayer>(*layer);
        layer->name = newName;
        layer->owned = true;
    }
    token = reader.Next();
    // A comma ends the reference. A string straight after the name, with no comma between, is a
    // text that replaces the layer's own.
    if (token == kTokComma) return layer;
    if (token != kTokString) {
        reader.ReportUnexpected(DefinitionScanner::TokenText(kTokComma));
        return nullptr;
    }
    // Setting the text on the registered layer would change it for every other user, so it is
    // copied first. After CopyAs the layer is a copy already and is not copied again.
    if (!layer->owned) {
        layer = std::make_shared<TextLayer>(*layer);
        layer->owned = true;
    }
    layer->text = reader.StringValue();
    if (!reader.ExpectChar(',')) return nullptr;
    return layer;
}

// Answers 9, one past the last point, for an unknown keyword, where FramePointFromKeyword answers
// -1.
int SinglePointFromKeyword(const int token) {
    const int point = FramePointFromKeyword(token);
    return point >= 0 ? point : 9;
}

// The point number is the index in kPointKeywords, 0 to 8, so the order of that array is part of
// the meaning; PointKeyword goes the other way.
int FramePointFromKeyword(const int token) {
    for (int point = 0; point < 9; ++point) {
        if (names::kPointKeywords[point] == token) return point;
    }
    return -1;
}

// Gives kTokEnd for a number outside 0 to 8, so -1 and 9 are both accepted as input.
int PointKeyword(const int point) {
    return point >= 0 && point < 9 ? names::kPointKeywords[point] : kTokEnd;
}

std::uint32_t ParsePieceNames(const char* text) {
    if (text == nullptr) return 0;
    std::uint32_t bits = 0;
    while (*text != '\0') {
        text += std::strspn(text, names::kNameListSeparators);
        const std::size_t length = std::strcspn(text, names::kNameListSeparators);
        // Reached when only separators were left; a list may therefore begin or end with them.
        if (length == 0) break;
        for (const names::NamedBit& piece : names::kEdgePieces) {
            // The length is compared too, so the beginning of a piece name does not match. Unknown
            // names are passed over without a report, and a name given twice sets its bit once.
            if (std::strlen(piece.name) == length && platform::support::StrCompareNoCase(piece.name, text, length) == 0) {
                bits |= piece.bit;
            }
        }
        text += length;
    }
    return bits;
}

// Rounded, so that a byte written as byte / 255 reads back as the same byte.
std::uint32_t ColourChannelByte(const float value) {
    // Written as a negated test so that NaN gives 0 as well, since converting it to an integer
    // would be undefined. In between, 0.5 gives 127.5 + 0.5 = 128.
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<std::uint32_t>(value * 255.0f + 0.5f);
}

// Drops only the tables' references: an object still held elsewhere lives on, but is no longer
// found by name and has no key.
void ClearLayerTables() {
    TableOf<ImageLayer>().RemoveAll();
    TableOf<TextLayer>().RemoveAll();
    TableOf<BackdropStyle>().RemoveAll();
}

namespace {

void WriteCommonEntries(DefinitionWriter& writer, const LayerCommon& layer) {
    if (layer.width != 0.0f) writer.WriteFloat(kTokWidth, layer.width);
    if (layer.height != 0.0f) writer.WriteFloat(kTokHeight, layer.height);
    // Point 4 with zero offsets is left out. The range is tested here because PointKeyword would
    // give kTokEnd for a stored 9, and the first keyword is written in that case.
    if (layer.anchorPoint != 4 || layer.anchorOffset[0] != 0.0f || layer.anchorOffset[1] != 0.0f) {
        const int keyword = layer.anchorPoint >= 0 && layer.anchorPoint < 9 ? PointKeyword(layer.anchorPoint)
                                                                           : kTokFirstKeyword;
        writer.AppendLine("%s %s, %s, %s,\n", DefinitionScanner::TokenText(kTokSingleAnchor),
                          DefinitionScanner::TokenText(keyword),
                          DefinitionWriter::FormatNumber(layer.anchorOffset[0]).c_str(),
                          DefinitionWriter::FormatNumber(layer.anchorOffset[1]).c_str());
    }
    for (const DefinitionAnchor& anchor : layer.anchors) WriteDefinitionAnchor(writer, anchor);
}

// Left out only when both are zero; with 0 and 2 both numbers are written, since the reader
// expects a pair.
void WritePair(DefinitionWriter& writer, const int keyword, const float* const pair) {
    if (pair[0] != 0.0f || pair[1] != 0.0f) writer.WriteFloat2(keyword, pair[0], pair[1]);
}

}  // namespace

void WriteImageLayerEntries(DefinitionWriter& writer, const ImageLayer& layer) {
    // A fresh object supplies the values to compare with, so a changed default also changes which
    // entries are written. What came from a base is written out as the layer's own value.
    const ImageLayer defaults;
    if (!layer.file.empty()) writer.WriteString(kTokFile, layer.file.c_str());
    if (layer.colour != defaults.colour) writer.WriteColour(kTokColour, layer.colour);
    for (int i = 0; i < 4; ++i) {
        if (names::kDrawModeValues[i] == layer.drawMode && layer.drawMode != defaults.drawMode) {
            writer.WriteString(kTokDrawMode, names::kDrawModeWords[i]);
        }
    }
    if (std::memcmp(layer.texCoords, defaults.texCoords, sizeof defaults.texCoords) != 0) {
        // Undoes the reader's reordering: the stored {0.25, 0, 0.75, 1} is written as 0, 1, 0.25,
        // 0.75.
        writer.WriteFloat4(kTokTexCoords, layer.texCoords[1], layer.texCoords[3], layer.texCoords[0],
                           layer.texCoords[2]);
    }
    WriteCommonEntries(writer, layer);
}

// EdgeFile comes before EdgePieces: a read EdgeFile sets every piece when none was given.
void WriteBackdropStyleEntries(DefinitionWriter& writer, const BackdropStyle& style) {
    const BackdropStyle defaults;
    if (!style.background.empty()) writer.WriteString(kTokBackground, style.background.c_str());
    if (style.tile) writer.WriteFlag(kTokTileBackground);
    if (!style.edgeFile.empty()) writer.WriteString(kTokEdgeFile, style.edgeFile.c_str());
    // With an edge file the pieces are written even when none is set; otherwise reading the file
    // back would leave all of them turned on.
    if (style.edgePieces != 0 || !style.edgeFile.empty()) {
        std::string pieces;
        for (const names::NamedBit& piece : names::kEdgePieces) {
            if ((style.edgePieces & piece.bit) == 0) continue;
            // The names are joined with "|" and read back by ParsePieceNames through the same
            // table, so a bit that has no name there is not written.
            if (!pieces.empty()) pieces += "|";
            pieces += piece.name;
        }
        writer.WriteString(kTokEdgePieces, pieces.c_str());
    }
    if (style.cornerSize != defaults.cornerSize) writer.WriteFloat(kTokCornerSize, style.cornerSize);
    if (style.tileSize != defaults.tileSize) writer.WriteFloat(kTokTileSize, style.tileSize);
    if (std::memcmp(style.insets, defaults.insets, sizeof defaults.insets) != 0) {
        writer.WriteNumbers4(kTokInsets, style.insets);
    }
}

// Name and owned mark are left out, so two styles registered under different names can be equal.
// The insets are compared byte by byte.
bool BackdropStyle::SameValues(const BackdropStyle& o) const {
    return edgePieces == o.edgePieces && tile == o.tile && cornerSize == o.cornerSize &&
           tileSize == o.tileSize && std::memcmp(insets, o.insets, sizeof insets) == 0 &&
           background == o.background && edgeFile == o.edgeFile;
}

const char* RegisteredBackdropStyleKey(const BackdropStyle* const style) {
    return KeyOf(style);
}

void WriteTextLayerEntries(DefinitionWriter& writer, const TextLayer& layer) {
    const TextLayer defaults;
    // The reader takes the height as part of the Font entry, so both go on one line, and a height
    // without a font is not written.
    if (!layer.font.empty()) {
        writer.AppendLine("%s \"%s\", %s,\n", DefinitionScanner::TokenText(kTokFont), layer.font.c_str(),
                          DefinitionWriter::FormatNumber(layer.fontHeight).c_str());
    }
    if (layer.textColour != defaults.textColour) writer.WriteColour(kTokTextColour, layer.textColour);
    if (layer.shadowColour != defaults.shadowColour) writer.WriteColour(kTokShadowColour, layer.shadowColour);
    WritePair(writer, kTokShadowOffset, layer.shadowOffset);
    WritePair(writer, kTokJustifyOffset, layer.justifyOffset);
    // These must match the value lists that ReadEntry passes to ReadJustify, in the same order: a
    // justifyH of 2 is found at index 1 and written as kTokJustifyLeft + 1. A value of 0 matches
    // nothing and writes no entry.
    static constexpr int kHorizontal[3] = {1, 2, 4};
    static constexpr int kVertical[3] = {8, 16, 32};
    for (int i = 0; i < 3; ++i) {
        if (layer.justifyH == kHorizontal[i]) writer.WriteChoice(kTokJustifyH, kTokJustifyLeft + i);
        if (layer.justifyV == kVertical[i]) writer.WriteChoice(kTokJustifyV, kTokJustifyTop + i);
    }
    if (layer.setting != 0) writer.WriteInteger(kTokSetting, layer.setting);
    if (!layer.text.empty()) writer.WriteString(kTokText, layer.text.c_str());
    WriteCommonEntries(writer, layer);
}

}  // namespace tessera
