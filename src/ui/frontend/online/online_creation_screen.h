#pragma once
// What the two screens that ask the online service to host a game share: the name box, the list
// the game comes from, the create and back buttons held while the service answers, and the wait
// for the service's answer and this machine's word that the game was made.

#include <cstdint>
#include <string>

#include "ui/frontend/control_lock.h"
#include "ui/frontend/online/online_game_creation.h"
#include "ui/frontend/online/online_screen_frame.h"

namespace tessera {

class ControlFrame;
class EditBoxFrame;
struct GameDescription;

namespace frontend {
class FileListFrame;
}

class OnlineCreationScreen : public OnlineScreenFrame {
  public:
    bool creating() const { return creation_.running(); }
    EditBoxFrame* nameBox() const { return nameBox_; }

  protected:
    // The screen's own handler numbers: the refusal popup's close and the creation's results.
    struct Handlers {
        std::int32_t messageClosed;
        std::int32_t created;
    };
    // The trace steps of a creation that was asked for and of one that reached the lobby.
    struct TraceSteps {
        const char* creating;
        const char* created;
    };
    OnlineCreationScreen(Frame* parent, Handlers handlers, TraceSteps traces);

    void SetBusy(bool on);
    void Refuse(const char* stringName);
    // Asks the service to host the entry's game; false (the refusal shown) when it cannot be sent.
    bool StartCreation(const GameDescription& entry, std::uint8_t places, const std::string& mapPath,
                       std::uint32_t hostSeat = 0);
    void Answered(CreationStep step);
    // A refused creation, before its message shows.
    virtual void OnCreationRefused() {}

    EditBoxFrame* nameBox_ = nullptr;
    frontend::FileListFrame* list_ = nullptr;
    ControlFrame* create_ = nullptr;
    ControlFrame* back_ = nullptr;
    ControlLock lock_;
    OnlineGameCreation creation_;

  private:
    Handlers handlers_;
    TraceSteps traces_;
};

}  // namespace tessera
