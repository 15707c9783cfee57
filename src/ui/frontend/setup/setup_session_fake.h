/*
 * An in-memory SetupSession whose public fields are both its input and its record: a test sets the
 * answers beforehand and afterwards reads what a model asked for. Record numbers are ignored, so
 * one fake stands for a single record. It never raises an event itself; the listener is merely
 * remembered. With its defaults it is a host in slot 1 that may edit and whose maps are accepted.
 */
#pragma once
// A recording stand-in for the session in the setup model tests.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/setup_session.h"

namespace tessera::frontend {

class FakeSetupSession final : public SetupSession {
  public:
    bool MayEdit(int) override { return mayEdit; }
    bool IsHost(int) override { return host; }
    void StoreGameData(std::span<const std::uint8_t> bytes, int) override {
        // Keeps only the latest bytes, while publishes counts the calls, so publishing equal bytes
        // twice still shows. Unlike NetSetupSession, it stores them even when host is false.
        stored.assign(bytes.begin(), bytes.end());
        ++publishes;
    }
    void SetGroupSize(std::uint32_t count) override { groupSize = count; }
    void RefusePlayer(std::uint8_t slot, std::uint32_t reason) override { refused.emplace_back(slot, reason); }
    void KickPlayer(std::uint8_t slot, std::uint32_t reason) override { kicked.emplace_back(slot, reason); }
    void ReportSetupError(std::uint32_t code) override { errors.push_back(code); }
    void SendToHost(std::uint8_t messageId, std::uint8_t value, int) override { sent.emplace_back(messageId, value); }
    std::uint8_t LocalSlot(int) override { return localSlot; }
    std::vector<std::uint8_t> LocalSessionInfo(int) override { return localInfo; }
    // Time moves by one with each call, starting at 1, so successive readings differ and every run
    // repeats them. Setting tick to 99 makes the next answer 100.
    std::uint32_t TickCount() override { return ++tick; }
    // Player 0 sits in slot 1, player 1 in slot 2 and so on, whatever localSlot says.
    std::uint8_t SlotOfPlayer(std::uint8_t player, int) override { return static_cast<std::uint8_t>(player + 1); }
    std::string NameOfSlot(std::uint8_t, int) override { return {}; }
    void Subscribe(platform::objects::EventListener& listener, const SessionSubscription& what, int) override {
        // A later Subscribe replaces the earlier one, and of the codes and ids only their counts
        // are kept.
        subscribed = &listener;
        subscribedEvents = what.events.size();
        subscribedMessages = what.messages.size();
    }
    void Unsubscribe(platform::objects::EventListener& listener, const SessionSubscription&, int) override {
        // An older listener that unsubscribes late does not clear a newer one. The two counts stay
        // as they were.
        if (subscribed == &listener) subscribed = nullptr;
    }
    bool ApplyMapPath(const char* path, int, GameDescription& description, MapPlayers& players) override {
        // The path is recorded and both outputs are filled even when mapAccepted is false, whereas
        // the live session leaves players alone on failure.
        appliedPaths.emplace_back(path);
        description = mapDescription;
        players = mapPlayers;
        return mapAccepted;
    }
    std::uint32_t MapKind(const char*) override { return mapKind; }
    void LeaveGame(std::uint32_t reason, int) override { left.push_back(reason); }

    bool mayEdit = true;
    bool host = true;
    std::uint8_t localSlot = 1;
    std::vector<std::uint8_t> localInfo;
    std::uint32_t tick = 0;
    std::uint32_t publishes = 0;
    std::uint32_t groupSize = 0;
    std::vector<std::uint8_t> stored;
    std::vector<std::pair<std::uint8_t, std::uint32_t>> refused;
    std::vector<std::pair<std::uint8_t, std::uint32_t>> kicked;
    std::vector<std::uint32_t> errors;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> sent;
    platform::objects::EventListener* subscribed = nullptr;
    std::size_t subscribedEvents = 0;
    std::size_t subscribedMessages = 0;
    bool mapAccepted = true;
    std::uint32_t mapKind = 0;
    // ApplyMapPath hands out this description and mapPlayers whatever the path, so a test that
    // changes maps must set both before the call.
    GameDescription mapDescription;
    MapPlayers mapPlayers;
    std::vector<std::string> appliedPaths;
    std::vector<std::uint32_t> left;
};

}  // namespace tessera::frontend
