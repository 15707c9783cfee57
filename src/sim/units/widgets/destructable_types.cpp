/*
 * Reads destructable type rows into cached records and answers questions about a type from them. A
 * getter goes through FindDestructableType, which returns the cached record or has TypeRecordCache
 * build one from the table row, loading the table itself on the very first call. The table and the
 * records share one function-local static, so they live and are released together. Pointers to
 * records, and the texts and textures read through them, are borrowed: they must not be kept
 * across ReleaseDestructableTypeTable.
 */
#include "sim/units/widgets/destructable_types.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>

#include "base/message_log.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/types/flag_words.h"
#include "sim/units/visuals/model_tag_words.h"
#include "sim/units/widgets/destructable_names.h"

namespace tessera {
namespace {

namespace dn = destructable_names;
using platform::objects::RefObject;
using platform::objects::RefPtr;

// The header declares columns_ with a literal 25, while the binding loop runs to kColumnCount. If
// the two parted, the loop would write past the array or leave columns unbound, so a new column
// means changing both.
static_assert(dn::kColumnCount == 25);

struct TypeData {
    // Owned here; the game context holds only a raw pointer to it, which has to be taken back
    // before the table is freed.
    std::unique_ptr<DestructableTypeTable> table;
    // Records are never removed one by one: the whole cache goes with the table.
    std::unordered_map<TypeCode, DestructableTypeRecord> records;
};

TypeData& Data() {
    static TypeData data;
    return data;
}

// A text that counts: present and not the none text.
bool Counts(const char* text, const char* none) {
    // The null test must come first because strcmp needs a real string. The match is exact, so a
    // none text in another letter case counts as a name.
    return text != nullptr && text[0] != '\0' && std::strcmp(text, none) != 0;
}

// Gives an empty string for a null text too, which std::string could not be built from directly.
std::string CopyUnlessNone(const char* text, const char* none) {
    return Counts(text, none) ? std::string(text) : std::string();
}

// Expects a freshly reset record whose code is already set: the code goes into the log message,
// and fields such as the textures are written only under conditions. Texts are copied into the
// record, so it does not lean on the table's storage.
void Build(DestructableTypeTable& table, const DataTableRowHandle* row, DestructableTypeRecord& record) {
    const auto column = [&table](const int c) { return table.Column(c); };
    const auto text = [&](const int c) { return DataTableFile::GetText(row, column(c)); };
    const auto integer = [&](const int c) { return DataTableFile::GetInt(row, column(c)); };
    const auto real = [&](const int c) { return static_cast<Real>(DataTableFile::GetReal(row, column(c))); };
    const auto floating = [&](const int c) { return DataTableFile::GetFloat(row, column(c)); };

    const std::uint32_t flags = ParseFlagWords(text(dn::kFlagsColumn));
    // With the mask 0x3C0, flag words giving 0x4C0 log 0x400 as dropped and leave 0xC0 in the
    // record.
    if ((flags & ~kDestructableTypeFlagMask) != 0) {
        char codeText[8] = {};
        CodeToString(record.code, codeText);
        LogMessageF(4, "destructable type %s: flag bits 0x%x dropped", codeText,
                    flags & ~kDestructableTypeFlagMask);
    }
    record.typeFlags = flags & kDestructableTypeFlagMask;
    record.classValue = LookupTypeClassName(text(dn::kClassColumn));
    record.hasAltModel = integer(dn::kAltModelColumn);
    record.worldListFlag = integer(dn::kWorldListColumn);
    record.extraFlag = integer(dn::kExtraColumn);
    record.placementHeight = floating(dn::kPlacementHeightColumn);
    record.tintRadius = floating(dn::kTintRadiusColumn);
    record.variationCount = integer(dn::kVariationsColumn);
    record.textureId = integer(dn::kTextureIdColumn);
    record.typeValue = real(dn::kTypeValueColumn);
    record.defaultLife = real(dn::kLifeColumn);
    record.heightOffset = integer(dn::kHeightOffsetColumn);
    // An empty fixed facing means none (the given facing is used), not a facing of 0.
    const std::optional<DataTableCell> facingCell =
        row != nullptr && column(dn::kFixedFacingColumn) != nullptr
            ? row->Table()->GetCell(column(dn::kFixedFacingColumn)->Index(), row->Index())
            : std::nullopt;
    // The cell's type is looked at because a number read alone could not tell an empty cell from a
    // written 0. A cell holding 0 gives 0, while an empty or text cell gives -1, the mark for no
    // fixed facing.
    const bool hasFacing = facingCell && (facingCell->type == 'I' || facingCell->type == 'F');
    record.fixedFacing = hasFacing ? real(dn::kFixedFacingColumn) : -1.0f;
    record.tiltRadius = floating(dn::kTiltRadiusColumn);
    record.maxPitch = floating(dn::kMaxPitchColumn);
    record.maxRoll = floating(dn::kMaxRollColumn);
    record.placementReal = real(dn::kPlacementRealColumn);
    record.placementInt = integer(dn::kPlacementIntColumn);

    // A texture id of 0 means the file column is not even read, and both texture references stay
    // empty. The same happens when the name is empty or starts with the no-texture prefix.
    if (record.textureId != 0) {
        const char* const name = text(dn::kTextureFileColumn);
        if (name != nullptr && name[0] != '\0' && name[0] != dn::kNoTexturePrefix) {
            record.texture = graphics::LoadTextureByBaseName(name);
            // The alternate texture has no column of its own: its name is the main one with a
            // suffix added.
            const std::string alternate = std::string(name) + dn::kAltTextureSuffix;
            record.altTexture = graphics::LoadTextureByBaseName(alternate.c_str());
        }
    }
    record.modelFolder = CopyUnlessNone(text(dn::kModelDirColumn), dn::kNoneText);
    record.modelFile = CopyUnlessNone(text(dn::kModelFileColumn), dn::kNoneText);
    record.deathSound = CopyUnlessNone(text(dn::kDeathSoundColumn), dn::kNoneText);
    // Pathing textures have a none text of their own, apart from the one used by the columns
    // above. Only this first pathing column is kept in the record; the dead one goes straight to
    // the interface record when the table is bound.
    record.pathTexture = CopyUnlessNone(text(dn::kPathTextureColumn), dn::kNoPathTexture);
}

const DestructableTypeRecord* Find(const TypeCode code) {
    return FindDestructableType(code);
}

// A member of the code's record; the fallback for an unknown code.
template <typename T>
T Member(const TypeCode code, T DestructableTypeRecord::*member, const std::type_identity_t<T> fallback) {
    const DestructableTypeRecord* const r = Find(code);
    return r != nullptr ? r->*member : fallback;
}

}  // namespace

// Binding happens during construction, so the first getter call of any kind may also write to the
// interface records, and so does the first one after a release.
DestructableTypeTable::DestructableTypeTable(RefPtr<DataTableFile> file) : table_(std::move(file)) {
    BindDestructableColumns();
}

DestructableTypeTable::~DestructableTypeTable() {
    // The column references are let go before the table they were taken from.
    for (DataTableColumnRef& column : columns_) column.Reset();
    table_.Release();
}

// An absent table file and an unlisted code both give an empty reference, so callers need only one
// test.
DataTableRowRef DestructableTypeTable::FindRow(const TypeCode code) {
    if (!table_) return {};
    char text[8] = {};
    CodeToString(code, text);
    if (!table_.HasRow(text)) return {};
    return table_.FindRow(text);
}

void DestructableTypeTable::BindDestructableColumns() {
    if (!table_) return;
    for (int c = 0; c < dn::kColumnCount; ++c) columns_[c] = table_->GetColumn(dn::kColumns[c]);
    const int rows = table_->GetRowCount();
    // Row 0 is not registered; the pass begins at row 1.
    for (int n = 1; n < rows; ++n) {
        const DataTableRowRef row = table_->GetRowAt(n);
        const TypeCode code =
            CodeFromString(DataTableFile::GetText(row.Get(), columns_[dn::kCodeColumn].Get()));
        if (code == 0) {
            LogMessageF(5, "destructable table row %d has no code", n);
            continue;
        }
        const char* first = DataTableFile::GetText(row.Get(), columns_[dn::kPathTextureColumn].Get());
        const char* second = DataTableFile::GetText(row.Get(), columns_[dn::kDeadPathTextureColumn].Get());
        const bool firstCounts = Counts(first, dn::kNoPathTexture);
        const bool secondCounts = Counts(second, dn::kNoPathTexture);
        if (!firstCounts && !secondCounts) continue;
        // Equal names make one call marked as shared. With different names there are two calls,
        // living then dead. When only the dead name counts, the first call passes null for the
        // living footprint and the second sets the dead one.
        const bool shared = firstCounts && secondCounts && std::strcmp(first, second) == 0;
        TypeUIRecord::SetPathingFootprint(code, firstCounts ? first : nullptr, false, shared);
        if (!shared && secondCounts) TypeUIRecord::SetPathingFootprint(code, second, true, false);
    }
}

DestructableTypeTable* GetDestructableTypeTable() {
    std::unique_ptr<DestructableTypeTable>& table = Data().table;
    if (!table) {
        table = std::make_unique<DestructableTypeTable>(LoadDataTableFile(dn::kTableFile, false));
        SetContextEntry(kContextDestructableTypes, table.get());
    }
    return table.get();
}

void ReleaseDestructableTypeTable() {
    TypeData& data = Data();
    // The context entry is cleared only if it is this very table, so another one put there is left
    // alone. This has to come before the reset, while the pointer can still be compared and nobody
    // can reach a freed table through the context.
    if (data.table != nullptr && GetContextEntry(kContextDestructableTypes) == data.table.get())
        SetContextEntry(kContextDestructableTypes, nullptr);
    data.table.reset();
    data.records.clear();
}

// Only codes with a row are cached. An unknown code goes back to the table on every call.
const DestructableTypeRecord* FindDestructableType(const TypeCode code) {
    const auto found = Data().records.find(code);
    if (found != Data().records.end()) return &found->second;
    return TypeRecordCache(code);
}

const DestructableTypeRecord* TypeRecordCache(const TypeCode code) {
    DestructableTypeTable* const table = GetDestructableTypeTable();
    const DataTableRowRef row = table->FindRow(code);
    if (row == nullptr || row->Index() < 0) return nullptr;
    // The entry is made only after the row is known to exist, so a failed look-up leaves no blank
    // record behind. References into an unordered_map survive its growth, so earlier record
    // pointers stay good as others are added.
    DestructableTypeRecord& record = Data().records[code];
    // Without this reset, a rebuild whose row now names no texture would keep the old one. The
    // record is rewritten in place: older pointers to it see the new values, but text pointers
    // taken from it before must not be used again.
    record = DestructableTypeRecord{};
    record.code = code;
    Build(*table, row.Get(), record);
    return &record;
}

std::int32_t GetDestructableClassValue(const TypeCode code) {
    return Member(code, &DestructableTypeRecord::classValue, 0);
}

std::uint32_t GetDestructableTypeFlags(const TypeCode code) {
    return Member(code, &DestructableTypeRecord::typeFlags, 0u);
}

// Points into the cached record rather than a copy, so it lasts only until that record is rebuilt
// or released.
const char* GetDestructableDeathSound(const TypeCode code) {
    const DestructableTypeRecord* const r = Find(code);
    return r != nullptr ? r->deathSound.c_str() : "";
}

std::int32_t GetDestructableHasAltModel(const TypeCode code) {
    return Member(code, &DestructableTypeRecord::hasAltModel, 0);
}

std::int32_t GetDestructableWorldListFlag(const TypeCode code) {
    return Member(code, &DestructableTypeRecord::worldListFlag, 0);
}

std::int32_t GetDestructableExtraFlag(const TypeCode code) {
    return Member(code, &DestructableTypeRecord::extraFlag, 0);
}

float GetDestructablePlacementHeight(const TypeCode code) {
    return Member(code, &DestructableTypeRecord::placementHeight, 0.0f);
}

float GetDestructableTintRadius(const TypeCode code) {
    return Member(code, &DestructableTypeRecord::tintRadius, 0.0f);
}

std::int32_t GetDestructableTextureId(const TypeCode code) {
    return Member(code, &DestructableTypeRecord::textureId, 0);
}

const RefObject* GetDestructableAltTexture(const TypeCode code) {
    const DestructableTypeRecord* const r = Find(code);
    return r != nullptr ? r->altTexture.Get() : nullptr;
}

const RefObject* GetDestructableTexture(const TypeCode code) {
    const DestructableTypeRecord* const r = Find(code);
    return r != nullptr ? r->texture.Get() : nullptr;
}

// The out value is written in every case, with zero for an unknown code, so callers need not set
// it first.
void GetDestructableTypeValue(Real& out, const TypeCode code) {
    const DestructableTypeRecord* const r = Find(code);
    out = r != nullptr ? r->typeValue : kRealZero;
}

void GetDestructableDefaultLife(Real& out, const TypeCode code) {
    const DestructableTypeRecord* const r = Find(code);
    out = r != nullptr ? r->defaultLife : kRealZero;
}

std::int32_t GetDestructableHeightOffset(const TypeCode code) {
    return Member(code, &DestructableTypeRecord::heightOffset, 0);
}

const char* GetDestructablePathingTexture(const TypeCode code) {
    const DestructableTypeRecord* const r = Find(code);
    // Unlike the death sound, a missing name is given as null and not as an empty text, so callers
    // must test before using it.
    return r != nullptr && !r->pathTexture.empty() ? r->pathTexture.c_str() : nullptr;
}

// The dead flag matters only when alternate is false and the type has an alternate model. An
// unknown code still fills the buffer, with every part empty, and snprintf cuts a long path to the
// buffer's size and ends it with a zero.
void BuildDestructableModelPath(char* buffer, const std::size_t size, const TypeCode code,
                                const std::uint32_t variation, const bool alternate, const bool dead) {
    if (buffer == nullptr || size == 0) return;
    const DestructableTypeRecord* const r = Find(code);
    char digits[dn::kVariationTextSize] = {};
    char suffix[2] = {};
    const char* folder = "";
    const char* file = "";
    if (r != nullptr) {
        folder = r->modelFolder.c_str();
        file = r->modelFile.c_str();
        // A type with a count of 1 gets no digits whatever variation is passed; with a count of 3,
        // variation 2 is written through the variation format.
        if (r->variationCount > 1) {
            std::snprintf(digits, sizeof digits, dn::kVariationFormat, static_cast<int>(variation));
        }
        // Only the first of the two characters is set, so the second stays the terminating zero.
        if (!alternate && r->hasAltModel != 0) suffix[0] = dead ? dn::kDeadSuffix : dn::kStandSuffix;
    }
    std::snprintf(buffer, size, dn::kModelPathFormat, folder, file, file, digits, suffix);
}

}  // namespace tessera
