#pragma once
// The interface's player colours and names: the colour index of a player (the colour count is an
// interface setting), its colour word, the colour that tells one player how another stands to
// him, the chat colour and the display name; and the disabled variant of an icon's path.

#include <cstdint>
#include <string>

namespace tessera {

// The interface setting of the number of player colours.
inline constexpr const char kPlayerColorCountKey[] = "PlayerColorCount";
// Icon paths longer than this are cut.
inline constexpr std::size_t kIconPathLimit = 260;

// Numbers from the first neutral slot on watch, and so does a player the running game's setup
// made an observer.
bool IsObserverNumber(int player);

// Player numbers 16 and above take the last colour; a player without a colour index (-1) takes
// its number modulo the count; any other its index modulo the count. A count below 1 counts as 1.
int PlayerColorIndexFor(int player, int colourIndex, int count);
// The colour count of the interface settings (the colour slots when the setting is missing).
int PlayerColorCount();
// The player's colour index in the running game (none outside one).
int GetPlayerColorIndex(int player);
// 0xAARRGGBB, opaque.
std::uint32_t GetPlayerColor(int player);

struct RelationColors {
    std::uint32_t allied = 0;
    std::uint32_t friendly = 0;
    std::uint32_t hostile = 0;
};
// An observer sees everybody in the first colour; a player whose second alliance mask holds the
// viewer takes the second; one the viewer is allied with the first; anyone else the third.
std::uint32_t RelationColorFor(bool viewerObserver, bool playerGrantsViewer, bool viewerAlliedWithPlayer,
                               const RelationColors& colours);
std::uint32_t GetRelationColor(int viewer, int player);

// White (-1) for an observer, else the player's colour.
std::uint32_t ChatColorFor(bool observer, std::uint32_t playerColour);
// The name the game gave the player, else its session name; "" without a game or such a player.
std::string GetPlayerName(int player);

// The disabled variant: the base folder and the file name, which is what follows the last
// backslash, or the last slash when the path has no backslash; at most kIconPathLimit characters.
std::string DisabledIconPath(const std::string& path, const std::string& disabledBase);

// The interface settings of the disabled variants' folder and of the picture that stands in for
// an icon that does not load.
inline constexpr const char kIconDisabledBaseKey[] = "IconDisabledBase";
inline constexpr const char kIconDefaultKey[] = "IconDefault";

// The two pictures of a button: the icon and its disabled variant, each replaced by the default
// picture when it does not load; empty when that does not load either, and both empty for no
// path.
struct ButtonIconNames {
    std::string normal;
    std::string disabled;
};
ButtonIconNames GetButtonIcons(const char* path);

}  // namespace tessera
