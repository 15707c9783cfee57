#!/usr/bin/env python3
"""The online service's road through two real programs, each in a window of its own virtual X
display, against a tessera-online started on loopback.

Each program runs with the GL device on its own copy of the demo data, whose gateway list names
the server started here, in a private home and XDG_RUNTIME_DIR, with the server's certificate
fingerprint pinned in its settings and external links switched off. The check drives them as
people would (pointer, buttons and keys through the X test extension) and watches their debug
steps on standard error:

- The main menu's Online Service row connects and opens the account screen.
- New Account shows the service's account terms; their Create Account button opens the create
  panel. The first player creates the account "alice" there, changes its password on the
  change-password panel (a wrong present password first: refused, and asked again), then logs in with a wrong
  password (refused: the account name stays and the password box has the focus, so the right
  password is typed straight in) and with the right one: the chat.
- The second player creates "bob" and logs in the same way; each chat lists the other.
- Bob whispers to alice, whose chat shows the whisper; alice adds bob as a contact, whose list
  shows him online; the service's banner comes up in alice's chat, and her click on it asks once
  whether to open its address (links are off: the service hears it could not be opened); alice's
  profile command shows her profile with its ladder bars and portrait; she types her two texts,
  which Escape sends as it goes back, and her profile shows them again with the title the
  service's operator gave her; bob's profile command shows him all three of hers; alice
  invites bob, whose chat shows the invitation in its user list's place,
  and bob accepts it: both chats say so.
- Alice's Create button opens the creation of an online game: she names it and creates it, and
  her lobby shows. Bob's Games button lists the service's games; he chooses hers and joins it:
  both lobbies show the two players. Both leave the lobby, back to the service's chat.
- Both leave the service to the main menu: alice with Escape on the chat tab, bob with Leave.
- Both come back through the menu's login dialog; each opens the arranged search from the chat,
  whose map pool entry lists the demo map ticked, and searches: the service matches the two, and
  both lobbies show the arranged game; both leave it and the service.
- Alice's Online Service row again: the service asks at once for the password of "alice" in the
  menu's login dialog, which takes a wrong password (asked again) and then the right one: the
  chat. Its News tab shows the service's news, newest first; its Channels tab lists the channels
  and joins another; alice leaves again.

Screenshots of each screen stay in the artefact folder. Exit status 77 (a skip) without
xvfb-run or Xvfb."""
import os
import re
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 420
WIDTH, HEIGHT = 800, 600
STEP = "step: "

# Points of the online screens as shares of the window (the interface is 0.8 x 0.6).
ONLINE_ROW = (0.5, 0.529)
NAME_BOX = (0.575, 0.407)
PASSWORD_BOX = (0.575, 0.473)
LOG_IN = (0.625, 0.56)
NEW_ACCOUNT = (0.375, 0.56)
CREATE_NAME, CREATE_PASSWORD, CREATE_CONFIRM = (0.575, 0.357), (0.575, 0.423), (0.575, 0.49)
CREATE_OK = (0.625, 0.69)
TEXT_CREATE = (0.6625, 0.7233)
CHANGE_PASSWORD = (0.65625, 0.6567)
CHANGE_NAME, CHANGE_OLD, CHANGE_NEW, CHANGE_CONFIRM = (0.575, 0.3567), (0.575, 0.4233), (0.575, 0.49), (0.575, 0.5567)
CHANGE_OK = (0.625, 0.69)
CHAT_BOX = (0.35, 0.857)
CONTACTS = (0.894, 0.143)
CONTACT_NAME = (0.775, 0.852)
ADD_CONTACT = (0.919, 0.852)
ACCEPT = (0.753, 0.773)
LEAVE = (0.8625, 0.923)
BANNER = (0.375, 0.94)
NEWS_TAB = (0.75, 0.068)
CHANNELS_TAB = (0.894, 0.068)
NEWS_BACK = (0.8625, 0.143)
CHANNEL_NAME = (0.225, 0.807)
JOIN = (0.5, 0.807)
GAMES = (0.1, 0.0683)
CREATE_GAME = (0.23125, 0.0683)
CREATE_GAME_NAME = (0.3125, 0.14)
GAME_ROW = (0.2625, 0.2)
GAME_JOIN = (0.875, 0.9233)
LOBBY_LEAVE = (0.1625, 0.9233)
ARRANGED = (0.30625, 0.0683)
ARRANGED_SEARCH = (0.8625, 0.9233)
PROFILE_ABOUT = (0.4, 0.2393)
PROFILE_LOCATION = (0.4, 0.2933)


def fail(message):
    road.fail(message)


def give_title(player, title):
    """The service's operator gives the player's account a title in the service's store."""
    database = os.path.join(os.path.dirname(player.root), "service", "online.db")
    with sqlite3.connect(database, timeout=10) as db:
        db.execute("UPDATE accounts SET profile_title = ? WHERE name_key = ?", (title, player.name))


def show_own_profile(player):
    player.click(CHAT_BOX)
    player.type("/profile " + player.name)
    player.display.key("Return")
    player.wait("ProfileScreen::TextsShown", 30)
    player.wait("ProfileScreen::LaddersShown", 30)
    player.road.settle()


def expect_profile_texts(player, texts):
    """The profile's texts the program's log shows last are these."""
    with open(player.program.log.name, errors="replace") as log:
        shown = re.findall(r"profile texts: (.*)", log.read())
    if not shown or shown[-1].strip() != texts:
        fail("%s's profile shows the texts %r, not %r" % (player.name, shown[-1] if shown else None, texts))


def work_log(player):
    """The service's log, beside the players' folders."""
    return os.path.join(os.path.dirname(player.root), "service.log")


def wait_for_service_line(path, text, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        with open(path) as log:
            if text in log.read():
                return
        time.sleep(0.3)
    fail("the service did not log '%s' within %d s" % (text, seconds))


DUELS = (0, 3, "Demo duels", "Duels on the demo map.")


def start_server(program, work, source, pool_types=(DUELS,)):
    """The service on loopback; its map pool holds one entry on the demo map for each game type
    (kind, entry id, name, description)."""
    folder = os.path.join(work, "service")
    os.makedirs(folder)
    # One banner, the program's own local picture, whose click names a web address.
    os.makedirs(os.path.join(folder, "files"))
    shutil.copy(os.path.join(source, "data", "base", "ui", "banner.tbnr"), os.path.join(folder, "files", "ad.tbnr"))
    with open(os.path.join(folder, "banners.txt"), "w") as banners:
        banners.write("ad.tbnr https://example.org/tessera/season\n")
    with open(os.path.join(folder, "news.txt"), "w") as news:
        news.write("Tessera news\n2025-11-02 Welcome to the online service.\n"
                   "2025-12-30 The ladder's second season opens.\n")
    with open(os.path.join(folder, "notice.txt"), "w") as notice:
        notice.write("Welcome to the loopback online service.")
    def text(value):
        return value.encode() + b"\0"
    pool = struct.pack("<IB", 7, len(pool_types))
    for kind, entry_id, name, description in pool_types:
        pool += bytes([kind, 1, entry_id]) + text(name) + bytes([1])
        pool += text("maps\\demo.tmap") + struct.pack("<I", 0) + text(description)
    with open(os.path.join(folder, "files", "map-pool"), "wb") as out:
        out.write(pool)
    with open(os.path.join(folder, "files", "online-notice"), "w") as terms:
        terms.write("Play fair.\nBe kind in the chat.\nAccounts that cheat are closed.\n")
    log = open(os.path.join(work, "service.log"), "w+")
    proc = subprocess.Popen([program, "-datadir", folder, "-bind", "127.0.0.1", "-port", "0"],
                            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        log.seek(0)
        text = log.read()
        port = re.search(r"listening on 127\.0\.0\.1:(\d+)", text)
        pin = re.search(r"fingerprint \(SHA-256\) ([0-9A-Fa-f:]{64,95})", text)
        if port and pin:
            return proc, int(port.group(1)), pin.group(1)
        if proc.poll() is not None:
            fail("tessera-online ended at once:\n" + text)
        time.sleep(0.2)
    proc.kill()
    fail("tessera-online did not say it listens")


def start_second_display():
    """A second virtual display for the second window; its name."""
    xvfb = shutil.which("Xvfb")
    if xvfb is None:
        print("SKIP: no Xvfb for the second window", flush=True)
        sys.exit(road.SKIP)
    read, write = os.pipe()
    proc = subprocess.Popen([xvfb, "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT),
                             "-nolisten", "tcp", "-ac"], pass_fds=(write,), stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    deadline = time.monotonic() + 30
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    if not number.strip():
        proc.kill()
        fail("the second virtual display did not start")
    return proc, ":" + number.decode().strip()


class Player:
    """One program in its own window, display, home and runtime folder."""

    def __init__(self, name, options, work, display_name, port, pin):
        self.name = name
        root = os.path.join(work, name)
        self.root = root
        data = os.path.join(root, "data")
        os.makedirs(data)
        for part in ("base", "fonts", "maps"):
            shutil.copytree(os.path.join(options.source, "data", part), os.path.join(data, part))
        address = "127.0.0.1:%d" % port
        with open(os.path.join(data, "base", "settings", "gateways.txt"), "w") as out:
            out.write("[Gateways]\nVersion=9000\n\n[GatewayList]\n1=%s\n\n[%s]\nZone=0\nName=Loopback\n"
                      % (address, address))
        home, runtime, tmp = (os.path.join(root, n) for n in ("home", "runtime", "tmp"))
        for folder in (home, runtime, tmp):
            os.makedirs(folder, mode=0o700)
        settings = os.path.join(home, ".config", "tessera", "settings.cfg")
        os.makedirs(os.path.dirname(settings))
        with open(settings, "w") as out:
            out.write("# tessera settings 1\n[Online]\nCertificateFingerprint=%s\n" % pin)
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, TMPDIR=tmp, TESSERA_NO_EXTERNAL_LINKS="1")
        if display_name:
            env["DISPLAY"] = display_name
        args = ["-datadir", data, "-window", "-opengl", "-loglevel", "debug"]
        self.display = road.Display(display_name)
        self.program = road.Program(options.host, args, env,
                                    os.path.join(options.artefacts, "stderr-%s.txt" % name))
        self.road = road.Road(self.display, self.program, options.artefacts, WIDTH, HEIGHT)

    def click(self, point):
        self.display.click(*self.road.at(*point))
        time.sleep(0.3)

    def type(self, text):
        names = {" ": "space", "/": "slash", "-": "minus"}
        for letter in text:
            self.display.key(names.get(letter, letter))

    def field(self, point, text):
        self.click(point)
        self.type(text)

    def wait(self, step, seconds=60):
        self.program.wait_for(STEP + step, seconds)

    def shot(self, name):
        self.road.shot("%s-%s" % (self.name, name), self.road.settle(8))

    def stop(self):
        self.program.stop()
        self.display.close()


def change_password(player, name, old, new):
    """The change-password panel: a wrong present password is refused, the right one changes it."""
    player.click(CHANGE_PASSWORD)
    player.road.settle()
    player.field(CHANGE_NAME, name)
    player.field(CHANGE_OLD, "wrong1")
    player.field(CHANGE_NEW, new)
    player.field(CHANGE_CONFIRM, new)
    player.click(CHANGE_OK)
    player.wait("OnlineAccountScreen::PasswordChangeAnswered", 30)
    player.shot("4b-password-change-refused")
    player.display.key("Return")
    time.sleep(0.5)
    # The present password box was emptied and has the focus; the new ones were emptied too.
    player.type(old)
    player.field(CHANGE_NEW, new)
    player.field(CHANGE_CONFIRM, new)
    player.click(CHANGE_OK)
    player.wait("OnlineAccountScreen::PasswordChangeAnswered", 30)
    player.shot("4c-password-changed")
    player.display.key("Return")
    player.road.settle()


def log_in(player, name, password, new_password=None):
    player.wait("ScreenManager::SwitchTo", 90)
    player.shot("1-main-menu")
    player.road.click_until(ONLINE_ROW[0], ONLINE_ROW[1], STEP + "ScreenManager::SwitchTo")
    player.road.settle()
    player.shot("2-account-screen")
    # A new account on the create panel; its message closes with Enter.
    player.click(NEW_ACCOUNT)
    player.road.settle()
    player.shot("2b-account-terms")
    player.click(TEXT_CREATE)
    player.road.settle()
    player.field(CREATE_NAME, name)
    player.field(CREATE_PASSWORD, password)
    player.field(CREATE_CONFIRM, password)
    player.shot("3-new-account")
    player.click(CREATE_OK)
    player.wait("OnlineAccountScreen::CreateAnswered", 30)
    player.shot("4-account-created")
    player.display.key("Return")
    player.road.settle()
    if new_password:
        change_password(player, name, password, new_password)
        password = new_password
    # A wrong password: the name stays and the password box keeps the focus.
    player.click(PASSWORD_BOX)
    player.type("wrong1")
    player.display.key("Return")
    player.wait("OnlineAccountScreen::LoginAnswered", 30)
    player.shot("5-wrong-password")
    player.display.key("Return")
    time.sleep(0.5)
    player.type(password)
    player.display.key("Return")
    player.wait("OnlineAccountScreen::LoginAnswered", 30)
    player.wait("OnlineChatScreen::ChannelJoined", 30)
    player.shot("6-chat")


def log_in_again(player, password):
    """The second login names the account used last: the menu's dialog asks for its password."""
    player.road.settle()
    player.road.click_until(ONLINE_ROW[0], ONLINE_ROW[1], STEP + "OnlineLoginRow::AccountChecked")
    player.road.settle()
    player.shot("12-login-dialog")
    player.type("wrong1")
    player.display.key("Return")
    player.wait("OnlineLoginRow::LoginAnswered", 30)
    player.road.settle()
    player.shot("13-login-dialog-wrong-password")
    player.type(password)
    player.display.key("Return")
    player.wait("OnlineChatScreen::ChannelJoined", 30)
    player.shot("14-chat-after-dialog")
    player.click(NEWS_TAB)
    player.wait("OnlineChatScreen::NewsShown", 30)
    player.road.settle()
    player.shot("15-news-tab")
    player.click(NEWS_BACK)
    player.click(CHANNELS_TAB)
    player.wait("OnlineChatScreen::ChannelsListed", 30)
    player.road.settle()
    player.shot("16-channels-tab")
    player.field(CHANNEL_NAME, "Elsewhere")
    player.click(JOIN)
    player.wait("OnlineChatScreen::ChannelJoined", 30)
    player.road.settle()
    player.shot("17-other-channel")
    player.road.click_until(LEAVE[0], LEAVE[1], STEP + "ScreenManager::SwitchTo")
    player.shot("18-main-menu-last")


def play_online_game(alice, bob):
    """Alice creates a game through the service; bob finds it in the list and joins it."""
    alice.click(CREATE_GAME)
    alice.wait("OnlineCreateGameScreen::Shown", 30)
    alice.road.settle()
    alice.shot("19-create-game")
    alice.field(CREATE_GAME_NAME, "duel")
    alice.display.key("Return")
    alice.wait("OnlineCreateGameScreen::Created", 60)
    alice.shot("20-lobby-host")
    bob.click(GAMES)
    bob.wait("OnlineGameListScreen::Shown", 30)
    # The list fills within a round of the listing.
    time.sleep(4.0)
    bob.click(GAME_ROW)
    bob.road.settle()
    bob.shot("21-game-list")
    bob.click(GAME_JOIN)
    bob.wait("OnlineGameListScreen::Joined", 60)
    time.sleep(2.0)
    bob.shot("22-lobby-guest")
    alice.shot("22-lobby-host-with-guest")
    for player in (bob, alice):
        player.road.click_until(LOBBY_LEAVE[0], LOBBY_LEAVE[1], STEP + "OnlineServiceScreen::SubScreenShown")
        player.road.settle()
    alice.shot("23-back-in-service")


def enter_again(player, password):
    """The menu's login dialog takes the password of the account used last: the chat."""
    player.road.settle()
    player.road.click_until(ONLINE_ROW[0], ONLINE_ROW[1], STEP + "OnlineLoginRow::AccountChecked")
    player.road.settle()
    player.type(password)
    player.display.key("Return")
    player.wait("OnlineChatScreen::ChannelJoined", 30)


def search_arranged_game(alice, bob):
    """Both search an arranged game on the pool's entry; the service matches them."""
    for player in (alice, bob):
        player.click(ARRANGED)
        player.wait("ArrangedSearchScreen::PoolLoaded", 30)
        player.road.settle()
        player.shot("24-arranged-search")
        player.click(ARRANGED_SEARCH)
        player.wait("ArrangedSearchScreen::Searching", 30)
        if player is alice:
            player.shot("25-searching")
    for player in (alice, bob):
        player.wait("ArrangedSearchScreen::GameReady", 60)
    time.sleep(2.0)
    alice.shot("26-arranged-lobby-host")
    bob.shot("26-arranged-lobby-guest")
    for player in (bob, alice):
        player.road.click_until(LOBBY_LEAVE[0], LOBBY_LEAVE[1], STEP + "OnlineServiceScreen::SubScreenShown")
        player.road.settle()
    for player in (alice, bob):
        player.road.click_until(LEAVE[0], LEAVE[1], STEP + "ScreenManager::SwitchTo")


def walk(alice, bob):
    log_in(alice, "alice", "secret1", "secret3")
    log_in(bob, "bob", "secret2")
    alice.wait("OnlineChatScreen::UserListed", 30)
    # Bob whispers; alice's chat shows it.
    bob.click(CHAT_BOX)
    bob.type("/w alice meet me west")
    bob.display.key("Return")
    alice.wait("OnlineChatScreen::WhisperReceived", 30)
    alice.shot("7-whisper-received")
    bob.shot("7-whisper-sent")
    # Alice adds bob to her contacts.
    alice.click(CONTACTS)
    alice.wait("OnlineChatScreen::ContactsShown", 30)
    alice.field(CONTACT_NAME, "bob")
    alice.click(ADD_CONTACT)
    time.sleep(1.0)
    alice.wait("OnlineChatScreen::ContactsShown", 30)
    alice.shot("8-contact-added")
    # F1 in the chat box shows the service's text over a shade; Escape closes only it.
    alice.click(CHAT_BOX)
    alice.display.key("F1")
    alice.wait("OnlineChatScreen::ServiceTextShown", 30)
    alice.road.settle()
    alice.shot("8b-service-text")
    alice.display.key("Escape")
    alice.road.settle()
    # The service's banner is shown; a click on it asks once before its address is opened (links
    # are off here, and the service hears that it could not be opened).
    wait_for_service_line(work_log(alice), "banner 1 shown to alice", 60)
    alice.road.click_until(BANNER[0], BANNER[1], STEP + "BannerFrame::LinkAsked")
    alice.road.settle()
    alice.shot("8c-banner-question")
    alice.display.key("Return")
    alice.wait("BannerFrame::LinkOpened", 30)
    wait_for_service_line(work_log(alice), "banner 1 could not be opened by alice", 30)
    alice.road.settle()
    # The chat's profile command shows alice's own profile: her ladders with their bars and the
    # portrait of the race she won most with, her two texts, which she types and which go to the
    # service when she goes back, and the title the service's operator gave her in its store.
    give_title(alice, "Tournament winner")
    show_own_profile(alice)
    alice.field(PROFILE_ABOUT, "likes ramps")
    alice.field(PROFILE_LOCATION, "the west")
    alice.display.key("Escape")
    alice.wait("OnlineServiceScreen::SubScreenShown", 30)
    alice.road.settle()
    show_own_profile(alice)
    expect_profile_texts(alice, "alice: likes ramps | the west | Tournament winner")
    alice.shot("8d-profile")
    alice.display.key("Escape")
    alice.wait("OnlineServiceScreen::SubScreenShown", 30)
    alice.road.settle()
    # Bob reads all three on alice's profile, where he edits none.
    bob.click(CHAT_BOX)
    bob.type("/profile alice")
    bob.display.key("Return")
    bob.wait("ProfileScreen::TextsShown", 30)
    expect_profile_texts(bob, "alice: likes ramps | the west | Tournament winner")
    bob.road.settle()
    bob.shot("8e-profile-of-alice")
    bob.display.key("Escape")
    bob.wait("OnlineServiceScreen::SubScreenShown", 30)
    bob.road.settle()
    # Alice invites bob; bob accepts in the panel.
    alice.click(CHAT_BOX)
    alice.type("/invite bob")
    alice.display.key("Return")
    bob.wait("OnlineChatScreen::InvitationShown", 30)
    bob.shot("9-invitation")
    bob.click(ACCEPT)
    bob.wait("OnlineChatScreen::TeamJoined", 30)
    bob.shot("10-team-joined")
    alice.shot("10-invitation-accepted")
    play_online_game(alice, bob)
    # Escape on the chat tab leaves the service as Leave does.
    alice.display.key("Escape")
    alice.wait("ScreenManager::SwitchTo", 30)
    alice.shot("11-main-menu-again")
    bob.road.click_until(LEAVE[0], LEAVE[1], STEP + "ScreenManager::SwitchTo")
    bob.shot("11-main-menu-again")
    log_in_again(alice, "secret3")
    enter_again(alice, "secret3")
    enter_again(bob, "secret2")
    search_arranged_game(alice, bob)
    for player in (alice, bob):
        player.display.key("Escape")
        try:
            status = player.program.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            fail("Escape on %s's main menu did not end the program" % player.name)
        if status != 0:
            fail("%s's program ended with status %d" % (player.name, status))


def inner(options):
    os.makedirs(options.artefacts, exist_ok=True)
    for old in os.listdir(options.artefacts):
        if old.endswith(".png") or old.endswith(".txt"):
            os.remove(os.path.join(options.artefacts, old))
    server_program = os.path.join(os.path.dirname(os.path.dirname(options.host)), "server", "tessera-online")
    if not os.path.exists(server_program):
        fail("no tessera-online beside the program at " + server_program)
    work = tempfile.mkdtemp(prefix="tessera-xvfb-online-")
    second = None
    server = None
    players = []
    try:
        server, port, pin = start_server(server_program, work, options.source)
        second, second_name = start_second_display()
        players.append(Player("alice", options, work, None, port, pin))
        players.append(Player("bob", options, work, second_name, port, pin))
        walk(*players)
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
    return road.run_check(__file__, inner, "the online road ran through two real windows", ROAD_SECONDS,
                          "the online road")


if __name__ == "__main__":
    sys.exit(main())
