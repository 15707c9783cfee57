// The online service's rules fed what one client connection sends: the bytes are a stream of
// frames. Another account ("bob") is logged in beside it with a game open; when the first byte is
// odd, the connection logs in as "alice" first and every frame of the stream carries its session
// token, so the handlers behind the login are reached.
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes the seeds and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "online_service.h"
#include "protocol/online_frame.h"
#include "sqlite_storage.h"

namespace {

using namespace tessera::protocol;
using tessera::online::ConnectionId;

std::vector<std::uint8_t> Stream(const std::uint8_t first, const std::vector<OnlineMessage>& messages) {
    std::vector<std::uint8_t> bytes = {first};
    std::uint32_t number = 1;
    for (const OnlineMessage& message : messages) {
        const auto frame = EncodeFrame(message, number++, {});
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    GameEntryBytes entry{};
    std::memcpy(entry.data(), "Mine", 4);
    const std::pair<const char*, std::vector<std::uint8_t>> seeds[] = {
        {"accounts", Stream(0, {Hello{1, "t", ""}, CreateAccount{"carol", "password1"},
                                LogIn{"carol", "wrong"}, CheckAccount{"carol"}, LogIn{"ab", "x"},
                                ChangePassword{"carol", "password1", "password2"}})},
        {"chat", Stream(1, {JoinChannel{"Lobby"}, SendCommand{"hello"}, SendCommand{"/w bob hi"},
                            SendCommand{"/friends add bob"}, SendCommand{"/ignore bob"},
                            SendCommand{"/unignore bob"}, SendCommand{"/friends promote bob"},
                            StartContacts{}, RequestChannelList{}, LeaveChat{}})},
        {"games", Stream(1, {ListGames{}, JoinGame{0, "Open", ""}, GameData{1, {1, 2}}, LeaveGame{},
                             CreateGame{entry, 2}, RefuseMember{1, 12}, RefuseMember{2, 12}, StartGame{},
                             ReportResult{1, {{"alice", 1, 4}}, {}}})},
        {"search", Stream(1, {SearchGame{1, 0, 1, 3, 0, 32, 0}, SearchGame{1, 0, 1, 3, 0, 32, 0},
                              CancelSearch{}, CreateGroup{{{"bob"}}}, SearchGame{1, 2, 1, 1, 0, 1, 1},
                              LeaveGroup{}, CreateGroup{{{"alice"}, {"nobody"}}}})},
        {"profile", Stream(1, {GetProfile{"bob"}, SetProfile{"hi"}, GetLadder{1, 5}, StartNews{},
                               FetchFile{0, "../x"}, GetLadderRecord{"bob", 0}, GetLadderRecord{"", 7}})},
        {"profile_texts",
         Stream(1,
                {SetProfileTexts{"alice", {{"about", "hi"}, {"location", "west"}}},
                 SetProfileTexts{"bob", {{"about", "no"}}}, SetProfileTexts{"alice", {{"title", "queen"}}},
                 SetProfileTexts{"alice", {}}, GetProfileTexts{"alice", {{"about"}, {"location"}, {"title"}}},
                 GetProfileTexts{"nobody", {{"about"}}}, GetProfileTexts{"bob", {{"x"}}}})},
    };
    for (const auto& [name, bytes] : seeds) {
        std::ofstream file(std::string(folder) + "/" + name + ".bin", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::exit(0);
}

// The database of the current schema, made once in memory and kept by a connection of its own:
// each input's database is a page-for-page copy of it, also in memory. Opening a new one ran the
// schema's migrations, and a file copied per input spent most of an input's time in the file
// system and its syncs. A named in-memory database lives while a connection holds it.
constexpr const char* kTemplateName = "file:/fuzz-online-schema?vfs=memdb";
constexpr const char* kInputName = "file:/fuzz-online-input?vfs=memdb";

sqlite3* OpenMemory(const char* const name) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK)
        std::abort();
    return db;
}

sqlite3* SchemaDatabase() {
    static sqlite3* const db = [] {
        // The storage opens by name alone: names are read as URIs whatever the library's default.
        sqlite3_config(SQLITE_CONFIG_URI, 1);
        sqlite3* const held = OpenMemory(kTemplateName);
        std::string error;
        if (!tessera::online::SqliteStorage::Open(kTemplateName, error)) std::abort();
        // The migrations reached the held database, not a file of that name.
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(held, "PRAGMA user_version", -1, &read, nullptr) != SQLITE_OK ||
            sqlite3_step(read) != SQLITE_ROW ||
            sqlite3_column_int(read, 0) != tessera::online::SqliteStorage::SchemaVersion())
            std::abort();
        sqlite3_finalize(read);
        return held;
    }();
    return db;
}

// Holds the input's copy until it goes out of scope; the storage opens it by name meanwhile.
class InputDatabase {
  public:
    InputDatabase() : db_(OpenMemory(kInputName)) {
        sqlite3_backup* const copy = sqlite3_backup_init(db_, "main", SchemaDatabase(), "main");
        if (copy == nullptr || sqlite3_backup_step(copy, -1) != SQLITE_DONE ||
            sqlite3_backup_finish(copy) != SQLITE_OK)
            std::abort();
    }
    ~InputDatabase() { sqlite3_close(db_); }
    InputDatabase(const InputDatabase&) = delete;
    InputDatabase& operator=(const InputDatabase&) = delete;

  private:
    sqlite3* db_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool seeded = (WriteSeedsIfAsked(), true);
    (void)seeded;
    if (size == 0) return 0;
    std::string error;
    const InputDatabase database;
    auto storage = tessera::online::SqliteStorage::Open(kInputName, error);
    if (!storage) std::abort();
    tessera::online::ServiceSettings settings;
    // A cheap hash keeps each input quick; the rules around it are the same.
    settings.passwordCost = {16, 1, 1};
    settings.news = {"News", "item"};
    std::uint64_t now = 1;
    SessionToken token{};
    std::uint32_t lastNumber = 0;
    tessera::online::OnlineService service(
        *storage, settings,
        [&](ConnectionId, std::vector<std::uint8_t> bytes) {
            // Whatever the service sends must read.
            const DecodedFrame decoded = DecodeFrame(bytes);
            if (!decoded.message) std::abort();
            if (const auto* login = std::get_if<LogInReply>(&*decoded.message); login && login->status == 1) {
                token = login->sessionToken;
            }
            lastNumber = decoded.header.requestNumber;
        },
        [](ConnectionId) {}, [&now] { return now; }, [](const std::string&) {});
    auto send = [&](const ConnectionId id, const OnlineMessage& message) {
        service.Receive(id, EncodeFrame(message, 1, token));
    };
    const ConnectionId bob = service.Open("bob");
    send(bob, Hello{1, "t", ""});
    send(bob, CreateAccount{"bob", "password1"});
    send(bob, LogIn{"bob", "password1"});
    GameEntryBytes entry{};
    std::memcpy(entry.data(), "Open", 4);
    send(bob, CreateGame{entry, 4});
    token = {};
    const ConnectionId client = service.Open("fuzz");
    const bool loggedIn = (data[0] & 1) != 0;
    if (loggedIn) {
        send(client, Hello{1, "t", ""});
        send(client, CreateAccount{"alice", "password1"});
        send(client, LogIn{"alice", "password1"});
    }
    FrameSplitter splitter;
    splitter.Append(std::span<const std::uint8_t>(data + 1, size - 1));
    while (auto frame = splitter.Next()) {
        if (loggedIn && frame->size() >= kFrameHeaderBytes)
            std::memcpy(frame->data() + 12, token.data(), token.size());
        service.Receive(client, *frame);
        now += 100;
        service.Tick();
    }
    (void)lastNumber;
    service.Closed(client);
    service.Closed(bob);
    return 0;
}
