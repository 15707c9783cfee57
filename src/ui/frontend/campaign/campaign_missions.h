#pragma once
// A campaign's mission list as its screen shows it: the campaign file's section says how many
// missions it has, whether it has a prologue, an opening movie and an ending; the profile says
// which of them the player may see. The entries are centred among the screen's 14 slots.

#include <array>
#include <cstdint>
#include <string>

#include "ui/game/campaign_list_names.h"

namespace tessera {
class KeyValueStore;
}

namespace tessera::frontend {

class CampaignProgress;

inline constexpr int kMissionSlots = 14;

enum class MissionKind : std::uint32_t { kEmpty = 0, kMovie = 1, kMap = 2 };

struct MissionEntry {
    MissionKind kind = MissionKind::kEmpty;
    // The movie name or the map file name (31 characters at most).
    std::string name;
    std::string title;
    std::string subtitle;
    // The mission's number in its campaign for a map; -1 for a movie.
    int mission = -1;
};

struct CampaignMissions {
    std::string title;
    std::string description;
    int entries = 0;
    int firstSlot = 0;
    std::array<MissionEntry, kMissionSlots> slots{};
};

// The campaign file's names.
namespace campaign_keys {
inline constexpr const char* kFileName = campaign_list::kFileName;
inline constexpr const char* kCommonSection = "Common";
inline constexpr const char* kPrologueTitleKey = "PrologueTitle";
inline constexpr const char* kOpeningTitleKey = "OpeningTitle";
inline constexpr const char* kEndingTitleKey = "EndingTitle";
inline constexpr const auto& kSections = campaign_list::kSections;
inline constexpr const char* kNameKey = "Name";
inline constexpr const char* kDescriptionKey = "Description";
inline constexpr const char* kMissionCountKey = campaign_list::kMissionCountKey;
inline constexpr const char* kPrologueKey = "Prologue";
inline constexpr const char* kOpeningKey = "Opening";
inline constexpr const char* kEndingKey = "Ending";
inline constexpr const char* kStartMapKey = "StartMap";
// Formatted with the mission's number.
inline constexpr const char* kMissionTitleFormat = "Mission%dTitle";
inline constexpr const char* kMissionSubtitleFormat = "Mission%dSubtitle";
inline constexpr const char* kMissionMapFormat = "Mission%dMap";
// Formatted with the campaign's section name.
inline constexpr const char* kPrologueMovieFormat = "%sPrologue";
inline constexpr const char* kOpeningMovieFormat = "%sOpening";
inline constexpr const char* kEndingMovieFormat = "%sEnding";
// Each campaign's backdrop: the model of an INI key of the front end's section, the fog of a game
// constant section (with the five keys of the menus' backdrop fog), both formatted with the
// section name, and an ambience sound.
inline constexpr const char* kBackdropModelFormat = "CampaignBackdrop%s";
inline constexpr const char* kBackdropFogFormat = "Campaign%s";
inline constexpr const char* kAmbiences[5] = {"WindLoop", "RainLoop", "WindLoop", "RainLoop", "WindLoop"};
}  // namespace campaign_keys

// At most 14 entries are listed; a mission count outside 0..14 counts as 0.
CampaignMissions FillCampaignMissions(const KeyValueStore& file, int campaign,
                                      const CampaignProgress& profile);

// The settings word of a campaign mission at difficulty d (1..3).
constexpr std::uint32_t CampaignSettingsFlags(int difficulty) {
    return 0x8000u | (0x1000000u << difficulty);
}
// The difficulty the two-item popup stands for: item 1 is 2, item 2 is 3, anything else 1.
constexpr int DifficultyOfPopupItem(int item) {
    return item == 1 ? 2 : item == 2 ? 3 : 1;
}

}  // namespace tessera::frontend
