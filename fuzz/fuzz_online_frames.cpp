// The online service's frames as either side reads them: the bytes are a stream cut into frames,
// and every frame that reads is written again and must give back the same bytes.
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes a seed of each message and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>

#include "protocol/online_frame.h"

namespace {

using namespace tessera::protocol;

// Returns at once when the variable is unset, which is the normal fuzzing case; otherwise it never
// returns to its caller.
void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    // All zero but the first byte, and shared by the CreateGame, GameListing and SearchResult
    // seeds below.
    GameEntryBytes entry{};
    entry[0] = 'G';
    // Each element becomes one seed file, so a new message type needs an entry here to be seeded.
    // In LadderRecordReply the packed word 2 | 0x81 << 8 | 10 << 16 comes to 0xA8102, built from
    // the same 2, 0x81 and 10 that its last list holds as separate values.
    const OnlineMessage seeds[] = {
        Hello{1, "tessera", "alice"},
        CreateAccount{"alice", "password1"},
        LogIn{"alice", "password1"},
        CheckAccount{"alice"},
        HelloReply{16, "Loopback", "", "alice"},
        JoinChannel{"Lobby"},
        SendCommand{"/w bob hello"},
        CreateGame{entry, 2},
        JoinGame{1, "G", "secret"},
        GameData{1, {1, 2, 3}},
        ReportResult{1, {{"alice", 1, 2}, {"bob", 0, 8}}, {3, 0, 0, 0}},
        GameListing{42, {{1, entry, 1, 2, 1}}},
        LadderReply{1, {{1, "alice", 1, 0, 10}}},
        ChatEvent{5, 0, "bob", "hi"},
        ContactList{{{"bob", 1, 2, "Lobby"}, {"carol", 0, 0, ""}}},
        AnswerInvitation{1},
        Invitation{"bob", {{"carol"}}, 30},
        ClickBanner{3},
        BannerNotice{3, 2, 1},
        BannerOffer{1, 3, "banners/first.tbnr"},
        BannerAddress{1, 3, "https://example.org/"},
        SearchGame{7, 0, 1, 3, 1000, 32, 0},
        CreateGroup{{{"bob"}, {"carol"}}},
        GroupFormed{48, 2, {{"alice"}}, "bob", 2},
        SearchResult{1, 4, 2, 1, 0, entry},
        ResumeGame{1, 2, SessionToken{4}, {{1, 300}}},
        GameResumed{1, "bob", SessionToken{5}, {{1, 120}}},
        EnterChat{"alice", ""},
        ChatEntered{1, "alice", "XLRQ 1 0 0", "alice"},
        GetLadderRecord{"bob", 0},
        LadderRecordReply{
            1,
            "bob",
            {{kSoloLadderCode, 1, 2 | 0x81u << 8 | 10u << 16, 1}, {kTeamLadderCode, 1u << 16, 1, 0}},
            {{0, 0}, {1, 0}, {0, 1}},
            {{1, 0, 2, 0x81, 10, 1, 8, {{"bob"}, {"dave"}}}}},
        RefuseMember{2, 12},
        GetProfileTexts{"bob", {{"about"}, {"location"}, {"title"}}},
        SetProfileTexts{"alice", {{"about", "likes ramps"}, {"location", "the west"}}},
        ProfileTexts{1, "bob", {{"about", "hi"}, {"location", ""}, {"title", "champion"}}},
    };
    int index = 0;
    for (const OnlineMessage& message : seeds) {
        // A request number and token that are not zero put real values in the header as well as in
        // the body.
        const auto bytes = EncodeFrame(message, 7, SessionToken{1, 2, 3});
        // The type number names the file and trunc replaces an old one, so two seeds of one type
        // would leave only the later. The folder must already exist, as ofstream creates none.
        std::ofstream file(std::string(folder) + "/message_" + std::to_string(MessageType(message)) + ".bin",
                           std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ++index;
    }
    std::exit(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs on the first input only, so later inputs skip the environment
    // lookup.
    static const bool seeded = (WriteSeedsIfAsked(), true);
    (void)seeded;
    FrameSplitter splitter;
    // Two pieces, so frames cut across reads are read too.
    const std::size_t half = size / 2;
    // With 7 bytes the first piece is 3 and the second 4; with 1 byte the first is empty.
    splitter.Append(std::span<const std::uint8_t>(data, half));
    for (int piece = 0; piece < 2; ++piece) {
        while (auto frame = splitter.Next()) {
            const DecodedFrame decoded = DecodeFrame(*frame);
            // A refused frame is skipped, not fatal, and the message is dereferenced only past
            // this check.
            if (decoded.error != FrameError::kNone) continue;
            // Request number and token come from the decoded header because the comparison covers
            // the whole frame. A frame the decoder accepts in a form the encoder would not write
            // aborts here.
            if (EncodeFrame(*decoded.message, decoded.header.requestNumber, decoded.header.token) != *frame) {
                std::abort();
            }
        }
        // Added only once the first half has no whole frame left, so a frame cut at the middle is
        // completed here.
        if (piece == 0) splitter.Append(std::span<const std::uint8_t>(data + half, size - half));
    }
    return 0;
}
