#pragma once
// The slot panel's, rows' and choice menu's data names: definitions, frames and strings.

namespace tessera::setup_slot_names {

inline constexpr const char* kRowDefinition = "SetupSlotRow";
inline constexpr const char* kHeaderDefinition = "SetupTeamHeader";
inline constexpr const char* kHeaderText = "SetupTeamHeaderText";
inline constexpr const char* kMenuDefinition = "SlotChoiceMenu";
inline constexpr const char* kMenuScrollBar = "SlotChoiceScrollBar";

inline constexpr const char* kStatusText = "SlotStatusText";
inline constexpr const char* kKindPopup = "SlotKindPopup";
inline constexpr const char* kRacePopup = "SlotRacePopup";
inline constexpr const char* kTeamButton = "SlotTeamButton";
inline constexpr const char* kTeamMarker = "SlotTeamMarker";
inline constexpr const char* kTeamText = "SlotTeamText";
inline constexpr const char* kColourButton = "SlotColourButton";
inline constexpr const char* kColourSwatch = "SlotColourSwatch";
inline constexpr const char* kColourMarker = "SlotColourMarker";

inline constexpr const char* kKindStrings[3] = {"SlotOpen", "SlotClosed", "SlotComputer"};
inline constexpr const char* kPersonString = "SlotPerson";
inline constexpr const char* kObserversString = "SlotObservers";
inline constexpr const char* kRaceStrings[5] = {"SlotRaceRandom", "SlotRace1", "SlotRace2", "SlotRace8",
                                                "SlotRace4"};
inline constexpr const char* kStatusWaitingString = "SlotStatusWaiting";
inline constexpr const char* kStatusFailedString = "SlotStatusFailed";
// Their first "%s" is the team's number.
inline constexpr const char* kTeamLabelString = "SlotTeamLabel";
inline constexpr const char* kHeaderFormatString = "SetupTeamHeaderFormat";
// Colour n's name is the string of this prefix and n.
inline constexpr const char* kColourNamePrefix = "PlayerColourName";
// Colour n's swatch texture: the prefix, two digits, the suffix.
inline constexpr const char* kColourTexturePrefix = "textures\\players\\Color";
inline constexpr const char* kColourTextureSuffix = "Tint.tga";
inline constexpr const char* kObserverTexture = "textures\\players\\Color11Tint.tga";

}  // namespace tessera::setup_slot_names
