// Teams and arranged searches: who may search, what meets what, and how a team forms and ends.
#include <gtest/gtest.h>

#include "online_service.h"
#include "service_test_support.h"

namespace tessera::online {
namespace {

using namespace protocol;

// Gives a status as the plain number that the answers and events carry, so both sides of a
// comparison have one type.
constexpr std::uint32_t S(const OnlineStatus status) {
    return StatusCode(status);
}
constexpr std::uint32_t kPoolVersion = 7;

// The fixture starts each test with a service that has a map pool. Tests drive it through Send and
// the clock, then read what each connection was sent.
class SearchTest : public ServiceFixture {
  protected:
    void SetUp() override {
        ServiceSettings settings;
        // Only the version word matters to the service: the clients read the rest.
        settings.filesByKind[static_cast<std::uint8_t>(OnlineFileKind::kMapPool)] = {kPoolVersion, 0, 0, 0,
                                                                                     0};
        Start(std::move(settings));
    }
    // A search of kind 0, which needs no team, so its group is 0. The maps are a bit mask counted
    // from bit 0: 0b110 offers maps 1 and 2. The 32 is the race.
    static SearchGame Solo(const std::uint32_t maps, const std::uint8_t entry = 1) {
        return SearchGame{kPoolVersion, 0, entry, maps, 0, 32, 0};
    }
    // Holds each result sent to the connection so far, oldest first, and reading removes none.
    // Tests therefore index past earlier results or take back().
    std::vector<SearchResult> Results(const ConnectionId id) { return Events<SearchResult>(id); }
    // A formed team of the leader and the others, as every one of them hears it.
    std::uint32_t Team(const ConnectionId leader,
                       const std::vector<std::pair<ConnectionId, std::string>>& others) {
        CreateGroup create;
        // Invitations go out by name but are answered by connection, so each pair must hold the
        // name its connection logged in with.
        for (const auto& [id, name] : others) create.invited.push_back({name});
        Send(leader, create);
        EXPECT_EQ(LastStatus(leader), S(OnlineStatus::kOk));
        // Every invited player has to accept before the leader's GroupFormed is looked for.
        for (const auto& [id, name] : others) Send(id, AnswerInvitation{1});
        const auto formed = Events<GroupFormed>(leader);
        EXPECT_FALSE(formed.empty());
        // An ASSERT cannot be used in a function that returns a value, so an absent event is
        // reported above and 0 returned. Callers stop on 0 with ASSERT_NE.
        if (formed.empty()) return 0;
        EXPECT_EQ(formed.back().status, S(OnlineStatus::kOk));
        return formed.back().group;
    }
};

TEST_F(SearchTest, TwoSearchesOfOneEntryMeetOnTheFirstMapBothTookHostedByWhoWaitedLonger) {
    const ConnectionId alice = LoggedIn("alice");
    const ConnectionId bob = LoggedIn("bob");
    const ConnectionId carol = LoggedIn("carol");
    // Alice's search is the first in and stays in throughout, which makes her the one who waited
    // longer.
    Send(alice, Solo(0b110));
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kOk));
    // Another entry, or maps that do not meet, find nothing.
    Send(carol, Solo(0b110, 2));
    // 0b001 shares no bit with alice's 0b110, and carol has the right maps but entry 2, so all
    // three searches wait side by side.
    Send(bob, Solo(0b001));
    EXPECT_TRUE(Results(alice).empty());
    // Both must be out before the next step: bob could not begin a second search while his first
    // runs.
    Send(carol, CancelSearch{});
    Send(bob, CancelSearch{});
    ASSERT_EQ(Results(bob).size(), 1u);
    EXPECT_EQ(Results(bob)[0].status, S(OnlineStatus::kSearchCancelled));

    // 0b011 and 0b110 share only bit 1, so map 1 is the one possible choice.
    Send(bob, Solo(0b011));
    ASSERT_EQ(Results(alice).size(), 1u);
    ASSERT_EQ(Results(bob).size(), 2u);
    // Bob's cancelled search left its result at index 0, so his match is at index 1, while alice's
    // is her first result.
    const SearchResult host = Results(alice)[0], guest = Results(bob)[1];
    EXPECT_EQ(host.status, S(OnlineStatus::kOk));
    EXPECT_EQ(host.slot, 1);
    EXPECT_EQ(guest.slot, 2);
    EXPECT_EQ(host.gameId, guest.gameId);
    EXPECT_EQ(host.mapIndex, 1);
    EXPECT_EQ(guest.mapIndex, 1);
    EXPECT_EQ(host.entryId, 1);
    ASSERT_FALSE(Events<GameMember>(alice).empty());
    EXPECT_EQ(Events<GameMember>(alice)[0].name, "bob");
    EXPECT_EQ(Events<GameMember>(bob)[0].name, "alice");
    // A match takes both searches out of the waiting set.
    EXPECT_EQ(service->SearchCount(), 0u);

    // The game is theirs: never listed, not joined by anyone else; the relay and the start work.
    Send(carol, ListGames{});
    EXPECT_TRUE(std::get<GameListing>(LastAnswer(carol)).games.empty());
    Send(carol, JoinGame{host.gameId, {}, {}});
    EXPECT_EQ(LastStatus(carol), S(OnlineStatus::kGameNotFound));
    // Bob sends the data with slot 1 and alice receives it with slot 2: the relay puts the
    // sender's slot in its place.
    Send(bob, GameData{1, {4, 5}});
    ASSERT_EQ(Events<GameData>(alice).size(), 1u);
    EXPECT_EQ(Events<GameData>(alice)[0].slot, 2);
    Send(alice, StartGame{});
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kOk));
    // In a game, no new search.
    Send(alice, Solo(1));
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kSearchRefused));
}

TEST_F(SearchTest, SearchesThatCannotRunAreRefusedWithTheirStatusAndLapseAfterTheirTime) {
    const ConnectionId alice = LoggedIn("alice");
    const ConnectionId bob = LoggedIn("bob");
    struct Case {
        const char* what;
        SearchGame search;
        OnlineStatus status;
    } cases[] = {
        {"an old map pool", SearchGame{kPoolVersion - 1, 0, 1, 1, 0, 32, 0}, OnlineStatus::kMapPoolChanged},
        {"a team's kind alone", SearchGame{kPoolVersion, 2, 1, 1, 0, 32, 0}, OnlineStatus::kBadRequest},
        {"an unknown kind", SearchGame{kPoolVersion, 9, 1, 1, 0, 32, 0}, OnlineStatus::kBadRequest},
        {"no map", Solo(0), OnlineStatus::kBadRequest},
        {"a team that is not the player's", SearchGame{kPoolVersion, 2, 1, 1, 0, 32, 5},
         OnlineStatus::kGroupRefused},
    };
    // The count must be 0 after each refusal. A search left behind would make the next case fail
    // as a second search instead of for its own reason.
    for (const Case& c : cases) {
        Send(alice, c.search);
        EXPECT_EQ(LastStatus(alice), S(c.status)) << c.what;
        EXPECT_EQ(service->SearchCount(), 0u) << c.what;
    }
    EXPECT_TRUE(Logged("[status 46]"));
    // With no search running, the answer itself is kSearchCancelled. When a search is ended, the
    // answer is kOk and the cancellation comes as a SearchResult.
    Send(alice, CancelSearch{});
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kSearchCancelled));

    Send(alice, Solo(1));
    // The refused second search must not disturb the first, which is still there to time out below
    // with exactly one result.
    Send(alice, Solo(1));
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kSearchRefused)) << "a second search at once";
    Send(alice, CreateGame{GameEntryBytes{'G'}, 2});
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kAlreadyInGame)) << "a game while searching";
    // The clock counts milliseconds, so this is five minutes. Moving it sends nothing by itself;
    // the test calls Tick for the service to act on it.
    now += 5 * 60 * 1000;
    service->Tick();
    ASSERT_EQ(Results(alice).size(), 1u);
    EXPECT_EQ(Results(alice)[0].status, S(OnlineStatus::kSearchTimedOut));
    // A searcher who leaves takes the search along.
    Send(bob, Solo(1));
    // Alice's search has already timed out, so bob's is the only one that could still be counted.
    service->Closed(bob);
    EXPECT_EQ(service->SearchCount(), 0u);
}

TEST_F(SearchTest, WithoutAMapPoolThereIsNoSearch) {
    // Starting again with no settings replaces the service from SetUp by one without a map pool,
    // so the player logs in only afterwards. The status differs from that of an outdated pool
    // version.
    Start();
    const ConnectionId alice = LoggedIn("alice");
    Send(alice, Solo(1));
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kUnavailable));
}

TEST_F(SearchTest, TeamsOfTwoSearchAsOneOnTheLeadersMapsOnceEveryPartIsIn) {
    const ConnectionId alice = LoggedIn("alice"), bob = LoggedIn("bob");
    const ConnectionId carol = LoggedIn("carol"), dave = LoggedIn("dave");
    const std::uint32_t first = Team(alice, {{bob, "bob"}});
    ASSERT_NE(first, 0u);
    const auto formed = Events<GroupFormed>(bob).back();
    ASSERT_EQ(formed.members.size(), 2u);
    EXPECT_EQ(formed.members[0].name, "alice");
    EXPECT_EQ(formed.members[1].name, "bob");
    const std::uint32_t second = Team(carol, {{dave, "dave"}});
    ASSERT_NE(second, 0u);

    // A member cannot search alone or for another team.
    Send(bob, Solo(1));
    // Solo carries group 0 and kind 0. Belonging to a team is enough to have it refused, before
    // any part of the team's search is in.
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kGroupRefused));
    Send(bob, SearchGame{kPoolVersion, 2, 3, 0b100, 0, 1, second});
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kGroupRefused));
    // Each member sends a part with its own race; the leader's maps count.
    Send(alice, SearchGame{kPoolVersion, 2, 3, 0b100, 0, 32, first});
    // The leader's part tells the other member, who has not sent his, which entry is searched.
    ASSERT_EQ(Results(bob).size(), 1u);
    EXPECT_EQ(Results(bob)[0].status, S(OnlineStatus::kPending));
    EXPECT_EQ(Results(bob)[0].entryId, 3);
    EXPECT_TRUE(Results(alice).empty()) << "the leader is not told of his own part";
    // Bob's 0b001 shares nothing with alice's 0b100. If members' maps were counted, this team
    // would have no map left to play.
    Send(bob, SearchGame{kPoolVersion, 2, 3, 0b001, 0, 1, first});
    Send(carol, SearchGame{kPoolVersion, 2, 3, 0b101, 0, 2, second});
    EXPECT_TRUE(Results(carol).empty()) << "a team searches only once every part is in";
    // The refused part must not count as dave's, or his correct one below would be turned away.
    Send(dave, SearchGame{kPoolVersion, 2, 4, 0b101, 0, 8, second});
    EXPECT_EQ(LastStatus(dave), S(OnlineStatus::kBadRequest)) << "a part for another entry";
    Send(dave, SearchGame{kPoolVersion, 2, 3, 0b001, 0, 8, second});
    EXPECT_EQ(LastStatus(dave), S(OnlineStatus::kOk));
    // The order is that of the slots: the team that was complete first takes 1 and 2, the other 3
    // and 4, each with its leader first.
    const ConnectionId players[] = {alice, bob, carol, dave};
    for (std::uint8_t i = 0; i < 4; ++i) {
        // The members heard of their leader's part first.
        const std::vector<SearchResult> results = Results(players[i]);
        // Even places are leaders, with the match alone; odd places are members, with kPending
        // before it.
        ASSERT_EQ(results.size(), i % 2 == 0 ? 1u : 2u) << int{i};
        EXPECT_EQ(results.back().status, S(OnlineStatus::kOk));
        EXPECT_EQ(results.back().slot, i + 1);
        // The leaders offer 0b100 and 0b101, which share only bit 2, hence map 2.
        EXPECT_EQ(results.back().mapIndex, 2);
        EXPECT_EQ(Events<GameMember>(players[i]).size(), 3u);
    }
}

// The leader's cancel ends the team's search for every member who sent a part (47, which their
// screens show without a message); the team stays, and searches again.
TEST_F(SearchTest, TheLeadersCancelEndsTheTeamsSearchForEveryMemberAndKeepsTheTeam) {
    const struct {
        const char* what;
        bool memberSent;
    } cases[] = {{"every part in", true}, {"only the leader's part in", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases run on one service and the first pair stays logged in, so the second pair
        // needs other names.
        const ConnectionId alice = LoggedIn(std::string("alice") + (c.memberSent ? "1" : "2"));
        const ConnectionId bob = LoggedIn(std::string("bob") + (c.memberSent ? "1" : "2"));
        const std::uint32_t team = Team(alice, {{bob, std::string("bob") + (c.memberSent ? "1" : "2")}});
        ASSERT_NE(team, 0u);
        // A team's end is also told by a GroupFormed event, with another status. An unchanged
        // count after the cancel therefore shows that the team still stands.
        const std::size_t endsBefore = Events<GroupFormed>(bob).size();
        Send(alice, SearchGame{kPoolVersion, 2, 3, 0b100, 0, 32, team});
        if (c.memberSent) Send(bob, SearchGame{kPoolVersion, 2, 3, 0b001, 0, 1, team});
        Send(alice, CancelSearch{});
        EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kOk));
        ASSERT_FALSE(Results(alice).empty());
        EXPECT_EQ(Results(alice).back().status, S(OnlineStatus::kSearchCancelled));
        ASSERT_FALSE(Results(bob).empty());
        EXPECT_EQ(Results(bob).back().status,
                  c.memberSent ? S(OnlineStatus::kSearchCancelled) : S(OnlineStatus::kPending));
        EXPECT_EQ(Events<GroupFormed>(bob).size(), endsBefore) << "the team goes on";
        Send(alice, SearchGame{kPoolVersion, 2, 3, 0b100, 0, 32, team});
        EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kOk)) << "and searches again";
    }
}

// The leader cancels before the member's part, sent when he heard of the leader's, comes in: the
// part is answered 47 (the member's screen goes back to waiting without a message) and begins no
// search, so the leader may search again on another entry at once.
TEST_F(SearchTest, AMembersPartThatComesAfterTheLeadersCancelBeginsNoSearch) {
    const ConnectionId alice = LoggedIn("alice"), bob = LoggedIn("bob");
    const ConnectionId carol = LoggedIn("carol"), dave = LoggedIn("dave");
    const std::uint32_t team = Team(alice, {{bob, "bob"}});
    ASSERT_NE(team, 0u);
    Send(alice, SearchGame{kPoolVersion, 2, 3, 0b100, 0, 32, team});
    ASSERT_EQ(Results(bob).size(), 1u);
    EXPECT_EQ(Results(bob)[0].status, S(OnlineStatus::kPending));
    Send(alice, CancelSearch{});
    // Bob's part is for entry 3, which nobody searches any more. Had it been kept, it would clash
    // with the leader's search on entry 4 below.
    Send(bob, SearchGame{kPoolVersion, 2, 3, 0b001, 0, 1, team});
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kSearchCancelled));

    // Nothing was left behind: the leader's next search, on another entry, is the team's.
    Send(alice, SearchGame{kPoolVersion, 2, 4, 0b100, 0, 32, team});
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kOk));
    EXPECT_EQ(Results(bob).back().status, S(OnlineStatus::kPending));
    EXPECT_EQ(Results(bob).back().entryId, 4);
    Send(bob, SearchGame{kPoolVersion, 2, 4, 0b001, 0, 1, team});
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kOk));
    // A second team of two meets it there.
    const std::uint32_t other = Team(carol, {{dave, "dave"}});
    ASSERT_NE(other, 0u);
    Send(carol, SearchGame{kPoolVersion, 2, 4, 0b100, 0, 2, other});
    Send(dave, SearchGame{kPoolVersion, 2, 4, 0b001, 0, 8, other});
    // Earlier pending and cancelled results are still in the lists, so only the last one of each
    // player tells of the match.
    for (const ConnectionId player : {alice, bob, carol, dave}) {
        ASSERT_FALSE(Results(player).empty());
        EXPECT_EQ(Results(player).back().status, S(OnlineStatus::kOk));
        EXPECT_EQ(Results(player).back().entryId, 4);
    }
}

TEST_F(SearchTest, ATeamEndsNamingThePlayerItFailedOnAndWhy) {
    struct Case {
        const char* what;
        GroupProblem problem;
    } cases[] = {
        {"not logged on", GroupProblem::kNotLoggedOn}, {"declines", GroupProblem::kDeclined},
        {"lets it lapse", GroupProblem::kLapsed},      {"leaves while searching", GroupProblem::kLeft},
        {"is in a game", GroupProblem::kBusy},
    };
    for (const Case& c : cases) {
        // Each case gets a new service, because the player names repeat and the searches below
        // count on the team being number 1.
        ServiceSettings settings;
        settings.filesByKind[0] = {kPoolVersion, 0, 0, 0};
        Start(std::move(settings));
        // Emptying the fixture's records keeps events of the previous case from being taken for
        // this one's.
        sent.clear();
        tokens.clear();
        const ConnectionId alice = LoggedIn("alice");
        const ConnectionId bob = LoggedIn("bob");
        const ConnectionId carol = LoggedIn("carol");
        // Bob has to be in a game before the invitation, since that is what makes the team fail at
        // once.
        if (c.problem == GroupProblem::kBusy) Send(bob, CreateGame{GameEntryBytes{'G'}, 2});
        Send(alice, CreateGroup{{{c.problem == GroupProblem::kNotLoggedOn ? "nobody" : "bob"}, {"carol"}}});
        // The request is answered kOk even when the team cannot form; the failure follows as a
        // GroupFormed event.
        EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kOk)) << c.what;
        // Carol accepts in every case, so bob or the unknown name is the only cause of failure.
        Send(carol, AnswerInvitation{1});
        if (c.problem == GroupProblem::kDeclined) Send(bob, AnswerInvitation{0});
        if (c.problem == GroupProblem::kLapsed) {
            // Bob has not answered, and 31 seconds are enough for his invitation to lapse at the
            // next Tick.
            now += 31000;
            service->Tick();
        }
        if (c.problem == GroupProblem::kLeft) {
            Send(bob, AnswerInvitation{1});
            // Kind 3 is the search for a team of three. Bob's part never comes, so the search is
            // still waiting when his connection closes.
            Send(alice, SearchGame{kPoolVersion, 3, 1, 1, 0, 32, 1});
            Send(carol, SearchGame{kPoolVersion, 3, 1, 1, 0, 32, 1});
            service->Closed(bob);
            // Carol heard of alice's part first, then of the end.
            ASSERT_EQ(Results(carol).size(), 2u) << c.what;
            EXPECT_EQ(Results(carol)[0].status, S(OnlineStatus::kPending));
            EXPECT_EQ(Results(carol)[1].status, S(OnlineStatus::kSearchCancelled));
        }
        const auto ended = Events<GroupFormed>(alice);
        ASSERT_FALSE(ended.empty()) << c.what;
        // In the leaving case alice first heard that the team had formed, so the end is the last
        // event and not the first.
        EXPECT_EQ(ended.back().status, S(OnlineStatus::kGroupRefused)) << c.what;
        EXPECT_EQ(ended.back().problemKind, static_cast<std::uint8_t>(c.problem)) << c.what;
        EXPECT_EQ(ended.back().problemName, c.problem == GroupProblem::kNotLoggedOn ? "nobody" : "bob")
            << c.what;
        if (c.problem == GroupProblem::kNotLoggedOn || c.problem == GroupProblem::kBusy) {
            EXPECT_TRUE(Events<Invitation>(carol).empty()) << "nobody is asked into a team that cannot form";
        }
        // The team is gone for everyone: alice may make another, and carol's search has no team.
        Send(carol, SearchGame{kPoolVersion, 3, 1, 1, 0, 32, 1});
        EXPECT_EQ(LastStatus(carol), S(OnlineStatus::kGroupRefused)) << c.what;
        Send(alice, CreateGroup{{{"carol"}}});
        EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kOk)) << c.what;
    }
}

TEST_F(SearchTest, ATeamRequestThatNamesNobodyOrTheLeaderIsRefused) {
    const ConnectionId alice = LoggedIn("alice");
    LoggedIn("bob");
    // The cases are an empty list, the leader herself, and one player twice: names are compared
    // without regard to upper and lower case.
    const CreateGroup cases[] = {{}, {{{"alice"}}}, {{{"bob"}, {"BOB"}}}};
    for (const CreateGroup& c : cases) {
        Send(alice, c);
        EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kBadRequest)) << c.invited.size();
    }
    Send(alice, CreateGroup{{{"bob"}}});
    // Bob has not answered yet, so a team that is still being formed already bars its leader from
    // another. The status is kGroupRefused, as the request itself is well formed.
    Send(alice, CreateGroup{{{"bob"}}});
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kGroupRefused)) << "a second team";
}

}  // namespace
}  // namespace tessera::online
