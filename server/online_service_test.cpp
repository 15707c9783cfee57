/*
 * Drives an OnlineService with client frames and judges it by its answers, the events other
 * connections receive, the log lines and what ends up in the store. The time is the fixture's own
 * number, moved by hand, so locks, refills and deadlines are tested to the millisecond without
 * waiting. A test usually logs players in, sends one message and reads the last answer of that
 * connection before sending the next. Tests that need other settings start the service again
 * first, and their connections must be opened after that. The report tests build on the same
 * fixture and begin with a started game of two players.
 */
#include "online_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "password_hash.h"
#include "service_test_support.h"

namespace tessera::online {
namespace {

using namespace protocol;

// Replies carry the status as a plain number, so the expectations compare numbers, not
// enumerators.
constexpr std::uint32_t S(const OnlineStatus status) {
    return StatusCode(status);
}

// A name of its own for the shared fixture: it names the suite, and ReportTest derives from it to
// add a running game.
class OnlineServiceTest : public ServiceFixture {};

// The account "taken" is made first so that the last case, "TAKEN", collides with it: names are
// the same whatever their case. The other cases each break a rule before anything is stored.
TEST_F(OnlineServiceTest, AccountRulesRefuseEachBadAccountWithItsStatusAndStoreNothing) {
    const ConnectionId id = Connect();
    Send(id, CreateAccount{"taken", "password1"});
    ASSERT_EQ(LastStatus(id), S(OnlineStatus::kOk));
    struct Case {
        const char* name;
        const char* password;
        OnlineStatus status;
    } cases[] = {
        {"ab", "password1", OnlineStatus::kNameTooShort},
        {"abcdefghijklmnop", "password1", OnlineStatus::kNameTooLong},
        {"same1", "same1", OnlineStatus::kNameEqualsPassword},
        // Equality is judged before length.
        {"ab", "ab", OnlineStatus::kNameEqualsPassword},
        {"good", "pw", OnlineStatus::kPasswordTooShort},
        {"good", "abcdefghijklmnop", OnlineStatus::kPasswordTooLong},
        {"bad name", "password1", OnlineStatus::kNameBadCharacters},
        {"TAKEN", "password2", OnlineStatus::kNameTaken},
    };
    // The name limits show at their edges: 2 and 16 characters are refused here, 3 is accepted
    // further down. For the password, 16 characters are refused and 15 accepted.
    for (const Case& c : cases) {
        Send(id, CreateAccount{c.name, c.password});
        EXPECT_EQ(LastStatus(id), S(c.status)) << c.name;
        // The taken name is left out because an account of that name does exist, the one made at
        // the start. For every other case the lookup must find nothing.
        if (c.status != OnlineStatus::kNameTaken) {
            EXPECT_FALSE(storage->FindAccount(c.name).has_value()) << c.name;
        }
    }
    // A refusal is logged with its status number in brackets, not only answered.
    EXPECT_TRUE(Logged("[status 29]"));
    // Three and fifteen characters are both taken.
    Send(id, CreateAccount{"abc", "abcdefghijklmno"});
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kOk));
    // The password is kept only as a salted hash.
    const auto account = storage->FindAccount("abc");
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->passwordHash.find("abcdefghijklmno"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the result is 0 or npos.
    EXPECT_EQ(account->passwordHash.rfind("scrypt$", 0), 0u);
    EXPECT_TRUE(CheckPassword("abcdefghijklmno", account->passwordHash));
    // Each hash draws its own salt, so two accounts with equal passwords do not show equal hashes.
    // A stored hash can therefore be tested only with CheckPassword, never by hashing again and
    // comparing.
    EXPECT_NE(HashPassword("same"), HashPassword("same"));
}

TEST_F(OnlineServiceTest, RepeatedWrongPasswordsLockTheAccountForLongerEachTime) {
    // Alice stays logged in on this first connection for the whole test. The attempts below still
    // answer with a wrong password or a lock, so both are judged before whether the account is in
    // use.
    LoggedIn("alice", "rightpass");
    const ConnectionId id = Connect();
    // Three failures are the default failuresBeforeLock. The third is still answered as a wrong
    // password; the lock it sets is felt only by the next attempt.
    for (int i = 0; i < 3; ++i) {
        Send(id, LogIn{"alice", "wrongpass"});
        EXPECT_EQ(LastStatus(id), S(OnlineStatus::kWrongPassword));
    }
    // Locked now: even the right password is refused without a check.
    Send(id, LogIn{"alice", "rightpass"});
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kTooManyAttempts));
    EXPECT_TRUE(Logged("locked"));
    // The first lock is 2000 ms and is over at exactly 2000, so the next attempt is checked again.
    // Being wrong, it is the fourth failure and locks for 4000 ms.
    now += 2000;
    Send(id, LogIn{"alice", "wrongpass"});
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kWrongPassword));
    // The second lock is twice the first.
    now += 2000;
    // Only 2000 of the 4000 ms have passed. A lock that did not double would be over by now and
    // the answer would be a wrong password.
    Send(id, LogIn{"alice", "wrongpass"});
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kTooManyAttempts));
    // 4001 ms after the second lock began it is over. The refused attempt in between was not
    // checked and did not lengthen it, or the right password at the end would still meet a lock.
    now += 2001;
    Send(id, LogIn{"nobody", "wrongpass"});
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kNoSuchAccount));
    Send(id, LogIn{"ab", "wrongpass"});
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kNameTooShort));
    // Logged in elsewhere already.
    Send(id, LogIn{"alice", "rightpass"});
    // Reaching this status means that the lock has lapsed and the password was accepted; what
    // stops the login is the first connection, which still holds the account.
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kAccountInUse));
}

TEST_F(OnlineServiceTest, AHelloNamingAnAccountAsksForItsPasswordAndTheCheckSaysWhetherItCanLogIn) {
    LoggedIn("Alice", "rightpass");
    Send(Connect(), CreateAccount{"bob", "bobspass"});
    // The hello's answer: 16 and the account as the service spells it, only for a known account.
    struct HelloCase {
        const char* named;
        OnlineStatus status;
        const char* account;
    } hellos[] = {
        {"", OnlineStatus::kOk, ""},
        {"bob", OnlineStatus::kLoginRequired, "bob"},
        {"ALICE", OnlineStatus::kLoginRequired, "Alice"},
        {"nobody", OnlineStatus::kOk, ""},
        {"abcdefghijklmnop", OnlineStatus::kOk, ""},
    };
    for (const HelloCase& c : hellos) {
        // Opened directly and not through Connect, because the hello is what is being tested and
        // each case needs one of its own.
        const ConnectionId id = service->Open("hello");
        Send(id, Hello{1, "test", c.named});
        const auto* reply = std::get_if<HelloReply>(&LastAnswer(id));
        // The pointer is null when the answer is of another type, so the test must stop here
        // before reading its fields.
        ASSERT_NE(reply, nullptr) << c.named;
        EXPECT_EQ(reply->status, S(c.status)) << c.named;
        // The name comes back as the account was created, so "ALICE" is answered with "Alice". An
        // unknown or overlong name is not an error at this point: the hello succeeds and names no
        // account.
        EXPECT_EQ(reply->accountName, c.account) << c.named;
    }
    // After a 16 the connection is greeted: the check and the login are taken on it.
    const ConnectionId id = service->Open("check");
    Send(id, Hello{1, "test", "bob"});
    // Three failures lock bob for 2000 ms, which the last of the checks below relies on. The clock
    // must not move until they are done.
    for (int i = 0; i < 3; ++i) Send(id, LogIn{"bob", "wrongpass"});
    struct CheckCase {
        const char* name;
        OnlineStatus status;
    } checks[] = {
        {"ab", OnlineStatus::kNameTooShort},      {"abcdefghijklmnop", OnlineStatus::kNameTooLong},
        {"nobody", OnlineStatus::kNoSuchAccount}, {"alice", OnlineStatus::kAccountInUse},
        {"bob", OnlineStatus::kTooManyAttempts},
    };
    // The connection has said hello but nobody is logged in on it, so the check is open to a
    // player who is still choosing an account.
    for (const CheckCase& c : checks) {
        Send(id, CheckAccount{c.name});
        EXPECT_EQ(LastStatus(id), S(c.status)) << c.name;
    }
    // Bob's lock ends after exactly 2000 ms, and the same check that was refused now finds the
    // account free.
    now += 2000;
    Send(id, CheckAccount{"bob"});
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kOk));
    // The check locks nothing and logs nothing in: the login that follows is the one that counts.
    Send(id, LogIn{"bob", "bobspass"});
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kOk));
    // Bob is now logged in on this very connection, and the check counts that as in use too.
    Send(id, CheckAccount{"bob"});
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kAccountInUse));
}

TEST_F(OnlineServiceTest, EveryMessageAfterTheLoginNeedsTheSessionToken) {
    const ConnectionId alice = LoggedIn("alice");
    // This one has said hello but not logged in, which gives a login-required answer. The silent
    // connection at the end has not even said hello, and gets a protocol error instead.
    const ConnectionId stranger = Connect();
    Send(stranger, JoinChannel{"Lobby"});
    EXPECT_EQ(LastStatus(stranger), S(OnlineStatus::kLoginRequired));

    const SessionToken real = tokens[alice];
    // One flipped bit in one byte is enough: a token that is nearly right must be refused like any
    // other.
    tokens[alice][3] ^= 0x40;
    Send(alice, JoinChannel{"Lobby"});
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kBadSession));
    EXPECT_TRUE(Logged("session token does not match"));
    // The real token goes back before the list is asked for, or the request itself would be
    // refused and say nothing about the join.
    tokens[alice] = real;
    Send(alice, RequestChannelList{});
    const auto* list = std::get_if<ChannelList>(&LastAnswer(alice));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->channels.empty()) << "the forged join was acted on";
    // Nothing before the hello.
    const ConnectionId silent = service->Open("test:silent");
    // The frame is encoded here by hand, with request number 1 and an empty token, to leave out
    // the hello.
    service->Receive(silent, EncodeFrame(LogIn{"alice", "password1"}, 1, {}));
    EXPECT_EQ(std::get<StatusReply>(*sent[silent].back().message).status, S(OnlineStatus::kProtocolError));
}

TEST_F(OnlineServiceTest, BadFramesAreAnsweredLoggedAndEndTheConnectionWhenTheyGoOn) {
    const ConnectionId id = Connect();
    auto frame = EncodeFrame(CreateAccount{"carol", "password1"}, 7, {});
    // Four bytes are cut from the end and the length in front is rewritten to match; it counts
    // what follows its own four bytes, hence the minus 4. The frame is then whole as a frame but
    // its fields run out, so the refusal comes from reading the fields and not from a wrong
    // length.
    std::vector<std::uint8_t> cut(frame.begin(), frame.end() - 4);
    const std::uint32_t length = static_cast<std::uint32_t>(cut.size() - 4);
    std::memcpy(cut.data(), &length, 4);
    service->Receive(id, cut);
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kProtocolError));
    // The header is still readable in a cut frame, so the refusal carries the request number 7 and
    // the client can tell which request failed.
    EXPECT_EQ(sent[id].back().header.requestNumber, 7u);
    EXPECT_TRUE(Logged("fields do not read"));
    EXPECT_FALSE(storage->FindAccount("carol").has_value());
    // A client may not send what only the service sends.
    service->Receive(id, EncodeFrame(LogInReply{1, "carol", {}}, 8, {}));
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kProtocolError));
    // Each refusal is a strike and the default limit is 50, so 60 tries are more than enough after
    // the two above. Frames beyond the message budget count as strikes as well, so throttling does
    // not put off the end. The loop stops at the first closing, as there is no connection left to
    // send to.
    for (int i = 0; i < 60 && closed.empty(); ++i) service->Receive(id, cut);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(service->ConnectionCount(), 0u);
}

TEST_F(OnlineServiceTest, AConnectionSilentPastTheHelloDeadlineIsDroppedAndLogged) {
    // Both connections are opened at the same time, so the hello is the only difference between
    // the one that stays and the one that is dropped.
    const ConnectionId greeted = Connect();
    const ConnectionId silent = service->Open("silent");
    // The default deadline is 10000 ms and is reached at exactly that age: at 9999 the connection
    // stays, one millisecond later it goes. The drop happens in Tick; moving the clock alone does
    // nothing.
    now += 9999;
    service->Tick();
    EXPECT_TRUE(closed.empty());
    now += 1;
    service->Tick();
    EXPECT_EQ(closed, std::vector<ConnectionId>{silent});
    EXPECT_EQ(service->ConnectionCount(), 1u);
    EXPECT_TRUE(Logged("silent: no hello within 10 s"));
    // Once greeted, a connection may stay quiet.
    now += 60000;
    service->Tick();
    EXPECT_EQ(closed.size(), 1u);
    // The check needs a hello but no login, so a proper answer shows that the quiet connection is
    // still served.
    Send(greeted, CheckAccount{"nobody"});
    EXPECT_EQ(LastStatus(greeted), S(OnlineStatus::kNoSuchAccount));
}

TEST_F(OnlineServiceTest, AClosedServiceAnswersEveryHelloWithItsTextAndTakesNoLogin) {
    ServiceSettings settings;
    settings.closedNotice = "Back at noon.";
    // Starting again puts the closed settings in force; connections must be opened after it.
    Start(settings);
    // The closing text comes before anything the hello names, so a hello with an account name and
    // one without get the same answer.
    for (const char* const named : {"", "bob"}) {
        const ConnectionId id = service->Open("closed");
        Send(id, Hello{1, "test", named});
        const auto* const reply = std::get_if<HelloReply>(&LastAnswer(id));
        ASSERT_NE(reply, nullptr) << named;
        EXPECT_EQ(reply->status, S(OnlineStatus::kServiceNotice)) << named;
        EXPECT_EQ(reply->notice, "Back at noon.") << named;
        EXPECT_EQ(reply->accountName, "") << "a closed service names no account";
        Send(id, LogIn{"bob", "secret"});
        EXPECT_NE(LastStatus(id), S(OnlineStatus::kOk)) << "no login past a closed hello";
    }
    EXPECT_TRUE(Logged("the service is closed"));
}

TEST_F(OnlineServiceTest, AFloodIsThrottledAndTheBudgetRefills) {
    ServiceSettings settings;
    // The burst is the size of the budget and also what a new connection begins with. It is set
    // before the login because the messages of the login are paid from it too.
    settings.messageBurst = 5;
    settings.messagesPerSecond = 5;
    Start(settings);
    const ConnectionId alice = LoggedIn("alice");
    Send(alice, JoinChannel{"Lobby"});
    int refused = 0;
    // The clock stands still during the loop, so nothing refills. One message of the budget is
    // left: the first line is accepted and the other nine are refused.
    for (int i = 0; i < 10; ++i) {
        Send(alice, SendCommand{"spam"});
        if (LastStatus(alice) == S(OnlineStatus::kFlooded)) ++refused;
    }
    // Hello, account, login and join took four of the five.
    EXPECT_EQ(refused, 9);
    EXPECT_TRUE(Logged("throttled"));
    // One second gives back five messages, so a throttled connection recovers by waiting and needs
    // no new login.
    now += 1000;
    Send(alice, SendCommand{"calm again"});
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kOk));
}

TEST_F(OnlineServiceTest, AnIgnoredUsersTalkAndWhispersDoNotReachTheIgnorerUntilTheEndOfIt) {
    const ConnectionId alice = LoggedIn("alice");
    const ConnectionId bob = LoggedIn("bob");
    Send(alice, JoinChannel{"Lobby"});
    Send(bob, JoinChannel{"Lobby"});
    Send(alice, SendCommand{"/ignore BOB"});
    ASSERT_EQ(LastStatus(alice), S(OnlineStatus::kOk));
    // Alice's list marks bob (flag 0x20, the account's own spelling) and a line says so.
    const auto marked = Events<ChatEvent>(alice);
    // The indexes below count back from the end in an unsigned type; with fewer than two events
    // they would wrap around, so the test stops here.
    ASSERT_GE(marked.size(), 2u);
    EXPECT_EQ(marked[marked.size() - 2].eventType, static_cast<std::uint8_t>(ChatEventType::kUserFlags));
    EXPECT_EQ(marked[marked.size() - 2].name, "bob");
    // The value is the service's kIgnoredFlag. The event goes to alice, whose list it marks.
    EXPECT_EQ(marked[marked.size() - 2].userFlags, 0x20u);
    EXPECT_EQ(marked.back().eventType, static_cast<std::uint8_t>(ChatEventType::kInformation));
    // Counted after the two events of the command itself, so that anything added from here on
    // could only have come from bob.
    const std::size_t before = Events<ChatEvent>(alice).size();
    Send(bob, SendCommand{"hello"});
    Send(bob, SendCommand{"/w alice psst"});
    EXPECT_EQ(Events<ChatEvent>(alice).size(), before) << "alice hears nothing of bob";
    // To bob, alice looks as if she were not logged on.
    EXPECT_EQ(Events<ChatEvent>(bob).back().eventType, static_cast<std::uint8_t>(ChatEventType::kError));
    Send(alice, SendCommand{"/unignore bob"});
    Send(bob, SendCommand{"hello again"});
    // Ending it takes effect for the next line said; what bob said meanwhile is not delivered
    // late.
    EXPECT_EQ(Events<ChatEvent>(alice).back().text, "hello again");
    // Nobody, or oneself, cannot be ignored.
    Send(alice, SendCommand{"/ignore nobody"});
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kNoSuchAccount));
    Send(alice, SendCommand{"/ignore alice"});
    // Ignoring oneself is answered with the same status as an unknown name, not with one of its
    // own.
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kNoSuchAccount));
}

TEST_F(OnlineServiceTest, ChatSpeaksUnderTheLoggedInNameAndWhispersReachOnlyTheirTarget) {
    const ConnectionId alice = LoggedIn("alice");
    const ConnectionId bob = LoggedIn("bob");
    const ConnectionId carol = LoggedIn("carol");
    Send(alice, JoinChannel{"Lobby"});
    Send(bob, JoinChannel{"Lobby"});
    ASSERT_EQ(LastStatus(bob), S(OnlineStatus::kOk));
    // Bob sees the channel joined, then alice and himself listed; alice sees bob join.
    const auto bobEvents = Events<ChatEvent>(bob);
    // The channel comes first, then everybody in it, the newcomer included. The indexes below
    // depend on this order.
    ASSERT_EQ(bobEvents.size(), 3u);
    EXPECT_EQ(bobEvents[0].eventType, static_cast<std::uint8_t>(ChatEventType::kChannelJoined));
    EXPECT_EQ(bobEvents[0].text, "Lobby");
    EXPECT_EQ(bobEvents[1].name, "alice");
    EXPECT_EQ(bobEvents[2].name, "bob");
    // Each listed user comes with the status text of his ladder standing.
    EXPECT_EQ(bobEvents[1].text, "XLRQ 1 0 0");
    EXPECT_EQ(bobEvents[2].text, "XLRQ 1 0 0");
    EXPECT_EQ(Events<ChatEvent>(alice).back().eventType,
              static_cast<std::uint8_t>(ChatEventType::kUserJoined));
    EXPECT_EQ(Events<ChatEvent>(alice).back().text, "XLRQ 1 0 0");

    Send(bob, SendCommand{"hello all"});
    const ChatEvent heard = Events<ChatEvent>(alice).back();
    EXPECT_EQ(heard.eventType, static_cast<std::uint8_t>(ChatEventType::kTalk));
    EXPECT_EQ(heard.name, "bob");
    EXPECT_EQ(heard.text, "hello all");
    // Carol is logged in but in no channel, so channel talk does not reach her. She can still
    // whisper, as the next step shows, because a whisper needs only a target who is online.
    EXPECT_TRUE(Events<ChatEvent>(carol).empty());

    Send(carol, SendCommand{"/w alice psst"});
    EXPECT_EQ(Events<ChatEvent>(alice).back().eventType,
              static_cast<std::uint8_t>(ChatEventType::kWhisperReceived));
    EXPECT_EQ(Events<ChatEvent>(alice).back().name, "carol");
    EXPECT_EQ(Events<ChatEvent>(carol).back().eventType,
              static_cast<std::uint8_t>(ChatEventType::kWhisperSent));
    // Bob hears neither his own line nor the whisper.
    EXPECT_EQ(Events<ChatEvent>(bob).size(), 3u);

    Send(carol, SendCommand{"not in a channel"});
    // Text that is not a command is channel talk, so without a channel it is refused in the answer
    // and no chat event is needed to tell her.
    EXPECT_EQ(LastStatus(carol), S(OnlineStatus::kChannelRefused));
    // Contacts by command, listed with whether they are online.
    Send(carol, StartContacts{});
    Send(carol, SendCommand{"/friends add bob"});
    EXPECT_EQ(LastStatus(carol), S(OnlineStatus::kOk));
    // A change by command sends the contact list again, so the last list is the one that already
    // holds bob.
    const auto contacts = Events<ContactList>(carol).back().contacts;
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].name, "bob");
    EXPECT_EQ(contacts[0].online, 1);
    // Bob is in the channel Lobby; a contact that is offline has no location.
    EXPECT_EQ(contacts[0].locationKind, static_cast<std::uint8_t>(ContactLocation::kChannel));
    EXPECT_EQ(contacts[0].location, "Lobby");
    // A lost connection leaves its channel by itself, and those who stay are told as if the player
    // had left.
    service->Closed(bob);
    EXPECT_EQ(Events<ChatEvent>(alice).back().eventType, static_cast<std::uint8_t>(ChatEventType::kUserLeft));
}

// Entering the chat answers the names the chat knows the player by; nobody enters it under another
// account's name or with a status text of his own making, nor before logging in.
TEST_F(OnlineServiceTest, EnteringTheChatAnswersTheAccountsOwnNamesAndRefusesAnyOther) {
    const ConnectionId alice = LoggedIn("alice");
    const struct {
        const char* what;
        EnterChat request;
        std::uint32_t status;
    } cases[] = {
        {"the account's own names", {"", ""}, S(OnlineStatus::kOk)},
        {"its own name, spelled otherwise", {"ALICE", ""}, S(OnlineStatus::kOk)},
        {"another account's name", {"bob", ""}, S(OnlineStatus::kUnavailable)},
        {"a status text of its own", {"", "XLRQ 999 0 99"}, S(OnlineStatus::kUnavailable)},
    };
    // Every case is sent on the same connection. Entering again after a success is accepted, so no
    // case depends on the one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Send(alice, c.request);
        EXPECT_EQ(LastStatus(alice), c.status);
        const auto* entered = std::get_if<ChatEntered>(&LastAnswer(alice));
        // The answer with the names exists only on success; a refusal comes as another message
        // type. Checking both ways at once also catches a refusal that still gives the names away.
        ASSERT_EQ(entered != nullptr, c.status == S(OnlineStatus::kOk));
        if (entered == nullptr) continue;
        EXPECT_EQ(entered->ownName, "alice");
        EXPECT_EQ(entered->accountName, "alice");
        // As the channels' user lists show her.
        EXPECT_EQ(entered->statusText, "XLRQ 1 0 0");
    }
    const ConnectionId stranger = Connect();
    Send(stranger, EnterChat{"", ""});
    EXPECT_EQ(LastStatus(stranger), S(OnlineStatus::kLoginRequired));
}

TEST_F(OnlineServiceTest, ProfileTextsAreReadByAnyoneAndChangedOnlyByTheirOwner) {
    const ConnectionId alice = LoggedIn("alice");
    const ConnectionId bob = LoggedIn("bob");
    // The title is the operator's: it is in the store, not sent by a player.
    ASSERT_TRUE(storage->SetProfileTexts(storage->FindAccount("alice")->id,
                                         {std::nullopt, std::nullopt, "champion"}));
    // The changes run in this order on one profile, and what bob reads afterwards depends on it.
    // The first stores "likes ramps" and "west", the second replaces only the first text, and the
    // refused ones must leave "likes towers" and "west" behind.
    const struct {
        const char* what;
        SetProfileTexts request;
        std::uint32_t status;
    } changes[] = {
        {"her two texts, her name spelled otherwise",
         {"ALICE", {{"about", "likes ramps"}, {"location", "west"}}},
         S(OnlineStatus::kOk)},
        {"the first alone", {"alice", {{"about", "likes towers"}}}, S(OnlineStatus::kOk)},
        {"another account's texts", {"bob", {{"about", "bob is slow"}}}, S(OnlineStatus::kBadRequest)},
        {"the title", {"alice", {{"location", "east"}, {"title", "queen"}}}, S(OnlineStatus::kBadRequest)},
        {"a key the service has no text of", {"alice", {{"colour", "red"}}}, S(OnlineStatus::kBadRequest)},
        {"no text", {"alice", {}}, S(OnlineStatus::kBadRequest)},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        Send(alice, c.request);
        EXPECT_EQ(LastStatus(alice), c.status);
    }
    // Bob reads all three in the order he asks, and an unknown key as empty.
    Send(bob, GetProfileTexts{"Alice", {{"title"}, {"about"}, {"location"}, {"colour"}}});
    const auto* texts = std::get_if<ProfileTexts>(&LastAnswer(bob));
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->status, S(OnlineStatus::kOk));
    EXPECT_EQ(texts->name, "alice");
    ASSERT_EQ(texts->texts.size(), 4u);
    EXPECT_EQ(texts->texts[0].value, "champion");
    EXPECT_EQ(texts->texts[1].value, "likes towers");
    // The refused request had a valid location, "east", next to the title. The whole request is
    // judged before any of it is stored, so "west" is still there.
    EXPECT_EQ(texts->texts[2].value, "west") << "a refused change stores none of its texts";
    EXPECT_EQ(texts->texts[3].key, "colour");
    // The key that is refused when setting is merely empty when reading, and its place in the
    // answer is kept so that the texts still line up with the keys asked for.
    EXPECT_EQ(texts->texts[3].value, "");
    // The older profile answer shows the same first text.
    Send(bob, GetProfile{"alice"});
    EXPECT_EQ(std::get<ProfileReply>(LastAnswer(bob)).description, "likes towers");
    Send(bob, GetProfileTexts{"nobody", {{"about"}}});
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kNoSuchAccount));
    const ConnectionId stranger = Connect();
    Send(stranger, GetProfileTexts{"alice", {{"about"}}});
    EXPECT_EQ(LastStatus(stranger), S(OnlineStatus::kLoginRequired));
}

TEST_F(OnlineServiceTest, InvitationsTeamUpOnlyWhileTheyAreOpen) {
    const ConnectionId alice = LoggedIn("alice");
    const ConnectionId bob = LoggedIn("bob");
    const ConnectionId carol = LoggedIn("carol");
    // Nothing to answer before an invitation.
    Send(bob, AnswerInvitation{1});
    // The 1 in the answer accepts. With no open invitation there is nothing for it to refer to.
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kGroupRefused));

    Send(alice, SendCommand{"/invite bob"});
    ASSERT_EQ(Events<Invitation>(bob).size(), 1u);
    EXPECT_EQ(Events<Invitation>(bob)[0].inviter, "alice");
    // The members listed are those who have joined besides the inviter, so the first invitation of
    // a team has none. Carol's, after bob accepted, lists bob.
    EXPECT_TRUE(Events<Invitation>(bob)[0].members.empty());
    EXPECT_EQ(Events<Invitation>(bob)[0].seconds, 30);
    Send(bob, AnswerInvitation{1});
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kOk));
    EXPECT_EQ(Events<ChatEvent>(alice).back().text, "bob accepted your invitation.");
    // Answered once: a second answer has nothing to answer.
    Send(bob, AnswerInvitation{1});
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kGroupRefused));

    // The next one invited hears of the team's members; an invitation lapses after its time.
    Send(alice, SendCommand{"/invite carol"});
    ASSERT_EQ(Events<Invitation>(carol).size(), 1u);
    ASSERT_EQ(Events<Invitation>(carol)[0].members.size(), 1u);
    EXPECT_EQ(Events<Invitation>(carol)[0].members[0].name, "bob");
    // The invitation was open for 30 seconds. The answer itself is refused after 31, without a
    // tick in between, so lapsing does not wait for one.
    now += 31000;
    Send(carol, AnswerInvitation{1});
    EXPECT_EQ(LastStatus(carol), S(OnlineStatus::kGroupRefused));

    // The one invited cannot answer for anyone else, and an inviting player who leaves withdraws.
    Send(alice, SendCommand{"/invite carol"});
    service->Closed(alice);
    // An invitation with 0 seconds is the withdrawal of an earlier one. Carol hears of it at once
    // instead of finding out when she answers.
    EXPECT_EQ(Events<Invitation>(carol).back().seconds, 0);
    Send(carol, AnswerInvitation{1});
    EXPECT_EQ(LastStatus(carol), S(OnlineStatus::kGroupRefused));
    Send(carol, SendCommand{"/invite nobody"});
    EXPECT_EQ(Events<ChatEvent>(carol).back().eventType, static_cast<std::uint8_t>(ChatEventType::kError));
}

// Builds the raw game entry a client sends: the name at byte 0, the password at 32 and the claimed
// host at 136. The array starts as zeros and the texts are copied without their terminator, so the
// zeros that follow end them. The name must stay below 32 bytes and the password below 16, or one
// field runs into the next.
GameEntryBytes EntryOf(const char* name, const char* password, const char* claimedHost) {
    GameEntryBytes entry{};
    std::memcpy(entry.data(), name, std::strlen(name));
    std::memcpy(entry.data() + 32, password, std::strlen(password));
    std::memcpy(entry.data() + 136, claimedHost, std::strlen(claimedHost));
    return entry;
}

TEST_F(OnlineServiceTest, GamesAreListedWithoutTheirPasswordAndJoinedOnlyWithIt) {
    const ConnectionId alice = LoggedIn("alice");
    const ConnectionId bob = LoggedIn("bob");
    // A game for two players that claims bob as its host. The creator takes slot 1.
    Send(alice, CreateGame{EntryOf("Duel", "sesame", "bob"), 2});
    const auto created = std::get<GameJoined>(LastAnswer(alice));
    ASSERT_EQ(created.status, S(OnlineStatus::kOk));
    EXPECT_EQ(created.slot, 1);

    Send(bob, ListGames{"du"});
    const auto listing = std::get<GameListing>(LastAnswer(bob));
    // A complete listing ends with a status of its own and not with kOk, even when it holds games.
    EXPECT_EQ(listing.status, S(OnlineStatus::kListEnd));
    ASSERT_EQ(listing.games.size(), 1u);
    const GameEntryBytes& listed = listing.games[0].entry;
    // These sixteen bytes are the password's field in the entry; all of them must be zero, so not
    // even its length shows.
    for (std::size_t i = 32; i < 48; ++i) EXPECT_EQ(listed[i], 0) << "password byte " << i;
    // The host is the creator's account, not what the entry claimed.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(listed.data() + 136)), "alice");

    Send(bob, JoinGame{created.gameId, {}, "wrong"});
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kWrongGamePassword));
    // A game id of 0 means that the name picks the game, and "duel" finds "Duel".
    Send(bob, JoinGame{0, "duel", "sesame"});
    const auto joined = std::get<GameJoined>(LastAnswer(bob));
    EXPECT_EQ(joined.status, S(OnlineStatus::kOk));
    EXPECT_EQ(joined.slot, 2);
    EXPECT_EQ(Events<GameMember>(alice).back().name, "bob");
    const ConnectionId carol = LoggedIn("carol");
    Send(carol, JoinGame{created.gameId, {}, "sesame"});
    // Her password is right; the two places are taken by alice and bob.
    EXPECT_EQ(LastStatus(carol), S(OnlineStatus::kGameFull));
    // Only the host can start the game. A member who tries gets the same status as somebody who is
    // in no game.
    Send(bob, StartGame{});
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kNotInGame));
    Send(alice, StartGame{});
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kOk));
    Send(carol, ListGames{});
    // Once started, the game is no longer offered.
    EXPECT_TRUE(std::get<GameListing>(LastAnswer(carol)).games.empty());

    // The relay: a member reaches only the host, and every delivery names its real sender.
    Send(bob, GameData{1, {1, 2, 3}});
    // In what a client sends the slot is the target, in what it receives it is the sender. Bob's
    // bytes for slot 2 are addressed to his own seat and are dropped: alice gets only the first
    // message, and bob later has only hers.
    Send(bob, GameData{2, {9}});
    ASSERT_EQ(Events<GameData>(alice).size(), 1u);
    EXPECT_EQ(Events<GameData>(alice)[0].slot, 2);
    EXPECT_EQ(Events<GameData>(alice)[0].bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    Send(alice, GameData{2, {4}});
    ASSERT_EQ(Events<GameData>(bob).size(), 1u);
    EXPECT_EQ(Events<GameData>(bob)[0].slot, 1);
    Send(carol, GameData{1, {5}});
    // Carol is not in the game, so her bytes go nowhere and alice's count stays at one.
    EXPECT_EQ(Events<GameData>(alice).size(), 1u);
}

// Only the host of a game not yet started turns a member away: the member hears its host go and
// the others that it left, and its place is open again.
TEST_F(OnlineServiceTest, OnlyTheHostRefusesAMemberAndOnlyBeforeTheStart) {
    const ConnectionId alice = LoggedIn("alice");
    const ConnectionId bob = LoggedIn("bob");
    const ConnectionId carol = LoggedIn("carol");
    Send(alice, CreateGame{EntryOf("Saved", "", ""), 3});
    const std::uint32_t gameId = std::get<GameJoined>(LastAnswer(alice)).gameId;
    Send(bob, JoinGame{gameId, {}, {}});
    Send(carol, JoinGame{gameId, {}, {}});
    ASSERT_EQ(std::get<GameJoined>(LastAnswer(carol)).slot, 3);

    struct Case {
        const char* what;
        ConnectionId sender;
        std::uint8_t slot;
        OnlineStatus status;
    };
    // The accepted refusal has to come last: it removes bob, who is the sender of the first case
    // and the target of the fourth. All earlier cases must leave the three members as they are.
    for (const Case& c : {Case{"a member refusing another", bob, 3, OnlineStatus::kNotInGame},
                          Case{"the host refusing itself", alice, 1, OnlineStatus::kNotInGame},
                          Case{"a slot nobody holds", alice, 9, OnlineStatus::kNotInGame},
                          Case{"someone outside the game", LoggedIn("dave"), 2, OnlineStatus::kNotInGame},
                          Case{"the host refusing a member", alice, 2, OnlineStatus::kOk}}) {
        SCOPED_TRACE(c.what);
        Send(c.sender, RefuseMember{c.slot, 12});
        EXPECT_EQ(LastStatus(c.sender), S(c.status));
    }
    // To the refused member it looks as if the host in slot 1 had left (change 0), while carol is
    // told that slot 2 did.
    const GameMember hostGone = Events<GameMember>(bob).back();
    EXPECT_EQ(hostGone.change, 0);
    EXPECT_EQ(hostGone.slot, 1);
    EXPECT_EQ(Events<GameMember>(carol).back().change, 0);
    EXPECT_EQ(Events<GameMember>(carol).back().slot, 2);
    Send(bob, ListGames{});
    const auto listing = std::get<GameListing>(LastAnswer(bob));
    ASSERT_EQ(listing.games.size(), 1u);
    // Two players remain of three places, and the game is listed again with that number.
    EXPECT_EQ(listing.games[0].players, 2);
    // The refused player is out: what it relays reaches nobody.
    const std::size_t heard = Events<GameData>(alice).size();
    Send(bob, GameData{1, {7}});
    EXPECT_EQ(Events<GameData>(alice).size(), heard);

    Send(alice, StartGame{});
    Send(alice, RefuseMember{3, 12});
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kNotInGame));
    const auto leaves = Events<GameMember>(alice);
    // Bob's removal is the one leave alice heard of. A second would mean that refusing carol after
    // the start had taken effect despite its status.
    EXPECT_EQ(std::count_if(leaves.begin(), leaves.end(), [](const GameMember& m) { return m.change == 0; }),
              1)
        << "a started game's member stays";
}

// Alice hosts and bob joins a game that is already started, so reports can be sent at once. Carol
// is logged in but not playing: she serves as the outsider and as a neutral reader of the ladder.
class ReportTest : public OnlineServiceTest {
  protected:
    void SetUp() override {
        // The base's set-up comes first, since the logins below work on what it provides.
        OnlineServiceTest::SetUp();
        alice = LoggedIn("alice");
        bob = LoggedIn("bob");
        carol = LoggedIn("carol");
        Send(alice, CreateGame{EntryOf("Duel", "", ""), 2});
        gameId = std::get<GameJoined>(LastAnswer(alice)).gameId;
        Send(bob, JoinGame{gameId, {}, {}});
        Send(alice, StartGame{});
    }
    // Says who won in the form both players must agree on: Report(1) is a win for alice and a loss
    // for bob, Report(0) the reverse. The cast is needed because the subtraction gives an int,
    // which braces do not narrow.
    ReportResult Report(const std::uint8_t aliceWon) {
        return ReportResult{
            gameId, {{"alice", aliceWon}, {"bob", static_cast<std::uint8_t>(1 - aliceWon)}}, {3, 1, 0, 0}};
    }
    ConnectionId alice = 0, bob = 0, carol = 0;
    std::uint32_t gameId = 0;
};

TEST_F(ReportTest, AgreeingReportsOfThePlayersMoveTheLadder) {
    Send(alice, Report(1));
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kOk));
    // One report decides nothing while the other player may still send his. The second, agreeing
    // one completes the set and the result is stored at once, without a tick.
    EXPECT_EQ(storage->ResultCount(), 0u);
    Send(bob, Report(1));
    EXPECT_EQ(storage->ResultCount(), 1u);
    Send(carol, GetLadder{1, 10});
    const auto ladder = std::get<LadderReply>(LastAnswer(carol)).entries;
    ASSERT_EQ(ladder.size(), 2u);
    EXPECT_EQ(ladder[0].name, "alice");
    EXPECT_EQ(ladder[0].wins, 1u);
    EXPECT_EQ(ladder[1].name, "bob");
    EXPECT_EQ(ladder[1].losses, 1u);
    EXPECT_LT(ladder[1].points, ladder[0].points);
    Send(bob, Report(1));
    // The game is decided, so a repeated report is refused even from a player of it and cannot
    // count the result twice.
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kReportRefused));
}

TEST_F(ReportTest, TheProfileRecordsTellTheRecordedGameByKindAndByTheRaceEachPlayerReported) {
    // Bob's report knows only his own race, alice's both; each player's own word counts.
    Send(alice, ReportResult{gameId, {{"alice", 1, 2}, {"bob", 0, 4}}, {}});
    Send(bob, ReportResult{gameId, {{"alice", 1, 0}, {"bob", 0, 8}}, {}});
    // The reports differ about the races but agree on who won, and only the latter decides whether
    // the game is recorded.
    ASSERT_EQ(storage->ResultCount(), 1u);
    struct Case {
        const char* name;
        std::uint32_t status;
        // Two counts packed into one number, wins in the low 16 bits and losses above them:
        // alice's single win is 1, bob's single loss is 1 << 16, which is 65536.
        std::uint32_t winsAndLosses;
        std::size_t raceColumn;
    };
    const Case cases[] = {
        {"ALICE", S(OnlineStatus::kOk), 1, 2},
        {"bob", S(OnlineStatus::kOk), 1u << 16, 3},
        {"nobody", S(OnlineStatus::kNoSuchAccount), 0, 0},
    };
    for (const Case& c : cases) {
        Send(carol, GetLadderRecord{c.name, 0});
        const auto reply = std::get<LadderRecordReply>(LastAnswer(carol));
        EXPECT_EQ(reply.status, c.status) << c.name;
        if (c.status != S(OnlineStatus::kOk)) {
            EXPECT_TRUE(reply.ladders.empty() && reply.races.empty() && reply.teams.empty());
            // A refused answer has empty lists, so the indexes below must not be reached.
            continue;
        }
        ASSERT_EQ(reply.ladders.size(), 1u) << c.name;
        EXPECT_EQ(reply.ladders[0].code, protocol::kSoloLadderCode);
        EXPECT_EQ(reply.ladders[0].a, c.winsAndLosses) << c.name;
        ASSERT_EQ(reply.races.size(), protocol::kMaxRaceRecords);
        // One game was played, so wins and losses together make 1 for the winner as well as the
        // loser. It must be in the column of the race the player reported for himself.
        EXPECT_EQ(reply.races[c.raceColumn].wins + reply.races[c.raceColumn].losses, 1) << c.name;
        EXPECT_TRUE(reply.teams.empty());
    }
    // Before logging in nobody reads a profile's records.
    const ConnectionId stranger = Connect();
    Send(stranger, GetLadderRecord{"alice", 0});
    EXPECT_NE(LastStatus(stranger), S(OnlineStatus::kOk));
}

TEST_F(ReportTest, ReportsFromOutsidersOrForOtherPlayersOrThatDisagreeStoreNothing) {
    // Carol did not play: she cannot report, not even a result she makes up for the others.
    Send(carol, Report(0));
    // Being logged in and knowing the game's id is not enough: the sender must have played in it.
    EXPECT_EQ(LastStatus(carol), S(OnlineStatus::kNotInGame));
    EXPECT_TRUE(Logged("by a non-player"));
    // A report must name exactly the game's players.
    Send(bob, ReportResult{gameId, {{"bob", 1}, {"carol", 0}}, {}});
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kReportRefused));
    // The number of distinct names would be right here, but alice is named twice in two spellings.
    // Names are compared whatever their case, and a duplicate spoils the report.
    Send(bob, ReportResult{gameId, {{"bob", 1}, {"alice", 0}, {"Alice", 0}}, {}});
    EXPECT_EQ(LastStatus(bob), S(OnlineStatus::kReportRefused));
    // A game that does not exist is answered like one the sender did not play in.
    Send(carol, ReportResult{999, {}, {}});
    EXPECT_EQ(LastStatus(carol), S(OnlineStatus::kNotInGame));
    // Each claims the win: the reports disagree, so the ladder does not move.
    Send(alice, Report(1));
    // Bob's two refused reports did not use up his turn: this one is accepted as his report,
    // completes the set and brings out the disagreement.
    Send(bob, Report(0));
    EXPECT_EQ(storage->ResultCount(), 0u);
    EXPECT_TRUE(Logged("reports disagree"));
    Send(carol, GetLadder{1, 10});
    EXPECT_TRUE(std::get<LadderReply>(LastAnswer(carol)).entries.empty());
}

TEST_F(ReportTest, APlayerWhoNeverReportsLeavesTheGameUndecidedAtTheDeadline) {
    // The deadline runs from this first report, not from the start of the game.
    Send(alice, Report(1));
    service->Closed(bob);
    // Taken from the default settings so that the test follows them if they change. The time moves
    // by exactly the deadline, which is already enough, and the tick then gives up waiting: one
    // report alone never becomes a result.
    now += ServiceSettings{}.reportDeadlineMs;
    service->Tick();
    EXPECT_EQ(storage->ResultCount(), 0u);
    EXPECT_TRUE(Logged("reports missing"));
}

TEST_F(OnlineServiceTest, BannersAreOfferedInTurnAndAClickGivesTheBannersOwnAddress) {
    const ConnectionId none = LoggedIn("alice");
    Send(none, RequestBanner{});
    EXPECT_EQ(LastStatus(none), S(OnlineStatus::kUnavailable));
    ServiceSettings settings;
    settings.banners = {{"banners/a.tbnr", "https://example.org/a"},
                        {"banners/b.tbnr", "http://example.org/b"}};
    // The service starts anew with two banners, so the player has to log in again on a fresh
    // connection.
    Start(settings);
    const ConnectionId id = LoggedIn("bob");
    std::vector<std::uint32_t> offered;
    for (int i = 0; i < 3; ++i) {
        Send(id, RequestBanner{});
        const auto& offer = std::get<BannerOffer>(LastAnswer(id));
        // The turn wraps around after the last banner: requests 0, 1 and 2 get banners 0, 1 and 0.
        // The ids count from 1, so those are offered as 1, 2 and 1.
        EXPECT_EQ(offer.path, settings.banners[static_cast<std::size_t>(i % 2)].path);
        offered.push_back(offer.bannerId);
    }
    EXPECT_EQ(offered, (std::vector<std::uint32_t>{1, 2, 1}));
    Send(id, ClickBanner{2});
    EXPECT_EQ(std::get<BannerAddress>(LastAnswer(id)).address, "http://example.org/b");
    // The ids just outside the two banners: 0, which is no id at all, and 3, one past the last.
    for (const std::uint32_t unknown : {0u, 3u}) {
        Send(id, ClickBanner{unknown});
        EXPECT_EQ(LastStatus(id), S(OnlineStatus::kBadRequest)) << unknown;
        EXPECT_TRUE(std::get<BannerAddress>(LastAnswer(id)).address.empty());
    }
    // Before the login nothing is offered.
    const ConnectionId stranger = Connect();
    Send(stranger, RequestBanner{});
    EXPECT_EQ(LastStatus(stranger), S(OnlineStatus::kLoginRequired));
    // What became of a banner is logged under the player's name; a notice of no banner is refused.
    constexpr auto kShown = static_cast<std::uint8_t>(BannerNoticeKind::kShown);
    constexpr auto kOpened = static_cast<std::uint8_t>(BannerNoticeKind::kAddressOpened);
    struct Case {
        // The fields are the banner's id, what happened to it, and for an opening whether it
        // worked: 1 is logged as opened, 0 as could not be opened.
        BannerNotice notice;
        OnlineStatus status;
        const char* logged;
    } notices[] = {
        {{2, kShown, 0}, OnlineStatus::kOk, "banner 2 shown to bob"},
        {{1, kOpened, 1}, OnlineStatus::kOk, "banner 1 opened by bob"},
        {{1, kOpened, 0}, OnlineStatus::kOk, "banner 1 could not be opened by bob"},
        {{3, kShown, 0}, OnlineStatus::kBadRequest, "a notice of no banner"},
        {{0, kShown, 0}, OnlineStatus::kBadRequest, "a notice of no banner"},
        {{1, 9, 0}, OnlineStatus::kBadRequest, "a notice of no banner"},
    };
    for (const Case& c : notices) {
        // Three cases expect the same text, so without emptying the log a line from an earlier
        // case would satisfy a later one.
        log.clear();
        Send(id, c.notice);
        EXPECT_EQ(LastStatus(id), S(c.status)) << c.logged;
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
    Send(stranger, BannerNotice{1, kShown, 0});
    EXPECT_EQ(LastStatus(stranger), S(OnlineStatus::kLoginRequired));
}

TEST_F(OnlineServiceTest, FilesAreServedByKindAndByAPathThatStaysInTheirFolder) {
    ServiceSettings settings;
    settings.filesByKind[static_cast<std::uint8_t>(OnlineFileKind::kServerList)] = {'s', 'l'};
    settings.filesFolder = folder.Path() + "/files";
    // Creates the files folder along with its maps folder. The file named secret.txt is then put
    // one level above, in the test's own folder, so that the paths climbing out below point at a
    // file that really exists and a refusal cannot come from a missing one.
    std::filesystem::create_directories(settings.filesFolder + "/maps");
    { std::ofstream(settings.filesFolder + "/maps/a.txt") << "map"; }
    { std::ofstream(folder.Path() + "/secret.txt") << "secret"; }
    Start(settings);
    // A hello is enough here: files are served before any login.
    const ConnectionId id = Connect();
    // With an empty path the number picks the file by its kind; the next request gives a path
    // instead.
    Send(id, FetchFile{1, {}});
    EXPECT_EQ(std::get<FileReply>(LastAnswer(id)).bytes, (std::vector<std::uint8_t>{'s', 'l'}));
    Send(id, FetchFile{0, "maps/a.txt"});
    EXPECT_EQ(std::get<FileReply>(LastAnswer(id)).bytes, (std::vector<std::uint8_t>{'m', 'a', 'p'}));
    // Climbing out, an absolute path, climbing out from within a subfolder, an empty element
    // between two slashes, and a folder instead of a file. All get the same answer, so it does not
    // tell whether something is there.
    for (const char* path :
         {"../secret.txt", "/etc/passwd", "maps/../../secret.txt", "maps//a.txt", "maps"}) {
        Send(id, FetchFile{0, path});
        EXPECT_EQ(LastStatus(id), S(OnlineStatus::kUnavailable)) << path;
    }
    // Neither a path nor a kind that has a file: nothing is registered under kind 0.
    Send(id, FetchFile{0, {}});
    EXPECT_EQ(LastStatus(id), S(OnlineStatus::kUnavailable));
}

}  // namespace
}  // namespace tessera::online
