#pragma once
// The loading screen's and the map information panel's data names: their definitions and named
// children, the INI keys of their models, the map preview's model and default picture, and their
// definition strings. Listed in data/README.md.

#include <cstdint>

namespace tessera::loading_names {

// The map preview: a model of one unit square whose replaceable texture takes the picture.
inline constexpr const char* kPreviewQuadModel = "models\\frontend\\map_preview.model";
inline constexpr std::int32_t kPreviewTextureId = 40;
inline constexpr const char* kDefaultMapPreview = "textures\\frontend\\no_preview.tga";

// Definitions made by name (their frame classes are registered under these names).
inline constexpr const char* kPlayerRowDefinition = "LoadingPlayerRow";
inline constexpr const char* kProgressBarName = "LoadingProgressBar";
inline constexpr const char* kLoadingPreviewName = "LoadingMapPreview";
inline constexpr const char* kPanelDefinition = "MapInformationPanel";
inline constexpr const char* kPanelPreviewName = "MapInfoPreview";

// The loading screen's thirteen children, in the order it takes them.
inline constexpr const char* kLoadingChildren[13] = {
    "LoadingBackground",   "LoadingProgressBar",  "LoadingStatusText",      "LoadingDescriptionPanel",
    "LoadingMapTitle",     "LoadingMapSubtitle",  "LoadingText",            "LoadingPlayerPanel",
    "LoadingDescriptionOnly", "LoadingMapInformation", "LoadingMapName",    "LoadingMapPreview",
    "LoadingPlayerList",
};
// The player row's four children.
inline constexpr const char* kPlayerRowChildren[4] = {"LoadingPlayerNumber", "LoadingPlayerName",
                                                      "LoadingPlayerRace", "LoadingPlayerLoaded"};

// INI keys (the front end's section): the progress bar's model, and the background of the player
// list (one key per race section, and the default).
inline constexpr const char* kProgressBarModelKey = "LoadingBarModel";
inline constexpr const char* kBackgroundModelKey = "LoadingBackground";

// Definition strings.
inline constexpr const char* kLoadingString = "LoadingText";
inline constexpr const char* kPressKeyString = "LoadingPressKey";
inline constexpr const char* kWaitingString = "LoadingWaiting";
inline constexpr const char* kForceFormatString = "LoadingForceFormat";
// A player's race text: random, races 1, 2, 4 and 8, and any other value; the observers' heading
// and their race text.
inline constexpr const char* kRaceStrings[5] = {"LoadingRaceRandom", "LoadingRace1", "LoadingRace2",
                                                "LoadingRace4", "LoadingRace8"};
inline constexpr const char* kRaceDefaultString = "RaceUnknown";
inline constexpr const char* kObserverHeadingString = "LoadingObservers";
inline constexpr const char* kObserverRaceString = "LoadingObserver";

// The map information panel's fourteen children.
inline constexpr const char* kPanelChildren[14] = {
    "MapInfoTypeIcon",     "MapInfoNameBackdrop", "MapInfoPlayerCount",  "MapInfoName",
    "MapInfoPreview",      "MapInfoFirstLine",    "MapInfoPlayersLabel", "MapInfoSizeLabel",
    "MapInfoTilesetLabel", "MapInfoDescriptionLabel", "MapInfoPlayers",  "MapInfoSize",
    "MapInfoTileset",      "MapInfoDescription",
};
// What the panel shows of a map that cannot be read.
inline constexpr const char* kUnreadableString = "MapInfoUnreadable";

}  // namespace tessera::loading_names
