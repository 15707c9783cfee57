#pragma once
// The main menu's data names: its definition strings.

namespace tessera::main_menu_names {

inline constexpr const char* kSinglePlayerTooltip = "SinglePlayerTooltip";
inline constexpr const char* kQuitTooltip = "QuitTooltip";
inline constexpr const char* kLocalNetworkTooltip = "LocalNetworkTooltip";
inline constexpr const char* kOptionsTooltip = "OptionsTooltip";
inline constexpr const char* kLastReplayTooltip = "LastReplayTooltip";
inline constexpr const char* kMapMissingString = "MapMissing";
inline constexpr const char* kConnectFailedString = "ConnectFailed";
inline constexpr const char* kGameCreateFailedString = "GameCreateFailed";
inline constexpr const char* kLocalPlayerNameString = "LocalPlayerName";
// The gateway button's tooltip: the automatic choice, or the chosen server's name in a "%s".
inline constexpr const char* kGatewayNoneString = "GatewayAutomatic";
inline constexpr const char* kGatewaySelectedString = "GatewayChosen";
inline constexpr const char* kOnlineTooltip = "OnlineTooltip";
// The online service's connect refusals, and the message of any other.
inline constexpr const char* kOnlineVersionString = "OnlineVersionRefused";
inline constexpr const char* kOnlineServerFullString = "OnlineServerFull";
inline constexpr const char* kOnlineClosedString = "OnlineServiceClosed";
inline constexpr const char* kOnlineCertificateString = "OnlineCertificateRefused";
inline constexpr const char* kOnlineProtocolString = "OnlineProtocolError";
inline constexpr const char* kOnlineUnreachableString = "OnlineUnreachable";
inline constexpr const char* kOnlineNoticeString = "OnlineServiceNotice";
inline constexpr const char* kOnlineFailedString = "OnlineConnectFailed";
inline constexpr const char* kOnlineFileFailedString = "OnlineFileFailed";
// The host name when the data names none.
inline constexpr const char* kLocalPlayerName = "Player";

}  // namespace tessera::main_menu_names
