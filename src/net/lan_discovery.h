#pragma once
// Games on the local network: a host's advertiser sends its game's datagram to the broadcast
// address and to this machine each second; a browser listens on the discovery port and tells
// its listener which games appear, change and go. A game is known by where its datagrams come
// from (the sender's address and the game's TCP port), so two hosts that chose the same game id
// stay two games. A game not heard of for kForgetMs is gone.
//
// Sockets are non-blocking and polled from the caller's update; nothing runs beside it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/lan_game_advert.h"

namespace tessera {

// The UDP port games are announced on unless a setting names another.
inline constexpr std::uint16_t kDefaultLanDiscoveryPort = 47811;

class LanGameAdvertiser {
  public:
    static constexpr std::uint32_t kIntervalMs = 1000;

    LanGameAdvertiser() = default;
    ~LanGameAdvertiser();
    LanGameAdvertiser(const LanGameAdvertiser&) = delete;
    LanGameAdvertiser& operator=(const LanGameAdvertiser&) = delete;

    // False when no socket can be made; the advert goes out at the first update.
    bool Start(std::uint16_t discoveryPort, const LanGameAdvert& advert);
    void SetTaken(std::uint32_t taken);
    void Update(std::uint32_t nowMs);
    // Says the game is gone, then closes.
    void Stop();
    bool running() const { return fd_ >= 0; }
    const LanGameAdvert& advert() const { return advert_; }

  private:
    void Send();

    int fd_ = -1;
    std::uint16_t port_ = 0;
    LanGameAdvert advert_;
    bool due_ = true;
    std::uint32_t lastMs_ = 0;
};

// A game the browser knows.
struct LanListedGame {
    std::string address;  // the host's numeric address, as the datagram came from it
    LanGameAdvert advert;
    std::uint32_t heardMs = 0;
};

class LanGameBrowser {
  public:
    static constexpr std::uint32_t kForgetMs = 4000;
    static constexpr std::uint32_t kMaxGames = 64;
    static constexpr std::uint32_t kMaxReadsPerUpdate = 64;

    class Listener {
      public:
        virtual void OnGameAnnounced(const LanListedGame& game) = 0;
        virtual void OnGameChanged(const LanListedGame& game) = 0;
        virtual void OnGameGone(const LanListedGame& game) = 0;

      protected:
        ~Listener() = default;
    };

    explicit LanGameBrowser(Listener& listener) : listener_(listener) {}
    ~LanGameBrowser();
    LanGameBrowser(const LanGameBrowser&) = delete;
    LanGameBrowser& operator=(const LanGameBrowser&) = delete;

    // False when the port cannot be listened on.
    bool Start(std::uint16_t discoveryPort);
    // Forgets every game (without telling the listener) and closes.
    void Stop();
    bool running() const { return fd_ >= 0; }
    // Reads what has come in, then forgets the games not heard of for too long.
    void Update(std::uint32_t nowMs);
    // One datagram from the address: what the socket hands over, and what a test feeds in.
    void Receive(std::span<const std::uint8_t> datagram, const std::string& address, std::uint32_t nowMs);
    void Expire(std::uint32_t nowMs);
    const std::vector<LanListedGame>& games() const { return games_; }

  private:
    Listener& listener_;
    int fd_ = -1;
    std::vector<LanListedGame> games_;
    std::vector<std::uint32_t> ownAddresses_;
};

}  // namespace tessera
