/*
 * Drives the online service in-process, without sockets: Send encodes a message into a frame and
 * hands it to Receive, and the callbacks given to the service in Start file its output into sent,
 * closed and log. The lookups then scan those records and tell answers from events by whether a
 * frame's request number is zero. LoggedIn builds on Connect and stores the session token that
 * later sends carry. The records and the clock are kept across a second Start, so a test can
 * restart the service over the same database.
 */
#pragma once
// A service over a store in a temporary folder, with a clock the test moves and every frame it
// sends kept per connection, decoded.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "online_service.h"
#include "sqlite_storage.h"

namespace tessera::online {

class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-online-XXXXXX").string();
        // mkdtemp writes the generated name over the X's in pattern itself, so pattern is the real
        // path afterwards; on failure the path stays empty.
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The error_code form reports a failed removal instead of throwing, which must not happen
        // in a destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

class ServiceFixture : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }

    void Start(ServiceSettings settings = {}) {
        // The service holds a reference to the storage, so it goes first; the old storage then
        // closes the file before it is opened again.
        service.reset();
        storage.reset();
        std::string error;
        storage = SqliteStorage::Open(folder.Path() + "/online.db", error);
        ASSERT_TRUE(storage) << error;
        service = std::make_unique<OnlineService>(
            *storage, std::move(settings),
            [this](ConnectionId id, std::vector<std::uint8_t> bytes) {
                auto decoded = protocol::DecodeFrame(bytes);
                ASSERT_TRUE(decoded.message.has_value()) << "the service sent a frame that does not read";
                sent[id].push_back(std::move(decoded));
            },
            [this](ConnectionId id) { closed.push_back(id); }, [this] { return now; },
            [this](const std::string& line) { log.push_back(line); });
    }

    // A connection that said hello.
    ConnectionId Connect() {
        const ConnectionId id = service->Open("test:" + std::to_string(sent.size()));
        Send(id, protocol::Hello{1, "test", ""});
        return id;
    }

    void Send(const ConnectionId id, const protocol::OnlineMessage& message) {
        // The counter is shared by all connections and raised before use, so the first request is
        // 1. Before a login, tokens[id] creates a value-initialized token.
        service->Receive(id, protocol::EncodeFrame(message, ++request, tokens[id]));
    }

    // The last answer to the last request of the connection.
    const protocol::OnlineMessage& LastAnswer(const ConnectionId id) {
        // Searches from the newest frame back, skipping events. The reference points into sent, so
        // copy what is needed before more frames arrive for this connection.
        for (auto it = sent[id].rbegin(); it != sent[id].rend(); ++it) {
            if (it->header.requestNumber != 0) return *it->message;
        }
        static const protocol::OnlineMessage none = protocol::StatusReply{9999};
        return none;
    }

    std::uint32_t LastStatus(const ConnectionId id) {
        return std::visit(
            [](const auto& m) -> std::uint32_t {
                if constexpr (requires { m.status; }) {
                    return m.status;
                } else {
                    // 9999 stands both for no answer yet and for an answer without a status field.
                    return 9999;
                }
            },
            LastAnswer(id));
    }

    // Events of a kind the connection received, in order.
    template <class Message>
    std::vector<Message> Events(const ConnectionId id) {
        std::vector<Message> events;
        for (const auto& frame : sent[id]) {
            if (frame.header.requestNumber == 0 && std::holds_alternative<Message>(*frame.message)) {
                events.push_back(std::get<Message>(*frame.message));
            }
        }
        return events;
    }

    ConnectionId LoggedIn(const std::string& name, const std::string& password = "password1") {
        const ConnectionId id = Connect();
        // The answer to the creation is not checked; the login's reply alone decides.
        Send(id, protocol::CreateAccount{name, password});
        Send(id, protocol::LogIn{name, password});
        const auto* reply = std::get_if<protocol::LogInReply>(&LastAnswer(id));
        EXPECT_TRUE(reply && reply->status == 1) << name;
        if (reply) tokens[id] = reply->sessionToken;
        return id;
    }

    bool Logged(const std::string& part) const {
        for (const auto& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // Declared before storage and service, so it is destroyed after them and the folder is removed
    // once the database is closed.
    TemporaryFolder folder;
    std::unique_ptr<SqliteStorage> storage;
    std::unique_ptr<OnlineService> service;
    std::uint64_t now = 1000;
    std::uint32_t request = 0;
    std::map<ConnectionId, protocol::SessionToken> tokens;
    std::map<ConnectionId, std::vector<protocol::DecodedFrame>> sent;
    std::vector<ConnectionId> closed;
    std::vector<std::string> log;
};

}  // namespace tessera::online
