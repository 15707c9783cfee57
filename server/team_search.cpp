// Teams and arranged games: a player invites others into a team ("/invite NAME" in the chat, or
// CreateGroup for an arranged game), and searches alone or with the team; two searches of the same
// game type, pool entry and size whose map choices meet make a game, hosted by the player who
// waited longer, on the first map file both took.
#include <algorithm>
#include <bit>
#include <set>

#include "account_rules.h"
#include "online_service.h"
#include "service_records.h"

namespace tessera::online {

using namespace protocol;

namespace {

// How long an invitation into a team stays open.
constexpr std::uint16_t kInvitationSeconds = 30;
// The game type kind a search of this many players asks for: kind 0 alone, kinds 2 to 4 for teams
// of two to four.
constexpr std::uint8_t kSoloKind = 0;
// A kind that is not offered, such as 1, gives 0. No search has 0 players, so the comparison in
// OnSearchGame refuses it without a check of its own.
std::size_t PlayersOfKind(const std::uint8_t kind) {
    if (kind == kSoloKind) return 1;
    if (kind >= 2 && kind <= kMaxTeamMembers) return kind;
    return 0;
}

}  // namespace

// The version is the first four bytes of the served map pool file, lowest byte first: 2, 1, 0, 0
// is 2 + 256 = 258. Without such a file, or with fewer than four bytes, there is no version and
// OnSearchGame refuses every search.
std::optional<std::uint32_t> OnlineService::ServedPoolVersion() const {
    const auto pool = settings_.filesByKind.find(static_cast<std::uint8_t>(OnlineFileKind::kMapPool));
    if (pool == settings_.filesByKind.end() || pool->second.size() < 4) return std::nullopt;
    const auto& b = pool->second;
    // Each byte is widened before it is shifted; a plain byte would be shifted as a signed int,
    // whose top bit the last shift can reach.
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// The leader goes in first and others are only ever added behind, so members.front() is the leader
// wherever this code asks. The caller must have made sure the leader is in no team, as his team
// number is overwritten.
OnlineService::Team& OnlineService::NewTeam(Connection& leader, const bool arranged) {
    auto team = std::make_unique<Team>();
    team->id = nextTeam_++;
    team->members.push_back(leader.id);
    team->arranged = arranged;
    leader.team = team->id;
    // Taken before the pointer moves into the map. The team itself stays where it is on the heap,
    // so the reference remains good while the local pointer is empty.
    Team& made = *team;
    teams_[made.id] = std::move(team);
    return made;
}

// Writes the invitation down on both sides: the team keeps the invited player with the end time,
// and the player keeps who asked and the same end time. Answering, leaving and lapsing each clear
// both sides.
void OnlineService::Invite(Team& team, Connection& inviter, Connection& target) {
    Invitation invitation{inviter.account->name, {}, kInvitationSeconds};
    // The event lists the inviter separately, so he is left out here, as is a member whose
    // connection is gone.
    for (const ConnectionId mate : team.members)
        if (const auto it = connections_.find(mate); mate != inviter.id && it != connections_.end())
            invitation.members.push_back({it->second->account->name});
    // The clock counts milliseconds, so 30 seconds become 30000 on top of the present time.
    const std::uint64_t ends = clock_() + std::uint64_t{kInvitationSeconds} * 1000;
    team.invited[target.id] = ends;
    target.invitedBy = inviter.id;
    target.invitationEnds = ends;
    Event(target.id, invitation);
}

// What went wrong is told as a chat event, because the command was typed in the chat. An unknown
// name or the player's own still gets an OK reply; only a team that cannot take the player gives a
// refusal status.
void OnlineService::OnInviteCommand(Connection& c, const FrameHeader& h, const std::string& name) {
    Connection* const target = FindOnline(name);
    const auto info = [&](const ChatEventType type, const std::string& text) {
        Event(c.id, ChatEvent{static_cast<std::uint8_t>(type), 0, name, text});
    };
    if (target == nullptr || target->id == c.id) {
        info(ChatEventType::kError, "That user is not logged on.");
        Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
        return;
    }
    // A player without a team finds no entry here, which below means that a new team is made for
    // him.
    const auto existing = teams_.find(c.team);
    // A team holds four players, the open invitations counted; only its leader invites, and an
    // arranged team only through its own request.
    const bool refused =
        existing != teams_.end() &&
        (existing->second->members.front() != c.id || existing->second->arranged ||
         existing->second->members.size() + existing->second->invited.size() + 1 > kMaxTeamMembers ||
         target->team == c.team);
    // With two members and one open invitation, one more makes four and is allowed; with three and
    // one it would be five and is refused. A player who is searching cannot invite, since a
    // search's player list is fixed when it begins.
    if (refused || c.search != 0 || target->team != 0) {
        info(ChatEventType::kError, "That player cannot join your team.");
        Reply(c, h, StatusReply{StatusCode(OnlineStatus::kGroupRefused)});
        return;
    }
    // The team is made only after every refusal has been passed, so a refused command leaves no
    // team of one behind.
    Team& team = existing != teams_.end() ? *existing->second : NewTeam(c, false);
    Invite(team, c, *target);
    info(ChatEventType::kInformation, "Your invitation was sent to " + target->account->name + ".");
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
}

void OnlineService::OnAnswerInvitation(Connection& c, const FrameHeader& h, const AnswerInvitation& m) {
    // Cleared before anything is checked, so an invitation can be answered once, whatever comes of
    // it.
    const ConnectionId from = std::exchange(c.invitedBy, 0);
    const auto inviter = connections_.find(from);
    // The team is found through the inviter's present team. If he has moved to another one since,
    // the check of its invited list below fails and the answer is refused.
    const auto team = inviter != connections_.end() ? teams_.find(inviter->second->team) : teams_.end();
    // Lapsed, withdrawn or never made: nothing to join.
    if (from == 0 || team == teams_.end() || team->second->invited.count(c.id) == 0 ||
        clock_() > c.invitationEnds) {
        Refuse(c, h, OnlineStatus::kGroupRefused, "no invitation to answer");
        return;
    }
    Team& joined = *team->second;
    Connection& host = *inviter->second;
    // Taken off the list before the team can end, so EndTeam does not send this player a
    // withdrawal of what he has just answered.
    joined.invited.erase(c.id);
    // Accepting while in another team counts as a decline for an arranged team, which needs
    // everyone; a team made in the chat simply goes on without him.
    if (m.accept != 0 && c.team != 0) {
        Refuse(c, h, OnlineStatus::kGroupRefused, "already in a team");
        if (joined.arranged) EndTeam(joined.id, c.account->name, GroupProblem::kDeclined);
        return;
    }
    Event(host.id, ChatEvent{static_cast<std::uint8_t>(ChatEventType::kInformation), 0, c.account->name,
                             c.account->name + (m.accept != 0 ? " accepted your invitation."
                                                              : " declined your invitation.")});
    // The reply and the note to the inviter go out before EndTeam, which destroys the team that
    // joined refers to.
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
    if (m.accept == 0) {
        if (joined.arranged) EndTeam(joined.id, c.account->name, GroupProblem::kDeclined);
        return;
    }
    joined.members.push_back(c.id);
    c.team = joined.id;
    // An arranged team is complete when nobody is left to answer: with three invited, the third
    // acceptance gets here. A decline or a lapse ends such a team, so an empty list means that all
    // of them accepted.
    if (joined.arranged && joined.invited.empty()) FinishForming(joined);
}

// The formed mark is what OnSearchGame asks for before it takes a team's search. Every member must
// still be connected, as at() throws for one that is not.
void OnlineService::FinishForming(Team& team) {
    team.formed = true;
    GroupFormed formed{StatusCode(OnlineStatus::kOk), team.id, {}, {}, 0};
    for (const ConnectionId member : team.members)
        formed.members.push_back({connections_.at(member)->account->name});
    // Sent in a second pass, once the list of names is complete, so each member gets the same full
    // list.
    for (const ConnectionId member : team.members) Event(member, formed);
    log_("team " + std::to_string(team.id) + " of " + formed.members.front().name + " formed with " +
         std::to_string(team.members.size()) + " players");
}

void OnlineService::OnCreateGroup(Connection& c, const FrameHeader& h, const CreateGroup& m) {
    if (c.team != 0 || c.game != 0 || c.search != 0) {
        Refuse(c, h, OnlineStatus::kGroupRefused, "a team from a player in a team, a game or a search");
        return;
    }
    // Names with the same key fall together in the set: two spellings of one player give two names
    // but one key, and the sizes differ.
    std::set<std::string> names;
    for (const TeamName& invited : m.invited) names.insert(NameKey(invited.name));
    if (m.invited.empty() || names.size() != m.invited.size() || names.count(NameKey(c.account->name)) != 0) {
        Refuse(c, h, OnlineStatus::kBadRequest, "a team of no one, of the leader or of a player twice");
        return;
    }
    // The request is answered with OK before the players are looked at. Whether the team comes
    // about is told later by a GroupFormed event, from FinishForming or from EndTeam.
    Team& team = NewTeam(c, true);
    log_(c.account->name + " made team " + std::to_string(team.id));
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
    // Every player named must be free to join before anyone is asked.
    for (const TeamName& invited : m.invited) {
        const Connection* const target = FindOnline(invited.name);
        // Stricter than the chat command: a player in a game, in a search or with an open
        // invitation also counts as busy, because one missing player would end the whole team.
        if (target == nullptr || target->team != 0 || target->game != 0 || target->search != 0 ||
            target->invitedBy != 0) {
            // Nobody has been invited yet at this point, so only the leader hears of it, with the
            // name of the first player who could not be asked.
            EndTeam(team.id, invited.name,
                    target == nullptr ? GroupProblem::kNotLoggedOn : GroupProblem::kBusy);
            return;
        }
    }
    // Each lookup may be dereferenced because the loop above found every one of these names, and
    // nothing in between removes a connection.
    for (const TeamName& invited : m.invited) Invite(team, c, *FindOnline(invited.name));
}

// Ends the team for everyone: its search is cancelled, open invitations are withdrawn and the
// members are told who caused it and why. An unknown number is ignored, so it may be called twice
// for the same team.
void OnlineService::EndTeam(const std::uint32_t teamId, const std::string& name, const GroupProblem problem) {
    const auto it = teams_.find(teamId);
    if (it == teams_.end()) return;
    // The team leaves the map first but is kept alive here, so the calls below can no longer find
    // it while its lists are still readable.
    const std::unique_ptr<Team> team = std::move(it->second);
    teams_.erase(it);
    for (const ConnectionId member : team->members) {
        const auto connection = connections_.find(member);
        if (connection == connections_.end()) continue;
        connection->second->team = 0;
        // The first member with a running search ends it for all who joined it; EndSearch sets
        // their search to 0, so the later members pass this by.
        if (connection->second->search != 0)
            EndSearch(connection->second->search, OnlineStatus::kSearchCancelled);
    }
    // The leader may be the one whose connection is gone; the withdrawal then carries an empty
    // name.
    const std::string leader = connections_.count(team->members.front()) != 0
                                   ? connections_.at(team->members.front())->account->name
                                   : std::string();
    for (const auto& [invited, ends] : team->invited) {
        const auto connection = connections_.find(invited);
        if (connection == connections_.end()) continue;
        connection->second->invitedBy = 0;
        // An invitation with no members and 0 seconds left tells the player that the one he holds
        // is withdrawn.
        Event(invited, Invitation{leader, {}, 0});
    }
    log_("team " + std::to_string(team->id) + " ended: " + name + " (problem " +
         std::to_string(static_cast<int>(problem)) + ")");
    // The same message FinishForming sends, told apart by its status: a refusal has no member list
    // but names the player and the problem.
    const GroupFormed ended{
        StatusCode(OnlineStatus::kGroupRefused), team->id, {}, name, static_cast<std::uint8_t>(problem)};
    for (const ConnectionId member : team->members) Event(member, ended);
}

// Takes a player out of everything this code tracks: an open invitation, a search and a team. Any
// member's leaving ends the team, not only the leader's.
void OnlineService::LeaveTeam(Connection& c) {
    if (c.invitedBy != 0) {
        const ConnectionId from = std::exchange(c.invitedBy, 0);
        const auto inviter = connections_.find(from);
        const auto team = inviter != connections_.end() ? teams_.find(inviter->second->team) : teams_.end();
        // The erase count tells whether the invitation was still open. For an arranged team that
        // is enough to end it, since the team cannot become complete any more.
        if (team != teams_.end() && team->second->invited.erase(c.id) != 0 && team->second->arranged)
            EndTeam(team->second->id, c.account->name, GroupProblem::kLeft);
    }
    // A team's search is shared, so this cancels it for the other players as well.
    if (c.search != 0) EndSearch(c.search, OnlineStatus::kSearchCancelled);
    if (c.team != 0) EndTeam(c.team, c.account->name, GroupProblem::kLeft);
}

// Takes one player's part of a search. A lone player's part is the whole search; in a team the
// leader's part begins it and the others add theirs, and the search is matched when it is
// complete. Every refusal comes before anything is changed.
void OnlineService::OnSearchGame(Connection& c, const FrameHeader& h, const SearchGame& m) {
    const std::optional<std::uint32_t> version = ServedPoolVersion();
    if (c.game != 0 || c.search != 0) {
        Refuse(c, h, OnlineStatus::kSearchRefused, "a search from a player in a game or a search");
        return;
    }
    if (!version) {
        Refuse(c, h, OnlineStatus::kUnavailable, "no map pool to search on");
        return;
    }
    // The entry number and the map choice only mean something within one version of the pool, so a
    // player with another version is told to fetch the new one first.
    if (m.poolVersion != *version) {
        Refuse(c, h, OnlineStatus::kMapPoolChanged,
               "a search on map pool " + std::to_string(m.poolVersion) + ", not " + std::to_string(*version));
        return;
    }
    const std::size_t players = PlayersOfKind(m.kind);
    const auto team = teams_.find(m.group);
    // The group must be the player's own team, 0 for none. A player in a team therefore cannot
    // search alone, and the zero case never touches the team iterator.
    if (m.group != c.team || (m.group != 0 && (team == teams_.end() || !team->second->formed))) {
        Refuse(c, h, OnlineStatus::kGroupRefused, "a search for a team the player is not in, or not formed");
        return;
    }
    const std::size_t size = m.group == 0 ? 1 : team->second->members.size();
    // A team of three must ask for kind 3 and a lone player for kind 0. An empty map choice is
    // refused because it has no bit in common with any other and could never be matched.
    if (players != size || m.mapChoice == 0) {
        Refuse(c, h, OnlineStatus::kBadRequest,
               "a search of kind " + std::to_string(m.kind) + " for " + std::to_string(size) + " players");
        return;
    }
    // A team's members join the search its first part started; their parts must ask for the same.
    Search* search = nullptr;
    if (m.group != 0) {
        for (const ConnectionId member : team->second->members) {
            // The members' own search numbers show whether the team's search is running; those who
            // have not sent their part still have 0.
            const std::uint32_t running = connections_.at(member)->search;
            if (running != 0) search = searches_.at(running).get();
        }
    }
    // A member sends his part when he hears of his leader's; one that comes after the leader's
    // cancel belongs to no search, and would begin one that nobody else is in.
    if (m.group != 0 && search == nullptr && team->second->members.front() != c.id) {
        Refuse(c, h, OnlineStatus::kSearchCancelled, "a member's part for a team search that is not running");
        return;
    }
    if (search != nullptr && (search->kind != m.kind || search->entryId != m.entryId)) {
        Refuse(c, h, OnlineStatus::kBadRequest, "a team member's part asks for another game");
        return;
    }
    // Kept now because search is set just below, and the notice to the other members further down
    // is for the first part only.
    const bool started = search == nullptr;
    if (search == nullptr) {
        auto made = std::make_unique<Search>();
        made->id = nextSearch_++;
        made->team = m.group;
        // The member list is copied, so the search keeps the players it began with.
        made->players = m.group == 0 ? std::vector<ConnectionId>{c.id} : team->second->members;
        made->poolVersion = m.poolVersion;
        made->kind = m.kind;
        made->entryId = m.entryId;
        made->startedAt = clock_();
        search = made.get();
        // The raw pointer taken above stays good: the map takes over ownership, and the search
        // does not move.
        searches_[made->id] = std::move(made);
    }
    // The leader's part chooses the maps.
    if (m.group == 0 || team->second->members.front() == c.id) search->mapChoice = m.mapChoice;
    // Each player writes his race once, since a second part is refused at the top while his search
    // is running.
    search->races[c.id] = m.race;
    c.search = search->id;
    log_(c.account->name + " searches (search " + std::to_string(search->id) + ", kind " +
         std::to_string(m.kind) + ", entry " + std::to_string(m.entryId) + ")");
    // Answered before any matching, so the player gets the status of his request ahead of a result
    // event.
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
    // The team's other players hear the search their leader began, to send their own parts.
    if (started && m.group != 0 && team->second->members.front() == c.id) {
        for (const ConnectionId member : team->second->members)
            if (member != c.id && connections_.at(member)->search == 0)
                Event(member, SearchResult{StatusCode(OnlineStatus::kPending), 0, 0, m.entryId, 0, {}});
    }
    // Each search is compared when it becomes complete, so one that waits has already been held
    // against those waiting before it. A match destroys this search, so nothing may use it after
    // this call.
    if (search->Complete()) MatchSearch(*search);
}

void OnlineService::OnCancelSearch(Connection& c, const FrameHeader& h) {
    if (c.search == 0) {
        Refuse(c, h, OnlineStatus::kSearchCancelled, "a cancel without a search");
        return;
    }
    Reply(c, h, StatusReply{StatusCode(OnlineStatus::kOk)});
    // One member's cancel ends the search for every player who has joined it.
    EndSearch(c.search, OnlineStatus::kSearchCancelled);
}

void OnlineService::EndSearch(const std::uint32_t searchId, const OnlineStatus status) {
    const auto it = searches_.find(searchId);
    if (it == searches_.end()) return;
    // Taken out of the map before the events go out, while the local pointer keeps the player list
    // and the entry number for them.
    const std::unique_ptr<Search> search = std::move(it->second);
    searches_.erase(it);
    log_("search " + std::to_string(searchId) + " ended [status " + std::to_string(StatusCode(status)) + "]");
    for (const ConnectionId player : search->players) {
        const auto connection = connections_.find(player);
        // Only players whose part has joined this very search are told. In a team of three where
        // one has not sent his part, his search number is still 0 and he is passed over.
        if (connection == connections_.end() || connection->second->search != searchId) continue;
        connection->second->search = 0;
        Event(player, SearchResult{StatusCode(status), 0, 0, search->entryId, 0, {}});
    }
}

void OnlineService::MatchSearch(Search& search) {
    // The longest waiting search first: the map keeps them in the order they began.
    for (const auto& [id, other] : searches_) {
        // Both sides must be complete and agree on kind, entry, pool version and size, so a team
        // of two only ever meets another team of two.
        if (id == search.id || !other->Complete() || other->kind != search.kind ||
            other->entryId != search.entryId || other->poolVersion != search.poolVersion ||
            other->players.size() != search.players.size()) {
            continue;
        }
        // Each bit stands for one map file. Choices 0110 and 1100 share 0100, and its lowest set
        // bit has number 2, which becomes the map index.
        const std::uint32_t common = other->mapChoice & search.mapChoice;
        if (common == 0) continue;
        // The other search was complete and waiting before this one, so it goes first and its
        // first player becomes the host.
        StartArrangedGame(*other, search, static_cast<std::uint8_t>(std::countr_zero(common)));
        // Must leave at once: both searches have been erased from the map this loop is walking
        // through.
        return;
    }
}

// Turns two matched searches into a game. The players move from their searches into the game's
// slots, then each hears of the game and of the others.
void OnlineService::StartArrangedGame(Search& first, Search& second, const std::uint8_t mapIndex) {
    auto game = std::make_unique<Game>();
    game->id = nextGame_++;
    game->name = "Arranged game " + std::to_string(game->id);
    game->arranged = true;
    game->places = static_cast<std::uint8_t>(first.players.size() + second.players.size());
    SetEntryText(game->listedEntry, kEntryNameOffset, kEntryNameBytes, game->name);
    SetEntryText(game->listedEntry, kEntryHostOffset, kEntryHostBytes,
                 connections_.at(first.players.front())->account->name);
    // Slots are given out in a row from the host's: with two teams of two, the first search's
    // players take the first two and the second's the next two.
    std::uint8_t slot = kHostSlot;
    for (const Search* side : {&first, &second}) {
        for (const ConnectionId player : side->players) game->members[slot++] = player;
    }
    // Copied because erasing the searches destroys what first and second refer to; neither may be
    // used after that.
    const std::uint8_t entryId = first.entryId;
    const std::uint32_t firstId = first.id, secondId = second.id;
    // The two searches are done; the game takes their players.
    searches_.erase(firstId);
    searches_.erase(secondId);
    for (const auto& [memberSlot, member] : game->members) {
        Connection& player = *connections_.at(member);
        player.search = 0;
        player.game = game->id;
        player.slot = memberSlot;
        Event(member, SearchResult{StatusCode(OnlineStatus::kOk), game->id, memberSlot, entryId, mapIndex,
                                   game->listedEntry});
    }
    // Each learns who else plays, as after a join; the host's relay opens a pipe for each.
    for (const auto& [memberSlot, member] : game->members) {
        // A second pass, so everyone has the game's result before hearing of its members. In a
        // game of four, each hears of three others, twelve events in all.
        for (const auto& [otherSlot, other] : game->members) {
            if (other != member)
                Event(member, GameMember{1, otherSlot, connections_.at(other)->account->name});
        }
    }
    KeepSeats(*game);
    log_("searches " + std::to_string(firstId) + " and " + std::to_string(secondId) + " made game " +
         std::to_string(game->id) + " on map file " + std::to_string(mapIndex) + " of entry " +
         std::to_string(entryId));
    // The game goes into the map last, after everything that uses it through the local pointer.
    // The move happens in the assignment itself, so the number can still be read for the index.
    games_[game->id] = std::move(game);
}

void OnlineService::TickTeamsAndSearches(const std::uint64_t now) {
    // EndTeam erases from teams_, which would break the loop below, so the teams to end are
    // collected first.
    std::vector<std::pair<std::uint32_t, std::string>> lapsed;
    for (auto& [id, team] : teams_) {
        for (auto invited = team->invited.begin(); invited != team->invited.end();) {
            // An invitation is still good at its exact end time, the same limit that
            // OnAnswerInvitation applies.
            if (now <= invited->second) {
                ++invited;
                continue;
            }
            const auto connection = connections_.find(invited->first);
            const std::string name =
                connection != connections_.end() ? connection->second->account->name : "";
            if (connection != connections_.end()) connection->second->invitedBy = 0;
            invited = team->invited.erase(invited);
            // Only an arranged team ends with a lapsed invitation; a chat team just gets the place
            // back. A team with two lapses in one pass is listed twice, and the second EndTeam
            // finds nothing to do.
            if (team->arranged) lapsed.emplace_back(id, name);
        }
    }
    for (const auto& [team, name] : lapsed) EndTeam(team, name, GroupProblem::kLapsed);
    // Collected after the teams have ended, so a search that ended with its team is no longer
    // among these.
    std::vector<std::uint32_t> timedOut;
    for (const auto& [id, search] : searches_) {
        // With a limit of 60000 ms, a search begun at 1000 times out at 61000. The given time must
        // come from the same clock as startedAt, as the difference is unsigned.
        if (now - search->startedAt >= settings_.searchLimitMs) timedOut.push_back(id);
    }
    for (const std::uint32_t id : timedOut) EndSearch(id, OnlineStatus::kSearchTimedOut);
}

}  // namespace tessera::online
