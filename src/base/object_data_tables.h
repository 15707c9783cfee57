#pragma once
// The object data tables, one lazily made singleton per kind. The tables themselves belong to the
// object-type data layer above base, which registers the factory that makes them (and gives
// typed accessors of its own); base keeps the singletons so that it can release them in its stop
// step and reads through the small interface below. Without a factory every getter answers null
// and the next call asks again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "base/port.h"
#include "base/type_code.h"

namespace tessera {

// In the order the tables are released.
enum class ObjectDataTableKind : int {
    kUnit,
    kDoodad,
    kDestructable,
    kItem,
    kTrigger,
    kWeather,
    kWater,
    kTile,
    kCliff,
    kAbility,
    kUpgrade,
    kGroundDecal,
    kFieldMeta,
    kSound,
};
inline constexpr int kObjectDataTableCount = 14;

// What base reads of a table: the display name and sort fields of a row (to name and order object
// codes for display) and, for the tables that have them, field values.
class ObjectDataTableInterface {
  public:
    virtual ~ObjectDataTableInterface() = default;
    // False (buffer "") when the table has no row for the code.
    virtual bool GetCategoryText(TypeCode code, char* buffer, std::size_t size) const = 0;
    // The row's integer sort field; 0 without a row.
    virtual std::int32_t GetSortInteger(TypeCode code) const = 0;
    virtual bool GetName(TypeCode code, char* buffer, std::size_t size) const = 0;
    // True and the field's value when the table has the code and the field (the unit, item,
    // upgrade and ability tables); the others have no values.
    virtual bool GetFieldValue(TypeCode /*code*/, const char* /*field*/, float& /*value*/) const {
        return false;
    }
};

// Makes the table of a kind; null when it cannot be made.
using ObjectDataTableFactory =
    std::function<std::unique_ptr<ObjectDataTableInterface>(ObjectDataTableKind kind)>;
// The object data layer's tables, installed by the entry at start-up; the defaults make none.
// Tables already made stay until ReleaseObjectDataTables.
class ObjectDataTableMaking {
  public:
    virtual ~ObjectDataTableMaking() = default;
    virtual std::unique_ptr<ObjectDataTableInterface> Make(ObjectDataTableKind /*kind*/) const {
        return nullptr;
    }
};
// The making of a factory function.
class ObjectDataTableFactories final : public ObjectDataTableMaking {
  public:
    explicit ObjectDataTableFactories(ObjectDataTableFactory make) : make_(std::move(make)) {}
    std::unique_ptr<ObjectDataTableInterface> Make(const ObjectDataTableKind kind) const override {
        return make_ ? make_(kind) : nullptr;
    }

  private:
    ObjectDataTableFactory make_;
};
using ObjectDataTablePort = Port<const ObjectDataTableMaking>;

// The singleton of a kind, made on first call by the port's factory, or while the port is at its
// defaults by makeWithoutPort when given; null when nothing made it.
ObjectDataTableInterface* GetObjectDataTable(
    ObjectDataTableKind kind,
    std::unique_ptr<ObjectDataTableInterface> (*makeWithoutPort)(ObjectDataTableKind) = nullptr);

// Destroys the singletons in the kinds' order and clears each.
void ReleaseObjectDataTables();

}  // namespace tessera
