#pragma once
// The map script writer: turns a map's source (map_script_source.h) into the map's script in our
// script language, section by section in a fixed order. Every statement calls a native of the
// game's table, a function of the map library or a function written earlier in the same script;
// a section with nothing to write is left out, and main calls only what was written.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/script_writer/map_script_source.h"
#include "editor/script_writer/script_output.h"
#include "world/placed/placed_object.h"

namespace tessera {

class ScriptWriter {
  public:
    explicit ScriptWriter(const MapScriptSource& source) : source_(source) {}

    // The whole script.
    std::string WriteText();
    // A declarations block of the placed objects that triggers name and that have no trigger
    // variable: what a trigger checked alone needs besides the variables. Empty when none.
    std::string ObjectGlobalsBlock() const;

    // --- used by the sections and their tests ---
    // Codes for a random choice: 0 the none value, else the code.
    static std::string FormatPlacedCode(TypeCode code);
    static std::string FormatRandomGroupName(int index);
    static const char* GetRaceText(std::int32_t race);
    static const char* GetControllerText(std::int32_t controller);
    static bool HasItemDropSets(const std::vector<ItemDropSet>& sets);
    int FindPlayerEntry(std::int32_t number) const;

  private:
    struct DistributionPair {
        std::string value;
        std::int64_t weight;
    };

    void WriteHeader();
    void WriteGlobals();
    void WriteRandomGroups();
    void WriteSounds();
    void WriteDestructables();
    void WriteItems();
    void WriteUnits();
    void WriteRegions();
    void WriteCameras();
    void WriteTriggerSections();
    void WriteTechLevels();
    void WriteAvailability();
    void WritePlayerSections();
    void WriteForceAlliances(std::uint32_t mask, const char* alliance);
    void WriteMainFunction();
    void WriteConfigFunction();

    void WriteRandomDistribution(const std::vector<DistributionPair>& pairs, std::string_view target);
    void WriteRandomChoice(const ScriptPlacedObject& object, std::string_view target);
    void WriteItemDropFunction(const std::string& name, const std::vector<ItemDropSet>& sets);
    void WriteUnitStatements(const ScriptPlacedObject& object);
    // A waygate that names a region of the map opens to the region's middle.
    void WriteWaygateStatements(const ScriptPlacedObject& object, const std::string& variable);
    std::vector<std::pair<const char*, std::string>> PlacedGlobals() const;
    // The object's global when triggers use it, else empty.
    std::string UsedGlobal(const ScriptPlacedObject& object) const;
    static std::string PlayerExpression(std::int32_t number);

    const MapScriptSource& source_;
    ScriptOutput out_;
};

}  // namespace tessera
