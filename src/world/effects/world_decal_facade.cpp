/*
 * Gives the rest of the game ground decals and timed splats as plain functions over the current
 * terrain. Each call fetches the world again and does nothing, or returns a failure value, when
 * there is none. Decals go to the terrain's decal set, where the shadow, selection and mark
 * variants differ in kind, texture and offset. Splats go to its timed-splat set, either with
 * explicit values or from a named table row that is turned into such values. The
 * GroundMarkServices defaults at the end are thin adapters over these same functions.
 */
#include "world/effects/world_decal_facade.h"

#include <string>

#include "base/game_constants.h"
#include "world/effects/world_effect_tables.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_decals.h"
#include "world/terrain/terrain_splats.h"
#include "world/world_facade.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;

// Size of the local texture-name buffers. They are passed on with sizeof, which gives the full 260
// only because each is an array in the calling function and not a pointer.
constexpr std::size_t kTextureNameSize = 260;
constexpr std::int32_t kShadowKind = 0;
constexpr std::int32_t kSelectionKind = 1;
constexpr std::int32_t kMarkKind = 3;

// Positions in the splat table's column list. kFadeOut is 7 and kStartRed is 9, so column 8 is
// skipped. Each colour takes four columns: 9 to 12 for the start, 13 to 16 for the middle and 17
// to 20 for the end. Of the 22 columns, the last, 21, is not read here either.
enum Column : std::size_t {
    kTextureDir = 2,
    kTextureFile,
    kRadius,
    kFadeIn,
    kHold,
    kFadeOut,
    kStartRed = 9,
    kMiddleRed = kStartRed + 4,
    kEndRed = kMiddleRed + 4,
};

// A splat row with its times, radius and three packed colours. An empty folder is a meaningful
// value: WorldCreateSplat then puts the default folder in its place.
struct SplatDefinition {
    float fadeIn = 0.0f;
    float hold = 0.0f;
    float fadeOut = 0.0f;
    float radius = 0.0f;
    std::uint32_t start = 0;
    std::uint32_t middle = 0;
    std::uint32_t end = 0;
    std::string file;
    std::string folder;
    bool valid = false;
};

EffectDefinitions<SplatDefinition>& Definitions() {
    static EffectDefinitions<SplatDefinition> definitions(names::kSplatTableFile, names::kSplatColumns, 22);
    return definitions;
}

void BuildDefinition(EffectTable& table, const DataTableRowHandle& row, SplatDefinition& out) {
    const auto getFloat = [&](const std::size_t c) { return DataTableFile::GetFloat(&row, table.Column(c)); };
    // The table stores red, green, blue, alpha, while ReadPackedColour wants alpha first. For
    // kStartRed, 9, the columns are therefore passed as 12, 9, 10, 11.
    const auto colour = [&](const std::size_t red) {
        return ReadPackedColour(table, row, red + 3, red, red + 1, red + 2);
    };
    const char* const folder = DataTableFile::GetText(&row, table.Column(kTextureDir));
    const char* const file = DataTableFile::GetText(&row, table.Column(kTextureFile));
    // Null texts become empty strings, since a std::string must not be assigned a null pointer.
    // The default folder is not filled in at this point.
    out.folder = folder != nullptr ? folder : "";
    out.file = file != nullptr ? file : "";
    out.radius = getFloat(kRadius);
    out.fadeIn = getFloat(kFadeIn);
    out.hold = getFloat(kHold);
    out.fadeOut = getFloat(kFadeOut);
    out.start = colour(kStartRed);
    out.middle = colour(kMiddleRed);
    out.end = colour(kEndRed);
    out.valid = true;
}

// Null when there is no world, which each caller tests. The pointer leads into the current
// terrain, so it is fetched for each call and not kept.
TimedSplatSet* Splats() {
    Terrain* const world = GetWorld();
    return world != nullptr ? &world->GetTimedSplats() : nullptr;
}

// Shared by the three flag setters below. Every non-zero value of on sets the bit and zero clears
// it.
void SetDecalBit(const std::int32_t index, const std::uint32_t bit, const std::int32_t on) {
    if (Terrain* const world = GetWorld()) world->Decals().SetDecalFlag(index, bit, on != 0);
}

}  // namespace

// The offsets come after the position here but before it in AddDecal, so the arguments are
// reordered and must not be passed straight through. All are floats or a vector, and two swapped
// floats would still compile.
std::int32_t WorldAddDecal(const char* const texture, const float width, const float height,
                           const Vector3& position, const float offsetX, const float offsetY,
                           const std::int32_t kind) {
    Terrain* const world = GetWorld();
    return world != nullptr
               ? world->Decals().AddDecal(texture, width, height, offsetX, offsetY, position, kind)
               : -1;
}

// Takes the offsets before the position, unlike WorldAddDecal. The caller chooses them, so a
// shadow need not be centred.
std::int32_t WorldAddShadowDecal(const char* const texture, const float width, const float height,
                                 const float offsetX, const float offsetY, const Vector3& position) {
    return WorldAddDecal(texture, width, height, position, offsetX, offsetY, kShadowKind);
}

// Half the size as offset centres the decal: a width of 2 and a height of 3 give offsets of 1 and
// 1.5.
std::int32_t WorldAddSelectionDecal(const float width, const float height, const Vector3& position,
                                    const std::int32_t alternative) {
    char texture[kTextureNameSize] = {};
    GetSelectionTextureForSize(width, height, texture, sizeof texture, alternative);
    const std::int32_t index =
        WorldAddDecal(texture, width, height, position, width * 0.5f, height * 0.5f, kSelectionKind);
    // Records which texture set was used, because WorldSetDecalSize asks the decal for it when it
    // picks a texture for the new size. It needs a real index, so a failed add skips it.
    if (index >= 0 && alternative != 0) SetDecalBit(index, kDecalAltTextures, 1);
    return index;
}

std::int32_t WorldAddMarkDecal(const float width, const float height, const Vector3& position) {
    char texture[kTextureNameSize] = {};
    GetGameConstText(names::kMarkDecalSection, names::kMarkDecalTextureKey, texture, sizeof texture);
    const std::int32_t index =
        WorldAddDecal(texture, width, height, position, width * 0.5f, height * 0.5f, kMarkKind);
    // The colour can only be set once the decal exists. On a failed add the negative index is
    // returned and the colour constant is not read.
    if (index >= 0)
        WorldSetDecalColor(index, GetGameConstColor(names::kMarkDecalSection, names::kMarkDecalColorKey));
    return index;
}

void WorldRemoveDecal(const std::int32_t index) {
    if (Terrain* const world = GetWorld()) world->Decals().RemoveDecal(index);
}

void WorldDrawDecal(const std::int32_t index) {
    if (Terrain* const world = GetWorld()) world->Decals().DrawDecal(index);
}

void WorldSetDecalShown(const std::int32_t index, const std::int32_t on) {
    SetDecalBit(index, kDecalShown, on);
}

void WorldSetDecalDrawnInGame(const std::int32_t index, const std::int32_t on) {
    SetDecalBit(index, kDecalDrawnThisFrame, on);
}

void WorldSetDecalAlwaysDrawn(const std::int32_t index, const std::int32_t on) {
    SetDecalBit(index, kDecalAlwaysDrawn, on);
}

void WorldSetDecalFlatHeight(const std::int32_t index, const std::int32_t flat, const float height) {
    if (Terrain* const world = GetWorld()) world->Decals().SetDecalFlatHeight(index, flat != 0, height);
}

void WorldSetDecalPosition(const std::int32_t index, const Vector3& position) {
    if (Terrain* const world = GetWorld()) world->Decals().SetDecalPosition(index, position);
}

void WorldSetDecalColor(const std::int32_t index, const std::uint32_t colour) {
    if (Terrain* const world = GetWorld()) world->Decals().SetDecalColor(index, colour);
}

void WorldSetDecalKind(const std::int32_t index, const std::int32_t kind) {
    if (Terrain* const world = GetWorld()) world->Decals().SetDecalKind(index, kind);
}

// The offset is derived from the size, so both change together: resizing to 4 by 6 sets the offset
// to 2 and 3 and keeps the decal centred. The texture is chosen last, by the new size, from the
// set the decal already uses.
void WorldSetDecalSize(const std::int32_t index, const float width, const float height) {
    Terrain* const world = GetWorld();
    if (world == nullptr) return;
    world->Decals().SetDecalSize(index, width, height);
    world->Decals().SetDecalOffset(index, width * 0.5f, height * 0.5f);
    char texture[kTextureNameSize] = {};
    GetSelectionTextureForSize(width, height, texture, sizeof texture,
                               world->Decals().GetDecalAltTextures(index));
    world->Decals().SetDecalTexture(index, texture);
}

// Passes the values on unchanged, except that the texture moves to the end of the argument list.
// The result is the new slot, or -1 without a world.
std::int32_t WorldAddTimedSplat(const Vector3& position, const char* const texture, const float radius,
                                const std::uint32_t start, const std::uint32_t middle,
                                const std::uint32_t end, const float fadeIn, const float hold,
                                const float fadeOut) {
    TimedSplatSet* const splats = Splats();
    return splats != nullptr
               ? splats->Add(position, radius, start, middle, end, fadeIn, hold, fadeOut, texture)
               : -1;
}

// An unknown name or an unfinished definition gives -1 before a path is built. For folder F and
// file f the path is F, the separator, then f. An endless splat is passed a hold of 0, so a row
// whose own hold is 0 makes the same call.
std::int32_t WorldCreateSplat(const Vector3& position, const char* const name, const std::int32_t endless) {
    const SplatDefinition* const definition = Definitions().Find(name, BuildDefinition);
    if (definition == nullptr || !definition->valid) return -1;
    const std::string path =
        (definition->folder.empty() ? std::string(names::kDefaultSplatFolder) : definition->folder) +
        names::kEffectPathSeparator + definition->file;
    return WorldAddTimedSplat(position, path.c_str(), definition->radius, definition->start,
                              definition->middle, definition->end, definition->fadeIn,
                              endless != 0 ? 0.0f : definition->hold, definition->fadeOut);
}

// A slot of -1 copies nothing and gives -1 back, so the result of a failed creation can be passed
// in without a test. The other slot functions share this rule.
std::int32_t WorldCopySplat(const std::int32_t slot) {
    if (slot == -1) return -1;
    TimedSplatSet* const splats = Splats();
    return splats != nullptr ? splats->Copy(slot) : -1;
}

void WorldRestartSplatPhase(const std::int32_t slot) {
    if (slot == -1) return;
    if (TimedSplatSet* const splats = Splats()) splats->RestartPhase(slot);
}

void WorldFadeOutSplat(const std::int32_t slot) {
    if (slot == -1) return;
    TimedSplatSet* const splats = Splats();
    if (splats == nullptr) return;
    // Set before the fade begins, so that the splat is already marked as always drawn when it
    // starts. The mark is not taken off again here.
    splats->SetAlwaysDrawn(slot, true);
    splats->FadeOutNow(slot);
}

// The result 1 means that a removal was passed to the splat set, not that the slot was in use. It
// is 0 for slot -1 or without a world.
std::int32_t WorldDestroySplat(const std::int32_t slot) {
    if (slot == -1) return 0;
    TimedSplatSet* const splats = Splats();
    if (splats == nullptr) return 0;
    splats->Remove(slot);
    return 1;
}

void WorldSetSplatShown(const std::int32_t slot, const std::int32_t on) {
    if (slot == -1) return;
    if (TimedSplatSet* const splats = Splats()) splats->SetShown(slot, on != 0);
}

void WorldSetSplatDrawnInGame(const std::int32_t slot, const std::int32_t on) {
    if (slot == -1) return;
    if (TimedSplatSet* const splats = Splats()) splats->SetDrawnInGame(slot, on != 0);
}

void WorldSetSplatAlwaysDrawn(const std::int32_t slot, const std::int32_t on) {
    if (slot == -1) return;
    if (TimedSplatSet* const splats = Splats()) splats->SetAlwaysDrawn(slot, on != 0);
}

// Releases the table definitions only. Splats already placed belong to the terrain's set and are
// removed through their slots.
void ReleaseSplatDefinitions() {
    Definitions().Release();
}

std::int32_t GroundMarkServices::CreateDecal(const float width, const float height, const Vector3& position,
                                             const std::int32_t alternative) {
    return WorldAddSelectionDecal(width, height, position, alternative);
}

// Uses the shadow kind, with the offsets the caller gives instead of half the size.
std::int32_t GroundMarkServices::CreateImageDecal(const char* const image, const float width,
                                                  const float height, const float offsetX,
                                                  const float offsetY, const Vector3& position) {
    return WorldAddShadowDecal(image, width, height, offsetX, offsetY, position);
}

void GroundMarkServices::RemoveDecal(const std::int32_t index) {
    WorldRemoveDecal(index);
}

void GroundMarkServices::ShowDecal(const std::int32_t index, const bool shown) {
    WorldSetDecalShown(index, shown ? 1 : 0);
}

void GroundMarkServices::SetDecalColor(const std::int32_t index, const std::uint32_t colour) {
    WorldSetDecalColor(index, colour);
}

// The raised flag becomes the flat argument of the decal call, as 1 or 0.
void GroundMarkServices::SetDecalMode(const std::int32_t index, const bool raised, const float height) {
    WorldSetDecalFlatHeight(index, raised ? 1 : 0, height);
}

void GroundMarkServices::SetDecalSize(const std::int32_t index, const float width, const float height) {
    WorldSetDecalSize(index, width, height);
}

void GroundMarkServices::SetDecalPosition(const std::int32_t index, const Vector3& position) {
    WorldSetDecalPosition(index, position);
}

std::int32_t GroundMarkServices::CreateSplat(const Vector3& position, const char* const name,
                                             const std::int32_t endless) {
    return WorldCreateSplat(position, name, endless);
}

// The 0 or 1 from WorldDestroySplat is dropped, so a caller of this interface cannot tell whether
// there was a world to remove from.
void GroundMarkServices::DestroySplat(const std::int32_t slot) {
    WorldDestroySplat(slot);
}

void GroundMarkServices::FadeOutSplat(const std::int32_t slot) {
    WorldFadeOutSplat(slot);
}

void GroundMarkServices::ShowSplat(const std::int32_t slot, const bool shown) {
    WorldSetSplatShown(slot, shown ? 1 : 0);
}

// Asks the port on every call, so services installed later are seen at the next call. Callers
// should not keep the reference across such a change.
GroundMarkServices& GetGroundMarkServices() {
    return GroundMarkPort::Get();
}

}  // namespace tessera
