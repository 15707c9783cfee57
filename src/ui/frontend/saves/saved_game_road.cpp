/*
 * Writes the running game to a file and brings a saved one back. A save collects the header from
 * the net session, adds the body and writes both; a load checks the file first and then queues its
 * path for the next frame, where the start hooks take it. The path helpers turn the short path
 * kept in a game description into a full one and back, and the join check compares a guest's own
 * copy with the host's description. The in-game menus reach saving and loading through the
 * services object near the end.
 */
#include "ui/frontend/saves/saved_game_road.h"

#include <strings.h>

#include <algorithm>
#include <array>

#include "base/message_log.h"
#include "game/game.h"
#include "net/net_session.h"
#include "platform/app/application.h"
#include "platform/objects/next_frame_call.h"
#include "platform/support/debug_log.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/start/game_start_rules.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/menu/save_name.h"
#include "ui/game/menu/saved_game_body.h"
#include "ui/game/menu/saved_game_names.h"

namespace tessera::frontend {

namespace {

namespace names = saved_game_names;
namespace objects = platform::objects;

constexpr int kLiveRecord = 0;
// The player leaves through the menu's choice.
constexpr std::uint32_t kLeaveByChoice = 11;

void StartSavedGameNow(const std::string& path) {
    // The caller that queued the load has already been told kStarted, so a failure at this point
    // can only be logged.
    if (!StartSavedGameByHooks(path.c_str())) LogMessage("saved game: the saved game cannot be started", 5);
}
using PendingLoad = objects::NextFrameCall<&StartSavedGameNow>;

std::string WithForwardSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A network game is saved by its host, whose players may continue it together later.
bool MaySaveNow() {
    // The slot is looked up only for a remote game. A local one passes as soon as a game runs
    // under the provider and no replay record is active.
    return GetGame() != nullptr && IsProviderGameRunning() && !NetIsReplayRecordActive() &&
           (!NetIsRemoteGame() ||
            NetGetSlotOfPlayer(NetGetLocalPlayer(kLiveRecord), kLiveRecord) == kHostSlot);
}

bool MayLoadNow() {
    // Stricter than saving in one respect: a remote game refuses loads even to its host.
    return !NetIsRemoteGame() && !NetIsReplayRecordActive();
}

void EndGameByChoice() {
    LeaveProviderGame(kLeaveByChoice);
}

}  // namespace

// The header and body are gathered completely before the write, so every earlier return leaves an
// existing file at the path untouched.
bool SaveRunningGame(const char* const path, const char* const description) {
    if (GetGame() == nullptr || path == nullptr) return false;
    SavedGameHeader header;
    header.mapPath = ProviderGameMapPath();
    // A map path the reader would refuse makes a file nobody can load.
    if (!IsAcceptedRelativePath(header.mapPath.c_str())) {
        LogMessage("saved game: the map path of the game cannot be kept in a saved game", 5);
        return false;
    }
    std::array<std::uint8_t, names::kMaxSlotBytes> blob{};
    std::uint16_t length = 0;
    if (!NetGetGameDescription(header.setupRecord, NetGetActiveRecord()) ||
        !NetGetSetupBlob(length, blob, kLiveRecord))
        return false;
    // The reported length is capped at the buffer size, so a larger value cannot make the copy
    // read past the blob.
    header.slotBytes.assign(blob.begin(), blob.begin() + std::min<std::size_t>(length, blob.size()));
    SetupSlotList slots;
    // Slots that cannot be read do not stop the save; networkStartValue then keeps the header's
    // default.
    if (ReadSetupSlotList(header.slotBytes, slots)) header.networkStartValue = SavedGuestSeat(slots);
    header.gameTime = NetGetGameTime();
    // Computed from the map as it is now. CheckSavedGameFile compares it with the map found at
    // load time.
    header.mapCheckValue = ComputeMapCheckValue(header.mapPath.c_str());
    header.description = description != nullptr ? description : "";
    const std::vector<std::uint8_t> body = WriteRunningGameBody();
    if (body.empty() || !WriteSavedGameFile(path, header, body)) return false;
    // What a load of the file must continue from.
    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                "saved game: %s saved at game time %u ms, state digest %08x, state hash %08x",
                                path, header.gameTime, NetComputeStateDigest(), GetGame()->StateHash());
    return true;
}

SavedGameLoad CheckSavedGameFile(const char* const path) {
    SavedGameFile file;
    // The tests run from left to right: a null path stops before anything tries to use it, and the
    // map path and body are looked at only once the header has been read.
    if (path == nullptr || !HasSavedGameBuild(path, names::kMaxReadableBuild) || file.ReadHeader(path) == 0 ||
        file.mapPath().empty() || !IsWholeSavedGameBody(file.Body()))
        return SavedGameLoad::kLoadFailed;
    // Tested before the check value, so that a deleted map is reported as missing and not as
    // changed.
    if (!platform::support::FileExists(
            platform::support::ResolveAgainstBasePath(file.mapPath().c_str()).c_str()))
        return SavedGameLoad::kMapMissing;
    if (!CheckSavedGameMap(file.mapPath().c_str(), file.mapCheckValue())) return SavedGameLoad::kMapMismatch;
    return SavedGameLoad::kStarted;
}

SavedGameLoad LoadSelectedGame(const char* const path) {
    const SavedGameLoad check = CheckSavedGameFile(path);
    if (check != SavedGameLoad::kStarted) return check;
    // The running game, its interface and the frame that asked go at a safe point: the next frame.
    PendingLoad::Ask(path);
    return SavedGameLoad::kStarted;
}

const std::string& PendingSavedGameLoad() {
    return PendingLoad::Pending();
}

void RunPendingSavedGameLoad() {
    PendingLoad::RunNow();
}

std::string ResolveSavedGamePath(const char* const descriptionPath) {
    if (descriptionPath == nullptr || *descriptionPath == '\0') return {};
    // Converted before the test for an absolute path, so a leading backslash counts as absolute
    // too.
    const std::string path = WithForwardSlashes(descriptionPath);
    if (path.front() == '/') return path;
    if (!IsAcceptedRelativePath(descriptionPath)) return {};
    // Under the data folder, whatever the working folder is.
    char base[names::kMaxPathBytes];
    if (platform::app::GetBaseDirectory(base, sizeof base) == 0) return {};
    // Joined without a separator, so the base must end in a slash: "/data/" and "saves\a.tsav"
    // give "/data/saves/a.tsav".
    return base + path;
}

std::string MapOfGamePath(const char* const descriptionPath) {
    if (descriptionPath == nullptr) return {};
    const std::size_t length = std::char_traits<char>::length(descriptionPath);
    const std::size_t extension = std::char_traits<char>::length(names::kExtension);
    // The ending is compared without regard to case. With an extension of 5 characters, a path of
    // 12 is compared from offset 7. A path no longer than the extension itself is taken as a map.
    if (length <= extension || strcasecmp(descriptionPath + length - extension, names::kExtension) != 0)
        return descriptionPath;
    SavedGameFile file;
    const std::string path = ResolveSavedGamePath(descriptionPath);
    return !path.empty() && file.ReadHeader(path.c_str()) == 1 ? file.mapPath() : std::string();
}

std::string DescriptionPathOfSave(const std::string& path) {
    const std::string folder = SavesFolderPath();
    const std::string plain = WithForwardSlashes(path);
    std::string kept = plain;
    // The folder text must end in a slash for the parts to join correctly. With the folder
    // "/data/saves/" (12 characters), "/data/saves/a.tsav" keeps "a.tsav" behind the short folder
    // name and a backslash. The folder's own path, with nothing after it, is not shortened.
    if (!folder.empty() && plain.size() > folder.size() && plain.compare(0, folder.size(), folder) == 0)
        kept = std::string(names::kSavesFolder) + "\\" + plain.substr(folder.size());
    // Strictly smaller, to leave room for the terminating zero: a path of exactly kMapPathBytes
    // characters already gives the empty result.
    return kept.size() < kMapPathBytes ? kept : std::string();
}

SavedGameLoad CheckSavedGameJoin(const GameDescription& description, std::uint32_t& joinValue) {
    // Cleared first, so that every refusal below leaves 0 in the caller's variable.
    joinValue = 0;
    if ((description.gameFlags & kGameFlagSavedGame) == 0) return SavedGameLoad::kStarted;
    const std::string path = ResolveSavedGamePath(description.mapPath.data());
    SavedGameFile file;
    if (path.empty() || file.ReadHeader(path.c_str()) == 0) return SavedGameLoad::kLoadFailed;
    // Compares the value stored in the guest's file with the one in the description; the map file
    // itself is not opened here.
    if (file.mapCheckValue() != description.mapChecksum) return SavedGameLoad::kMapMismatch;
    joinValue = file.networkStartValue();
    return SavedGameLoad::kStarted;
}

const GameMenuServices& PlayedGameMenuServices() {
    class PlayedGameMenus final : public GameMenuServices {
      public:
        bool OffersSaves() const override { return true; }
        bool OffersLoads() const override { return true; }
        bool SaveGame(const char* const path, const char* const description) const override {
            return SaveRunningGame(path, description);
        }
        SavedGameLoad LoadSavedGame(const char* const path) const override { return LoadSelectedGame(path); }
        bool MaySave() const override { return MaySaveNow(); }
        bool MayLoad() const override { return MayLoadNow(); }
        void EndGame() const override { EndGameByChoice(); }
    };
    // The object holds no data and is created once, so the returned reference can be kept after
    // the call.
    static const PlayedGameMenus kServices;
    return kServices;
}

void DropPendingSavedGameLoad() {
    PendingLoad::Cancel();
}

}  // namespace tessera::frontend
