/*
 * Reads, inherits, text-replaces and writes the values of the image-showing frame definitions. A
 * keyword enters through ReadImageAttribute, which finds the definition's class by dynamic cast
 * and hands the keyword to the reader for that class's block of values. Flag bits raised while
 * reading tell the WriteBody methods which numbers and colours were given, while most texts count
 * as given when they are not empty. Each WriteBody also calls its base class, and the order of the
 * written attributes matters where reading one changes another.
 */
#include "ui/frames/definitions/image_definitions.h"

#include <iterator>

#include "ui/frames/definitions/definition_tokens.h"
#include "base/hash_table.h"
#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_writer.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

namespace names = definition_names;

constexpr int kTokCornerFile = 292;
// The four piece keywords must stay consecutive: both reading and writing turn a keyword into an
// array index, or back, by arithmetic on the first one.
constexpr int kTokFirstEdgePiece = 296;  // to 299
constexpr int kTokSplitEdges = 300;
constexpr int kTokJoinedEdgeFile = 301;
constexpr int kTokMirrorEdges = 303;
constexpr int kTokModelListFile = 304;
constexpr int kTokBackdropChild = 339;
// The second button keyword must directly follow this one, because the button index is the
// distance from it.
constexpr int kTokFirstButton = 340;  // and 341
constexpr int kTokFileColour = 385;
constexpr int kTokFileMode = 386;
constexpr int kTokFileName = 387;
constexpr int kTokBlendMode = 388;
constexpr int kTokOutset = 389;
constexpr int kTokDepth = 390;
constexpr int kTokOutlineThickness = 391;
constexpr int kTokRange = 465;
constexpr int kTokBarModel = 466;
constexpr int kTokBarMode = 467;

// The edge bit of each piece file, in the order of their keywords.
constexpr std::uint32_t kEdgePieceBits[4] = {0x1, 0x4, 0x2, 0x8};

// Finds the first row whose name matches without regard to case, or null. An empty name matches no
// row. The result points into the table itself, so it is not to be freed.
template <std::size_t N>
const names::NamedValue* ValueNamed(const std::string& name, const names::NamedValue (&table)[N]) {
    for (const names::NamedValue& row : table) {
        if (!name.empty() && platform::support::StrCompareNoCase(row.name, name.c_str()) == 0) return &row;
    }
    return nullptr;
}
// The reverse lookup, for writing: the first row with the value gives the name, and a value
// without a row gives an empty text.
template <std::size_t N>
const char* NameOfValue(const std::int32_t value, const names::NamedValue (&table)[N]) {
    for (const names::NamedValue& row : table) {
        if (row.value == value) return row.name;
    }
    return "";
}

// A name of the table; an unknown one is reported and fails the attribute.
template <std::size_t N>
bool ReadNamedValue(TokenReader& reader, const int attribute, const names::NamedValue (&table)[N], std::int32_t& out) {
    std::string name;
    // The comma is consumed before the name is looked up, so even an unknown name leaves the
    // reader past the whole attribute.
    if (!reader.ExpectString(name) || !reader.ExpectChar(',')) return false;
    const names::NamedValue* const row = ValueNamed(name, table);
    if (row == nullptr) {
        reader.Report("\"%s\" is not a choice of %s", name.c_str(), DefinitionScanner::TokenText(attribute));
        return false;
    }
    // Reached only for a known name, so a failed read leaves the caller's earlier value in place.
    out = row->value;
    return true;
}

// Reads one attribute into the file frame's values. A flag bit is raised only after its value has
// been read, so a failed read does not mark a value as given. The mode, blend and file name have
// no bit, because WriteBody decides on them without one.
bool ReadFileAttribute(const int keyword, TokenReader& reader, FileFrameDefinition::Values& file) {
    switch (keyword) {
        case kTokFileColour:
            if (!ReadDefinitionColour(reader, file.colour)) return false;
            file.setFlags |= 0x1;
            return true;
        case kTokFileMode: return ReadNamedValue(reader, keyword, names::kFileModeNames, file.mode);
        case kTokFileName: return ReadStringField(reader, file.fileName, false);
        // Unlike the file mode, an unknown blend name is neither reported nor refused: it is
        // accepted and stored as 0.
        case kTokBlendMode: {
            std::string name;
            if (!reader.ExpectString(name) || !reader.ExpectChar(',')) return false;
            const names::NamedValue* const row = ValueNamed(name, names::kFileBlendNames);
            file.blend = row != nullptr ? row->value : 0;
            return true;
        }
        case kTokOutset:
        case kTokDepth:
            // The keyword picks the field here and the matching bit on the next line: outset goes
            // with 0x2, depth with 0x4. Both choices have to change together.
            if (!ReadNumberField(reader, keyword == kTokOutset ? file.outset : file.depth)) return false;
            file.setFlags |= keyword == kTokOutset ? 0x2 : 0x4;
            return true;
        case kTokOutlineThickness: {
            // The number waits in a local until both the value and the comma have been accepted,
            // so a broken attribute keeps the earlier thickness and flag.
            const std::int32_t thickness = reader.ExpectInteger();
            if (!reader.ValueOk() || !reader.ExpectChar(',')) return false;
            file.outlineThickness = thickness;
            file.setFlags |= 0x8;
            return true;
        }
        default: return false;
    }
}

// Reads one attribute into the backdrop's values. Separate corner or piece files displace a
// combined edge file read before them, but a combined file read afterwards does not remove them,
// so the result depends on the order of the attributes.
bool ReadBackdropAttribute(const int keyword, TokenReader& reader, BackdropDefinition::Values& backdrop) {
    if (keyword >= kTokFirstEdgePiece && keyword < kTokFirstEdgePiece + 4) {
        // Keyword 298 gives index 2, which fills edgeFiles[2] and raises kEdgePieceBits[2], that
        // is 0x2. Index 1 raises 0x4, so the bit is not simply 1 shifted by the index.
        const int index = keyword - kTokFirstEdgePiece;
        if (!ReadStringField(reader, backdrop.edgeFiles[index], true)) return false;
        // Only a piece with a name switches its edge on and drops the combined file; an empty one
        // changes neither.
        if (!backdrop.edgeFiles[index].empty()) {
            backdrop.edgeBits |= kEdgePieceBits[index];
            backdrop.edgeFile.clear();
        }
        return true;
    }
    switch (keyword) {
        case kTokBackground: return ReadStringField(reader, backdrop.background, true);
        case kTokEdgeFile: return ReadStringField(reader, backdrop.edgeFile, true);
        case kTokCornerFile:
            if (!ReadStringField(reader, backdrop.cornerFile, true)) return false;
            // A named corner file drops the combined edge file just as a piece file does, but
            // raises no edge bit.
            if (!backdrop.cornerFile.empty()) backdrop.edgeFile.clear();
            return true;
        case kTokEdgePieces: return ReadNameBits(reader, names::kEdgePieces, backdrop.edgeBits);
        // These four switches carry no value: the keyword alone turns them on, before the comma is
        // checked, and no attribute here turns them off again.
        case kTokTileBackground: backdrop.tileBackground = true; return reader.ExpectChar(',');
        case kTokSplitEdges: backdrop.splitEdges = true; return reader.ExpectChar(',');
        case kTokJoinedEdgeFile: backdrop.joinedEdgeFile = true; return reader.ExpectChar(',');
        case kTokMirrorEdges: backdrop.mirrorEdges = true; return reader.ExpectChar(',');
        case kTokCornerSize:
        case kTokTileSize:
            if (!ReadNumberField(reader, keyword == kTokCornerSize ? backdrop.cornerSize : backdrop.tileSize)) {
                return false;
            }
            backdrop.setFlags |= keyword == kTokCornerSize ? 0x1 : 0x2;
            return true;
        // The insets have no flag bit; four zeros are the same as none given when the definition
        // is written.
        case kTokInsets: return ReadDefinitionNumbers(reader, backdrop.insets, 4);
        default: return false;
    }
}

// Reads the value bar's own three keywords. The range and mode raise a bit once read, and the bar
// model is judged by its text being non-empty.
bool ReadValueBarAttribute(const int keyword, TokenReader& reader, ValueBarDefinition::Values& bar) {
    switch (keyword) {
        case kTokRange:
            if (!ReadDefinitionPair(reader, bar.range)) return false;
            bar.setFlags |= 0x1;
            return true;
        case kTokBarMode:
            if (!ReadNamedValue(reader, keyword, names::kBarModeNames, bar.mode)) return false;
            bar.setFlags |= 0x4;
            return true;
        case kTokBarModel: return ReadStringField(reader, bar.barModel, false);
        default: return false;
    }
}

}  // namespace

// Routes a keyword by the class of the definition. The order of the casts matters: a backdrop is
// also a model list, so it has to be tried first, or the model list branch would refuse all its
// border keywords.
bool ReadImageAttribute(const int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table) {
    if (auto* const file = dynamic_cast<FileFrameDefinition*>(&definition)) return ReadFileAttribute(keyword, reader, file->file);
    if (auto* const backdrop = dynamic_cast<BackdropDefinition*>(&definition)) {
        // The model list's file keyword is held back for a backdrop, so that it falls through to
        // the next branch and fills the inherited listFile.
        if (keyword != kTokModelListFile) return ReadBackdropAttribute(keyword, reader, backdrop->backdrop);
    }
    if (auto* const list = dynamic_cast<ModelListDefinition*>(&definition)) {
        return keyword == kTokModelListFile && ReadStringField(reader, list->listFile, false);
    }
    if (auto* const bar = dynamic_cast<ValueBarDefinition*>(&definition)) {
        // Keywords 465 to 467 belong to the bar itself; all others go on to the control reader
        // with the table.
        if (keyword >= kTokRange && keyword <= kTokBarMode) return ReadValueBarAttribute(keyword, reader, bar->valueBar);
        return ReadControlAttribute(keyword, reader, definition, table);
    }
    if (auto* const box = dynamic_cast<BackdropWithButtonsDefinition*>(&definition)) {
        if (keyword == kTokBackdropChild) return ReadStringField(reader, box->buttonBox.backdropChild, true);
        if (keyword == kTokFirstButton || keyword == kTokFirstButton + 1) {
            // Keyword 340 fills button 0 and 341 fills button 1.
            return ReadStringField(reader, box->buttonBox.buttonChildren[keyword - kTokFirstButton], true);
        }
    }
    return false;
}

// --- File frame. ---

void FileFrameDefinition::InheritValuesFrom(const FileFrameDefinition& other) {
    // Inheriting takes the base's whole block, flags included, so the own file name is saved first
    // and comes back only when the base has none. With own name "a", a base name "b" gives "b",
    // and an empty base name gives "a".
    const std::string own = file.fileName;
    file = other.file;
    if (file.fileName.empty()) file.fileName = own;
}

namespace {
// The table's text for a file name found as its key; the name stays when it is not there.
void ReplaceByTable(std::string& fileName, const StringKeyTable& table) {
    // An empty name means no file was given, so it is not used as a key.
    if (fileName.empty()) return;
    // The name is looked up once: the replacing text is not itself treated as a key.
    if (const auto* const entry = table.Find(fileName.c_str())) fileName = entry->value;
}

// Leaves out empty names but keeps duplicates, so a file used in two places appears twice in the
// list.
void CollectName(const std::string& fileName, std::vector<std::string>& keys) {
    if (!fileName.empty()) keys.push_back(fileName);
}
}  // namespace

void FileFrameDefinition::CollectStringKeys(std::vector<std::string>& keys) const {
    CollectName(file.fileName, keys);
    // The base call carries the walk on to the child definitions; without it their names would be
    // missed.
    FrameDefinition::CollectStringKeys(keys);
}

void FileFrameDefinition::ApplyStringTable(const StringKeyTable& table) {
    // Replaces the same field that CollectStringKeys gathers. A new file name field has to be
    // added to both, or its key is collected without being replaced, or the reverse.
    ReplaceByTable(file.fileName, table);
    FrameDefinition::ApplyStringTable(table);
}

void BackdropDefinition::CollectStringKeys(std::vector<std::string>& keys) const {
    CollectName(backdrop.background, keys);
    CollectName(backdrop.cornerFile, keys);
    // All four pieces are passed on whatever the edge bits say; only empty names drop out.
    for (const std::string& edge : backdrop.edgeFiles) CollectName(edge, keys);
    CollectName(backdrop.edgeFile, keys);
    FrameDefinition::CollectStringKeys(keys);
}

void BackdropDefinition::ApplyStringTable(const StringKeyTable& table) {
    ReplaceByTable(backdrop.background, table);
    ReplaceByTable(backdrop.cornerFile, table);
    for (std::string& edge : backdrop.edgeFiles) ReplaceByTable(edge, table);
    ReplaceByTable(backdrop.edgeFile, table);
    FrameDefinition::ApplyStringTable(table);
}

void FileFrameDefinition::WriteBody(DefinitionWriter& writer) const {
    // Values with a flag bit are written when the bit is set, even if they are zero, so a given 0
    // is kept apart from one that was not given.
    if ((file.setFlags & 0x1) != 0) WriteDefinitionColour(writer, kTokFileColour, file.colour);
    if ((file.setFlags & 0x2) != 0) writer.WriteFloat(kTokOutset, file.outset);
    if ((file.setFlags & 0x4) != 0) writer.WriteFloat(kTokDepth, file.depth);
    if ((file.setFlags & 0x8) != 0) writer.WriteInteger(kTokOutlineThickness, file.outlineThickness);
    if (!file.fileName.empty()) writer.WriteString(kTokFileName, file.fileName.c_str());
    // Mode and blend are written every time, defaults included, since no bit records whether they
    // were given.
    writer.WriteString(kTokFileMode, NameOfValue(file.mode, names::kFileModeNames));
    writer.WriteString(kTokBlendMode, NameOfValue(file.blend, names::kFileBlendNames));
    FrameDefinition::WriteBody(writer);
}

// --- Model list. ---

void ModelListDefinition::WriteBody(DefinitionWriter& writer) const {
    FrameDefinition::WriteBody(writer);
    if (!listFile.empty()) writer.WriteString(kTokModelListFile, listFile.c_str());
}

// --- Backdrop. ---

void BackdropDefinition::WriteBody(DefinitionWriter& writer) const {
    const Values& b = backdrop;
    if (b.tileBackground) writer.WriteFlag(kTokTileBackground);
    if (b.splitEdges) writer.WriteFlag(kTokSplitEdges);
    if (b.joinedEdgeFile) writer.WriteFlag(kTokJoinedEdgeFile);
    if (b.mirrorEdges) writer.WriteFlag(kTokMirrorEdges);
    if ((b.setFlags & 0x1) != 0) writer.WriteFloat(kTokCornerSize, b.cornerSize);
    if ((b.setFlags & 0x2) != 0) writer.WriteFloat(kTokTileSize, b.tileSize);
    if (!b.background.empty()) writer.WriteString(kTokBackground, b.background.c_str());
    if (!b.cornerFile.empty()) writer.WriteString(kTokCornerFile, b.cornerFile.c_str());
    // Remembers that a piece was written, so the edge names follow even when edgeBits is 0.
    // Otherwise reading piece 1 back would leave bit 0x4 set.
    bool anyPiece = false;
    for (int i = 0; i < 4; ++i) {
        if (b.edgeFiles[i].empty()) continue;
        // Adding the index to the first keyword undoes the subtraction made on reading:
        // edgeFiles[3] goes out under 299.
        writer.WriteString(kTokFirstEdgePiece + i, b.edgeFiles[i].c_str());
        anyPiece = true;
    }
    // The edge names follow the piece files, which set bits of their own as they are read, so
    // the bits read back as they are.
    if (b.edgeBits != 0 || anyPiece) {
        writer.WriteString(kTokEdgePieces, NamesOfBits(b.edgeBits, names::kEdgePieces).c_str());
    }
    // The combined file has to come after the corner and piece files, because reading any of those
    // clears it.
    if (!b.edgeFile.empty()) writer.WriteString(kTokEdgeFile, b.edgeFile.c_str());
    // One non-zero inset is enough to write all four; four zeros equal the defaults and are left
    // out.
    if (b.insets[0] != 0.0f || b.insets[1] != 0.0f || b.insets[2] != 0.0f || b.insets[3] != 0.0f) {
        writer.WriteNumbers4(kTokInsets, b.insets);
    }
    // The model list's part adds the frame's values and then the list file, so the frame's body
    // must not be written here as well.
    ModelListDefinition::WriteBody(writer);
}

// --- Value bar. ---

void ValueBarDefinition::WriteBody(DefinitionWriter& writer) const {
    if ((valueBar.setFlags & 0x1) != 0) writer.WriteFloat2(kTokRange, valueBar.range[0], valueBar.range[1]);
    // Written only when given: a mode read back counts as given.
    if ((valueBar.setFlags & 0x4) != 0) writer.WriteString(kTokBarMode, NameOfValue(valueBar.mode, names::kBarModeNames));
    if (!valueBar.barModel.empty()) writer.WriteString(kTokBarModel, valueBar.barModel.c_str());
    ModelFrameDefinition::WriteBody(writer);
}

// --- Backdrop with buttons. ---

void BackdropWithButtonsDefinition::WriteBody(DefinitionWriter& writer) const {
    if (!buttonBox.backdropChild.empty()) writer.WriteString(kTokBackdropChild, buttonBox.backdropChild.c_str());
    for (int i = 0; i < 2; ++i) {
        // Each button keeps its place: with only the second one named, just keyword 341 is
        // written, and reading it fills index 1 again.
        if (!buttonBox.buttonChildren[i].empty()) writer.WriteString(kTokFirstButton + i, buttonBox.buttonChildren[i].c_str());
    }
    FrameDefinition::WriteBody(writer);
}

}  // namespace tessera
