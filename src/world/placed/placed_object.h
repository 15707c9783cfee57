#pragma once
// One object a map places before play (doodad, destructable, preplaced unit or item, start
// location, random placeholder): its placement key, the state its layer derives from it (model,
// transform, bounds, footprint, marks) and, for units and items, the settings block. Copies are
// deep: the lists are copied and every model gains a reference.

#include <array>
#include <cstdint>
#include <vector>

#include "base/matrix4.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "platform/objects/ref_object.h"
#include "world/placed/placed_model.h"

namespace tessera {

class PlacedObjectLayer;

// The part of a record that identifies a placement and that the file stores.
struct PlacementKey {
    TypeCode code = 0;           // 0: an empty slot
    std::int32_t variation = 0;  // -1: a random one
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float facing = 0.0f;  // radians; kRandomFacingMarker asks for a random one
    float scaleX = 0.0f;  // kRandomScaleMarker: random; scaleY/Z kSameScaleMarker: scaleX
    float scaleY = 0.0f;
    float scaleZ = 0.0f;

    // The same placement: code and variation equal, each float within kPlacementTolerance.
    bool Matches(const PlacementKey& other) const;
};

struct ItemDropEntry {
    TypeCode item = 0;
    std::uint32_t chance = 0;
};
using ItemDropSet = std::vector<ItemDropEntry>;

struct InventoryItem {
    std::int32_t slot = 0;
    TypeCode item = 0;
};

struct PlacedAbility {
    TypeCode code = 0;
    std::int32_t enabled = 0;
    std::int32_t level = 0;
};

struct RandomChoice {
    TypeCode code = 0;
    std::uint32_t chance = 0;
};

// Random placeholder data kinds.
inline constexpr std::int32_t kRandomKindNone = -1;
inline constexpr std::int32_t kRandomKindLevel = 0;
inline constexpr std::int32_t kRandomKindGroup = 1;
inline constexpr std::int32_t kRandomKindList = 2;

// Unit and item data of a record.
struct PlacedObjectSettings {
    std::int16_t owner = 0;  // player slot; 15 for items; above 15 no player colour
    std::uint32_t settingsFlags = 0;
    // Percent of the maximum life; -1: the type's default.
    std::int32_t hitPoints = 0;
    // Absolute mana; -1: the type's default.
    std::int32_t mana = 0;
    std::int32_t level = 0;
    std::vector<ItemDropSet> dropSets;
    std::uint32_t amount = 0;
    float range = 0.0f;
    std::vector<InventoryItem> inventory;
    std::vector<PlacedAbility> abilities;
    std::int32_t randomKind = 0;
    std::int32_t randomLevel = 1;
    std::int32_t randomGroup = 0;
    std::int32_t randomColumn = 0;
    std::vector<RandomChoice> randomList;
    // -1: the owner's colour; otherwise the player colour shown.
    std::int32_t colour = -1;
    // The region id a waygate leads to; -1: inactive.
    std::int32_t waygateTarget = -1;

    // Owner, flags, hit points, mana and level 0, lists empty, amount and range 0, random data
    // level 1, colour and waygate target -1.
    void Reset() { *this = PlacedObjectSettings{}; }
};

struct PlacedObjectAttachment {
    std::int32_t kind = 0;
    platform::objects::RefPtr<PlacedModel> model;
    TypeCode code = 0;
    Vector3 offset;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    Matrix4 transform;
};

// Record flags.
inline constexpr std::uint32_t kPlacedPickable = 0x1;
inline constexpr std::uint32_t kPlacedTypeChangeClears = 0x2;
inline constexpr std::uint32_t kPlacedExplicitHeight = 0x8;
inline constexpr std::uint32_t kPlacedModelFailed = 0x10;
inline constexpr std::uint32_t kPlacedAlternateForm = 0x20;
inline constexpr std::uint32_t kPlacedOnRaisedSurface = 0x40;
inline constexpr std::uint32_t kPlacedAlwaysColoured = 0x80;
inline constexpr std::uint32_t kPlacedMarked = 0x200;
inline constexpr std::uint32_t kPlacedTemporary = 0x400;
inline constexpr std::uint32_t kPlacedNoFootprint = 0x800;
inline constexpr std::uint32_t kPlacedHidden = 0x1000;
inline constexpr std::uint32_t kPlacedFootprintApplied = 0x2000;
inline constexpr std::uint32_t kPlacedUpdating = 0x4000;
inline constexpr std::uint32_t kPlacedLargeDraw = 0x10000;
inline constexpr std::uint32_t kPlacedItem = 0x20000;
inline constexpr std::uint32_t kPlacedStartLocation = 0x40000;
// The view's passes: handled in the current visibility pass; drawn this frame.
inline constexpr std::uint32_t kPlacedVisiblePass = 0x100;
inline constexpr std::uint32_t kPlacedDrawn = 0x100000;
// Its model keeps animating while hidden in fog.
inline constexpr std::uint32_t kPlacedAnimatedHidden = 0x8000;

inline constexpr std::int32_t kNoMark = -1;

struct PlacedObject {
    PlacedObject();

    std::int32_t index = 0;  // position in the layer's array, kept current when records move
    PlacementKey key;
    Matrix4 transform;  // identity at construction
    platform::objects::RefPtr<PlacedModel> model;
    float selectionValue = 0.0f;
    float modelScale = 0.0f;
    float radius = 0.0f;  // used when the object has no footprint
    Vector3 boundsA;
    Vector3 boundsB;
    std::uint32_t teamColour = 0;
    std::uint32_t flags = 0;
    std::int32_t groundMark = kNoMark;
    std::int32_t selectionMark = kNoMark;
    std::int32_t shadowMark = kNoMark;
    std::int32_t heightMark = kNoMark;
    std::int32_t layerValue = 0;
    std::uint32_t tint = 0;
    std::int32_t footprintWidth = 0;  // pathing cells; 0 without a footprint
    std::int32_t footprintHeight = 0;
    std::int32_t footprintUniform = 0;
    std::vector<std::uint32_t> footprint;  // row by row
    PlacedObjectSettings settings;
    std::int32_t notifyCount = 0;
    PlacedObjectLayer* ownerLayer = nullptr;
    // The owning layer's own per-record words, -1 at creation.
    std::array<std::int32_t, 4> layerWords{-1, -1, -1, -1};
    std::int32_t id = 0;  // the object's number within its layer (stored in the file)
    std::vector<PlacedObjectAttachment> attachments;
    Vector3 brushOffset;
    // The doodad layer's state of the object: life (0 dead, 1 to 100 alive), the animation state
    // (0 to 7) and its entry of the layer's animation table (-1 none), and the replaceable texture
    // variant shown (0 none, 1 normal, 2 blighted).
    std::int32_t life = 100;
    std::int32_t animationState = 0;
    std::int32_t animationEntry = -1;
    std::int32_t textureVariant = 0;
    // The visibility pass that last found it in view.
    std::int32_t lastSeenFrame = 0;
    std::vector<std::uint8_t> cellFlags;  // one byte per footprint cell while temporary

    bool HasFootprint() const { return footprintWidth > 0 && footprintHeight > 0; }
    bool IsTemporary() const { return (flags & kPlacedTemporary) != 0; }

    // Releases the model and every attachment's model.
    void ReleaseModels();
};

}  // namespace tessera
