#include "ui/frontend/start/game_start_objects.h"

#include <memory>

#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/setup_session.h"
#include "ui/frontend/setup/slot_group_model.h"

namespace tessera::frontend {

namespace {

struct GameStartObjects {
    NetSetupSession session;
    std::unique_ptr<GameSetupModel> setup;
    std::unique_ptr<SlotGroupModel> group;
};

GameStartObjects& Objects() {
    static GameStartObjects objects;
    return objects;
}

}  // namespace

GameSetupModel& CreateSetupModel(int record, std::uint32_t mode) {
    auto model = std::make_unique<GameSetupModel>(Objects().session, record);
    model->SetMode(mode);
    // The previous model lets its handlers go as it is replaced.
    Objects().setup = std::move(model);
    Objects().setup->RegisterHandlers();
    return *Objects().setup;
}

GameSetupModel* GetSetupModel() {
    return Objects().setup.get();
}

void ReleaseSetupModel() {
    // Moved out first: a handler may ask for the current model while this one goes.
    std::unique_ptr<GameSetupModel> released = std::move(Objects().setup);
}

SlotGroupModel& CreateSlotGroupModel(int record, std::uint32_t slotCount) {
    Objects().group = std::make_unique<SlotGroupModel>(Objects().session, record);
    Objects().group->Reset(slotCount);
    Objects().group->Register();
    return *Objects().group;
}

SlotGroupModel* GetSlotGroupModel() {
    return Objects().group.get();
}

void ReleaseSlotGroupModel() {
    Objects().group.reset();
}

void ReleaseGameStartObjects() {
    ReleaseSetupModel();
    ReleaseSlotGroupModel();
}

}  // namespace tessera::frontend
