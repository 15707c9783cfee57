// tessera-online as a user runs it: over TLS on loopback, stopped by signals, restarted.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include "protocol/online_client_link.h"
#include "server_process.h"
#include "service_test_support.h"

namespace tessera::online {
namespace {

using namespace protocol;

constexpr int kWaitMs = 20000;

// The command goes through the shell, so redirections in it work, and only standard output is
// collected. exitCode is -1 when the command did not exit normally, and stays untouched when the
// pipe cannot be opened.
std::string RunForOutput(const std::string& command, int& exitCode) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = ::pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

class ServerProcessTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.Start(TESSERA_ONLINE_PATH, folder.Path())) << server.Log(); }

    // Connects with the fingerprint the server logged and says hello. The result is null when
    // there is no connection; a refused hello fails the test but still returns the link.
    std::unique_ptr<OnlineClientLink> Client() {
        std::string error;
        auto link = OnlineClientLink::Connect("127.0.0.1", server.Port(), server.Fingerprint(), error);
        EXPECT_TRUE(link) << error;
        if (!link) return nullptr;
        auto hello = link->WaitAnswer(link->Send(Hello{1, "test", ""}), kWaitMs);
        EXPECT_TRUE(hello && std::get<HelloReply>(*hello).status == 1) << link->Error();
        return link;
    }

    // Reduces an answer of whatever type to one number, so a failed comparison shows what
    // happened: 9999 for no answer at all, 9998 for a message type without a status field.
    static std::uint32_t Status(const std::optional<OnlineMessage>& answer) {
        if (!answer) return 9999;
        return std::visit(
            [](const auto& m) -> std::uint32_t {
                if constexpr (requires { m.status; }) {
                    return m.status;
                } else {
                    return 9998;
                }
            },
            *answer);
    }

    // Opens a new connection and logs in on it. Pass create as false for an account that exists
    // already, as after a restart. A failed login is recorded as a test failure, yet the link is
    // returned, so a non-null result does not prove the login.
    std::unique_ptr<OnlineClientLink> LoggedIn(const std::string& name, const bool create = true) {
        auto link = Client();
        if (!link) return nullptr;
        if (create) {
            EXPECT_EQ(Status(link->WaitAnswer(link->Send(CreateAccount{name, "password1"}), kWaitMs)), 1u);
        }
        auto answer = link->WaitAnswer(link->Send(LogIn{name, "password1"}), kWaitMs);
        EXPECT_EQ(Status(answer), 1u) << name;
        if (answer && std::holds_alternative<LogInReply>(*answer)) {
            link->SetToken(std::get<LogInReply>(*answer).sessionToken);
        }
        return link;
    }

    // Members are destroyed in reverse order: the server is stopped before the folder it writes to
    // goes away.
    TemporaryFolder folder;
    ServerProcess server;
};

TEST(ServerCommandLine, HelpListsTheOptionsAndBadLinesAreRefused) {
    int code = -1;
    const std::string help = RunForOutput(std::string(TESSERA_ONLINE_PATH) + " --help", code);
    EXPECT_EQ(code, 0);
    for (const char* option : {"-datadir", "-port", "-bind", "-cert", "-key", "-database", "SIGTERM"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // By the rules of ParseServerOptions each line breaks a different one: no data folder, a
    // missing value, a port above 65535, a certificate without its key, an unknown name. The
    // unknown option carries a value because without one it would be refused for that instead.
    for (const char* line :
         {"", " -datadir", " -datadir x -port 70000", " -datadir x -cert only.pem", " -frobnicate 1"}) {
        RunForOutput(std::string(TESSERA_ONLINE_PATH) + line + " 2>/dev/null", code);
        EXPECT_EQ(code, 2) << line;
    }
}

TEST_F(ServerProcessTest, MakesItsCertificateAndTalksOnlyToClientsThatPinIt) {
    struct stat key {};
    ASSERT_EQ(::stat((folder.Path() + "/server-key.pem").c_str(), &key), 0);
    // The mask keeps the group and other bits: mode 0600 gives 0, while 0640 would leave 040.
    EXPECT_EQ(key.st_mode & 077, 0u) << "the key is readable by others";
    EXPECT_EQ(server.Fingerprint(), CertificateFingerprint(folder.Path() + "/server-cert.pem"));
    EXPECT_TRUE(Client());

    std::string error;
    std::string wrong = server.Fingerprint();
    // Changes one character and keeps the length, so the pin is well formed but sure to differ.
    wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
    auto impostor = OnlineClientLink::Connect("127.0.0.1", server.Port(), wrong, error);
    // A wrong pin still yields a link here; the mismatch shows only when the test waits on it.
    ASSERT_TRUE(impostor);
    impostor->Send(Hello{1, "test", ""});
    EXPECT_FALSE(impostor->Wait(kWaitMs).has_value());
    EXPECT_FALSE(impostor->Open());
    EXPECT_NE(impostor->Error().find("not the pinned one"), std::string::npos) << impostor->Error();
    // Without a pin there is no connection at all.
    EXPECT_FALSE(OnlineClientLink::Connect("127.0.0.1", server.Port(), "", error));
}

TEST_F(ServerProcessTest, AHugeLengthEndsOnlyThatConnection) {
    auto bad = Client();
    ASSERT_TRUE(bad);
    const std::uint8_t huge[] = {0xF0, 0xFF, 0xFF, 0xFF, 1, 0};
    bad->SendRaw(huge);
    // Reads off whatever frames come before the link ends.
    while (bad->Wait(kWaitMs)) {
    }
    EXPECT_FALSE(bad->Open());
    // ServiceLoop::Serve gives this reason to the service when the splitter reports a broken
    // stream.
    EXPECT_NE(server.Log().find("frame length beyond the bound"), std::string::npos);
    // A new account and login show that the service still answers others.
    EXPECT_TRUE(LoggedIn("after"));
}

TEST_F(ServerProcessTest, ARestartMidGameKeepsAccountsResultsAndTheLadder) {
    {
        // The inner block ends the links to the first run before the server starts again.
        auto alice = LoggedIn("alice");
        auto bob = LoggedIn("bob");
        ASSERT_TRUE(alice && bob);
        GameEntryBytes entry{};
        std::memcpy(entry.data(), "First", 5);
        const auto created = alice->WaitAnswer(alice->Send(CreateGame{entry, 2}), kWaitMs);
        ASSERT_EQ(Status(created), 1u);
        const std::uint32_t gameId = std::get<GameJoined>(*created).gameId;
        ASSERT_EQ(Status(bob->WaitAnswer(bob->Send(JoinGame{gameId, {}, {}}), kWaitMs)), 1u);
        ASSERT_EQ(Status(alice->WaitAnswer(alice->Send(StartGame{}), kWaitMs)), 1u);
        // Both players send the same report, with 1 for bob and 0 for alice; the ladder read after
        // the restart must show that as bob's win.
        const ReportResult report{gameId, {{"alice", 0}, {"bob", 1}}, {1, 2, 3}};
        ASSERT_EQ(Status(alice->WaitAnswer(alice->Send(report), kWaitMs)), 1u);
        ASSERT_EQ(Status(bob->WaitAnswer(bob->Send(report), kWaitMs)), 1u);
        // A second game is under way when the service stops.
        ASSERT_EQ(Status(alice->WaitAnswer(alice->Send(protocol::LeaveGame{}), kWaitMs)), 1u);
        std::memcpy(entry.data(), "Second", 6);
        ASSERT_EQ(Status(alice->WaitAnswer(alice->Send(CreateGame{entry, 2}), kWaitMs)), 1u);
        // 0 means the server handled the signal and exited by itself; dying of SIGTERM would give
        // 128 + 15 = 143.
        EXPECT_EQ(server.Stop(SIGTERM), 0);
        // This has to be checked before the restart, because Start clears the log.
        EXPECT_NE(server.Log().find("stopped"), std::string::npos);
    }
    // The same folder brings back the same database. The port is chosen anew, and Client asks for
    // it on each connection.
    ASSERT_TRUE(server.Start(TESSERA_ONLINE_PATH, folder.Path())) << server.Log();
    auto bob = LoggedIn("bob", false);
    ASSERT_TRUE(bob);
    const auto ladder = bob->WaitAnswer(bob->Send(GetLadder{1, 10}), kWaitMs);
    ASSERT_EQ(Status(ladder), 1u);
    const auto& entries = std::get<LadderReply>(*ladder).entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "bob");
    EXPECT_EQ(entries[0].wins, 1u);
    EXPECT_EQ(entries[1].losses, 1u);
}

TEST_F(ServerProcessTest, KilledWhileWritingItsDatabaseStaysWhole) {
    auto writer = Client();
    ASSERT_TRUE(writer);
    // Many account creations in flight at once; the kill lands among them.
    std::vector<std::uint32_t> requests;
    for (int i = 0; i < 60; ++i)
        requests.push_back(writer->Send(CreateAccount{"user" + std::to_string(i), "password1"}));
    // Holds only names whose creation was answered with status 1. Whether an unanswered one
    // reached the database is left open and not checked.
    std::vector<std::string> acknowledged;
    // Stops at ten successes, so up to 50 of the 60 requests may still be unanswered when the kill
    // comes.
    for (int i = 0; i < 60 && acknowledged.size() < 10; ++i) {
        auto frame = writer->Wait(kWaitMs);
        if (!frame || !frame->message) break;
        // The distance from the first request's number gives the user: if the first was 3, an
        // answer to 8 belongs to user5. This needs the numbers to rise by one with each Send.
        if (Status(frame->message) == 1)
            acknowledged.push_back("user" + std::to_string(frame->header.requestNumber - requests[0]));
    }
    ASSERT_GE(acknowledged.size(), 10u);
    // SIGKILL cannot be caught, so the server gets no chance to finish or tidy up its writes.
    EXPECT_EQ(server.Stop(SIGKILL), 128 + SIGKILL);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() + "/online.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    // SQLite checks the file itself before the service's own storage opens it; a sound database
    // gives a single row, "ok".
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
    std::string error;
    auto storage = SqliteStorage::Open(folder.Path() + "/online.db", error);
    ASSERT_TRUE(storage) << error;
    // Every creation the service answered is there, with its standing.
    for (const std::string& name : acknowledged) {
        const auto account = storage->FindAccount(name);
        ASSERT_TRUE(account.has_value()) << name;
        EXPECT_EQ(storage->StandingOf(account->id).name, name);
    }
}

}  // namespace
}  // namespace tessera::online
