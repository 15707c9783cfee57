/*
 * Copies the interface table of a unit data index, row by row, into the interface records of the
 * unit types, and hands one integer per type to the game. The load opens its columns once and then
 * walks the rows; a row's code picks the record its values go to. Both walks share one row
 * visitor, which passes over code 0 and closes each row after the visit. Nothing is kept here
 * between calls: the results live in the type records, the sound registration and the game.
 * GetUnitDataFieldIndex runs the load while it makes the index, so the registering walk, which
 * asks for that index, can be what sets the load off.
 */
#include "sim/units/types/unit_type_interface.h"

#include <cstring>
#include <string>

#include "game/game.h"
#include "objectdata/data_field_index.h"
#include "objectdata/type_ui_records.h"
#include "platform/support/files.h"
#include "platform/support/text.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/types/unit_type_services.h"
#include "sim/units/visuals/model_tag_words.h"
#include "sound/sound_manager.h"

namespace tessera {
namespace {

namespace names = unit_names;
using Slot = DataFieldIndex::FieldSlot;
using Row = DataFieldIndex::RowRef;
using platform::support::StrPrintF;

constexpr int kInterfaceTable = 1;
constexpr std::size_t kModelPathSize = 256;
constexpr std::size_t kAltModelPathSize = 260;
constexpr std::size_t kSoundSetSize = 256;

// The interface table's columns, opened once for a walk.
struct InterfaceColumns {
    // Looks each column up by name once, so that the per-row reads need only slots. The load gives
    // the same index to this constructor and to the reads that use the slots.
    explicit InterfaceColumns(const DataFieldIndex& index) {
        const auto open = [&](const char* name) { return index.OpenColumn(name, kInterfaceTable); };
        modelFile = open(names::kUiModelFileColumn);
        soundSet = open(names::kUiSoundSetColumn);
        texts[0] = open(names::kUiSplatColumn);
        texts[1] = open(names::kUiText2Column);
        texts[2] = open(names::kUiText3Column);
        for (int i = 0; i < 2; ++i) {
            scaled[i] = open(names::kUiScaledFloatColumns[i]);
            marks[i] = open(names::kUiMarkColumns[i]);
            tokenLists[i] = open(names::kUiTokenListColumns[i]);
            for (int j = 0; j < 2; ++j) pairs[i][j] = open(names::kUiFloatPairColumns[i][j]);
        }
        integer = open(names::kUiIntColumn);
        plainFloat = open(names::kUiFloatColumn);
        typeClass = open(names::kUiClassColumn);
        scale = open(names::kUiScaleColumn);
        selectionHeight = open(names::kUiSelectionHeightColumn);
        for (int i = 0; i < 3; ++i) color[i] = open(names::kUiColorColumns[i]);
        lastFloat = open(names::kUiLastFloatColumn);
        shadowImage = open(names::kUiShadowImageColumn);
        groundImage = open(names::kUiGroundImageColumn);
        for (int i = 0; i < 2; ++i) {
            shadowSize[i] = open(names::kUiShadowSizeColumns[i]);
            shadowOffset[i] = open(names::kUiShadowOffsetColumns[i]);
        }
    }

    Slot modelFile, soundSet, integer, plainFloat, typeClass, scale, selectionHeight, lastFloat;
    Slot texts[3], scaled[2], marks[2], tokenLists[2], pairs[2][2], color[3];
    Slot shadowImage, groundImage, shadowSize[2], shadowOffset[2];
};

// Builds 0xAARRGGBB with the alpha fixed at 255. A channel keeps its low 8 bits and is not
// clamped: 256 becomes 0 and -1 becomes 255. The inputs 1, 2, 3 give 0xFF010203.
std::uint32_t PackColor(const std::int32_t red, const std::int32_t green, const std::int32_t blue) {
    const auto byte = [](const std::int32_t v) { return static_cast<std::uint32_t>(v) & 0xFFu; };
    return 0xFF000000u | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

// The F2 path when its file exists, else the F3 path when that exists, else the model path.
std::string AlternateModelPath(const char* file, const std::string& modelPath) {
    // The order of this list is the priority. The files are probed while the record is loaded, so
    // one that appears later has no effect until the records are filled again.
    for (const char* const format : {names::kUiPortraitPathFormat, names::kUiAlternatePathFormat}) {
        char path[kAltModelPathSize];
        StrPrintF(path, sizeof path, format, file);
        if (platform::support::FileExists(path)) return path;
    }
    return modelPath;
}

// Stores go two ways: static setters that take the code, and direct writes through the record
// pointer. A new column needs a slot in InterfaceColumns, a read here and one of these stores.
void LoadRecord(const DataFieldIndex& index, const InterfaceColumns& c, const Row& row, const TypeCode code) {
    // Each read in the table's order, then the stores.
    const char* const modelFile = index.GetString(row, c.modelFile);
    const char* const soundSet = index.GetString(row, c.soundSet);
    const char* texts[3];
    for (int i = 0; i < 3; ++i) texts[i] = index.GetString(row, c.texts[i]);
    float scaled[2];
    // These two are the only floats of the row that are multiplied by kUnitScale; the others are
    // stored as read.
    for (int i = 0; i < 2; ++i) scaled[i] = index.GetFloat(row, c.scaled[i]) * names::kUnitScale;
    const std::int32_t integer = index.GetInt(row, c.integer);
    const float plainFloat = index.GetFloat(row, c.plainFloat);
    const std::int32_t typeClass = LookupTypeClassName(index.GetString(row, c.typeClass));
    const float scale = index.GetFloat(row, c.scale);
    const float selectionHeight = index.GetFloat(row, c.selectionHeight);
    float pairs[2][2];
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) pairs[i][j] = index.GetFloat(row, c.pairs[i][j]);
    }
    const std::uint32_t color = PackColor(index.GetInt(row, c.color[0]), index.GetInt(row, c.color[1]),
                                          index.GetInt(row, c.color[2]));
    const float lastFloat = index.GetFloat(row, c.lastFloat);

    // A mark is set on a nonzero cell and never cleared by a zero one, so a mark that a record
    // already has survives this call.
    if (index.GetInt(row, c.marks[0]) != 0) TypeUIRecord::MarkBuilding(code);
    if (index.GetInt(row, c.marks[1]) != 0) TypeUIRecord::MarkHiddenOnMinimap(code);
    TypeUIRecord::SetScale(code, scale);
    TypeUIRecord* const record = GetTypeUIRecord(code);
    // Without a record the rest of the row is dropped, its model paths and sound set included;
    // only the marks and the scale have been handed on by then.
    if (record == nullptr) return;
    record->forbiddenPathMask = ParseTokenFlags(index.GetString(row, c.tokenLists[0]));
    record->requiredPathMask = ParseTokenFlags(index.GetString(row, c.tokenLists[1]));
    if (modelFile != nullptr) {
        char path[kModelPathSize];
        StrPrintF(path, sizeof path, names::kUiModelPathFormat, modelFile);
        TypeUIRecord::SetModelPath(code, path);
        // The bare file name goes in, not the formatted path, because the alternate formats are
        // applied to it; the formatted path serves only as the fallback.
        TypeUIRecord::SetModelPathAlt(code, AlternateModelPath(modelFile, path).c_str());
    }
    if (soundSet != nullptr) {
        char name[kSoundSetSize];
        StrPrintF(name, sizeof name, names::kUiSoundSetFormat, soundSet);
        RegisterTypeSoundSet(code, name);
    }
    record->selectionHeight = selectionHeight;
    record->walkAnimSpeed = scaled[0];
    record->runAnimSpeed = scaled[1];
    // The cast keeps the bits, so a cell of -1 is stored as 0xFFFFFFFF. The same holds for
    // typeClass below.
    record->blendMode = static_cast<std::uint32_t>(integer);
    record->elevationPoints = plainFloat;
    record->typeClass = static_cast<std::uint32_t>(typeClass);
    TypeUIRecord::SetSplat(code, texts[0]);
    TypeUIRecord::SetTargetArt(code, texts[1]);
    TypeUIRecord::SetMissileArt(code, texts[2]);
    // The first index of pairs picks the field and the second its element, so the cell in
    // pairs[1][1] ends up in launchOffset[1].
    for (int j = 0; j < 2; ++j) {
        record->projectileSpeedAndArc[j] = pairs[0][j];
        record->launchOffset[j] = pairs[1][j];
    }
    TypeUIRecord::SetTintColor(code, color);
    record->maxPitch = lastFloat;
    // What the unit shows on the ground, read after the values above.
    TypeUIRecord::SetShadowImages(code, index.GetString(row, c.shadowImage),
                                  index.GetString(row, c.groundImage));
    for (int i = 0; i < 2; ++i) {
        record->shadowSize[i] = index.GetFloat(row, c.shadowSize[i]);
        record->shadowOffset[i] = index.GetFloat(row, c.shadowOffset[i]);
    }
}

// Calls visit(row, code) for every row of the interface table.
template <typename Visit>
void ForEachInterfaceRow(const DataFieldIndex& index, Visit visit) {
    const int count = index.GetTypeCount(kInterfaceTable);
    for (int n = 0; n < count; ++n) {
        Row row = index.OpenRowAt(n, kInterfaceTable);
        // A table row's key, or a custom type's own code (its key column reads its base type's).
        const TypeCode code = row.mapCode;
        if (code != 0) visit(row, code);
        // Runs for skipped rows too, so each opened row is closed. A visitor has the row only for
        // the length of its call and must not keep a reference to it.
        DataFieldIndex::CloseRow(row);
    }
}

}  // namespace

// GetUnitDataFieldIndex stores its pointer before it calls this, so a nested request for the index
// during the load gets this same index and does not start a second load.
void LoadUnitTypeInterfaceRecords(const DataFieldIndex& index) {
    const InterfaceColumns columns(index);
    ForEachInterfaceRow(index,
                        [&](const Row& row, const TypeCode code) { LoadRecord(index, columns, row, code); });
}

std::uint8_t ParseTokenFlags(const char* text) {
    if (text == nullptr) return 0;
    std::uint8_t bits = 0;
    char token[names::kTokenFlagMaxLength + 1];
    const char* cursor = text;
    // Each token is compared whole and with case, and its bits are ORed in, so a repeated word
    // changes nothing: "nobuild,nowalk,nobuild" gives 0x0A, the same as without the third token.
    // Text made of separators alone yields no token and leaves 0.
    while (platform::support::StrTokenize(&cursor, token, sizeof token, names::kTokenFlagSeparators) > 0) {
        for (const names::WordValue& entry : names::kTokenFlagWords) {
            if (std::strcmp(token, entry.word) == 0) bits |= static_cast<std::uint8_t>(entry.value);
        }
    }
    return bits;
}

}  // namespace tessera

namespace tessera {

void RegisterUnitTypesWithGame() {
    Game* const game = GetGame();
    const DataFieldIndex* const index = GetUnitDataFieldIndex();
    // Both pointers are fetched before this test, so a call without a game still makes the index
    // and fills the interface records.
    if (game == nullptr || index == nullptr) return;
    const Slot value = index->OpenColumn(names::kUiRegisteredValueColumn, kInterfaceTable);
    ForEachInterfaceRow(*index, [&](const Row& row, const TypeCode code) {
        game->RegisterUnitType(code, index->GetInt(row, value));
    });
}

}  // namespace tessera
