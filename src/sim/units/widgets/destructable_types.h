#pragma once
// The game-side destructable type table: the destructable table file with its columns bound by
// name (destructable_names.h), kept in the game context and made on first use, and a cache that
// turns a type code into its DestructableTypeRecord once, so that the many per-frame questions
// about a destructable's type cost one look-up. Attaching the table also gives every type's
// interface record its living and dead pathing footprints.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/game_context.h"
#include "base/graphics_hooks.h"
#include "base/real.h"
#include "base/shared_constants.h"
#include "base/table_file.h"
#include "base/type_code.h"

namespace tessera {

struct DestructableTypeRecord {
    TypeCode code = 0;
    // LookupTypeClassName of the class text; 0 for none.
    std::int32_t classValue = 0;
    // The flag words' bits, only those of 0x3C0 (the destructable target types).
    std::uint32_t typeFlags = 0;
    // Empty when the type names none.
    std::string deathSound;
    std::string modelFolder;
    std::string modelFile;
    std::string pathTexture;
    std::int32_t hasAltModel = 0;
    std::int32_t worldListFlag = 0;
    std::int32_t extraFlag = 0;
    float placementHeight = 0.0f;
    float tintRadius = 0.0f;
    std::int32_t variationCount = 0;
    std::int32_t textureId = 0;
    TextureRef altTexture;
    TextureRef texture;
    Real typeValue = kRealZero;
    Real defaultLife = kRealZero;
    std::int32_t heightOffset = 0;
    // What creation reads of the row.
    Real fixedFacing = kRealZero;
    float tiltRadius = 0.0f;
    float maxPitch = 0.0f;
    float maxRoll = 0.0f;
    Real placementReal = kRealZero;
    std::int32_t placementInt = 0;
};

// Flag bits a destructable type keeps; others are reported and dropped.
inline constexpr std::uint32_t kDestructableTypeFlagMask = 0x3C0;

class DestructableTypeTable final : public ContextEntry {
  public:
    explicit DestructableTypeTable(platform::objects::RefPtr<DataTableFile> file);
    ~DestructableTypeTable() override;

    // Peers compare the table's checksum with the other entries of the context.
    std::uint32_t Checksum() const override { return table_.Checksum(); }
    // The row of a code; null when the table has none.
    DataTableRowRef FindRow(TypeCode code);
    const DataTableColumnHandle* Column(int column) const { return columns_[column].Get(); }

  private:
    // Binds the columns, then registers every row's pathing textures with its type's interface
    // record.
    void BindDestructableColumns();

    DataTableRef table_;
    DataTableColumnRef columns_[25];
};

// Made on first use (and stored in the game context when there is one); never null.
DestructableTypeTable* GetDestructableTypeTable();
// Frees the table and empties the record cache; the next use loads the table again.
void ReleaseDestructableTypeTable();

// Builds the record of a code afresh (its textures loaded again); null when the table has no row
// for it.
const DestructableTypeRecord* TypeRecordCache(TypeCode code);
// The cached record of a code, built on first use; null when the table has no row for it.
const DestructableTypeRecord* FindDestructableType(TypeCode code);

// The values of a code's record; an unknown code gives null, zero or the empty text.
std::int32_t GetDestructableClassValue(TypeCode code);
std::uint32_t GetDestructableTypeFlags(TypeCode code);
const char* GetDestructableDeathSound(TypeCode code);
std::int32_t GetDestructableHasAltModel(TypeCode code);
std::int32_t GetDestructableWorldListFlag(TypeCode code);
std::int32_t GetDestructableExtraFlag(TypeCode code);
float GetDestructablePlacementHeight(TypeCode code);
float GetDestructableTintRadius(TypeCode code);
std::int32_t GetDestructableTextureId(TypeCode code);
const platform::objects::RefObject* GetDestructableAltTexture(TypeCode code);
const platform::objects::RefObject* GetDestructableTexture(TypeCode code);
void GetDestructableTypeValue(Real& out, TypeCode code);
void GetDestructableDefaultLife(Real& out, TypeCode code);
std::int32_t GetDestructableHeightOffset(TypeCode code);
// Null when the type names no pathing texture.
const char* GetDestructablePathingTexture(TypeCode code);

// The model path of a variation: no variation digits for a type of one variation; with
// alternate 0, a type with an alternate model gets its state letter (dead or standing).
void BuildDestructableModelPath(char* buffer, std::size_t size, TypeCode code, std::uint32_t variation,
                                bool alternate, bool dead);

}  // namespace tessera
