#pragma once
// Watching a replay from the single-player menu: the replays folder is listed, with the last
// game's replay first, beside the map and player count of the one selected. Start checks the
// file and plays it back; a replay of another build is played only when the player says so.
// After the replay the front end returns to the single-player menu.

#include <cstdint>
#include <string>

#include "ui/frontend/file_load_screen.h"

namespace tessera {

class TextFrame;

class ReplayLoadScreen final : public FileLoadScreen {
  public:
    static constexpr std::int32_t kStart = kAction;

    explicit ReplayLoadScreen(Frame* parent);
    // Fails without the list or map areas, the player count or one of the buttons.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // Plays the selected replay (at the next frame); false when there is none, it does not read, its map is
    // missing or it cannot start (each a popup), or when it waits for the answer to the build question.
    bool Start();
    TextFrame* playerCount() const { return playerCount_; }

  protected:
    ~ReplayLoadScreen() override = default;

  private:
    bool RunAction() override { return Start(); }
    void ShowSelection() override;
    bool Play(const std::string& path);

    TextFrame* playerCount_ = nullptr;
};

}  // namespace tessera
