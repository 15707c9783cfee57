#!/usr/bin/env python3
"""The online service's game road through two real programs, each in a window of its own virtual
X display, against a tessera-online started on loopback (the set-up of xvfb_online_road.py).

- The first player plays a local game on the demo map and saves it from the game menu; the save
  is copied into the second player's data folder, as a friend would be sent it.
- Both create an account and log in: the chat.
- The first player adds the second as a contact and opens the team search: its dialog lists
  him; she ticks and invites him, he accepts in his chat, and his team search shows the team of
  two. She searches: both screens search. She cancels and leaves; his screen says the team ended.
- The first player hosts the game she saved alone through the service (Games, Saved Game); the
  second player's Games button lists it and he joins it, but his copy names the host's own seat:
  the host has no place for him, and he is turned away with "The host has no place for you in
  this game.". She leaves her lobby.
- The first player creates a game of a new map through the service and the second joins it from
  the list; she starts it, both play its first steps, and she saves it from the game menu (the
  save is copied to him). She ends it from the game menu, which loses it; his game hears her
  leave over the service's relay and is won, and he quits it from the victory notice. Both are
  back in the chat, the service has recorded the result, and each player's /profile shows the
  ladder record: a loss for her, a win for him. (With TESSERA_ROAD_GUEST_LEAVES_FIRST=1 he ends
  it first and she quits from the victory notice: a win for her, a loss for him.)
- She hosts the save of that game of two people; he chooses it in the list and joins, and sits
  down at the seat he played: both lobbies show the two players. The host starts the game: both
  play the saved game on, from the time it was saved at, in step.

Screenshots of each screen stay in the artefact folder. Exit status 77 (a skip) without
xvfb-run or Xvfb."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_online_road as online  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 380
# Which player of the ladder game leaves it first: the host, unless this asks for the guest.
GUEST_LEAVES_FIRST = os.environ.get("TESSERA_ROAD_GUEST_LEAVES_FIRST") == "1"
SAVE_NAME = "solo"
# The save of the ladder game, which both players played.
DUO_NAME = "duo"
SAVED = re.compile(r"saved game: \S+ saved at game time (\d+) ms")
PROFILE = re.compile(r"profile: (\S+) has (\d+) wins, (\d+) losses, (-?\d+) points")
SOLO_LADDER = re.compile(r"profile ladder: (\S+) SOLO level (\d+), (\d+)-(\d+), rank (\d+)")
CONTINUES = re.compile(r"saved game: \S+ continues at game time (\d+) ms, state digest [0-9a-f]+, "
                       r"state hash ([0-9a-f]+)")

# Points of the screens as shares of the window (the interface is 0.8 x 0.6).
SINGLE_PLAYER = (0.5, 0.445)
PROFILE_NAME = (0.26, 0.232)
LOCAL_GAME = (0.7875, 0.392)
START_GAME = (0.8375, 0.9217)
SAVE_ROW = (0.5, 0.232)
SAVE_NAME_BOX = (0.4, 0.785)
END_GAME = (0.5, 0.607)
END_CONFIRM = (0.5, 0.24)
# A network game's end page has no End button; Leave stands below where it would be.
LEAVE_CONFIRM = (0.5, 0.315)
VICTORY_QUIT = (0.5, 0.435)
SCORE_CONTINUE = (0.8625, 0.903)
LOCAL_GAME_BACK = (0.1625, 0.9217)
SINGLE_BACK = (0.175, 0.898)
GAME_LIST_BACK = (0.125, 0.9233)
SAVED_GAME = (0.5, 0.9233)
SAVED_NAME = (0.3125, 0.14)
LOBBY_START = (0.8375, 0.9167)
TEAM = (0.4125, 0.0683)
INVITE_TICK = (0.3125, 0.357)
INVITE_ACCEPT = (0.6375, 0.733)
TEAM_SEARCH = (0.8625, 0.9217)


def matches_in(path, pattern):
    with open(path, errors="replace") as log:
        return pattern.findall(log.read())


def wait_matches(path, pattern, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = matches_in(path, pattern)
        if found:
            return found
        time.sleep(0.3)
    online.fail("%s never showed '%s'" % (path, pattern.pattern))


def stderr_of(player, options):
    return os.path.join(options.artefacts, "stderr-%s.txt" % player.name)


def save_local_game(player, options):
    """Single Player with a profile, a local game on the demo map, saved from the game menu and
    ended; back on the main menu."""
    player.wait("ScreenManager::SwitchTo", 90)
    player.road.settle()
    player.road.click_until(*SINGLE_PLAYER, online.STEP + "ScreenManager::SwitchTo")
    player.road.settle()
    player.click(PROFILE_NAME)
    player.type("ann")
    player.display.key("Return")
    player.road.settle()
    player.road.click_until(*LOCAL_GAME, online.STEP + "ScreenManager::SwitchTo")
    player.road.settle()
    player.road.click_until(*START_GAME, online.STEP + "OnGameLaunch", tries=3)
    player.wait("OnGameLaunched", 60)
    time.sleep(1.0)
    saved = save_game(player, options, SAVE_NAME, 1)
    player.display.move(*player.road.at(0.5, 0.5))
    player.display.key("F10")
    time.sleep(1.0)
    player.click(END_GAME)
    time.sleep(1.0)
    player.road.click_until(*END_CONFIRM, online.STEP + "OnGameLeft", tries=3)
    player.wait("ScreenManager::SwitchTo", 30)
    player.road.settle()
    player.road.click_until(*SCORE_CONTINUE, online.STEP + "ScreenManager::SwitchTo")
    time.sleep(2.0)
    player.road.settle()
    # The score screen leads back to the local game's setup, whose Back leads to the single-player
    # menu, whose Back leads to the main menu.
    player.road.click_until(*LOCAL_GAME_BACK, online.STEP + "ScreenManager::SwitchTo")
    time.sleep(2.0)
    player.road.settle()
    player.road.click_until(*SINGLE_BACK, online.STEP + "ScreenManager::SwitchTo")
    time.sleep(2.0)
    player.road.settle()
    return saved


def create_and_log_in(player, name, password, first_wait=True):
    """A new account on the account screen's create panel, then the login: the chat."""
    if first_wait:
        player.wait("ScreenManager::SwitchTo", 90)
        player.road.settle()
    player.road.click_until(online.ONLINE_ROW[0], online.ONLINE_ROW[1], online.STEP + "ScreenManager::SwitchTo")
    player.road.settle()
    player.click(online.NEW_ACCOUNT)
    player.road.settle()
    player.click(online.TEXT_CREATE)
    player.road.settle()
    player.field(online.CREATE_NAME, name)
    player.field(online.CREATE_PASSWORD, password)
    player.field(online.CREATE_CONFIRM, password)
    player.click(online.CREATE_OK)
    player.wait("OnlineAccountScreen::CreateAnswered", 30)
    player.display.key("Return")
    player.road.settle()
    player.click(online.PASSWORD_BOX)
    player.type(password)
    player.display.key("Return")
    player.wait("OnlineAccountScreen::LoginAnswered", 30)
    player.wait("OnlineChatScreen::ChannelJoined", 30)
    player.shot("2-chat")


# For teams of two, the demo map two against two beside the duels.
TEAMS = (2, 4, "Demo teams", "Two against two on the demo map.")


def search_as_team(alice, bob):
    """Alice adds bob as a contact and opens the team search, whose dialog lists him; she ticks
    him and invites him; bob accepts in his chat and his team search shows the team. Alice
    searches, and both screens search; she cancels and leaves, which ends the team for bob."""
    alice.click(online.CHAT_BOX)
    alice.type("/friends add bob")
    alice.display.key("Return")
    time.sleep(1.0)
    alice.click(TEAM)
    alice.wait("TeamSearchScreen::Inviting", 30)
    time.sleep(2.0)
    alice.road.settle()
    alice.click(INVITE_TICK)
    alice.road.settle()
    alice.shot("3-team-invitation")
    alice.click(INVITE_ACCEPT)
    alice.wait("TeamSearchScreen::Forming", 30)
    bob.wait("OnlineChatScreen::InvitationShown", 30)
    bob.road.settle()
    bob.shot("3-team-invitation")
    bob.click(online.ACCEPT)
    bob.wait("OnlineChatScreen::TeamFormed", 30)
    bob.wait("TeamSearchScreen::Ready", 30)
    alice.wait("TeamSearchScreen::Ready", 30)
    time.sleep(1.0)
    alice.shot("4-team-ready")
    bob.shot("4-team-ready")
    alice.click(TEAM_SEARCH)
    alice.wait("TeamSearchScreen::Searching", 30)
    bob.wait("TeamSearchScreen::Searching", 30)
    time.sleep(1.0)
    alice.shot("5-team-searching")
    bob.shot("5-team-searching")
    # Escape cancels the search; a second Escape leaves the team, whose end bob is told.
    alice.display.key("Escape")
    time.sleep(2.0)
    alice.display.key("Escape")
    alice.wait("OnlineServiceScreen::SubScreenShown", 30)
    bob.wait("TeamSearchScreen::Ended", 30)
    bob.road.settle()
    bob.shot("6-team-ended")
    bob.display.key("Return")
    time.sleep(1.0)
    if not bob.program.saw(online.STEP + "OnlineServiceScreen::SubScreenShown", 10):
        bob.road.click_until(0.1375, 0.9217, online.STEP + "OnlineServiceScreen::SubScreenShown")
    alice.road.settle()
    bob.road.settle()


def show_profile(player, options, record=None, shot="6-profile"):
    """The chat's /profile with the player's own name shows her profile and its ladder record
    (wins and losses, when given, are checked); Escape goes back to the chat."""
    shown = len(matches_in(stderr_of(player, options), PROFILE))
    ladders_shown = len(matches_in(stderr_of(player, options), SOLO_LADDER))
    player.click(online.CHAT_BOX)
    player.type("/profile " + player.name)
    player.display.key("Return")
    player.wait("ProfileScreen::Shown", 30)
    player.wait("ProfileScreen::LaddersShown", 30)
    player.road.settle()
    player.shot(shot)
    found = wait_matches(stderr_of(player, options), PROFILE, 30)
    if len(found) <= shown:
        online.fail("%s's profile was not logged again" % player.name)
    name, wins, losses, _ = found[-1]
    if name != player.name or (record is not None and (int(wins), int(losses)) != record):
        online.fail("%s's profile shows %s with %s wins and %s losses, not %s" % (player.name, name, wins, losses,
                                                                                   record))
    # A game of two players is on the SOLO ladder: its panel shows the same record, and the winner
    # stands first.
    if record is not None and sum(record) > 0:
        ladders = wait_matches(stderr_of(player, options), SOLO_LADDER, 30)[ladders_shown:]
        if not ladders or ladders[-1][0] != player.name or (int(ladders[-1][2]), int(ladders[-1][3])) != record:
            online.fail("%s's SOLO panel shows %s, not %s" % (player.name, ladders[-1:] or "nothing", record))
        if int(ladders[-1][4]) != (1 if record[0] > 0 else 2):
            online.fail("%s stands at rank %s of the SOLO ladder" % (player.name, ladders[-1][4]))
    player.display.key("Escape")
    player.wait("OnlineServiceScreen::SubScreenShown", 30)
    player.road.settle()


def end_game_from_menu(player, shot):
    """The game menu's End Game and its Leave, then the score screen's Continue: back in the
    online service."""
    player.display.move(*player.road.at(0.5, 0.5))
    player.display.key("F10")
    time.sleep(1.0)
    player.click(END_GAME)
    time.sleep(1.0)
    player.road.click_until(*LEAVE_CONFIRM, online.STEP + "OnGameLeft", tries=3)
    back_to_service(player, shot)


def back_to_service(player, shot):
    """The score screen's Continue: back in the online service."""
    player.wait("ScreenManager::SwitchTo", 30)
    player.road.settle()
    player.shot(shot)
    player.road.click_until(*SCORE_CONTINUE, online.STEP + "OnlineServiceScreen::SubScreenShown")
    player.road.settle()


def save_game(player, options, name, count):
    """The game menu's Save Game with the name; the game time it was saved at."""
    player.display.move(*player.road.at(0.5, 0.5))
    player.display.key("F10")
    time.sleep(1.0)
    player.click(SAVE_ROW)
    time.sleep(0.7)
    player.click(SAVE_NAME_BOX)
    player.type(name)
    player.shot("1-save-dialog-" + name)
    player.display.key("Return")
    deadline = time.monotonic() + 30
    while len(matches_in(stderr_of(player, options), SAVED)) < count:
        if time.monotonic() > deadline:
            online.fail("%s's game was not saved as %s" % (player.name, name))
        time.sleep(0.3)
    time.sleep(1.5)
    return matches_in(stderr_of(player, options), SAVED)[count - 1]


def play_ladder_game(alice, bob, options, server_log):
    """Alice creates a game of a new map, bob joins it from the list, and they play it; she saves
    it (a game of two people), then she leaves it first and he then quits his won game: the
    service records her loss and his win (with TESSERA_ROAD_GUEST_LEAVES_FIRST=1 he leaves first,
    and the record is the other way round). The time the game was saved at."""
    alice.click(online.CREATE_GAME)
    alice.wait("OnlineCreateGameScreen::Shown", 30)
    alice.road.settle()
    alice.field(online.CREATE_GAME_NAME, "ladder duel")
    alice.display.key("Return")
    alice.wait("OnlineCreateGameScreen::Created", 60)
    bob.click(online.GAMES)
    bob.wait("OnlineGameListScreen::Shown", 30)
    # The list fills within a round of the listing.
    time.sleep(4.0)
    bob.click(online.GAME_ROW)
    bob.road.settle()
    bob.click(online.GAME_JOIN)
    bob.wait("OnlineGameListScreen::Joined", 60)
    time.sleep(2.0)
    alice.shot("6-ladder-lobby")
    alice.road.click_until(*LOBBY_START, online.STEP + "OnGameLaunched", tries=3)
    bob.wait("OnGameLaunched", 60)
    time.sleep(3.0)
    alice.shot("6-ladder-game")
    bob.shot("6-ladder-game")
    saved = save_game(alice, options, DUO_NAME, 2)
    if GUEST_LEAVES_FIRST:
        # The host hears the guest leave and wins; she quits from the victory notice.
        end_game_from_menu(bob, "6-ladder-score")
        time.sleep(3.0)
        alice.shot("6-ladder-victory")
        alice.road.click_until(*VICTORY_QUIT, online.STEP + "OnGameLeft", tries=3)
        back_to_service(alice, "6-ladder-score")
    else:
        # The guest hears the host leave over the service's relay as any player leaving: he wins,
        # and his game goes on until he quits from the victory notice.
        end_game_from_menu(alice, "6-ladder-score")
        time.sleep(3.0)
        bob.shot("6-ladder-victory")
        bob.road.click_until(*VICTORY_QUIT, online.STEP + "OnGameLeft", tries=3)
        back_to_service(bob, "6-ladder-score")
    online.wait_for_service_line(server_log, "result recorded", 30)
    return saved


def host_saved_game(alice, name):
    """Alice's Games button, its Saved Game button, the first save of the list named and created:
    her lobby."""
    alice.click(online.GAMES)
    alice.wait("OnlineGameListScreen::Shown", 30)
    alice.road.settle()
    alice.road.click_until(*SAVED_GAME, online.STEP + "OnlineCreateSavedGameScreen::Shown")
    alice.road.settle()
    alice.shot("7-saved-game-hosting-" + name)
    alice.field(SAVED_NAME, name)
    alice.display.key("Return")
    alice.wait("OnlineCreateSavedGameScreen::Created", 60)
    time.sleep(1.0)


def join_listed_game(bob, shot):
    """Bob's Games button lists the service's games; he chooses the first and joins it."""
    bob.click(online.GAMES)
    bob.wait("OnlineGameListScreen::Shown", 30)
    # The list fills within a round of the listing.
    time.sleep(4.0)
    bob.click(online.GAME_ROW)
    bob.road.settle()
    bob.shot(shot)
    bob.click(online.GAME_JOIN)


def refuse_guest_of_solo_game(alice, bob, options):
    """Alice hosts the game she saved alone; bob joins it from the list, but the host has no place
    for him: he is turned away, told so, and back on the game list he joined from. She leaves her
    lobby."""
    host_saved_game(alice, "solo game")
    join_listed_game(bob, "7-game-list-solo")
    bob.program.wait_for("game start: the host has no place for this player", 60)
    bob.wait("OnlineGameListScreen::Shown", 30)
    time.sleep(2.0)
    bob.road.settle()
    bob.shot("8-refused-no-place")
    alice.shot("8-lobby-host-refused")
    with open(stderr_of(alice, options), errors="replace") as log:
        if "setup: slot 2 refused (reason 12)" not in log.read():
            online.fail("alice's game did not refuse bob with reason 12")
    bob.display.key("Return")
    time.sleep(1.0)
    bob.road.settle()
    bob.shot("8-refused-after-popup")
    # The list's Back takes him to the chat, where the ladder game starts.
    bob.road.click_until(GAME_LIST_BACK[0], GAME_LIST_BACK[1],
                         online.STEP + "OnlineServiceScreen::SubScreenShown")
    bob.road.settle()
    alice.road.click_until(online.LOBBY_LEAVE[0], online.LOBBY_LEAVE[1],
                           online.STEP + "OnlineServiceScreen::SubScreenShown")
    alice.road.settle()


def play_saved_game(alice, bob, options, saved):
    """Alice hosts the save of the game both played through the service; bob joins it from the
    list and sits down at his seat; they play it on."""
    host_saved_game(alice, "saved duel")
    alice.shot("8-lobby-host")
    join_listed_game(bob, "7-game-list")
    bob.wait("OnlineGameListScreen::Joined", 60)
    time.sleep(2.0)
    bob.shot("8-lobby-guest")
    alice.shot("9-lobby-host-with-guest")
    alice.road.click_until(*LOBBY_START, online.STEP + "OnGameLaunched", tries=3)
    bob.wait("OnGameLaunched", 60)
    host = wait_matches(stderr_of(alice, options), CONTINUES, 60)[-1]
    guest = wait_matches(stderr_of(bob, options), CONTINUES, 60)[-1]
    time.sleep(3.0)
    alice.shot("10-saved-game-host")
    bob.shot("10-saved-game-guest")
    if host[0] != saved or guest[0] != saved:
        online.fail("the game was saved at %s ms; host and guest continue at %s and %s ms"
                    % (saved, host[0], guest[0]))
    if host[1] != guest[1]:
        online.fail("host and guest continue with the state hashes %s and %s" % (host[1], guest[1]))
    # A terminate signal during the game ends each program through its stop order.
    for player in (bob, alice):
        player.program.proc.send_signal(signal.SIGTERM)
        try:
            status = player.program.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            online.fail("a terminate signal did not end %s's program during the game" % player.name)
        if status != 0:
            online.fail("%s's program ended with status %d after a terminate signal" % (player.name, status))


def walk(alice, bob, options, server_log):
    save_local_game(alice, options)
    saves = os.path.join(bob.root, "data", "saves")
    os.makedirs(saves, exist_ok=True)
    shutil.copy(os.path.join(alice.root, "data", "saves", SAVE_NAME + ".tsav"), saves)
    create_and_log_in(alice, "alice", "secret1", first_wait=False)
    create_and_log_in(bob, "bob", "secret2")
    search_as_team(alice, bob)
    show_profile(alice, options, (0, 0))
    refuse_guest_of_solo_game(alice, bob, options)
    saved = play_ladder_game(alice, bob, options, server_log)
    shutil.copy(os.path.join(alice.root, "data", "saves", DUO_NAME + ".tsav"), saves)
    # Who left first lost.
    alice_record, bob_record = ((1, 0), (0, 1)) if GUEST_LEAVES_FIRST else ((0, 1), (1, 0))
    show_profile(alice, options, alice_record, "7-profile-after-game")
    show_profile(bob, options, bob_record, "7-profile-after-game")
    play_saved_game(alice, bob, options, saved)


def inner(options):
    os.makedirs(options.artefacts, exist_ok=True)
    for old in os.listdir(options.artefacts):
        if old.endswith(".png") or old.endswith(".txt"):
            os.remove(os.path.join(options.artefacts, old))
    server_program = os.path.join(os.path.dirname(os.path.dirname(options.host)), "server", "tessera-online")
    if not os.path.exists(server_program):
        online.fail("no tessera-online beside the program at " + server_program)
    work = tempfile.mkdtemp(prefix="tessera-xvfb-online-games-")
    second = None
    server = None
    players = []
    try:
        server, port, pin = online.start_server(server_program, work, options.source, (online.DUELS, TEAMS))
        second, second_name = online.start_second_display()
        players.append(online.Player("alice", options, work, None, port, pin))
        players.append(online.Player("bob", options, work, second_name, port, pin))
        walk(*players, options, os.path.join(work, "service.log"))
    finally:
        for player in players:
            player.stop()
        for proc in (second, server):
            if proc is not None and proc.poll() is None:
                proc.terminate()
                proc.wait()
        if os.path.exists(os.path.join(work, "service.log")):
            shutil.copy(os.path.join(work, "service.log"), os.path.join(options.artefacts, "service.txt"))
        shutil.rmtree(work, ignore_errors=True)


def main():
    return road.run_check(__file__, inner, "the online game road ran through two real windows", ROAD_SECONDS,
                          "the online game road")


if __name__ == "__main__":
    sys.exit(main())
