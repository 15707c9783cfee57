/*
 * Collects into one MapScriptSource what the script writer needs from a document.
 * MapScriptSourceOf fills the map information first, because the start positions, names and
 * description are all worked out from it, then copies the unit layer, the doodad layer, and the
 * sounds, regions and cameras. Objects that do not belong in the script are dropped on the way, so
 * positions in the resulting lists can differ from those in the layers. The triggers are not
 * copied: the source points at the document's own set, so it must not be used after that set is
 * gone.
 */
#include "editor/script_writer/map_script_source.h"

#include <cstdio>

#include "editor/document/map_document.h"
#include "editor/document/object_variable_names.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/parts/sound_definitions.h"
#include "editor/script_writer/script_texts.h"
#include "editor/triggers/trigger_set.h"
#include "world/map/map_strings.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace {

// Start positions set by hand.
constexpr std::uint32_t kManualStartsFlag = 0x2;
// Ground height with every height part.
constexpr int kAllHeightParts = 7;

// Works on a local copy because the reference is replaced in place, which leaves the caller's
// field as it was. The copy has the field's own size N, so the result holds at most N - 1
// characters.
template <std::size_t N>
std::string Resolved(const char (&field)[N], const MapStrings& strings) {
    char text[N];
    std::snprintf(text, sizeof text, "%s", field);
    strings.ResolveReference(text, sizeof text);
    return text;
}

// Leaves kind and globalName at their defaults, since each layer finds them in its own way.
// Doodads keep kind 0.
ScriptPlacedObject Copy(const PlacedObject& object) {
    ScriptPlacedObject copy;
    copy.index = object.index;
    copy.id = object.id;
    copy.key = object.key;
    copy.flags = object.flags;
    copy.life = object.life;
    copy.settings = object.settings;
    return copy;
}

// The sounds, regions and cameras that are part of the map (floating ones are not), in list order.
void AddWorldObjects(MapDocument& document, MapScriptSource& source) {
    const SoundDefinitions& sounds = document.Sounds();
    // Every sound definition is taken; the test for floating applies only to the regions and
    // cameras below.
    for (std::int32_t i = 0; i < sounds.GetCount(); ++i) {
        const SoundDefinition& definition = sounds.Get(i);
        ScriptSound sound;
        sound.globalName = definition.name;
        sound.file = definition.file;
        sound.flags = definition.flags;
        sound.volume = definition.settings.volume;
        sound.pitch = definition.settings.pitch;
        sound.minDistance = definition.settings.minDistance;
        sound.maxDistance = definition.settings.maxDistance;
        source.sounds.push_back(std::move(sound));
    }
    const RegionLayer& regions = document.Regions();
    const Terrain& terrain = document.GetTerrain();
    for (std::int32_t i = 0; i < regions.CountRegions(true); ++i) {
        const Region& region = *regions.GetRegion(i);
        // Skipped regions still use up an index, so names are asked for by i and not by the size
        // of the list built so far.
        if (region.IsFloating()) continue;
        ScriptRegion script;
        script.globalName = regions.GetVariableName(i);
        script.id = region.Id();
        script.rect = region.GetWorldRect();
        script.weather = region.Weather();
        script.ambientSound = region.SoundName();
        // The midpoint of the rectangle: with x from -512 to 256 it is -128. The script gets the
        // height from here and does not have to ask the terrain.
        const Vector3 centre{(script.rect.minX + script.rect.maxX) / 2.0f,
                             (script.rect.minY + script.rect.maxY) / 2.0f, 0.0f};
        script.centreHeight = terrain.GetCellHeight(centre, kAllHeightParts);
        source.regions.push_back(std::move(script));
    }
    CameraLayer& cameras = document.Cameras();
    for (std::int32_t i = 0; i < cameras.CameraCount(); ++i) {
        if (cameras.IsFloating(i)) continue;
        ScriptCamera camera;
        camera.globalName = cameras.GetVariableName(i);
        camera.values = cameras.GetRecord(i).values;
        source.cameras.push_back(std::move(camera));
    }
}

}  // namespace

// The units below get their names through this function too, so a caller that formats a name from
// the same code and id gets the same variable.
std::string FormatUnitGlobalName(const TypeCode code, const std::int32_t id) {
    return UnitVariableName(code, id);
}

MapScriptSource MapScriptSourceOf(MapDocument& document) {
    MapScriptSource source;
    document.FillMapInfo(source.info);
    // Flags of 0x1 give 0 here, so the placed start locations decide. Flags of 0x3 give 2, and the
    // stored positions stay.
    if ((source.info.flags & kManualStartsFlag) == 0) {
        for (MapPlayer& player : source.info.players) {
            const auto start = document.FindStartLocation(player.number);
            // A player without a placed start location keeps the position from the map
            // information.
            if (!start) continue;
            player.startX = start->first;
            player.startY = start->second;
        }
    }
    source.mapName = Resolved(source.info.name, document.Strings());
    source.author = Resolved(source.info.text97, document.Strings());
    // The description is resolved back into its own field. Resolved returns a separate string that
    // lives until the statement ends, so the call never reads from the buffer it is writing.
    std::snprintf(source.info.description, sizeof source.info.description, "%s",
                  Resolved(source.info.description, document.Strings()).c_str());
    source.bounds = document.GetTerrain().Grid().Bounds();

    const UnitLayer& units = document.Units();
    for (std::int32_t i = 0; i < units.Count(); ++i) {
        const PlacedObject& object = units.At(i);
        // An object without a type code cannot be made by a script, and temporary ones are not
        // part of the map. The copy keeps the object's own index, so if the first object is
        // skipped, the second becomes units[0] but its index does not change.
        if (object.key.code == 0 || object.IsTemporary()) continue;
        const int kind = GetPlacedCodeKind(object.key.code);
        // Start locations stand in the unit layer but are not made as units; their positions have
        // gone into the players above.
        if (kind == kPlacedStartLocationKind) continue;
        ScriptPlacedObject copy = Copy(object);
        copy.kind = kind;
        // Only the copy is marked as an item; the document's object keeps its flags.
        if (kind == kPlacedItemKind) copy.flags |= kPlacedItem;
        copy.globalName = FormatUnitGlobalName(object.key.code, object.id);
        source.units.push_back(std::move(copy));
    }
    const DoodadLayer& doodads = document.Doodads();
    for (std::int32_t i = 0; i < doodads.Count(); ++i) {
        const PlacedObject& object = doodads.At(i);
        if (object.key.code == 0 || object.IsTemporary()) continue;
        ScriptPlacedObject copy = Copy(object);
        char name[128];
        // When no name can be formed, globalName stays empty, which marks a doodad without a
        // variable.
        if (doodads.GetScriptName(i, name, sizeof name)) copy.globalName = name;
        source.doodads.push_back(std::move(copy));
    }
    AddWorldObjects(document, source);
    source.triggers = GetTriggerSet(document.Triggers());
    return source;
}

}  // namespace tessera
