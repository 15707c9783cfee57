#pragma once
// The screen shown while a game loads: in player-list mode the map's preview, name and
// information and every player by force, marked as each reports that it finished loading; in
// description mode the map's own title, subtitle and loading text, kept up after loading for a
// reading time (network games) or until Enter or a click (one player). A progress bar that the
// world loader's steps drive runs throughout, and each step draws a frame, so the screen lives
// while the loader works.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/layout_frame.h"
#include "ui/frontend/loading/loading_screen.h"

namespace tessera {

class FittedModelFrame;
class ModelFrame;
class SceneModelInstance;
class TextFrame;
class WorldLoadingSteps;

// One player of the list: number, name, race and the mark that it finished loading.
class LoadingPlayerRow final : public LayoutFrame {
  public:
    explicit LoadingPlayerRow(Frame* parent) : LayoutFrame(parent, 0, 0) {}
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void SetNumber(std::uint32_t number);
    void SetName(const char* name);
    void SetRace(const char* race);
    // 0xAARRGGBB.
    void SetNameColour(std::uint32_t colour);
    void SetLoaded(bool loaded);
    std::uint8_t player = 0;

  protected:
    ~LoadingPlayerRow() override = default;

  private:
    std::array<LayoutFrame*, 4> children_{};
};

class LoadingScreenFrame final : public LayoutFrame, public platform::objects::EventListener {
  public:
    static constexpr std::int32_t kPlayerLoadedHandler = 0;
    static constexpr std::int32_t kLoadingFinishedHandler = 1;

    explicit LoadingScreenFrame(Frame* parent);

    // Takes the thirteen children by name (fails without one), picks the mode from the game's
    // map and registers for the session's loading events and the loader's steps.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    void OnMouseDown(FrameMouseEvent& event) override;
    // Leaves the session's events and the loader's steps, and is no longer the current screen.
    void Close(bool detach) override;
    // The game finished loading here: the player list is made from its players (it had none when
    // the screen came up), and loading finished as the session's event says it.
    void OnGameLoaded();

    frontend::LoadingState state() const;
    bool descriptionMode() const { return descriptionMode_; }
    bool finished() const { return flow_ != nullptr && flow_->Finished(); }
    std::size_t playerRowCount() const { return rows_.size(); }
    frontend::LoadingProgress& progress() { return progress_; }
    const frontend::LoadingProgress& progress() const { return progress_; }

  protected:
    ~LoadingScreenFrame() override;

  private:
    enum Child : std::size_t {
        kBackground, kProgressBar, kStatusText, kDescriptionPanel, kMapTitle, kMapSubtitle, kLoadingText,
        kPlayerPanel, kDescriptionOnly, kMapInformation, kMapName, kMapPreview, kPlayerList, kChildCount
    };
    TextFrame* Text(Child child) const;
    void SetUpDescription(const struct MapInfo& info);
    void SetUpPlayerList(const char* mapPath, const struct MapInfo* info);
    void BuildPlayerList(const struct MapInfo& info);
    float AddHeading(const char* text, float offset);
    void ShowState();
    void MarkLoadedRows();
    void Release();

    std::array<LayoutFrame*, kChildCount> children_{};
    std::vector<platform::objects::RefPtr<LoadingPlayerRow>> rows_;
    std::vector<platform::objects::RefPtr<TextFrame>> headings_;
    LayoutFramePtr mapInformation_;
    std::unique_ptr<frontend::LoadingScreenFlow> flow_;
    frontend::LoadingProgress progress_;
    bool descriptionMode_ = false;
    bool registered_ = false;
    float barLength_ = 0.0f;
    float waited_ = 0.0f;
    frontend::LoadingState shownState_ = frontend::LoadingState::kIdle;
    int record_ = 0;
};

// The loader's steps reach the current loading screen (nothing without one).
void ReportLoadingProgress(float amount);
// A map load's main steps, each a share of the current loading screen's bar (nothing without one).
WorldLoadingSteps& LoadingScreenSteps();
LoadingScreenFrame* GetCurrentLoadingScreen();

// The frame classes the loading screen and the map information panel are made of, registered
// with the definition registry under their definition names.
void RegisterLoadingScreenFrames();

}  // namespace tessera
