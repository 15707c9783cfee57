#pragma once
// The one shared record of the online-service screens, as the main menu needs it: whether the
// service is connected, the server chosen on the menu and its list, and the ladder's map pool
// that the service sends, with the game type that serves each kind slot.
//
// The map pool (little-endian): version u32, game type count u8, per game type its kind u8 and
// map count u8, per map its id u8, its name (zero-terminated, 127 characters kept), file count
// u8, per file a path (zero-terminated, 259 kept) and a u32 value, and its description
// (zero-terminated, 511 kept). A pool is taken only when it ends exactly at its size.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "ui/frontend/online/gateway_list.h"

namespace tessera::platform::objects {
class Event;
}

namespace tessera::frontend {

struct MapPoolFile {
    std::string path;
    std::uint32_t value = 0;
    friend bool operator==(const MapPoolFile&, const MapPoolFile&) = default;
};
struct MapPoolMap {
    std::uint8_t id = 0;
    std::string name;
    std::vector<MapPoolFile> files;
    std::string description;
    friend bool operator==(const MapPoolMap&, const MapPoolMap&) = default;
};
struct MapPoolGameType {
    std::uint8_t kind = 0;
    std::vector<MapPoolMap> maps;
    friend bool operator==(const MapPoolGameType&, const MapPoolGameType&) = default;
};
struct MapPool {
    std::uint32_t version = 0;  // 0: none loaded
    std::vector<MapPoolGameType> gameTypes;
    friend bool operator==(const MapPool&, const MapPool&) = default;
};

// The four kind slots; a game type of kind 0, 2, 3 or 4 serves slot 0, 1, 2 or 3.
inline constexpr std::uint32_t kKindSlotCount = 4;
inline constexpr std::uint32_t kNoGameType = 5;

// False (out unchanged) for no bytes or a pool that does not end exactly at its size.
bool ReadMapPool(std::span<const std::uint8_t> bytes, MapPool& out);
std::vector<std::uint8_t> WriteMapPool(const MapPool& pool);

class OnlineState {
  public:
    bool Connected() const { return connected_; }
    const std::string& Server() const { return server_; }
    void SetServer(const std::string& server) { server_ = server.substr(0, kMaxServerText); }
    const GatewayList* ServerList() const { return serverList_.get(); }
    // The list held before goes.
    void SetServerList(std::unique_ptr<GatewayList> list) { serverList_ = std::move(list); }

    // Replaces the pool; on success maps the kind slots and sizes the map choices.
    bool LoadMapPool(std::span<const std::uint8_t> bytes);
    const MapPool& Pool() const { return pool_; }
    // The pool position of the slot's game type; kNoGameType when none.
    std::uint32_t GetGameTypeIndex(std::uint32_t slot) const;
    std::uint32_t GetSelectedMap(std::uint32_t position) const;
    void SetSelectedMap(std::uint32_t position, std::uint8_t index);
    // -1 out of range; the map is taken modulo 256.
    std::int32_t GetMapChoiceMask(std::uint32_t position, std::uint32_t map) const;
    void SetMapChoiceMask(std::uint32_t position, std::uint32_t map, std::int32_t mask);

    // The player's account once logged in, and the chat's channels: the one the player is in and
    // the first one joined (the home channel).
    const std::string& AccountName() const { return accountName_; }
    void SetAccountName(const std::string& name) { accountName_ = name.substr(0, kMaxNameText); }
    const std::string& Channel() const { return channel_; }
    void SetChannel(const std::string& channel) { channel_ = channel.substr(0, kMaxChannelText); }
    const std::string& HomeChannel() const { return homeChannel_; }
    void SetHomeChannel(const std::string& channel) { homeChannel_ = channel.substr(0, kMaxChannelText); }
    bool channelJoined = false;
    // The service frame asked to enter the chat (until it leaves the chat), and the names the
    // chat then answered: the player's own name there and the status text it shows with it.
    bool chatEntered = false;
    const std::string& OwnName() const { return ownName_; }
    void SetOwnName(const std::string& name) { ownName_ = name.substr(0, kMaxNameText); }
    const std::string& LoginText() const { return loginText_; }
    void SetLoginText(const std::string& text) { loginText_ = text.substr(0, kMaxLoginText); }
    // The chat screen's tab to start on.
    int lastChatView = 0;
    // The service frame's sub-screen to show when it is entered (an index of its table).
    int entryScreen = 0;
    // The sub-screen the player left for the lobby from; the entry screen again if the host
    // refuses him there before the game runs.
    int lobbyEntryScreen = 0;
    // The user whose profile the profile screen shows, and the product that user plays.
    std::string profileName;
    TypeCode profileProduct = CodeFromString("QRLX");
    // The team for an arranged game the service formed with the player in it: its id and its
    // players, the leader first (none: id 0).
    std::uint32_t teamId = 0;
    std::vector<std::string> teamMembers;
    // The three texts the service sends after connecting: the account terms, the new account's
    // notes and the service's own text (the chat screen's popup).
    static constexpr int kServiceTextCount = 3;
    const std::string& ServiceText(int index) const;
    void SetServiceText(int index, std::string text);

    // Handler 0 a finished file transfer, 1 connected, 2 the connection lost.
    int HandleEvent(std::int32_t handler, const platform::objects::Event* event);

  private:
    static constexpr std::size_t kMaxServerText = 255;
    static constexpr std::size_t kMaxNameText = 15;
    static constexpr std::size_t kMaxChannelText = 31;
    static constexpr std::size_t kMaxLoginText = 127;
    void SizeMapChoices();

    bool connected_ = false;
    std::string server_;
    std::string accountName_;
    std::string ownName_;
    std::string loginText_;
    std::string channel_;
    std::string homeChannel_;
    std::array<std::string, kServiceTextCount> serviceTexts_;
    std::unique_ptr<GatewayList> serverList_;
    MapPool pool_;
    std::array<std::uint32_t, kKindSlotCount> gameTypeOfSlot_{kNoGameType, kNoGameType, kNoGameType, kNoGameType};
    std::uint32_t choicesVersion_ = 0;
    std::vector<std::uint8_t> selectedMaps_;
    std::vector<std::vector<std::int32_t>> choiceMasks_;
};

// The record, made on first use and registered for its three session events on record 0.
OnlineState& GetOnlineState();
// Unregisters and destroys the record; nothing without one.
void ReleaseOnlineState();
bool HasOnlineState();

}  // namespace tessera::frontend
