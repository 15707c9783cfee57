/*
 * Checks two helpers of the arranged search on their own, with no screen and no connection: the
 * one that packs a pool entry and the player's choices into a request, and the one that turns a
 * final status into a message. Race choices and statuses run through tables, so a new choice or
 * status needs just one more row.
 */
#include "ui/frontend/online/arranged_search_screen.h"

#include <gtest/gtest.h>

#include "protocol/online_status.h"
#include "ui/frontend/online/online_game_names.h"

namespace tessera {
namespace {

using protocol::OnlineStatus;
using protocol::StatusCode;

TEST(ArrangedSearchRequest, CarriesThePoolEntryTheTickedMapsAndTheRaceOfTheMenu) {
    // The bits do not follow the menu order: choice 3 gives 8 and choice 4 gives 4. Choices
    // outside the menu, here 5 and -1, fall back to 32, the same as random.
    const struct {
        std::int32_t choice;
        std::uint32_t bits;
    } races[] = {{0, 32}, {1, 1}, {2, 2}, {3, 8}, {4, 4}, {5, 32}, {-1, 32}};
    for (const auto& race : races) EXPECT_EQ(RaceBitsOfChoice(race.choice), race.bits) << race.choice;

    frontend::MapPoolMap entry;
    entry.id = 9;
    // Menu choice 3 is turned into bits first, so the request must carry 8 and not 3.
    const protocol::SearchGame request = MakeSearchRequest(77, 0, entry, 0x5, 123456, RaceBitsOfChoice(3));
    EXPECT_EQ(request.poolVersion, 77u);
    EXPECT_EQ(request.kind, 0u);
    EXPECT_EQ(request.entryId, 9u);
    EXPECT_EQ(request.mapChoice, 0x5u);
    EXPECT_EQ(request.time, 123456u);
    EXPECT_EQ(request.race, 8u);
    EXPECT_EQ(request.group, 0u) << "a search alone names no team";
}

TEST(ArrangedSearchEnd, ACancelShowsNoMessageAndEachRefusalItsOwn) {
    namespace names = online_game_names;
    // A status with no text of its own, here kWrongPassword, gets the same general message as
    // kFailed.
    const struct {
        OnlineStatus status;
        const char* text;
    } cases[] = {
        {OnlineStatus::kSearchCancelled, nullptr},
        {OnlineStatus::kSearchTimedOut, names::kSearchTimedOutString},
        {OnlineStatus::kMapPoolChanged, names::kSearchPoolChangedString},
        {OnlineStatus::kSearchRefused, names::kSearchRefusedString},
        {OnlineStatus::kNotConnected, names::kNotConnectedString},
        {OnlineStatus::kUnavailable, names::kSearchUnavailableString},
        {OnlineStatus::kBadRequest, names::kSearchBadRequestString},
        {OnlineStatus::kFailed, names::kSearchFailedString},
        {OnlineStatus::kWrongPassword, names::kSearchFailedString},
    };
    for (const auto& c : cases) {
        const char* const text = SearchEndString(StatusCode(c.status));
        if (c.text == nullptr) {
            EXPECT_EQ(text, nullptr) << StatusCode(c.status);
        } else {
            EXPECT_STREQ(text, c.text) << StatusCode(c.status);
        }
    }
}

}  // namespace
}  // namespace tessera
