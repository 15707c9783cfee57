/*
 * Reads typed answers about placed decorative objects out of the cells of their data tables. The
 * constructors register the columns in a fixed order, and every later read names a cell by its
 * slot number in that order. Helpers shared by both tables build model paths, test file cells,
 * read tints and check tilesets, so the public methods mostly pass in their own slots. The letter
 * lists behind group and category lookups are filled during construction and only in editor mode;
 * without it they stay empty and those lookups give -1.
 */
#include "objectdata/doodad_data_tables.h"

#include <cstring>

#include "base/c_random.h"
#include "base/editor_mode.h"
#include "base/game_text.h"
#include "objectdata/object_data_names.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
namespace support = platform::support;

namespace {

// A row's cell read straight from the main file, without resolving string references.
void ReadRowText(const ObjectDataTable& table, const DataTableRowHandle* row, const int slot, char* buffer,
                 const std::size_t size) {
    support::StrCopy(buffer, DataTableFile::GetText(row, table.GetSlotColumn(slot)), size);
}

// The model path of a variation: the folder, the file twice, the variation text and the model
// extension. Variation -1 draws one from the casual generator; a single variation has no text.
void FormatModelPath(const ObjectDataTable& table, const TypeCode code, const int countSlot, int variation,
                     const char stateLetter, char* buffer, const std::size_t size) {
    // The count both bounds the random draw and decides whether the path carries a digit.
    const std::int32_t count = table.GetIntField(code, countSlot);
    if (variation == -1) variation = CRandomIntInRange(0, count);
    // Room for one digit, one state letter and the terminator; the zero fill ends the text however
    // many are written.
    char suffix[3] = {};
    int at = 0;
    // The variation is written as a single character, so only 0 to 9 give digits. With a count of
    // 3, variation 2 adds "2"; with a count of 1 nothing is added, whatever variation was passed.
    if (count > 1) suffix[at++] = static_cast<char>('0' + variation);
    if (stateLetter != '\0') suffix[at++] = stateLetter;
    const DataTableRowRef row = table.GetRow(code, 0);
    char dir[kGameTextSize];
    char file[kGameTextSize];
    ReadRowText(table, row.Get(), DoodadDataTable::kModelDirSlot, dir, sizeof dir);
    ReadRowText(table, row.Get(), DoodadDataTable::kModelFileSlot, file, sizeof file);
    support::StrPrintF(buffer, size, names::kPlacedModelPathFormat, dir, file, file, suffix,
                       names::kModelExtension);
}

// A special file cell names a file unless it is empty, the special text or the none text.
bool NamesSpecialFile(const char* text) {
    // The buffer is filled even when this test fails, so callers must go by the returned flag and
    // not by a non-empty buffer.
    return text[0] != '\0' && std::strcmp(text, names::kNoSpecialFileText) != 0 &&
           std::strcmp(text, names::kNoneText) != 0;
}

// The cell's text, also copied to the caller's buffer.
void ReadCell(const ObjectDataTable& table, const TypeCode code, const int slot, char (&text)[kGameTextSize],
              char* buffer, const std::size_t size) {
    // The full text is read into the local array first, so the caller's test does not depend on
    // how small its own buffer is.
    table.GetStringField(code, slot, text, sizeof text);
    support::StrCopy(buffer, text, size);
}

bool ReadSpecialFile(const ObjectDataTable& table, const TypeCode code, const int slot, char* buffer,
                     const std::size_t size) {
    char text[kGameTextSize];
    ReadCell(table, code, slot, text, buffer, size);
    return NamesSpecialFile(text);
}

// Relies on the red, green and blue slots directly following the flag slot, as 23, 24 and 25
// follow 22 in both tables. Moving one of them in the column list breaks this.
int ReadTint(const ObjectDataTable& table, const TypeCode code, const int flagSlot, std::uint32_t& colour) {
    if (table.GetIntField(code, flagSlot) == 0) return 0;
    colour = table.GetColorFields(code, flagSlot + 1, flagSlot + 2, flagSlot + 3, -1);
    return 1;
}

// A type is allowed when its cell holds either the letter that stands for all tilesets or the one
// asked for.
bool AllowsTileset(const ObjectDataTable& table, const TypeCode code, const int slot, const char letter) {
    return table.StringFieldHasChar(code, slot, names::kAllTilesetsLetter) ||
           table.StringFieldHasChar(code, slot, letter);
}

// The first character of a letter cell (10 characters are read).
char ReadLetter(const ObjectDataTable& table, const TypeCode code, const int slot) {
    char text[10];
    table.GetStringField(code, slot, text, sizeof text);
    return text[0];
}

}  // namespace

// --- Letter lists ------------------------------------------------------------------------------

void PaletteLetterList::Fill(const char* section) {
    // Emptying first lets a second fill replace the entries instead of appending to them.
    entries_.clear();
    StringTable::ForEachKey(section, Add, this);
}

// Static so that it can serve as the callback of ForEachKey; the list itself travels through the
// user pointer. Entries keep the order of the calls, and that order gives the indices used
// elsewhere.
void PaletteLetterList::Add(const char* key, const char* value, void* user) {
    auto* const list = static_cast<PaletteLetterList*>(user);
    char name[names::kLetterNameSize];
    // The value is a strings-section key; a missing one warns and names the entry itself.
    StringTable::GetString(value, name, sizeof name);
    list->entries_.push_back(Entry{key != nullptr ? key[0] : '\0', name});
}

void PaletteLetterList::GetName(const int index, char* buffer, const std::size_t size) const {
    const bool known = index >= 0 && index < GetCount();
    support::StrCopy(buffer, known ? entries_[static_cast<std::size_t>(index)].name.c_str() : "", size);
}

char PaletteLetterList::GetLetter(const int index) const {
    return index >= 0 && index < GetCount() ? entries_[static_cast<std::size_t>(index)].letter : '\0';
}

int PaletteLetterList::IndexOf(const char letter) const {
    // When two entries share a letter, the later one can be reached by index but not by letter.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].letter == letter) return static_cast<int>(i);
    }
    return -1;
}

// --- Doodad table ------------------------------------------------------------------------------

DoodadDataTable::DoodadDataTable() : ObjectDataTable(names::kDoodadFile, names::kDoodadKeyColumn) {
    // The position in the column array becomes the slot number, so this order must agree with the
    // Slot enum.
    for (const char* const column : names::kDoodadColumns) AddField(column, 0);
    // The mode is looked at only here. A table made before editor mode is switched on keeps empty
    // lists until it is released and made again.
    if (GetEditorModeFlag() == 0) return;
    tilesets_.Fill(names::kTilesetSection);
    groups_.Fill(names::kDoodadGroupSection);
}

int DoodadDataTable::GetGroupIndex(const TypeCode code) const {
    char letter = ReadLetter(*this, code, kGroupSlot);
    // Without a letter of its own a type belongs to the group of its code's second character.
    if (letter == '\0' || letter == names::kNoLetterMarker) letter = static_cast<char>((code >> 16) & 0xFF);
    // The shift takes the second byte from the top: code 0x41424344 gives 0x42, the letter B.
    return groups_.IndexOf(letter);
}

bool DoodadDataTable::IsGroupC(const int index) const {
    // The range check also covers the -1 of a type without a group, which IsInGroupC passes
    // straight in.
    return index >= 0 && index < groups_.GetCount() &&
           groups_.GetLetter(index) == names::kWideSnapGroupLetter;
}

void DoodadDataTable::GetVariationModelPath(const TypeCode code, char* buffer, const std::size_t size,
                                            const int variation) const {
    FormatModelPath(*this, code, kVariationCountSlot, variation, '\0', buffer, size);
}

std::uint32_t DoodadDataTable::GetVariationColor(const TypeCode code, const int variation) const {
    std::uint32_t colour = 0xFF000000u;
    for (int part = 0; part < 3; ++part) {
        char column[names::kVariationColumnSize];
        // Column names count variations from 1, so variation 0 reads the columns numbered 1. The
        // names are built at run time, which is why these cells are read by name and not by slot.
        support::StrPrintF(column, sizeof column, names::kDoodadVariationColorFormats[part], variation + 1);
        const auto value = static_cast<std::uint32_t>(GetIntFieldByName(code, column, 0)) & 0xFFu;
        // Parts 0, 1 and 2 shift by 16, 8 and 0. Cells of 10, 20 and 30 give 0xFF0A141E. The mask
        // keeps a negative or too large cell from spilling into the neighbouring bytes.
        colour |= value << (16 - 8 * part);
    }
    return colour;
}

int DoodadDataTable::GetTint(const TypeCode code, std::uint32_t& colour) const {
    return ReadTint(*this, code, kHasTintSlot, colour);
}

bool DoodadDataTable::IsAllowedOnTileset(const TypeCode code, const char letter) const {
    return AllowsTileset(*this, code, kTilesetsSlot, letter);
}

bool DoodadDataTable::HasSpecialField10(const TypeCode code, char* buffer, const std::size_t size) const {
    return ReadSpecialFile(*this, code, kSpecialFileSlot, buffer, size);
}

bool DoodadDataTable::HasField20(const TypeCode code, char* buffer, const std::size_t size) const {
    char text[kGameTextSize];
    ReadCell(*this, code, kPathTextureSlot, text, buffer, size);
    // Looser than the special file test: only an empty cell and the none text are refused here.
    return text[0] != '\0' && std::strcmp(text, names::kNoneText) != 0;
}

bool DoodadDataTable::GetName(const TypeCode code, char* buffer, const std::size_t size) const {
    return ReadTypeText(code, kNameSlot, buffer, size);
}

bool DoodadDataTable::GetCategoryText(const TypeCode code, char* buffer, const std::size_t size) const {
    return ReadTypeText(code, kSortGroupSlot, buffer, size);
}

// --- Destructable table ------------------------------------------------------------------------

DestructableDataTable::DestructableDataTable()
    : ObjectDataTable(names::kDestructableFile, names::kDestructableKeyColumn) {
    for (const char* const column : names::kDestructableColumns) AddField(column, 0);
    if (GetEditorModeFlag() != 0) categories_.Fill(names::kDestructableCategorySection);
}

int DestructableDataTable::GetCategoryIndex(const TypeCode code) const {
    char letter = ReadLetter(*this, code, kCategorySlot);
    // Unlike a doodad's group, there is no fallback to the type code. The marker becomes a zero
    // letter, which matches only an entry whose key is null or empty.
    if (letter == names::kNoLetterMarker) letter = '\0';
    return categories_.IndexOf(letter);
}

void DestructableDataTable::GetVariationModelPath(const TypeCode code, char* buffer, const std::size_t size,
                                                  const int variation, const bool noState,
                                                  const bool secondState) const {
    char state = '\0';
    // With noState set, secondState has no effect. A type with states, a count of 3 and variation
    // 2 gets the digit 2 followed by the state letter.
    if (!noState && GetIntField(code, kHasStatesSlot) != 0)
        state = secondState ? names::kSecondStateLetter : names::kFirstStateLetter;
    FormatModelPath(*this, code, kVariationCountSlot, variation, state, buffer, size);
}

int DestructableDataTable::GetTint(const TypeCode code, std::uint32_t& colour) const {
    return ReadTint(*this, code, kHasTintSlot, colour);
}

bool DestructableDataTable::IsAllowedOnTileset(const TypeCode code, const char letter) const {
    return AllowsTileset(*this, code, kTilesetsSlot, letter);
}

bool DestructableDataTable::HasSpecialPath(const TypeCode code, const bool alternative, char* buffer,
                                           const std::size_t size) const {
    return ReadSpecialFile(*this, code, alternative ? kAltSpecialFileSlot : kSpecialFileSlot, buffer, size);
}

bool DestructableDataTable::HasSpecialField8(const TypeCode code, char* buffer,
                                             const std::size_t size) const {
    return ReadSpecialFile(*this, code, kDeathFileSlot, buffer, size);
}

bool DestructableDataTable::HasField28(const TypeCode code, char* buffer, const std::size_t size) const {
    char text[kGameTextSize];
    ReadCell(*this, code, kDeathSoundSlot, text, buffer, size);
    // Only the first character is compared with the prefixes, so one of them further on in a sound
    // name does no harm.
    return text[0] != '\0' && std::strchr(names::kUnsetTextPrefixes, text[0]) == nullptr;
}

bool DestructableDataTable::GetName(const TypeCode code, char* buffer, const std::size_t size) const {
    return ReadTypeText(code, kNameSlot, buffer, size);
}

bool DestructableDataTable::GetCategoryText(const TypeCode code, char* buffer, const std::size_t size) const {
    return ReadTypeText(code, kSortGroupSlot, buffer, size);
}

}  // namespace tessera
