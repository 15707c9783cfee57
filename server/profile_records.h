#pragma once
// What a user's profile shows of the recorded games: the user's ladders by game kind (a game of
// two players is a 'SOLO' game, one of more a 'TEAM' game), the wins and losses with each race
// and the records of the teams the user played in. Worked out from the recorded games on each
// request, so that the stores keep no second copy of what their results already say.

#include <vector>

#include "protocol/online_messages.h"
#include "storage.h"

namespace tessera::online {

using protocol::RaceColumnOfBits;

// The records of the account; its name and status are the caller's to fill.
protocol::LadderRecordReply ProfileRecordsOf(const std::vector<PlayedResult>& results, AccountId account);

}  // namespace tessera::online
