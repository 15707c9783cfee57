/*
 * Forwards each call to one of the terrain's parts (occluders, shadows, deformations, blight,
 * weather grid) or to its option bits, holding no state of its own. Calls through GetWorld may
 * bring the world into being, while those through FindWorld act on an existing one and otherwise
 * drop the request. Int switches mostly become bools by a test against zero. Without a world,
 * adders answer -1 and queries answer 0. The ids and indices handed back by the adders are what
 * the matching stop, remove, enable and query calls take.
 */
#include "world/world_overlay_facade.h"

#include "world/terrain/terrain_weather.h"
#include "world/world_facade.h"

namespace tessera {

namespace {

// Sets or clears the option bit and lets the terrain prepare for it.
void SetBit(Terrain& world, const std::uint32_t bit, const bool on) {
    // The option is written first because Prepare receives the bit alone, not the on/off value;
    // called earlier, it would find the old setting in the options.
    world.SetOption(bit, on);
    world.Prepare(bit);
}

// Expects a single bit. With options 0b0110 and bit 0b0010 the masked value is non-zero, so the
// bit is switched off; with bit 0b0001 it is zero, so the bit is switched on. A mask of several
// bits would be cleared whole as soon as one of them was set.
void ToggleBit(const std::uint32_t bit) {
    if (Terrain* const world = GetWorld()) SetBit(*world, bit, (world->Options() & bit) == 0);
}

// Any non-zero value counts as on, so 2 and -1 both set the bit. A value given before the world
// exists is not kept for later.
void SetBitIfWorld(const std::uint32_t bit, const std::int32_t on) {
    if (Terrain* const world = FindWorld()) SetBit(*world, bit, on != 0);
}

}  // namespace

std::int32_t WorldLineOfSight(const Vector3& target, const Vector3& eye, const std::int32_t markOnly) {
    Terrain* const world = GetWorld();
    return world != nullptr ? world->Occluders().TestLineOfSight(target, eye, markOnly != 0) : 0;
}

void WorldApplyShadowStamp(const char* const image, const Vector3& point, const std::int32_t add) {
    if (Terrain* const world = GetWorld()) world->Shadows().ApplyShadowStamp(image, point, add != 0);
}

// Only x and y of the point are used; its height plays no part. The id returned is the one
// WorldStopDeformation takes, and -1 means there was no world to add to.
std::int32_t WorldAddDeformation(const Vector3& point, const DeformationRequest& request,
                                 const float radius) {
    Terrain* const world = GetWorld();
    return world != nullptr ? world->GetDeformations().AddCircle(point.x, point.y, radius, request) : -1;
}

std::int32_t WorldAddDeformationInRect(const WorldRect& area, const DeformationRequest& request) {
    Terrain* const world = GetWorld();
    return world != nullptr ? world->GetDeformations().Add(area, false, request) : -1;
}

void WorldStopDeformation(const std::int32_t id, const std::uint32_t fadeDuration) {
    if (Terrain* const world = GetWorld()) world->GetDeformations().Stop(id, fadeDuration);
}

void WorldClearDeformations() {
    if (Terrain* const world = GetWorld()) world->GetDeformations().StopAll();
}

void WorldSetOccluderSource(const std::int32_t value) {
    if (Terrain* const world = FindWorld()) world->Occluders().SetOcclusionOption(value);
}

// Unlike the other switches, the value is passed on as it is, not reduced to 0 or 1.
void WorldEnableOccluders(const std::int32_t on) {
    if (Terrain* const world = GetWorld()) world->Occluders().SetOcclusionActive(on);
}

// Any non-zero active value counts as on and becomes 0; only 0 becomes 1.
void WorldToggleOccluders() {
    if (Terrain* const world = GetWorld())
        world->Occluders().SetOcclusionActive(world->Occluders().OcclusionActive() == 0 ? 1 : 0);
}

std::int32_t WorldAddOccluder(const WorldRect& area, const float top) {
    Terrain* const world = GetWorld();
    return world != nullptr ? world->Occluders().AddOccluder(area, top) : -1;
}

void WorldRemoveOccluder(const std::int32_t index) {
    if (Terrain* const world = GetWorld()) world->Occluders().RemoveOccluder(index);
}

std::int32_t WorldIsOccluding(const std::int32_t index) {
    Terrain* const world = GetWorld();
    return world != nullptr ? world->Occluders().IsOccluding(index) : 0;
}

// Without a world neither output is written, so a caller that reads them afterwards must set them
// beforehand.
void WorldGetOccluderRect(const std::int32_t index, WorldRect& area, float& top) {
    if (Terrain* const world = GetWorld()) world->Occluders().GetOccluderRect(index, area, top);
}

void WorldApplyOccluderFade(const std::int32_t index, std::uint32_t& colour) {
    if (Terrain* const world = GetWorld()) world->Occluders().ApplyOccluderFade(index, colour);
}

void WorldSetBlight(const std::int32_t column, const std::int32_t row, const std::int32_t on) {
    if (Terrain* const world = GetWorld()) world->Blight().SetBlightAt(column, row, on != 0);
}

void WorldSetBlightInArea(const WorldRect& area, const std::int32_t on) {
    if (Terrain* const world = GetWorld()) world->Blight().SetBlightInArea(area, on != 0);
}

void WorldSetBlightInCellRect(const TerrainCellRect& cells, const std::int32_t on) {
    if (Terrain* const world = GetWorld()) world->Blight().SetBlightInCellRect(cells, on != 0);
}

// The flag comes before the radius here but after it in the blight call. Numbers and bools convert
// into each other silently, so a mix-up of the two could compile unnoticed.
void WorldSetBlightInCircle(const Vector3& centre, const std::int32_t on, const float radius) {
    if (Terrain* const world = GetWorld()) world->Blight().SetBlightInCircle(centre, radius, on != 0);
}

void WorldSetBlightFromMask(const std::uint16_t* const masks, const std::int32_t width,
                            const std::int32_t height, const std::int32_t stride, const std::uint16_t mask) {
    if (Terrain* const world = GetWorld())
        world->Blight().SetBlightFromMask(masks, width, height, stride, mask);
}

std::int32_t WorldIsBlightNearPoint(const Vector3& point) {
    Terrain* const world = GetWorld();
    return world != nullptr ? world->Blight().IsBlightNearPoint(point) : 0;
}

void WorldSetBlightPlayerBitsInArea(const WorldRect& area, const std::uint16_t bits, const std::int32_t on) {
    if (Terrain* const world = GetWorld()) world->Blight().SetPlayerBitsInArea(area, bits, on != 0);
}

// A result of 0 stands for no player's bit as well as for no world. Sixteen bits are shared by
// index modulo 16: players 1 and 17 both appear as 1 << 1 = 2, so a set bit alone can't tell them
// apart.
std::uint16_t WorldBlightPlayerBitsNear(const Vector3& point) {
    Terrain* const world = GetWorld();
    return world != nullptr ? world->Blight().PlayerBitsNear(point) : 0;
}

// The null test binds before the conditional and short-circuits, so the blight is asked only when
// a world exists.
std::int32_t WorldBlightRestoredFromSave() {
    const Terrain* const world = GetWorld();
    return world != nullptr && world->Blight().RestoredFromSave() ? 1 : 0;
}

std::int32_t WorldAddWeather(const WorldRect& area, const TypeCode code) {
    Terrain* const world = GetWorld();
    return world != nullptr ? world->GetWeatherGrid().AddRecord(area, code) : -1;
}

void WorldRemoveWeather(const std::int32_t id) {
    if (Terrain* const world = GetWorld()) world->GetWeatherGrid().RemoveRecord(id);
}

void WorldEnableWeather(const std::int32_t id, const std::int32_t on) {
    if (Terrain* const world = GetWorld()) world->GetWeatherGrid().SetRecordEnabled(id, on != 0);
}

void WorldToggleShadows() {
    ToggleBit(kOptionShadows);
}
void WorldToggleBlightOverlay() {
    ToggleBit(kOptionBlightOverlay);
}
void WorldSetShadowDecals(const std::int32_t on) {
    SetBitIfWorld(kOptionShadowDecals, on);
}
void WorldSetBlightEffects(const std::int32_t on) {
    SetBitIfWorld(kOptionBlightEffects, on);
}
// Goes through GetWorld and so may create a world, whereas WorldSetWeatherShown leaves a missing
// one missing.
void WorldToggleWeatherShown() {
    ToggleBit(kOptionWeather);
}
void WorldSetWeatherShown(const std::int32_t on) {
    SetBitIfWorld(kOptionWeather, on);
}
void WorldSetSplatsShown(const std::int32_t on) {
    SetBitIfWorld(kOptionSplats, on);
}

}  // namespace tessera
