// The checks a map goes through before it is saved, and the ten checks of a plain melee map.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/desktop_messages.h"
#include "base/game_text.h"
#include "editor/document/document_names.h"
#include "editor/document/document_triggers.h"
#include "editor/document/map_document.h"
#include "editor/document/map_limits.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/unit_data_table.h"
#include "world/map/map_info.h"
#include "world/map/map_strings.h"
#include "world/placed/placed_object.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_camera_bounds.h"

namespace tessera {

namespace doc = document_names;

namespace {

// Information flags a plain melee map keeps clear, and the one it keeps set.
constexpr std::uint32_t kInfoFlagsClearA = 0x40;
constexpr std::uint32_t kInfoFlagsClearB = 0x1;
constexpr std::uint32_t kInfoFlagSet = 0x10;
// One player with this bit is enough to fail check 8.
constexpr std::uint32_t kPlayerFlagNotMelee = 0x1;
// Player slots below this one are the players'; the others are neutral.
constexpr std::int32_t kFirstNeutralSlot = 12;
// Serves both as the longest text read for one key and as the limit for the whole assembled
// warning.
constexpr std::size_t kMeleeWarningSize = 2000;
constexpr std::size_t kMapNameSize = 260;

// Looks a key up in the string table through a fixed buffer, with one byte more than the limit for
// the terminator.
std::string Text(const char* key) {
    char text[kMeleeWarningSize + 1];
    StringTable::GetString(key, text, sizeof text);
    return text;
}

// The text with its first "%s" replaced: the text comes from data, so it is never a format.
std::string FillIn(std::string text, const std::string& value) {
    // "default name %s" with the value "X" becomes "default name X". A text without the
    // placeholder gets the value appended, so the information still shows. Placeholders inside the
    // value are not expanded.
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) return text + value;
    return text.replace(at, 2, value);
}

// Start locations are skipped, since they belong to players on every playable map. Owners 0 to 11
// fail the check; negative owners and those from 12 up do not.
bool NoUnitBelongsToAPlayer(UnitLayer& units) {
    for (std::int32_t i = 0; i < units.Count(); ++i) {
        const PlacedObject& object = units.At(i);
        if ((object.flags & kPlacedStartLocation) != 0) continue;
        if (object.settings.owner >= 0 && object.settings.owner < kFirstNeutralSlot) return false;
    }
    return true;
}

// Works on the object change file kept as raw bytes with the document. No such part means no
// changes; otherwise it is parsed into a temporary store, and one changed or one custom object is
// enough.
bool HasObjectDataChanges(const MapDocument& document) {
    const auto kept = document.KeptParts().find(doc::kObjectChangesSuffix);
    if (kept == document.KeptParts().end()) return false;
    ObjectModStore store;
    // A change file that does not read is no proof of an unchanged map.
    if (!store.ReadFile(reinterpret_cast<const std::uint8_t*>(kept->second.data()), kept->second.size()))
        return true;
    return store.GetChangedCount() > 0 || store.GetCustomCount() > 0;
}

// The distance from the centre at which a start location is looked for: half a town's width
// beyond the mine, so the town's hall fits between them.
constexpr float kStartSpotRadius = 0.5f * 512.0f + 256.0f;
// Used for the angles around one centre and again for the random centres, so the search over the
// camera area asks about at most 20 * 20 = 400 points.
constexpr int kSpotTries = 20;
constexpr float kFullCircle = 6.28318530718f;

float RandomIn(std::mt19937& random, const float low, const float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

// Tries random points on a circle around the centre, 0.5 * 512 + 256 = 512 units away, and returns
// the first one the unit layer accepts. CanPlaceStartLocation reports an obstacle as non-zero, so
// 0 means free. An empty result tells the caller to move on to another centre.
std::optional<Vector3> FindFreeSpotNear(std::mt19937& random, UnitLayer& units, const int player,
                                        const float x, const float y) {
    for (int tries = 0; tries < kSpotTries; ++tries) {
        const float angle = RandomIn(random, 0.0f, kFullCircle);
        const Vector3 point{x + std::sin(angle) * kStartSpotRadius, y + std::cos(angle) * kStartSpotRadius,
                            0.0f};
        if (units.CanPlaceStartLocation(player, point) == 0) return point;
    }
    return std::nullopt;
}

// Searches in three stages: around the gold mines, around random points in the camera area, and
// finally any random point there. The last stage does not ask whether the point is free, so a
// position is returned in every case.
Vector3 FindStartLocationSpot(std::mt19937& random, MapDocument& document, const int player) {
    UnitLayer& units = document.Units();
    struct Candidate {
        float distance;
        float x;
        float y;
    };
    std::vector<Candidate> mines;
    for (std::int32_t i = 0; i < units.Count(); ++i) {
        const PlacedObject& mine = units.At(i);
        if (!IsGoldMineCode(mine.key.code)) continue;
        // The distance from this mine to the closest existing start location. While there is none
        // it stays at the maximum for each mine, so all are equal and the layer's first mine is
        // tried first.
        float nearest = std::numeric_limits<float>::max();
        for (std::int32_t k = 0; k < units.Count(); ++k) {
            const PlacedObject& start = units.At(k);
            if ((start.flags & kPlacedStartLocation) == 0) continue;
            nearest = std::min(nearest, std::hypot(start.key.x - mine.key.x, start.key.y - mine.key.y));
        }
        mines.push_back({nearest, mine.key.x, mine.key.y});
    }
    // The mine farthest from every town first; equal ones keep the layer's order.
    std::stable_sort(mines.begin(), mines.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance > b.distance; });
    for (const Candidate& mine : mines)
        if (const auto spot = FindFreeSpotNear(random, units, player, mine.x, mine.y)) return *spot;
    // Starts with an inverted box, so that the first corner replaces all four values. The corners
    // are compared one by one, so their order does not matter.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (int k = 0; k < 4; ++k) {
        const auto& corner = document.GetTerrain().CameraBounds().GetCameraBoundsCorner(k);
        minX = std::min(minX, corner[0]);
        maxX = std::max(maxX, corner[0]);
        minY = std::min(minY, corner[1]);
        maxY = std::max(maxY, corner[1]);
    }
    for (int tries = 0; tries < kSpotTries; ++tries)
        if (const auto spot = FindFreeSpotNear(random, units, player, RandomIn(random, minX, maxX),
                                               RandomIn(random, minY, maxY)))
            return *spot;
    return {RandomIn(random, minX, maxX), RandomIn(random, minY, maxY), 0.0f};
}

}  // namespace

// Players are handled one after another, and each new start location joins the unit layer at once.
// The search for the next player therefore sees it as a town and prefers mines farther away. The
// coordinates are also copied to the player's record, which must agree with the placed object.
void MapDocument::PlaceMissingStartLocations() {
    // Random spots, but the same ones on every run.
    std::mt19937 random;
    for (MapPlayer& player : Info().players) {
        if (Units().FindStartLocation(player.number) >= 0) continue;
        const Vector3 spot = FindStartLocationSpot(random, *this, player.number);
        // When the layer refuses the object, the player's record and the modified mark stay as
        // they were.
        if (Units().AddStartLocation(player.number, spot, nullptr) == nullptr) continue;
        player.startX = spot.x;
        player.startY = spot.y;
        modified_ = true;
    }
}

// Answers true when the map satisfies the numbered rule. Numbers outside the known range pass, and
// a document without triggers passes check 0.
bool MapDocument::CheckMapRule(const int number) {
    const MapInfo& info = Info();
    switch (number) {
        case 0:
            return Triggers() == nullptr || Triggers()->IsDefault();
        case 1:
            return NoUnitBelongsToAPlayer(Units());
        case 2:
            // Start locations keep no saved flag that could fail this check: the record's 0x100000
            // bit is the view's mark of a drawn frame and must not change the answer.
            return true;
        case 3:
            return (info.flags & kInfoFlagsClearA) == 0;
        case 4:
            return info.codeListB.empty();
        case 5:
            return info.codeListA.empty();
        case 6:
            return (info.flags & kInfoFlagsClearB) == 0;
        case 7:
            return (info.flags & kInfoFlagSet) != 0;
        case 8:
            for (const MapPlayer& player : info.players)
                if ((player.flags & kPlayerFlagNotMelee) != 0) return false;
            return true;
        case 9:
            return !HasObjectDataChanges(*this);
        default:
            return true;
    }
}

// Runs the checks in number order and, if asked, lists one line per failure, such as "- check 1"
// and "- check 3" with a line break between them. The list is cleared first. A null pointer asks
// only for the yes or no answer.
bool MapDocument::RunMapChecks(std::string* const failed) {
    bool all = true;
    if (failed != nullptr) failed->clear();
    for (int number = 0; number < kMeleeCheckCount; ++number) {
        if (CheckMapRule(number)) continue;
        all = false;
        if (failed == nullptr) continue;
        char key[32];
        std::snprintf(key, sizeof key, doc::kMeleeCheckKeyFormat, number);
        if (!failed->empty()) failed->push_back('\n');
        *failed += doc::kFailedCheckPrefix + Text(key);
    }
    return all;
}

// Warns only if the map last counted as a melee map and now fails a check. The checks come first
// in the condition because they also fill the list shown in the message. The warning does not stop
// a save.
void MapDocument::WarnFailedChecks() {
    std::string failed;
    if (RunMapChecks(&failed) || !meleeValid_) return;
    std::string message = FillIn(Text(doc::kNoLongerMeleeKey), failed);
    if (message.size() > kMeleeWarningSize) message.resize(kMeleeWarningSize);
    ShowMessageText(message.c_str(), nullptr);
}

// Returns false when the save must not go on, with lastFailedCheck_ telling why: 0 for declined
// start locations, 1 for exceeded object limits, -1 for neither. Players whose start location
// exists get its current position copied into their record, even when another player lacks one.
bool MapDocument::RunPreSaveChecks() {
    lastFailedCheck_ = -1;
    bool missing = false;
    for (MapPlayer& player : Info().players) {
        const auto start = FindStartLocation(player.number);
        if (!start) {
            missing = true;
            continue;
        }
        player.startX = start->first;
        player.startY = start->second;
    }
    if (missing) {
        // An answer of 0 means the user declined. Otherwise the missing locations are placed
        // before the object limits are checked, so the new objects are counted too.
        if (ShowMessageTextStyled(Text(doc::kMissingStartKey).c_str(), nullptr, true) == 0) {
            lastFailedCheck_ = 0;
            return false;
        }
        PlaceMissingStartLocations();
    }
    if (!CheckObjectLimits(*this, false)) {
        lastFailedCheck_ = 1;
        return false;
    }
    // Quiet mode drops only the hint about the default name; the start location question, the
    // limits and the melee warning remain.
    if (!quietChecks_) {
        char name[kMapNameSize + 1] = {};
        // Works on a copy, because the name may be a reference into the map's strings and is
        // resolved in place. The resolved text is then compared with the name a freshly reset
        // record carries.
        std::snprintf(name, sizeof name, "%s", Info().name);
        Strings().ResolveReference(name, sizeof name);
        MapInfo fresh;
        MapInfo::Reset(fresh);
        if (std::string(name) == fresh.name)
            ShowMessageText(FillIn(Text(doc::kDefaultNameKey), fresh.name).c_str(), nullptr);
    }
    WarnFailedChecks();
    return true;
}

}  // namespace tessera
