/*
 * Turns one section of the campaign file and a profile's unlocks into the list the campaign screen
 * shows. FillCampaignMissions first counts the visible entries to find the starting slot, then
 * walks the same conditions again to place them. The two passes must agree, or the list is no
 * longer centred.
 */
#include "ui/frontend/campaign/campaign_missions.h"

#include <algorithm>
#include <cstdio>

#include "base/key_value_file.h"
#include "ui/frontend/campaign/campaign_progress_store.h"

namespace tessera::frontend {
namespace {

namespace keys = campaign_keys;
constexpr std::size_t kTextSize = 769;
constexpr std::size_t kMapNameLength = 31;

// A value that cannot be read becomes an empty string, so a missing title or subtitle leaves its
// line blank and the entry stays.
std::string Text(const KeyValueStore& file, const char* const section, const char* const key) {
    char text[kTextSize];
    return file.GetText(section, key, text, sizeof text) ? text : "";
}

std::string Formatted(const char* const format, const char* const value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string KeyOf(const char* const format, const int number) {
    char key[64];
    std::snprintf(key, sizeof key, format, number);
    return key;
}

}  // namespace

CampaignMissions FillCampaignMissions(const KeyValueStore& file, const int campaign,
                                      const CampaignProgress& profile) {
    CampaignMissions out;
    if (campaign < 0 || campaign >= kCampaignCount) return out;
    const char* const section = keys::kSections[campaign];
    std::int32_t count = 0;
    file.GetInt(section, keys::kMissionCountKey, count);
    if (count < 0 || count > kMissionSlots) count = 0;
    // The prologue needs just its key in the file; the opening and the ending also need the
    // profile's unlock.
    const bool prologue = file.FindValue(section, keys::kPrologueKey) != nullptr;
    const bool opening =
        file.FindValue(section, keys::kOpeningKey) != nullptr && profile.IsOpeningUnlocked(campaign);
    const bool ending =
        file.FindValue(section, keys::kEndingKey) != nullptr && profile.IsEndingUnlocked(campaign);
    // The prologue takes its slot and the gap after it.
    int entries = (prologue ? 2 : 0) + (opening ? 1 : 0) + (ending ? 1 : 0);
    for (int j = 0; j < count; ++j)
        if (profile.IsMissionEnabled(campaign, j)) ++entries;
    // A full list can reach 2 + 1 + 1 + 14 = 18. Uncapped, that would make firstSlot (14 - 18) / 2
    // = -2, an index before the array.
    entries = std::min(entries, kMissionSlots);
    out.entries = entries;
    // 4 entries start at slot 5; 5 entries start at slot 4, as the division drops the half.
    out.firstSlot = (kMissionSlots - entries) / 2;
    out.title = Text(file, section, keys::kNameKey);
    out.description = Text(file, section, keys::kDescriptionKey);

    int slot = out.firstSlot;
    const auto add = [&](MissionEntry entry) {
        // Entries past the last slot are dropped, so in an overfull list the later missions and
        // the ending go first.
        if (slot < kMissionSlots) out.slots[static_cast<std::size_t>(slot)] = std::move(entry);
        ++slot;
    };
    if (prologue) {
        add({MissionKind::kMovie, Formatted(keys::kPrologueMovieFormat, section),
             Text(file, keys::kCommonSection, keys::kPrologueTitleKey),
             Text(file, section, keys::kPrologueKey)});
        // Steps over one slot, which keeps its default kEmpty and forms the gap counted above.
        ++slot;
    }
    if (opening)
        add({MissionKind::kMovie, Formatted(keys::kOpeningMovieFormat, section),
             Text(file, keys::kCommonSection, keys::kOpeningTitleKey),
             Text(file, section, keys::kOpeningKey)});
    for (int j = 0; j < count; ++j) {
        if (!profile.IsMissionEnabled(campaign, j)) continue;
        // The mission's number is stored with the entry because locked missions are skipped and
        // the slot alone does not tell it.
        add({MissionKind::kMap,
             Text(file, section, KeyOf(keys::kMissionMapFormat, j).c_str()).substr(0, kMapNameLength),
             Text(file, section, KeyOf(keys::kMissionTitleFormat, j).c_str()),
             Text(file, section, KeyOf(keys::kMissionSubtitleFormat, j).c_str()), j});
    }
    if (ending)
        add({MissionKind::kMovie, Formatted(keys::kEndingMovieFormat, section),
             Text(file, keys::kCommonSection, keys::kEndingTitleKey), Text(file, section, keys::kEndingKey)});
    return out;
}

}  // namespace tessera::frontend
