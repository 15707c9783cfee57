// The scenario settings of a document: read, written, undone, and the defaults and ally
// priorities the scenario pages start from.

#include "editor/document/scenario_settings.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "base/game_constants.h"
#include "base/game_text.h"
#include "editor/document/document_names.h"
#include "editor/document/map_document.h"

namespace tessera {

namespace doc = document_names;

namespace {

constexpr const char* kMapDefaultsSection = "MapDefaults";

// Field by field, with the names compared as text: strncmp stops at the terminator, so bytes
// behind it cannot make two players differ.
bool SamePlayer(const MapPlayer& a, const MapPlayer& b) {
    return a.number == b.number && a.type == b.type && a.race == b.race && a.flags == b.flags &&
           std::strncmp(a.name, b.name, sizeof a.name) == 0 && a.startX == b.startX && a.startY == b.startY &&
           a.ringPlayerMask == b.ringPlayerMask && a.nearPlayerMask == b.nearPlayerMask;
}

bool SameForce(const MapForce& a, const MapForce& b) {
    return a.flags == b.flags && a.playerMask == b.playerMask &&
           std::strncmp(a.name, b.name, sizeof a.name) == 0;
}

// Order counts: the same entries in another order are a different list. The size test comes first,
// which keeps b[i] in range.
template <typename Entry, typename Same>
bool SameLists(const std::vector<Entry>& a, const std::vector<Entry>& b, Same same) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i])) return false;
    }
    return true;
}

// One application of the dialog: the record before and after.
class ScenarioSettingsUndo final : public UndoAction {
  public:
    // The step owns both records, while the document is held by reference and must outlive it.
    ScenarioSettingsUndo(MapDocument& document, ScenarioSettings before, ScenarioSettings after)
        : document_(document), before_(std::move(before)), after_(std::move(after)) {}
    bool Undo() override {
        // False keeps the stored priorities: working them out again could give masks other than
        // those in before_ if start locations have moved since.
        WriteScenarioSettings(document_, before_, false);
        return true;
    }
    bool Redo() override {
        WriteScenarioSettings(document_, after_, false);
        return true;
    }
    bool IsEmpty() const override { return before_ == after_; }
    std::size_t MemorySize() const override {
        std::size_t size = sizeof *this;
        for (const ScenarioSettings* s : {&before_, &after_}) {
            size += s->players.size() * sizeof(MapPlayer) + s->forces.size() * sizeof(MapForce) +
                    s->techs.size() * sizeof(MapCodeEntryB) + s->upgrades.size() * sizeof(MapCodeEntryA);
        }
        return size;
    }

  private:
    MapDocument& document_;
    ScenarioSettings before_;
    ScenarioSettings after_;
};

// Copies at most N - 1 bytes and fills the rest with zeros, so the field ends in a terminator and
// keeps nothing of a longer earlier name. In an 8-byte field a name of 10 characters keeps its
// first 7.
template <std::size_t N>
void CopyName(char (&field)[N], const std::string& name) {
    const std::size_t length = std::min(name.size(), N - 1);
    std::memcpy(field, name.data(), length);
    std::memset(field + length, 0, N - length);
}

// strnlen stops at the field's end, so a field filled without a terminator is still read within
// its bounds.
template <std::size_t N>
std::string NameOf(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

}  // namespace

bool operator==(const ScenarioSettings& a, const ScenarioSettings& b) {
    return a.flags == b.flags && SameLists(a.players, b.players, SamePlayer) &&
           SameLists(a.forces, b.forces, SameForce) &&
           SameLists(a.techs, b.techs,
                     [](const MapCodeEntryB& x, const MapCodeEntryB& y) {
                         return x.playerMask == y.playerMask && x.code == y.code;
                     }) &&
           SameLists(a.upgrades, b.upgrades, [](const MapCodeEntryA& x, const MapCodeEntryA& y) {
               return x.playerMask == y.playerMask && x.code == y.code && x.level == y.level &&
                      x.levelKind == y.levelKind;
           });
}

// The lists cross over in name: techs come from codeListB and upgrades from codeListA. The braces
// fill the struct in declaration order, so its fields and the return line must change together.
ScenarioSettings ReadScenarioSettings(const MapDocument& document) {
    const MapInfo& info = document.Info();
    return {info.flags, info.players, info.forces, info.codeListB, info.codeListA};
}

void WriteScenarioSettings(MapDocument& document, const ScenarioSettings& settings,
                           const bool workOutPriorities) {
    MapInfo& info = document.Info();
    info.flags = settings.flags;
    info.forces = settings.forces;
    info.codeListB = settings.techs;
    info.codeListA = settings.upgrades;
    if (workOutPriorities) {
        document.SetPlayers(settings.players);
    } else {
        // The old players are copied before they are overwritten, because
        // RefreshStartLocationRaces needs them after info.players already holds the new ones.
        const std::vector<MapPlayer> before = info.players;
        info.players = settings.players;
        document.RefreshStartLocationRaces(before);
    }
    document.SetModified(true);
}

std::unique_ptr<UndoAction> ApplyScenarioSettings(MapDocument& document, const ScenarioSettings& settings) {
    ScenarioSettings before = ReadScenarioSettings(document);
    WriteScenarioSettings(document, settings);
    // The state after is read back from the document instead of taken from settings, as SetPlayers
    // may have set other ally masks; redo then restores exactly those.
    return std::make_unique<ScenarioSettingsUndo>(document, std::move(before),
                                                  ReadScenarioSettings(document));
}

std::string DefaultNumberedName(const char* const wordKey, const int number) {
    char word[kGameTextSize] = {};
    // When no text is found the key itself stands in for the word, so the name is not left as a
    // bare number.
    if (StringTable::GetText(kMapDefaultsSection, wordKey, word, sizeof word) == 0) {
        WarnOnce(wordKey, 1);
        std::snprintf(word, sizeof word, "%s", wordKey);
    }
    return std::string(word) + " " + std::to_string(number);
}

std::vector<MapPlayer> DefaultMapPlayers() {
    MapInfo info;
    MapInfo::ResetPlayers(info);
    return info.players;
}

std::vector<MapForce> DefaultMapForces() {
    MapInfo info;
    MapInfo::ResetForces(info);
    return info.forces;
}

// Two passes per user player: the first finds the nearest other start, the second sorts the others
// by how many times that distance they lie away. With constants of 0.5 and 1.0 and the nearest at
// 1000, starts up to 1500 go into the near mask, those beyond it up to 2000 into the ring mask,
// and farther ones into neither.
void ComputeAllyPriorities(MapDocument& document, std::vector<MapPlayer>& players) {
    struct Start {
        std::size_t entry = 0;
        std::int32_t number = 0;
        float x = 0.0f;
        float y = 0.0f;
    };
    const float nearFactor = 1.0f + GetGameConstFloat(doc::kAllyPrioritySection, doc::kAllyNearKey);
    const float farFactor = 1.0f + GetGameConstFloat(doc::kAllyPrioritySection, doc::kAllyFarKey);
    std::vector<Start> starts;
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].type != kUserControllerKind) continue;
        // A user player without a start location still takes part, as if it stood at 0, 0.
        const auto at = document.FindStartLocation(players[i].number);
        starts.push_back({i, players[i].number, at ? at->first : 0.0f, at ? at->second : 0.0f});
    }
    for (const Start& start : starts) {
        std::vector<float> distances;
        std::optional<float> nearest;
        for (const Start& other : starts) {
            const float d = std::hypot(other.x - start.x, other.y - start.y);
            distances.push_back(d);
            // Compared by address, which works because both loops refer into the same vector;
            // another player on the very same spot still counts, with distance 0.
            if (&other != &start && (!nearest || d < *nearest)) nearest = d;
        }
        std::uint32_t nearMask = 0;
        std::uint32_t ringMask = 0;
        // With a single user player nearest stays empty, the loop does not run and both masks are
        // written as 0.
        for (std::size_t k = 0; nearest && k < starts.size(); ++k) {
            if (&starts[k] == &start) continue;
            // Player number 3 gives the bit value 8; the & 31 keeps the shift below the width of
            // the mask.
            const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(starts[k].number) & 31u);
            if (distances[k] <= *nearest * nearFactor) {
                nearMask |= bit;
            } else if (distances[k] <= *nearest * farFactor) {
                ringMask |= bit;
            }
        }
        players[start.entry].ringPlayerMask = ringMask;
        players[start.entry].nearPlayerMask = nearMask;
    }
}

void SetPlayerName(MapPlayer& player, const std::string& name) {
    CopyName(player.name, name);
}

void SetForceName(MapForce& force, const std::string& name) {
    CopyName(force.name, name);
}

std::string PlayerName(const MapPlayer& player) {
    return NameOf(player.name);
}

std::string ForceName(const MapForce& force) {
    return NameOf(force.name);
}

}  // namespace tessera
