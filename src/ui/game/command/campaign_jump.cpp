/*
 * Turns a typed word or a direct call into a jump to one campaign mission. The console handler
 * fills in a missing name or number and passes both on; the jump then loads the campaign list
 * anew, offers the missions through the port and starts the map the list names. The offer comes
 * before the map lookup, so a false result can still mean that missions were offered.
 */
#include "ui/game/command/campaign_jump.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/console_commands.h"
#include "base/key_value_file.h"
#include "net/net_session.h"
#include "objectdata/profile_store.h"
#include "platform/objects/command_arguments.h"
#include "ui/game/command/command_names.h"
#include "ui/game/command/game_flag_commands.h"

namespace tessera {
namespace {

namespace args = platform::objects;
namespace names = command_names;

// Room for any mission number.
constexpr std::size_t kMissionKeySize = 24;
constexpr std::size_t kMapNameSize = 64;
constexpr std::size_t kMapPathSize = 260;

// Returns 1 whether or not the jump succeeded; the jump's own result is dropped here.
int TypedCampaignJump(const args::CommandArguments& arguments) {
    const char* name = arguments.Text(0);
    if (name[0] == '\0') name = names::kDefaultCampaign;
    const auto number = arguments.slots.size() > 1 ? static_cast<std::int32_t>(arguments.slots[1]) : 1;
    JumpToCampaignMission(name, number);
    return 1;
}

// The campaign's number among the five, or -1.
int CampaignNumber(const char* const name) {
    for (int c = 0; c < static_cast<int>(std::size(campaign_list::kSections)); ++c) {
        if (std::strcmp(name, campaign_list::kSections[c]) == 0) return c;
    }
    return -1;
}

}  // namespace

bool JumpToCampaignMission(const char* const name, const int number) {
    if (name == nullptr || NetIsRemoteGame()) return false;
    const platform::objects::RefPtr<KeyValueStore> list = CreateKeyValueStore();
    if (list == nullptr || !list->Load(campaign_list::kFileName)) return false;
    std::int32_t count = 0;
    if (!list->GetInt(name, campaign_list::kMissionCountKey, count) || count <= 0) return false;
    // The unsigned cast lets one test cover both ends: with 5 missions, number 9 gives index 8 and
    // is cut to 5, and a negative number wraps to a huge value and is cut to 5 as well.
    auto index = static_cast<std::uint32_t>(number != 0 ? number - 1 : 0);
    if (index >= static_cast<std::uint32_t>(count)) index = static_cast<std::uint32_t>(count);
    const int mission = static_cast<int>(index);
    // A campaign in the list but not among the known sections can still start its map; only the
    // offer is left out.
    if (const int campaign = CampaignNumber(name); campaign >= 0) {
        CampaignJumpPort::Get().OfferMissions(campaign, mission);
    }
    char key[kMissionKeySize];
    std::snprintf(key, sizeof key, names::kMissionMapKeyFormat, mission);
    char map[kMapNameSize];
    if (!list->GetText(name, key, map, sizeof map) || map[0] == '\0') return false;
    char path[kMapPathSize];
    std::snprintf(path, sizeof path, names::kCampaignMapPathFormat, map);
    ReportGameFlagCommand(true, NetGetLocalPlayer(kGameRecord));
    return CampaignJumpPort::Get().StartMap(path);
}

void RegisterCampaignJumpCommand() {
    const char* const word = GetProfileString(names::kTextCommandSection, names::kWordCampaignJump);
    // Without a word in the profile strings there is nothing to type, so no command is registered.
    if (word == nullptr || word[0] == '\0') return;
    static constexpr std::uint32_t kTypes[2] = {args::kArgText, args::kArgOptionalInteger};
    static constexpr std::uint32_t kDefaults[2] = {0, 1};
    RegisterConsoleCommand(word, 2, kTypes, nullptr, &TypedCampaignJump, kDefaults, nullptr);
}

void UnregisterCampaignJumpCommand() {
    UnregisterConsoleCommands(&TypedCampaignJump);
}

}  // namespace tessera
