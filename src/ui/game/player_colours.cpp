/*
 * Answers how a player is shown in the interface: colour, relation colour, name and button
 * pictures. Player colours go from the game's record, or the player number without one, through
 * PlayerColorIndexFor to a slot in the palette. Relation colours combine observer status with the
 * alliance masks of both players. The rules that need no game state are separate functions taking
 * plain values, and the lookups around them supply those values and cope with a missing game or
 * record.
 */
#include "ui/game/player_colours.h"

#include <algorithm>

#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "base/standard_colors.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "ui/frames/frame_quads.h"

namespace tessera {
namespace {

constexpr int kFirstNumberWithoutColour = 16;
// Player numbers from here on watch the game.
constexpr int kFirstObserverNumber = 12;
constexpr const char kRelationSection[] = "Interface";
constexpr const char kRelationAlliedKey[] = "RelationAllied";
constexpr const char kRelationFriendlyKey[] = "RelationFriendly";
constexpr const char kRelationHostileKey[] = "RelationHostile";

}  // namespace

bool IsObserverNumber(const int player) {
    // Numbers 12 and up count as observers even without a game; lower ones only when their record
    // says so.
    if (player >= kFirstObserverNumber) return true;
    const Game* const game = GetGame();
    const Player* const record = game != nullptr ? game->GetPlayer(player) : nullptr;
    return record != nullptr && record->IsObserver();
}

// The number is tested before the colour, so player 16 gets the last slot whatever colour is
// passed: 11 for a count of 12. A negative colour means none was set, so player 13 wraps to 1. A
// negative player without a colour gets 0, which avoids a negative remainder.
int PlayerColorIndexFor(const int player, const int colourIndex, const int count) {
    const int n = std::max(count, 1);
    if (player >= kFirstNumberWithoutColour) return n - 1;
    if (colourIndex < 0) return player < 0 ? 0 : player % n;
    return colourIndex % n;
}

int PlayerColorCount() {
    const int count = GetIniRegistry().LookupInt(kPlayerColorCountKey);
    // A count of 0 or less means the full set of slots, and a larger one is cut to it, so the
    // index stays within the slots.
    return count > 0 ? std::min(count, kPlayerColorSlotCount) : kPlayerColorSlotCount;
}

int GetPlayerColorIndex(const int player) {
    // The setup's colour; outside a game every player takes its number's.
    const Game* const game = GetGame();
    const Player* const record = game != nullptr ? game->GetPlayer(player) : nullptr;
    return PlayerColorIndexFor(player, record != nullptr ? record->Colour() : -1, PlayerColorCount());
}

std::uint32_t GetPlayerColor(const int player) {
    // Calls the overload with two arguments, which takes a colour index and not a player number.
    return tessera::GetPlayerColor(GetPlayerColorIndex(player), kOpaqueAlphaLevel);
}

// The order decides when several hold: an observer sees the allied colour for everyone, and a
// player who both grants vision and is allied shows as friendly.
std::uint32_t RelationColorFor(const bool viewerObserver, const bool playerGrantsViewer,
                               const bool viewerAlliedWithPlayer, const RelationColors& colours) {
    if (viewerObserver) return colours.allied;
    if (playerGrantsViewer) return colours.friendly;
    if (viewerAlliedWithPlayer) return colours.allied;
    return colours.hostile;
}

std::uint32_t GetRelationColor(const int viewer, const int player) {
    const RelationColors colours{GetGameConstColor(kRelationSection, kRelationAlliedKey),
                                 GetGameConstColor(kRelationSection, kRelationFriendlyKey),
                                 GetGameConstColor(kRelationSection, kRelationHostileKey)};
    const Game* const game = GetGame();
    const Player* const watched = game != nullptr ? game->GetPlayer(player) : nullptr;
    const Player* const watcher = game != nullptr ? game->GetPlayer(viewer) : nullptr;
    // The two masks are read from opposite sides: what the player grants the viewer, then whom the
    // viewer counts as friendly. Viewer 3 is tested with bit 8 in the player's mask. The range
    // checks keep the shift defined, and with no record on either side the result is hostile
    // unless the viewer is an observer.
    const bool grants = watched != nullptr && viewer >= 0 && viewer < 16 &&
                        (watched->AllianceMask(Alliance::kSharedVision) & (1u << viewer)) != 0;
    const bool allied = watcher != nullptr && player >= 0 && player < 16 &&
                        (watcher->AllianceMask(Alliance::kFriendly) & (1u << player)) != 0;
    return RelationColorFor(IsObserverNumber(viewer), grants, allied, colours);
}

std::uint32_t ChatColorFor(const bool observer, const std::uint32_t playerColour) {
    return observer ? 0xFFFFFFFFu : playerColour;
}

std::string GetPlayerName(const int player) {
    const Game* const game = GetGame();
    const Player* const record = game != nullptr ? game->GetPlayer(player) : nullptr;
    if (record == nullptr) return {};
    // The name the game start gave (a computer's too); a game set up before players kept
    // names has only the session's.
    if (!record->Name().empty()) return record->Name();
    const char* const name = NetGetPlayerName(static_cast<std::uint8_t>(player), kGameRecord);
    // A null name must become an empty text, because a std::string cannot be built from a null
    // pointer.
    return name != nullptr ? name : "";
}

std::string DisabledIconPath(const std::string& path, const std::string& disabledBase) {
    std::size_t cut = path.rfind('\\');
    // A forward slash counts only when there is no backslash at all, so "a\b/c.tga" keeps
    // "b/c.tga".
    if (cut == std::string::npos) cut = path.rfind('/');
    const std::string file = cut == std::string::npos ? path : path.substr(cut + 1);
    // The base is joined as it stands, so it has to bring its own separator or prefix: "Off\Dis"
    // and "Icons\Farm.tga" give "Off\DisFarm.tga".
    std::string out = disabledBase + file;
    if (out.size() > kIconPathLimit) out.resize(kIconPathLimit);
    return out;
}

}  // namespace tessera

namespace tessera {
namespace {

std::string IniText(const char* const key) {
    const char* const value = GetIniRegistry().Lookup(key);
    return value != nullptr ? value : "";
}

// The name when its picture loads, else the default picture's (or nothing).
std::string LoadableOrDefault(const std::string& name) {
    // The texture is loaded only to see whether it exists; the name is what gets returned.
    if (!name.empty() && LoadFrameTexture(name.c_str(), 0) != nullptr) return name;
    const std::string fallback = IniText(kIconDefaultKey);
    return !fallback.empty() && LoadFrameTexture(fallback.c_str(), 0) != nullptr ? fallback : std::string();
}

}  // namespace

ButtonIconNames GetButtonIcons(const char* const path) {
    const std::string name = path != nullptr ? path : "";
    ButtonIconNames names;
    // A button without an icon (an empty slot) shows no picture at all.
    if (name.empty()) return names;
    names.normal = LoadableOrDefault(name);
    // The disabled name is checked on its own, so an icon without a disabled picture keeps its
    // normal one and shows the default only when disabled.
    names.disabled =
        LoadableOrDefault(name.empty() ? name : DisabledIconPath(name, IniText(kIconDisabledBaseKey)));
    return names;
}

}  // namespace tessera
